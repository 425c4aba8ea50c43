#pragma once

#include <QImage>
#include <vector>

// The program's bitmap resource by number; a null image for an unknown one.
QImage BitmapResource(int id);

// The resource cut into an image list as AddMaskedImages cuts a strip; empty
// when nothing was cut.
std::vector<QImage> BitmapResourceCells(int id, int width, int height, QRgb mask);
// The resource's square cells of `size`, side by side from the left, as they
// are: empty when it holds none.
std::vector<QImage> BitmapResourceSquares(int id, int size);
