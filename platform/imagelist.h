#pragma once

#include <QImage>
#include <vector>

// The mask colour of the program's pictures.
inline constexpr QRgb kMaskMagenta = 0xFFFF00FF;

// Image lists are vectors of equal-sized images. This cuts a strip into
// images of width x height, side by side from the left, makes the pixels of
// the mask colour transparent and appends them; false when nothing was added.
bool AddMaskedImages(std::vector<QImage>& list, const QImage& strip, int width, int height, QRgb mask);
