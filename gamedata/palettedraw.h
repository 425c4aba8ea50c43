#pragma once

#include <QRect>
#include <cstdint>

class QImage;
class QPainter;

// Palette pictures: one byte per pixel, rows top to bottom, each byte an index
// into the game palette of the game data. Unless a call draws opaque, pixels of
// the edition's transparent index are left out. Drawing outside the painter's
// device is clipped by it.

// Zoom 1 sets the pixel (x0 + column, y0 + row); a larger zoom fills the
// zoom x zoom square at (x0 + column x zoom, y0 + row x zoom).
void DrawPalettePixel(QPainter& dc, int x0, int y0, int column, int row, uint8_t index, int zoom);
void DrawPalettePixels(QPainter& dc, int x, int y, int width, int height, int zoom, const uint8_t* pixels, bool opaque);
// As DrawPalettePixels, straight into the pixels of a 32-bit image, which
// takes the colours as an opaque painter draws them; other images are left.
void BlitPalettePixels(QImage& image, int x, int y, int width, int height, int zoom, const uint8_t* pixels,
                       bool opaque);
// A source of 2 width x 2 height pixels at half size: the first pixel of every
// pair in every second row.
void DrawPalettePixelsHalf(QPainter& dc, int x, int y, int width, int height, const uint8_t* pixels, bool opaque);
// Draws the part of a zoomed, scrolled picture that meets the clip rectangle,
// with a margin of two pixels, and returns the rectangle drawn (empty when none).
QRect DrawPaletteRect(QPainter& dc, const QRect& clip, int scrollX, int scrollY, const uint8_t* pixels, int width,
                      int height, int zoom, bool opaque);
// Copies a frame into a larger buffer of palette bytes at (column, row start),
// the row start being the destination row times the destination width; what
// falls outside the destination is cut. With fill the destination is first
// set to the transparent index.
void BlitPaletteFrame(uint8_t* destination, int destinationWidth, int destinationHeight, const uint8_t* source,
                      int sourceWidth, int sourceHeight, int column, int rowStart, bool fill);
