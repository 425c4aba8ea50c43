/*
 * Renders picture controls into images and compares single pixels, to pin down where a picture is
 * placed, cut or scaled and when the control is visible. The picture tests draw icons, bitmaps and
 * fill colours in controls made from the dialog's placeholders. A last test sends Tab keys to a
 * text edit and checks text, undo and focus.
 */
#include "controltest.h"
#include "platform/syscolors.h"
#include "ui/picturestatic.h"
#include "ui/tabedit.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

namespace {

// These colours are opaque, and the pixel comparisons include the alpha value.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

class PictureStaticTest : public ControlTest {
protected:
    PictureStaticTest()
    {
        picture->createFromPlaceholder(dialog, 12, false, false);
        // The fixed size of 32 by 32 is what the pixel positions in the tests are computed from.
        picture->resize(32, 32);
    }

    CPictureStatic* picture = new CPictureStatic(&dialog);
};

TEST_F(PictureStaticTest, ASmallIconIsCentredOnTheBackgroundColour)
{
    EXPECT_FALSE(picture->isVisible()) << "hidden until it has something to show";
    QPixmap red(16, 16);
    red.fill(QColor(kRed));
    picture->setIcon(QIcon(red));
    ASSERT_TRUE(picture->isVisible());
    const QImage shot = Shot(*picture);
    // A 16 pixel icon starts at (32 - 16) / 2 = 8 and ends at 23, so 7 and 24 are the first
    // background pixels on either side.
    EXPECT_EQ(shot.pixel(8, 8), kRed);
    EXPECT_EQ(shot.pixel(23, 23), kRed);
    EXPECT_EQ(shot.pixel(7, 8), kBlack) << "black when no colour was given";
    EXPECT_EQ(shot.pixel(24, 24), kBlack);
}

TEST_F(PictureStaticTest, ABitmapIsCentredWhenSmallerAndCutWhenLarger)
{
    picture->setBackColor(QColor(0, 0, 200));
    picture->setBitmap(Gradient(10, 40));
    QImage shot = Shot(*picture);
    EXPECT_EQ(shot.pixel(11, 0), Gradient(10, 40).pixel(0, 0)) << "(32 - 10) / 2 from the left, from the top";
    // Columns 11 to 20 hold the 10 pixel wide bitmap. Its 40 rows do not fit, so row 31 is the
    // last one shown.
    EXPECT_EQ(shot.pixel(20, 31), Gradient(10, 40).pixel(9, 31));
    EXPECT_EQ(shot.pixel(10, 5), qRgb(0, 0, 200));

    picture->setBitmap(Gradient(40, 40));
    shot = Shot(*picture);
    // A bitmap too large both ways starts at its own top left corner. Centring it would have cut 4
    // pixels from each side.
    EXPECT_EQ(shot.pixel(0, 0), Gradient(40, 40).pixel(0, 0));
    EXPECT_EQ(shot.pixel(31, 31), Gradient(40, 40).pixel(31, 31));

    // An empty image hides the control again, until a fill colour gives it something to show.
    picture->setBitmap(QImage());
    EXPECT_FALSE(picture->isVisible());
    picture->setFillColor(QColor(kRed));
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(Shot(*picture).pixel(16, 16), kRed) << "a swatch";
}

TEST_F(PictureStaticTest, AutoSizeFitsTheClientAreaToTheImage)
{
    CPictureStatic* fitted = new CPictureStatic(&dialog);
    fitted->createFromPlaceholder(dialog, 10, true, true);
    fitted->setBitmap(Gradient(24, 18));
    EXPECT_EQ(fitted->contentsRect().size(), QSize(24, 18));
    EXPECT_EQ(Shot(*fitted).pixel(1, 1), Gradient(24, 18).pixel(0, 0)) << "inside the static edge";

    // A picture larger than the placeholder's room is drawn into it, in its shape.
    CPictureStatic* wide = new CPictureStatic(&dialog);
    wide->createFromPlaceholder(dialog, 12, true, false);
    const QSize placeholder = wide->contentsRect().size();
    QImage red(placeholder.width() * 3, placeholder.height(), QImage::Format_RGB32);
    red.fill(kRed);
    wide->setBitmap(red);
    // Three times the width at the same height is scaled by a third, so the control becomes as
    // wide as the placeholder and a third as high.
    EXPECT_EQ(wide->contentsRect().size(), QSize(placeholder.width(), placeholder.height() / 3));
    const QImage shot = Shot(*wide);
    EXPECT_EQ(shot.pixel(0, 0), kRed);
    EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() - 1), kRed);
    QPixmap icon(placeholder.width(), placeholder.height() * 2);
    icon.fill(QColor(kRed));
    wide->setIcon(QIcon(icon));
    // The icon is fitted to the original placeholder, not to the control that the previous picture
    // shrank: twice the height is halved, and so is the width.
    EXPECT_EQ(wide->contentsRect().size(), QSize(placeholder.width() / 2, placeholder.height()));
    EXPECT_EQ(Shot(*wide).pixel(0, placeholder.height() - 1), kRed);
}

TEST_F(ControlTest, TabInATabEditReplacesTheSelectionUndoablyAndKeepsTheFocus)
{
    auto* edit = new CTabEdit(&dialog);
    edit->setPlainText("abcdef");
    QTextCursor cursor = edit->textCursor();
    // The anchor stays at 2 while the position moves to 4, which selects "cd".
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->show();
    // A widget gets the keyboard focus only in the active window.
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());

    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(edit->toPlainText(), "ab\tef");
    EXPECT_TRUE(edit->hasFocus());
    // One undo restores the whole text, so removing the selection and inserting the tab form a
    // single step.
    edit->undo();
    EXPECT_EQ(edit->toPlainText(), "abcdef");
    // Qt reports Shift+Tab as its own key, Backtab, which would normally move the focus backwards.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(edit->toPlainText().count('\t'), 1) << "Shift+Tab inserts a tab too";
    EXPECT_TRUE(edit->hasFocus());
}

} // namespace
