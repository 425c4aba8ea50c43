#pragma once

#include <QImage>
#include <cstdint>

// Puts the bitmap on the clipboard as a picture.
void CopyBitmapToClipboard(const QImage& bitmap);
// Draws a block of palette bytes at scale 1 through the game palette, the
// transparent index included, and puts the result on the clipboard.
void CopyIndexedImageToClipboard(int width, int height, const uint8_t* pixels);
