/*
 * Shows the real message box and folder chooser and inspects them while they are open. Both calls
 * block in an event loop of their own, so each test first hands its checks to OnNextModal, then
 * makes the call; the checks run inside that loop, and closing the window lets the call return.
 * Each test also saves a picture of its window.
 */
#include "platform/seam.h"
#include "platform/winconst.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the check on the modal window the real seam shows next, then closes it.
void OnNextModal(std::function<void(QWidget&)> check)
{
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_TRUE(shown);
        check(*shown);
        // Runs even when an ASSERT in check fails, as that returns from check alone; without it
        // the modal call would go on waiting.
        if (auto* dialog = qobject_cast<QDialog*>(shown))
            dialog->reject();
    });
}

TEST(RealSeamTest, AMessageWithoutBreakPointsIsWrappedWithinItsBox)
{
    const QString text = "The name is too long: " + QString(300, 'W') + ".";
    OnNextModal([&text](QWidget& shown) {
        auto* box = qobject_cast<QMessageBox*>(&shown);
        ASSERT_TRUE(box);
        // The object name Qt itself gives the label that holds the text.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(label);
        EXPECT_LE(box->width(), 800) << "a box a reader can take in at a glance";
        EXPECT_TRUE(box->rect().contains(label->geometry()));
        // Measured in a rectangle as wide as the label but 10000 high, so that lines cut off at
        // the bottom still count.
        const QRect lines = QFontMetrics(label->font())
                                .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
        EXPECT_LE(lines.width(), label->width()) << "the text ends within its label";
        EXPECT_LE(lines.height(), label->height()) << "every line of it shows";
        // Zero-width spaces are taken out first, since they may be put in as places to break the
        // line.
        EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), text) << "no character lost";
        QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
        box->grab().save(QStringLiteral(QUILL_SCREENSHOTS "/message-box-long.png"));
    });
    TheSeam().messageBox({nullptr, text, QStringLiteral("Quillmere"), MB_OK | MB_ICONERROR});
}

TEST(RealSeamTest, TheFolderChoosersTitleIsItsFirstLineAndTheRestStandsInIt)
{
    OnNextModal([](QWidget& shown) {
        auto* chooser = qobject_cast<QFileDialog*>(&shown);
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->windowTitle(), "Choose the game folder.");
        EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
        bool noted = false;
        for (const QLabel* label : chooser->findChildren<QLabel*>())
            noted = noted || (label->text() == "It holds the game's files." && label->isVisible());
        EXPECT_TRUE(noted);
        QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
        chooser->grab().save(QStringLiteral(QUILL_SCREENSHOTS "/folder-chooser.png"));
    });
    // Rejecting the chooser gives an empty path.
    EXPECT_EQ(TheSeam().chooseFolder({"Choose the game folder.\nIt holds the game's files.", QDir::tempPath()}), "");
}

} // namespace
