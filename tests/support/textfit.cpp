/*
 * Measures a control's text with its own font and style and compares that with the room the
 * control has. TextFault sends labels to LabelFault, because they may wrap, and measures the other
 * kinds on one line. For buttons and group boxes the decoration is added to the text's width and
 * the whole control is the room; for edits and combos the bare text is held against the inner
 * field.
 */
#include "textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace {

// The pixels a text takes on one line, its mnemonic marks not drawn.
int LineWidth(const QWidget& control, const QString& text)
{
    return control.fontMetrics().size(Qt::TextShowMnemonic, text).width();
}

QString Needs(int width, int height, int roomWidth, int roomHeight)
{
    return QStringLiteral("needs %1 x %2 pixels in %3 x %4").arg(width).arg(height).arg(roomWidth).arg(roomHeight);
}

QString LabelFault(const QLabel& label)
{
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return {};
    const QRect room = label.contentsRect();
    // QLabel treats an ampersand as a mnemonic mark only when it has a buddy; otherwise the
    // ampersand is drawn and takes up width.
    const int flags = Qt::TextWordWrap | (label.buddy() ? Qt::TextShowMnemonic : 0);
    // The height of 10000 lets the text wrap into as many lines as the width demands. A single
    // word wider than the room still shows up as too much width.
    const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), flags, label.text());
    if (needed.width() > room.width() || needed.height() > room.height())
        return Needs(needed.width(), needed.height(), room.width(), room.height());
    return {};
}

// The room a line edit draws its text in: inside its frame and text margins,
// less the two pixels it keeps clear on either side.
int EditRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    // With contents 100 pixels wide and no text margins, 96 are left for the text.
    return contents.width() - margins.left() - margins.right() - 4;
}

int ComboRoom(const QComboBox& combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = combo.rect();
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    // The edit field leaves out the frame and the arrow, so the text is not credited with the
    // space under them.
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
}

} // namespace

QString TextFault(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelFault(*label);
    const QStyle& style = *control.style();
    const QFontMetrics metrics = control.fontMetrics();
    QString text;
    int width = 0;
    int room = control.width();
    if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
        text = group->title();
        width = LineWidth(control, text) + 2 * metrics.averageCharWidth(); // the frame on both sides
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        text = button->text();
        // Check boxes and radio buttons are abstract buttons too, so they are told apart here:
        // they need room for the indicator and its gap, other buttons for a margin on both sides.
        if (qobject_cast<const QCheckBox*>(&control))
            width = style.pixelMetric(QStyle::PM_IndicatorWidth) + style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else if (qobject_cast<const QRadioButton*>(&control))
            width = style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                    style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        else
            width = 2 * style.pixelMetric(QStyle::PM_ButtonMargin);
        width += LineWidth(control, text);
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        text = edit->text();
        // An ampersand in an edit is ordinary text, so it is counted here, unlike in LineWidth.
        width = metrics.horizontalAdvance(text);
        room = EditRoom(*edit);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        text = combo->currentText();
        width = metrics.horizontalAdvance(text);
        room = ComboRoom(*combo);
    }
    // A control of a kind not handled above also arrives here with no text and counts as fitting.
    if (text.isEmpty())
        return {};
    if (width > room || metrics.height() > control.height())
        return Needs(width, metrics.height(), room, control.height());
    return {};
}
