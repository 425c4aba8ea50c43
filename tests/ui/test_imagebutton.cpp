/*
 * Checks where a button puts its image and text, mostly by rendering it and searching the pixels.
 * The fixture swaps a template button for an image button of 120 x 40, and the expected positions
 * are worked out from that size and from the measured text width, so they do not depend on one
 * font. Red or blue pixels locate the image and dark pixels locate the text.
 */
#include "controltest.h"
#include "ui/imagebutton.h"

#include <QPainter>
#include <optional>

namespace {

const QRgb kRed = qRgb(255, 0, 0);

QImage Solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The smallest rectangle holding every pixel of the colour.
QRect Bounds(const QImage& shot, QRgb colour)
{
    // Starts as a null rectangle, which a union ignores, and stays empty if the colour is not
    // found.
    QRect bounds;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The first column from the left that holds a dark (text) pixel.
std::optional<int> FirstTextColumn(const QImage& shot)
{
    // Columns are the outer loop, so the first hit is the leftmost one. The result counts from the
    // left of the given shot; callers that pass a cropped copy add the crop's offset back.
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (qGray(shot.pixel(x, y)) < 80)
                return x;
    return std::nullopt;
}

int HalfRoundedDown(int value)
{
    // Plain division rounds toward zero, so -3 / 2 would give -1; here (-3 - 1) / 2 gives -2. This
    // matters when the content is wider than the button.
    return value >= 0 ? value / 2 : (value - 1) / 2;
}

class ImageButtonTest : public ControlTest {
protected:
    ImageButtonTest() { button->resize(120, 40); }

    int textWidth() const
    {
        // The ampersand marks the shortcut letter and is not drawn, so its width is taken off.
        const QFontMetrics metrics(button->font());
        return metrics.horizontalAdvance("&Go") - metrics.horizontalAdvance('&');
    }

    CImageButton* button = CImageButton::replaceDlgItem(dialog, 11);
};

TEST_F(ImageButtonTest, ItTakesTheTemplateButtonsPlaceAndText)
{
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(dialog.GetDlgItem(11), button);
    EXPECT_EQ(button->text(), "&Go");
    EXPECT_EQ(CImageButton::replaceDlgItem(dialog, 99), nullptr);
}

TEST_F(ImageButtonTest, ImageAndTextAreCentredAsAGroup)
{
    ASSERT_TRUE(button->setBitmap(Solid(16, 16, kRed), 16, 16));
    // The group is the 16-pixel image, a gap of 8 and the text; half of what is left of 120 lies
    // before it.
    const int groupX = HalfRoundedDown(120 - 16 - 8 - textWidth());
    const QImage shot = Shot(*button);
    EXPECT_EQ(Bounds(shot, kRed), QRect(groupX, 12, 16, 16));
    // The crop starts just after the image. Red has a grey value of 87, above the limit of 80, so
    // it would not pass for text in any case.
    const QImage text = shot.copy(groupX + 16, 0, 120 - groupX - 16, 40);
    const auto first = FirstTextColumn(text);
    ASSERT_TRUE(first.has_value());
    EXPECT_GE(*first + groupX + 16, groupX + 16 + 8);
    EXPECT_LE(*first + groupX + 16, groupX + 16 + 8 + 2) << "the text starts the gap after the image";

    button->setDown(true);
    EXPECT_EQ(Bounds(Shot(*button), kRed), QRect(groupX + 1, 13, 16, 16)) << "pressed: one pixel right and down";
}

// An image wider or taller than the room the text and the bevel leave is
// drawn smaller in its shape, so that the whole text still shows beside it.
TEST_F(ImageButtonTest, AnImageTooLargeForItsRoomIsScaledIntoItInItsShape)
{
    // The bevel takes 2 pixels on either side and the gap takes 8. The room's height is 40 - 2 * 2
    // = 36, so the 18 x 72 image is halved to 9 x 36.
    const int roomWidth = 120 - 2 * 2 - 8 - textWidth();
    const struct {
        QSize image;
        QSize drawn;
    } cases[] = {
        {{16, 16}, {16, 16}},                           // fits: its own size
        {{150, 20}, {roomWidth, 20 * roomWidth / 150}}, // too wide
        {{18, 72}, {9, 36}},                            // too tall
        {{roomWidth, 36}, {roomWidth, 36}},             // the room exactly
    };
    for (const auto& [image, drawn] : cases) {
        // With 0 for both sizes, the image's own size is the starting point.
        ASSERT_TRUE(button->setBitmap(Solid(image.width(), image.height(), kRed), 0, 0));
        EXPECT_EQ(button->imageSize(), drawn) << image.width() << "x" << image.height();
        const QImage shot = Shot(*button);
        const QRect red = Bounds(shot, kRed);
        EXPECT_EQ(red.size(), drawn) << image.width() << "x" << image.height();
        // QRect::right() is the last column inside the rectangle, so the text area begins one
        // further on.
        const auto first = FirstTextColumn(shot.copy(red.right() + 1, 0, 120 - red.right() - 1, 40));
        ASSERT_TRUE(first.has_value()) << "the text shows right of the image";
        EXPECT_LE(red.right() + 1 + *first + textWidth(), 120 - 2) << "and ends inside the button";
    }
    button->setText(QString());
    button->setBitmap(Solid(150, 20, kRed), 0, 0);
    // The gap goes along with the text: 120 - 4 = 116 wide, and 20 * 116 / 150 = 15 high after
    // rounding down.
    EXPECT_EQ(button->imageSize(), QSize(116, 15)) << "without text the image has the width less the bevel";
}

TEST_F(ImageButtonTest, FixedPositionsPlaceImageAndTextAndMinusOneCentres)
{
    button->setBitmap(Solid(16, 16, kRed), 16, 16);
    button->setImagePos(10, -1);
    button->setTextPos(50, -1);
    const QImage shot = Shot(*button);
    EXPECT_EQ(Bounds(shot, kRed), QRect(10, 12, 16, 16));
    // The image ends at column 25, so a crop from 30 leaves it out.
    const auto first = FirstTextColumn(shot.copy(30, 0, 90, 40));
    ASSERT_TRUE(first.has_value());
    EXPECT_GE(*first + 30, 50);
    EXPECT_LE(*first + 30, 52);
    EXPECT_EQ(button->resolveCentredPos(QPoint(-1, 7), 17, 0), QPoint(51, 7)) << "(120 - 17) / 2 rounded down";
    EXPECT_EQ(button->resolveCentredPos(QPoint(3, -1), 0, 43), QPoint(3, -2)) << "(40 - 43) / 2 rounded down";
}

TEST_F(ImageButtonTest, AnImageListImageIsDrawnWithItsMaskAndCentredWithoutText)
{
    QImage masked(16, 16, QImage::Format_ARGB32);
    masked.fill(Qt::transparent);
    // The painter is a temporary, so it has finished with the image before the image is copied
    // into the list.
    QPainter(&masked).fillRect(6, 6, 4, 4, Qt::blue);
    const std::vector<QImage> images{Solid(16, 16, kRed), masked};
    button->setText(QString());
    // Taken after the text is cleared, so that the two shots differ by the image alone.
    const QImage bare = Shot(*button);
    button->setImageList(&images, 1);
    const QImage shot = Shot(*button);
    // (120 - 16) / 2 = 52 and (40 - 16) / 2 = 12 place the image; the blue square starts 6 pixels
    // further in.
    EXPECT_EQ(Bounds(shot, qRgb(0, 0, 255)), QRect(52 + 6, 12 + 6, 4, 4));
    EXPECT_EQ(shot.pixel(52, 12), bare.pixel(52, 12)) << "masked pixels are not drawn";
    EXPECT_EQ(shot.pixel(52 + 15, 12 + 15), bare.pixel(52 + 15, 12 + 15));
}

TEST_F(ImageButtonTest, ADisabledButtonDrawsItsImageInTheDisabledLook)
{
    button->setBitmap(Solid(16, 16, kRed), 16, 16);
    button->setEnabled(false);
    // The disabled look changes the colour, so no pure red remains.
    EXPECT_TRUE(Bounds(Shot(*button), kRed).isEmpty());
    EXPECT_FALSE(button->setBitmap(QImage(), 16, 16)) << "nothing to copy";
}

TEST_F(ImageButtonTest, TheFocusOutlineIsInsetByAQuarterOfTheSmallerSideAtMostThree)
{
    button->resize(60, 12);
    // 12 / 4 = 3 on each side leaves 54 x 6; with a height of 8 the inset is 2, which leaves 56 x
    // 4.
    EXPECT_EQ(button->focusRect(), QRect(3, 3, 54, 6));
    button->resize(60, 8);
    EXPECT_EQ(button->focusRect(), QRect(2, 2, 56, 4));
}

} // namespace
