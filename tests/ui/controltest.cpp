/*
 * Provides the host dialog template for control tests and two image helpers. Both helpers produce
 * the same pixel format, so a grabbed widget can be compared directly with a generated picture.
 */
#include "controltest.h"

#include "gamedata/memorydc.h"

const DialogTemplate ControlTest::kHost{
    900,
    "Host",
    300,
    200,
    {
        {10, ControlKind::Picture, "", 5, 5, 100, 80},
        {11, ControlKind::PushButton, "&Go", 5, 100, 60, 14},
        {12, ControlKind::Picture, "", 150, 5, 40, 40},
    },
};

QImage Shot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(kScreenBitmapFormat);
}

QImage Gradient(int width, int height)
{
    QImage picture(width, height, kScreenBitmapFormat);
    // Blue carries the bits above the low byte: x 300, y 10 asks for red 44, green 10, blue 64.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x >> 8) * 64 + (y >> 8)));
    return picture;
}
