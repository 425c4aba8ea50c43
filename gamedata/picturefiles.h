#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The picture files of Wizardry VI and VII, read frame by frame. Every
// function takes a file name relative to the game folder, opens the file,
// uses it and closes it; nothing is cached. Bytes missing at the end of a
// short file read as 0.

// One frame in memory: a palette index per pixel, row after row.
struct PictureFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The 16-byte header of frame files and 1-bit fonts; the frames follow a
// 256-byte table, at kFrameFileFrames.
struct FrameFileHeader {
    int frameWidth = 0;     // byte 0
    int frameHeight = 0;    // byte 1
    int frameCount = 0;     // byte 5
    int frameSize = 0;      // u16 at 10
    int oneSetLength = 0;   // u16 at 12: the file's length with one set of frames
};

inline constexpr int kFrameFileFrames = 272;
// The glyph width table of a 1-bit font holds 128 entries.
inline constexpr int kFontGlyphs = 128;
// A set pixel of a 1-bit font glyph.
inline constexpr uint8_t kFontInk = 84;

std::optional<FrameFileHeader> pichelperReadFontHeader(const QString& file);
// The width byte of each of the header's glyphs (of the first 128); the rest are 0.
std::optional<std::array<uint8_t, kFontGlyphs>> pichelperReadGlyphWidths(const QString& file);
// Glyph n of a 1-bit font at the header's full width: kFontInk where a bit
// is set, 0 where it is clear.
std::optional<PictureFrame> pichelperReadGlyph(const QString& file, int n);

// EGA 8 x 8 tiles: 32 bytes each, four bit planes of 8 bytes.
int pichelperGetEgaTileCount(const QString& file);
std::optional<PictureFrame> pichelperReadEgaTile(const QString& file, int n);
