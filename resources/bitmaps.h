#pragma once

#include <QImage>

// The program's bitmap resource by number; a null image for an unknown one.
QImage BitmapResource(int id);
