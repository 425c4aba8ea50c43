#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The picture files of Wizardry VI and VII: icons, fonts, portraits and
// screens in small files of the game folder, read one frame at a time and
// written back in place. Every function names its file relative to the game
// folder and opens, uses and closes it within the call.

// The kinds of picture file the picture editor opens.
enum ImageFileType {
    kFrameFile = 0,     // "vcfont1.vga" and its siblings: palette frames behind a header and a table
    kPicFile = 1,       // "*.pic"
    kCodsPortraits = 2, // "portdata.vga", sized by the header of "vcport0.vga"
    kBitFont = 3,       // "vbfont0.vga" to "vbfont3.vga": 1-bit glyphs
    kEgaTiles = 4,      // "wfont1.ega" to "wfont4.ega": 8 x 8 tiles
    kEgaPortraits = 5,  // "wport1.ega" to "wport3.ega": 24 x 24 portraits
    kEgaScreen = 6,     // "titlepag.ega" and its siblings: one 320 x 200 screen
    kVgaScreen = 7,     // "mainscrn.vga" and its siblings: one 320 x 200 screen
};

// A frame in memory: one palette index per pixel, row after row. EGA pictures
// hold 0-15; a 1-bit font glyph holds kFontInk for a set pixel and 0 for a clear one.
struct PictureFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The 16-byte header of frame files, 1-bit fonts and "vcport0.vga"; the
// frames follow a 256-byte table, at kFrameFileFrames.
struct FrameFileHeader {
    int frameWidth = 0;   // byte 0
    int frameHeight = 0;  // byte 1
    int frameCount = 0;   // byte 5
    int frameSize = 0;    // u16 at 10
    int oneSetLength = 0; // u16 at 12: the file's length with one set of frames
};

inline constexpr int kFrameFileFrames = 272;
// No picture of the games is larger than the largest screen they draw on,
// Gold's 640 x 480: a frame said to be larger is damage, and its pixels would
// take more memory than the games ever had.
inline constexpr int kLargestFrameWidth = 640;
inline constexpr int kLargestFrameHeight = 480;
inline bool FitsLargestFrame(int width, int height)
{
    return width <= kLargestFrameWidth && height <= kLargestFrameHeight;
}
// The glyph width table of a 1-bit font holds 128 entries.
inline constexpr int kFontGlyphs = 128;
// A set pixel of a 1-bit font glyph.
inline constexpr uint8_t kFontInk = 84;

// Readers give nothing when the file cannot be opened or the frame is not in
// it; bytes missing at the end of a short file read as 0. Writers give true
// when every byte was written; they update existing files only, and check that
// the frame lies inside the file before writing a byte. A swap exchanges
// frames n and n + 1.

// Kind 0.
std::optional<FrameFileHeader> pichelperReadFontHeader(const QString& file);
// How many of the header's frames, of frameBytes bytes each, the file holds:
// those that begin inside it. None when the frame size leaves a frame less
// room than that, so that the frames overlap: such a header is damage, and
// its frames would take more pixels than the file has bytes.
int pichelperGetHeldFrameCount(const QString& file, const FrameFileHeader& header, qint64 frameBytes);
std::optional<PictureFrame> pichelperReadFontFrame(const QString& file, int n);
bool pichelperWriteFontFrame(const QString& file, int n, const PictureFrame& frame);
bool pichelperSwapFontFrames(const QString& file, int n);

// Kind 3. Glyphs are read and written at the header's full width; the width
// byte of the table is the glyph's own. A font that holds a second set of its
// glyphs gets each glyph written into both.
// The width byte of each of the header's glyphs (of the first 128); the rest are 0.
std::optional<std::array<uint8_t, kFontGlyphs>> pichelperReadGlyphWidths(const QString& file);
std::optional<PictureFrame> pichelperReadGlyph(const QString& file, int n);
// Every glyph of the header in one read, glyph n from row n x frame height of
// a 1-bit picture (Format_Mono, bit 1 set) as wide as a glyph; the bits past
// the width are 0. Null when the file cannot be read or holds no glyph.
QImage pichelperReadGlyphColumn(const QString& file);
bool pichelperWriteGlyph(const QString& file, int n, const PictureFrame& glyph, uint8_t glyphWidth);
bool pichelperSwapGlyphs(const QString& file, int n);

// Kind 2, always "portdata.vga" with the size from "vcport0.vga"; Gold keeps
// its portraits as bitmaps and counts none here.
int pichelperGetPortraitCount();
std::optional<PictureFrame> pichelperReadPortrait(int n);
bool pichelperWritePortrait(int n, const PictureFrame& portrait);
bool pichelperSwapPortraits(int n);

// Kinds 4 and 5.
int pichelperGetEgaTileCount(const QString& file);
std::optional<PictureFrame> pichelperReadEgaTile(const QString& file, int n);
// The first count tiles of the file (fewer when it holds fewer), read at once.
std::vector<PictureFrame> pichelperReadEgaTiles(const QString& file, int count);
bool pichelperWriteEgaTile(const QString& file, int n, const PictureFrame& tile);
bool pichelperSwapEgaTiles(const QString& file, int n);
int pichelperGetEgaPortraitCount(const QString& file);
std::optional<PictureFrame> pichelperReadEgaPortrait(const QString& file, int n);
bool pichelperWriteEgaPortrait(const QString& file, int n, const PictureFrame& portrait);
bool pichelperSwapEgaPortraits(const QString& file, int n);

// Kinds 6 and 7: one screen, 1 when the file exists.
int pichelperGetScreenCount(const QString& file);
std::optional<PictureFrame> pichelperReadEgaScreen(const QString& file);
bool pichelperWriteEgaScreen(const QString& file, const PictureFrame& screen);
std::optional<PictureFrame> pichelperReadVgaScreen(const QString& file);
// Writes the caller's width x height bytes from the start, at most one screen.
bool pichelperWriteVgaScreen(const QString& file, const PictureFrame& screen);

// Every kind through one table: the picture editor and the readers' tests
// take a kind and a file. The glyph width is used by kind 3 only; kinds 6 and
// 7 cannot swap.
int GetImageFrameCount(ImageFileType kind, const QString& file);
std::optional<PictureFrame> ReadImageFrame(ImageFileType kind, const QString& file, int n);
bool WriteImageFrame(ImageFileType kind, const QString& file, int n, const PictureFrame& frame, uint8_t glyphWidth = 0);
bool SwapImageFrames(ImageFileType kind, const QString& file, int n);
