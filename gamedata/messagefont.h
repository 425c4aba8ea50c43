#pragma once

#include "picturefiles.h"

#include <QImage>
#include <array>
#include <cstdint>

// The font the games draw their messages in: every glyph in one strip,
// glyph g in the cell at x = g x cell width, each with a width of its own.
struct MessageFont {
    FrameFileHeader header; // cell width and height, glyph count and size
    std::array<uint8_t, kFontGlyphs> glyphWidths{};
    QImage strip;

    bool isLoaded() const { return !strip.isNull(); }
    int cellWidth() const { return header.frameWidth; }
    int cellHeight() const { return header.frameHeight; }
    // The width of glyph g, 0 for a glyph the font lacks.
    int glyphWidth(int g) const
    {
        return g >= 0 && g < header.frameCount && g < kFontGlyphs ? glyphWidths[size_t(g)] : 0;
    }
};
