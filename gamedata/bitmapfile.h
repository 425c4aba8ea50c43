#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Bitmaps as .bmp files: a 14-byte file header, the 40-byte info header, the
// colour table (below 24 bits per pixel) and the bits, bottom row first, every
// row padded to a multiple of 4 bytes; all little-endian.

// The device-independent description of a bitmap.
struct BitmapInfo {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    uint32_t coloursUsed = 0;
    // 2^bits entries below 24 bits, none at 24, one spare at 32; 0x00RRGGBB each.
    std::vector<uint32_t> colourTable;
};

// Nothing for a bitmap that cannot be described (null, or deeper than 32 bits).
std::optional<BitmapInfo> BuildBitmapInfo(const QImage& bitmap);
// The bits as the file holds them; fills the colour table of the description.
std::optional<QByteArray> GetDIBits(const QImage& bitmap, BitmapInfo& info);
// Headers, colour table and bits of the whole file.
std::optional<QByteArray> BitmapFileBytes(const QImage& bitmap, BitmapInfo& info);
// Writes the file whole or not at all (an old file stays as it was); a failure
// is reported in a message box. True on success.
bool SaveBitmapToFile(const QString& path, BitmapInfo& info, const QImage& bitmap);
// Saves under the wait cursor; any failure also shows string 144.
void SaveDibToBmpFile(const QString& path, const QImage& bitmap);

// A .bmp file as a screen-compatible bitmap at its own size; a null image when
// the file is missing or is no readable bitmap file.
QImage LoadBitmapFile(const QString& path);
