#pragma once

#include "textfit.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QWidget>
#include <gtest/gtest.h>

// Saves what a window shows into the screenshots folder for review and checks
// that every control it shows lies whole inside it, apart from the others
// (a group box frames others), its text whole: every entry of a combo too.
inline void ExpectWholeAndApart(QWidget& window, const QString& file)
{
    QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
    window.grab().save(QStringLiteral(QUILL_SCREENSHOTS "/") + file);
    QList<QWidget*> shownControls;
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&window) && !child->isWindow() && child->property("controlId").isValid())
            shownControls << child;
    const std::string name = file.toStdString();
    for (QWidget* child : shownControls) {
        const int id = child->property("controlId").toInt();
        EXPECT_TRUE(window.rect().contains(child->geometry())) << name << ": " << id;
        EXPECT_EQ(TextFault(*child), "") << name << ": " << id;
        for (QWidget* other : shownControls) {
            if (other != child && !qobject_cast<QGroupBox*>(child) && !qobject_cast<QGroupBox*>(other)) {
                EXPECT_FALSE(child->geometry().intersects(other->geometry()))
                    << name << ": " << id << " overlaps " << other->property("controlId").toInt();
            }
        }
        if (auto* combo = qobject_cast<QComboBox*>(child)) {
            const QSignalBlocker quiet(combo);
            const int chosen = combo->currentIndex();
            for (int i = 0; i < combo->count(); ++i) {
                combo->setCurrentIndex(i);
                EXPECT_EQ(TextFault(*combo), "")
                    << name << ": " << id << " \"" << combo->itemText(i).toStdString() << "\"";
            }
            combo->setCurrentIndex(chosen);
        }
    }
}
