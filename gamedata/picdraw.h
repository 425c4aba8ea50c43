#pragma once

#include "picturefiles.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

// The game's pictures as ordinary bitmaps, drawn through the loaded palette:
// the frames of .pic files (monster pictures among them), portraits, and the
// image lists cut from the icon files.

// The background of monster pictures and the mask colour of the image lists built here.
inline constexpr QRgb kMonsterBackground = 0xFF606080;
inline constexpr QRgb kImageListMask = 0xFFFF8040;

// "MON%.2i.PIC", monster picture n.
QString pichelperGetMonsterPicFileName(int n);

// Frames first to end (exclusive) of a .pic file, each drawn centred on the
// background in a bitmap of the size of the largest frame of the range, and
// appended. An end of 0 or less counts back from the number of frames; an end
// beyond it is that number. The scale code draws Wizardry VII files at half
// size for 1 and at code - 1 times otherwise, the other variants at code
// times. The result is the number of frames in the file (0 for a missing file,
// or when a Wizardry VII frame lies past the end, which ends the drawing).
int pichelperDrawPicFrames(const QString& path, std::vector<QImage>& bitmaps, int scale, int first, int end,
                           QRgb background);
// The same for a file named in the game folder, and for monster picture n.
int pichelperGetPicFrames(const QString& name, std::vector<QImage>& bitmaps, int scale, int first, int end,
                          QRgb background);
int pichelperGetMonsterPicFrames(int n, std::vector<QImage>& bitmaps, int scale, int first, int end, QRgb background);
// Every frame of a monster record's picture on the monster background, but
// the last frames some pictures hold for other uses.
int pichelperGetMonsterRecordFrames(const uint8_t* monster, std::vector<QImage>& bitmaps, int scale);
// One frame; a null bitmap when the frame does not exist.
QImage pichelperGetMonsterPicFrame(int n, int frame, int scale, QRgb background);
QImage pichelperGetPicFrame(const QString& name, int frame, int scale, QRgb background);
// The frame a viewer shows for monster picture n, some chosen at random.
int pichelperGetRandomMonsterFrame(int n);

// Portrait n at size 1, 2 or 4; a null bitmap when there is none.
QImage pichelperGetPortraitBitmap(int n, int size);
// Draws a portrait's pixels at (x, y), those of the transparent index left
// out; size 4 shades each pixel's block with its neighbours on the palette ramp.
void pichelperDrawPortrait(QPainter& dc, int x, int y, int width, int height, int size, const uint8_t* pixels);

// Image lists of scale x frame size plus twice the margins, each frame drawn
// at the cell's top left; false when the file is missing (the list is emptied).
bool pichelperGetImageListFromFontFile(const QString& file, std::vector<QImage>& list, int marginX, int marginY,
                                       int scale);
bool pichelperGetImageListFromEgaFile(const QString& file, std::vector<QImage>& list, int marginX, int marginY,
                                      int scale);
// The character-state icons of Wizardry VI and VII, size pixels square.
bool pichelperGetCharStateImageList(std::vector<QImage>& list, int size);
