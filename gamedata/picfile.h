#pragma once

#include "picturefiles.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

// The .pic files of Wizardry VI and VII: monster pictures ("MON%.2i.PIC"),
// animations and other pictures of several frames, each a multiple of 8
// pixels wide and high. Three variants are told apart by looking at the file:
// - size-prefixed: a u32 body length, then a table of frame positions and
//   frames of 8 x 8 cells, cells of the transparent index left out;
// - Wizardry VII ("CODS"): a table of frame sizes and offsets, then the
//   frames' pixels back to back;
// - Wizardry VI ("Bane"): run-length coded frame headers and one stream of
//   bit-plane cells shared by all frames; read, never written.
enum PicVariant {
    kSizedPic = 0,
    kCodsPic = 1,
    kBanePic = 2,
    kMissingPic = 3, // the file cannot be opened
};

// No picture file of the games comes near this; a longer one is not read,
// and pictures are drawn too often to say so each time.
inline constexpr qint64 kLargestPicFile = qint64(16) << 20;

// Decided anew every time a file is used: size-prefixed when the length is the
// first u32 + 4, else Wizardry VI's when Wizardry VI is loaded, else CODS.
PicVariant pichelperGetPicVariant(const QString& file);
PicVariant PicVariantOfBytes(const QByteArray& bytes);

// Entry points by file name relative to the game folder. Each reads the file,
// and an edit rewrites it whole through a temporary file, so a failed write
// leaves it as it was. Frame indexes and the file's tables are checked: an
// index or table that does not fit the file changes nothing and fails.
// Wizardry VI files are never changed.
std::optional<PictureFrame> pichelperReadPicFrame(const QString& file, int n);
bool pichelperWritePicFrame(const QString& file, int n, const PictureFrame& frame);
// Inserts a copy of frame n as frame n + 1; n + 1, or -1.
int pichelperInsertPicFrame(const QString& file, int n);
bool pichelperDeletePicFrame(const QString& file, int n);
// Exchanges frames n and n + 1.
bool pichelperSwapPicFrames(const QString& file, int n);
// 0 for a missing file; the variant through the output when given.
int pichelperGetPicFrameCount(const QString& file, PicVariant* variant = nullptr);

// The same on the bytes of a whole file; an edit gives the new file, or nothing.
std::optional<PictureFrame> pichelperReadCodsPicFrame(const QByteArray& file, int n);
std::optional<QByteArray> pichelperWriteCodsPicFrame(const QByteArray& file, int n, const PictureFrame& frame);
std::optional<QByteArray> pichelperInsertCodsPicFrame(const QByteArray& file, int n);
std::optional<QByteArray> pichelperDeleteCodsPicFrame(const QByteArray& file, int n);
std::optional<QByteArray> pichelperSwapCodsPicFrames(const QByteArray& file, int n);
int pichelperGetCodsPicFrameCount(const QByteArray& file);
// The width and height in pixels of frame n, nothing when the table has no such frame.
std::optional<QSize> pichelperGetCodsPicFrameSize(const QByteArray& file, int n);

// Size-prefixed files: these take and give the body behind the u32 length.
std::optional<PictureFrame> pichelperReadSizedPicFrame(const QByteArray& body, int n);
std::optional<QByteArray> pichelperWriteSizedPicFrame(const QByteArray& body, int n, const PictureFrame& frame);
std::optional<QByteArray> pichelperInsertSizedPicFrame(const QByteArray& body, int n);
std::optional<QByteArray> pichelperDeleteSizedPicFrame(const QByteArray& body, int n);
std::optional<QByteArray> pichelperSwapSizedPicFrames(const QByteArray& body, int n);
int pichelperGetSizedPicFrameCount(const QByteArray& body);
// The width and height in pixels of frame n, nothing when it is not in the body.
std::optional<QSize> pichelperGetSizedPicFrameSize(const QByteArray& body, int n);
// A frame of width x height cells: a header of 4 + mask bytes, then the
// stored cells; a cell all of the transparent index is not stored.
QByteArray pichelperPackCells(const PictureFrame& frame);
// Frame n centred in a picture of the output's size, which the call fills with
// the transparent index first; cells that lie past the body stay transparent.
bool pichelperUnpackCells(const QByteArray& body, int n, PictureFrame& output);
