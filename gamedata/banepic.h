#pragma once

#include "picturefiles.h"

#include <QByteArray>
#include <QPoint>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Wizardry VI .pic files, read only. The file is one byte stream: a header
// section with one frame header per frame, end marks, and a stream of cells
// that all frames share. Both are run-length coded with signed count bytes.
// A header, once unpacked, is an s16 position, the width and height in 8 x 8
// cells and a mask of the cells present (row order, least significant bit
// first); the frame's first cell in the stream is (position - 600) / 32. A
// cell of the stream is 32 bytes, 8 row bytes of each of four bit planes,
// stored inverted.

// The header walker's state from one frame header to the next.
struct BaneWalkState {
    int last = 0;  // the last token byte seen, signed
    int mode = 0;  // 0, 1 or 2
    int carry = 0; // literal bytes of the current literal run not yet taken
};

// A piece of the cell mask: the value byte repeat times, then length literal bytes.
struct BaneMaskRun {
    int repeat = 0;
    uint8_t value = 0;
    qsizetype position = 0;
    int length = 0;
};

inline constexpr int kMaxBaneMaskRuns = 32;

// What the walker learns of one frame: where it starts in the stream, its
// size and the pieces of its cell mask.
struct BaneFrameInfo {
    int startCell = 0;
    int width = 0;  // in cells
    int height = 0; // in cells
    qsizetype piecePosition = 0;
    int pieceLength = 0;
    std::array<BaneMaskRun, kMaxBaneMaskRuns> runs{};
    int runCount = 0;
};

// Walks one frame header from the cursor: true with the cursor on the next
// header, false at the end of the header section (also at the end of the
// bytes, and for a header that would not move the cursor on).
bool pichelperDecodeBaneFrame(const QByteArray& file, qsizetype& cursor, BaneWalkState& state,
                              BaneFrameInfo* info = nullptr);
// The pixel origins of the frame's present cells, in row order.
std::vector<QPoint> pichelperBuildBaneTileList(const QByteArray& file, const BaneFrameInfo& info);
// The origin of the index-th present cell: (0, 0) for a negative index,
// nothing beyond the list.
std::optional<QPoint> pichelperGetBaneTileOrigin(int index, const std::vector<QPoint>& cells);

// Frame n, width x 8 by height x 8 pixels; a pixel of a cell that is not
// present, and one the stream stores as 15, reads as 255.
std::optional<PictureFrame> pichelperReadBanePicFrame(const QByteArray& file, int n);
int pichelperGetBanePicFrameCount(const QByteArray& file);
// Each frame's size in cells, in file order.
std::vector<BaneFrameInfo> pichelperWalkBaneFrames(const QByteArray& file);
