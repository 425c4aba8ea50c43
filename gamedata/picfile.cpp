/*
 * Reads and edits .pic files as whole byte arrays: the calls taking a file name load the bytes,
 * find the variant from them and hand on to that variant's functions, which touch no file. Edits
 * go through EditPic; they change a copy and give nothing when a check fails, so a refused edit
 * writes nothing. Both editable variants keep a table of positions before the frames, so an edit
 * that changes sizes must also correct the positions of the frames behind. An insert makes an
 * empty entry and fills it through the variant's own reader and writer. Nothing is kept between
 * calls.
 */
#include "picfile.h"
#include "banepic.h"
#include "edition.h"
#include "editionconstants.h"
#include "filefunctions.h"
#include "globals.h"
#include "littleendian.h"
#include "wizardrydata.h"

#include "platform/gamefiles.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>

namespace {

// A byte each for the width and height in cells, then the pixels' u32 offset from the start of the
// file.
constexpr qsizetype kCodsEntrySize = 6;
constexpr qsizetype kSizedEntrySize = 4;
// This is 1048575, the furthest position a table entry can take from an edit; an edit that would
// push a frame beyond it fails.
constexpr qint64 kMaxSizedPosition = 0xFFFF * 16 + 15; // a paragraph and an offset part below 16

// The cast matters where char is signed: a stored 0x90 must count as 144 cells, not as -112. The
// range is the caller's concern.
uint8_t ByteAt(const QByteArray& bytes, qint64 at)
{
    return uint8_t(bytes[qsizetype(at)]);
}

void PutU16(QByteArray& bytes, qint64 at, int value)
{
    WriteU16(reinterpret_cast<uint8_t*>(bytes.data()) + at, uint16_t(value));
}

// Both editable variants begin with a u16 count. Bytes too short to hold it count as no frames, so
// every index is then refused.
int CountOf(const QByteArray& bytes)
{
    return bytes.size() >= 2 ? ReadU16(bytes, 0) : 0;
}

// Frames the files hold: whole cells, no larger than the games draw.
bool IsPicFrame(const PictureFrame& frame)
{
    // The signs are tested before the product, where a negative side would become a huge size_t.
    // The writers store the sides divided by 8, which loses nothing only because they are whole
    // cells here.
    return frame.width > 0 && frame.height > 0 && frame.width % 8 == 0 && frame.height % 8 == 0 &&
           FitsLargestFrame(frame.width, frame.height) && frame.pixels.size() == size_t(frame.width) * frame.height;
}

QByteArray PixelBytes(const PictureFrame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.pixels.data()), qsizetype(frame.pixels.size()));
}

// Wizardry VII files: entry n of the table and the frame's pixels.
struct CodsFrame {
    // Where the table entry starts in the file. Replacing pixels does not move it, as an editable
    // frame's pixels lie behind the table.
    qint64 entry;
    int width;
    int height;
    qint64 offset;
    // One byte per pixel, worked out from the sides; the table holds no size.
    qint64 size;
};

// Also the place of entry number count: with 3 frames the table ends at 20, where an entry 3 would
// start.
qint64 CodsTableEnd(int count)
{
    return 2 + kCodsEntrySize * count;
}

// Checks the table entry only, not whether the pixels are in the file, so a reader can still give
// a frame that is cut off.
std::optional<CodsFrame> CodsFrameAt(const QByteArray& file, int n)
{
    const qint64 entry = CodsTableEnd(n);
    if (n < 0 || n >= CountOf(file) || entry + kCodsEntrySize > file.size())
        return std::nullopt;
    CodsFrame frame{entry, 8 * ByteAt(file, entry), 8 * ByteAt(file, entry + 1), ReadU32(file.constData() + entry + 2),
                    0};
    if (!FitsLargestFrame(frame.width, frame.height))
        return std::nullopt;
    frame.size = qint64(frame.width) * frame.height;
    return frame;
}

// A frame that an edit may move: its pixels lie behind the table and inside the file.
std::optional<CodsFrame> StoredCodsFrame(const QByteArray& file, int n)
{
    const std::optional<CodsFrame> frame = CodsFrameAt(file, n);
    // An offset behind the table and inside the file also proves that the whole table is in the
    // file. ShiftCodsOffsets relies on this, as it checks no bounds.
    if (!frame || frame->offset < CodsTableEnd(CountOf(file)) || frame->offset + frame->size > file.size())
        return std::nullopt;
    return frame;
}

// Works in place on entries first to end (exclusive). After a failure the earlier entries are
// already moved, so the callers drop the changed copy.
bool ShiftCodsOffsets(QByteArray& file, int first, int end, qint64 by)
{
    for (int n = first; n < end; ++n) {
        uint8_t* offset = reinterpret_cast<uint8_t*>(file.data()) + CodsTableEnd(n) + 2;
        // Computed in 64 bits, so a result below 0 or above the u32 range is seen instead of
        // wrapping.
        const qint64 moved = qint64(ReadU32(offset)) + by;
        if (moved < 0 || moved > std::numeric_limits<uint32_t>::max())
            return false;
        WriteU32(offset, uint32_t(moved));
    }
    return true;
}

// Size-prefixed files: frame n lies from its position to the next frame's,
// the last to the end of the body.
qint64 SizedTableEnd(int count)
{
    return 2 + kSizedEntrySize * count;
}

// The inverse of the split in SetSizedPosition: an offset part of 5 and a paragraph of 0x1234 give
// 0x12345. The table must be known to fit the body.
qint64 SizedPosition(const QByteArray& body, int n)
{
    const qint64 entry = SizedTableEnd(n);
    return qint64(ReadU16(body, entry + 2)) * 16 + ReadU16(body, entry);
}

// The offset part is kept below 16: position 79 is stored as 15 and paragraph 4. An entry read
// with a larger offset part therefore comes back in this form once shifted.
bool SetSizedPosition(QByteArray& body, int n, qint64 position)
{
    if (position < 0 || position > kMaxSizedPosition)
        return false;
    const qint64 entry = SizedTableEnd(n);
    PutU16(body, entry, int(position % 16));
    PutU16(body, entry + 2, int(position / 16));
    return true;
}

bool SizedTableFits(const QByteArray& body)
{
    return SizedTableEnd(CountOf(body)) <= body.size();
}

// Positions in the body, 4 less than in the file; the end is exclusive.
struct SizedPlace {
    qint64 begin;
    qint64 end;
};

// The strict lookup for edits: the place must lie behind the table and inside the body. An empty
// place, its begin equal to its end, passes, and the insert depends on that.
std::optional<SizedPlace> SizedFrameAt(const QByteArray& body, int n)
{
    const int count = CountOf(body);
    if (n < 0 || n >= count || !SizedTableFits(body))
        return std::nullopt;
    const SizedPlace place{SizedPosition(body, n), n + 1 < count ? SizedPosition(body, n + 1) : body.size()};
    if (place.begin < SizedTableEnd(count) || place.begin > place.end || place.end > body.size())
        return std::nullopt;
    return place;
}

// What a reader takes of frame n: its bytes up to the next frame or the end of
// the body, at least its 4-byte header.
std::optional<SizedPlace> SizedFrameRegion(const QByteArray& body, int n)
{
    const int count = CountOf(body);
    if (n < 0 || n >= count || !SizedTableFits(body))
        return std::nullopt;
    const qint64 begin = SizedPosition(body, n);
    // More lenient than SizedFrameAt: a next position past the body is cut to the body's end, so a
    // damaged table can still yield a picture to readers.
    const qint64 end = std::min<qint64>(n + 1 < count ? SizedPosition(body, n + 1) : body.size(), body.size());
    if (begin + 4 > end)
        return std::nullopt;
    return SizedPlace{begin, end};
}

bool ShiftSizedPositions(QByteArray& body, int first, int end, qint64 by)
{
    for (int n = first; n < end; ++n)
        if (!SetSizedPosition(body, n, SizedPosition(body, n) + by))
            return false;
    return true;
}

// The file's bytes and the variant they are in; nothing for a file that cannot be read.
struct PicBytes {
    QByteArray bytes;
    PicVariant variant;
};

std::optional<PicBytes> ReadPic(const QString& file)
{
    std::optional<QByteArray> bytes = ReadWholeFile(MakeGamePath(file), kLargestPicFile);
    if (!bytes)
        return std::nullopt;
    // Must be found before the next line moves the bytes away.
    const PicVariant variant = PicVariantOfBytes(*bytes);
    return PicBytes{std::move(*bytes), variant};
}

// The length leaves out its own 4 bytes, which is the relation PicVariantOfBytes tests, so the
// edited file is recognised as size-prefixed again.
QByteArray SizedFileBytes(const QByteArray& body)
{
    QByteArray file;
    AppendU32(file, uint32_t(body.size()));
    return file + body;
}

using PicEdit = std::function<std::optional<QByteArray>(const QByteArray&)>;

// Changes the file whole: the size-prefixed edit works on the body, the CODS
// edit on the file. Wizardry VI files are left alone.
bool EditPic(const QString& file, const PicEdit& sizedEdit, const PicEdit& codsEdit)
{
    const std::optional<PicBytes> pic = ReadPic(file);
    if (!pic || pic->variant == kBanePic)
        return false;
    // Stays empty when the edit refuses, and the file is then not written.
    std::optional<QByteArray> changed;
    if (pic->variant == kSizedPic) {
        // The table's positions count from behind the length, so with the first 4 bytes gone they
        // serve as indexes directly.
        changed = sizedEdit(pic->bytes.mid(4));
        if (changed)
            changed = SizedFileBytes(*changed);
    } else {
        changed = codsEdit(pic->bytes);
    }
    return changed && WriteWholeFile(MakeGamePath(file), *changed) == WriteResult::Ok;
}

} // namespace

PicVariant PicVariantOfBytes(const QByteArray& bytes)
{
    // A body of 75 bytes makes a file of 79 with 75 in front. The sum is taken in 64 bits, so a
    // length near the u32 limit cannot wrap round to a small file's size.
    if (bytes.size() >= 4 && qint64(ReadU32(bytes.constData())) + 4 == bytes.size())
        return kSizedPic;
    return IsBane() ? kBanePic : kCodsPic;
}

PicVariant pichelperGetPicVariant(const QString& file)
{
    const std::optional<PicBytes> pic = ReadPic(file);
    return pic ? pic->variant : kMissingPic;
}

std::optional<PictureFrame> pichelperReadPicFrame(const QString& file, int n)
{
    const std::optional<PicBytes> pic = ReadPic(file);
    if (!pic)
        return std::nullopt;
    switch (pic->variant) {
    case kSizedPic:
        return pichelperReadSizedPicFrame(pic->bytes.mid(4), n);
    case kCodsPic:
        return pichelperReadCodsPicFrame(pic->bytes, n);
    case kBanePic:
        return pichelperReadBanePicFrame(pic->bytes, n);
    // ReadPic gives nothing for a file it cannot read, so this case only completes the switch.
    case kMissingPic:
        break;
    }
    return std::nullopt;
}

bool pichelperWritePicFrame(const QString& file, int n, const PictureFrame& frame)
{
    // Capturing the frame by reference is enough, as EditPic runs the edit before it returns.
    return EditPic(
        file, [&](const QByteArray& body) { return pichelperWriteSizedPicFrame(body, n, frame); },
        [&](const QByteArray& bytes) { return pichelperWriteCodsPicFrame(bytes, n, frame); });
}

int pichelperInsertPicFrame(const QString& file, int n)
{
    const bool inserted = EditPic(
        file, [n](const QByteArray& body) { return pichelperInsertSizedPicFrame(body, n); },
        [n](const QByteArray& bytes) { return pichelperInsertCodsPicFrame(bytes, n); });
    return inserted ? n + 1 : -1;
}

bool pichelperDeletePicFrame(const QString& file, int n)
{
    return EditPic(
        file, [n](const QByteArray& body) { return pichelperDeleteSizedPicFrame(body, n); },
        [n](const QByteArray& bytes) { return pichelperDeleteCodsPicFrame(bytes, n); });
}

// The last frame has no successor: the lookup of n + 1 then fails and the file stays as it is.
bool pichelperSwapPicFrames(const QString& file, int n)
{
    return EditPic(
        file, [n](const QByteArray& body) { return pichelperSwapSizedPicFrames(body, n); },
        [n](const QByteArray& bytes) { return pichelperSwapCodsPicFrames(bytes, n); });
}

int pichelperGetPicFrameCount(const QString& file, PicVariant* variant)
{
    const std::optional<PicBytes> pic = ReadPic(file);
    // Set before the early return, so a caller can tell a missing file from one with no frames.
    if (variant)
        *variant = pic ? pic->variant : kMissingPic;
    if (!pic)
        return 0;
    switch (pic->variant) {
    case kSizedPic:
        return pichelperGetSizedPicFrameCount(pic->bytes.mid(4));
    case kCodsPic:
        return pichelperGetCodsPicFrameCount(pic->bytes);
    case kBanePic:
        return pichelperGetBanePicFrameCount(pic->bytes);
    case kMissingPic:
        break;
    }
    return 0;
}

int pichelperGetCodsPicFrameCount(const QByteArray& file)
{
    return CountOf(file);
}

std::optional<QSize> pichelperGetCodsPicFrameSize(const QByteArray& file, int n)
{
    const std::optional<CodsFrame> frame = CodsFrameAt(file, n);
    return frame ? std::optional(QSize(frame->width, frame->height)) : std::nullopt;
}

std::optional<PictureFrame> pichelperReadCodsPicFrame(const QByteArray& file, int n)
{
    const std::optional<CodsFrame> place = CodsFrameAt(file, n);
    if (!place || place->size == 0 || place->offset >= file.size())
        return std::nullopt;
    PictureFrame frame{place->width, place->height, std::vector<uint8_t>(size_t(place->size), 0)};
    // A frame cut off by the end of the file keeps 0 for the rest: with 30 of 64 bytes present,
    // the last 34 pixels are 0.
    const qint64 stored = std::min(place->size, file.size() - place->offset);
    std::copy_n(file.constData() + place->offset, stored, frame.pixels.begin());
    return frame;
}

std::optional<QByteArray> pichelperWriteCodsPicFrame(const QByteArray& file, int n, const PictureFrame& frame)
{
    const std::optional<CodsFrame> old = StoredCodsFrame(file, n);
    if (!old || !IsPicFrame(frame))
        return std::nullopt;
    QByteArray changed = file;
    changed.replace(old->offset, old->size, PixelBytes(frame));
    // The entry always takes the new shape: a frame of the same size may be shaped otherwise.
    changed[old->entry] = char(frame.width / 8);
    changed[old->entry + 1] = char(frame.height / 8);
    const qint64 difference = qint64(frame.pixels.size()) - old->size;
    // Going from 8 x 8 to 16 x 8 moves the later offsets by 64. This takes the later entries'
    // pixels to lie behind this frame, so the table must be in file order.
    if (difference != 0 && !ShiftCodsOffsets(changed, n + 1, CountOf(file), difference))
        return std::nullopt;
    return changed;
}

std::optional<QByteArray> pichelperInsertCodsPicFrame(const QByteArray& file, int n)
{
    const int count = CountOf(file);
    const std::optional<CodsFrame> frame = StoredCodsFrame(file, n);
    // One more than 0xFFFF would wrap the u16 count to 0.
    if (!frame || count == 0xFFFF)
        return std::nullopt;
    // An empty entry behind frame n, which the copy of frame n then fills.
    QByteArray entry(kCodsEntrySize, '\0');
    // Still counted without the new entry; the shift below covers all count + 1 entries and so
    // corrects this one too.
    WriteU32(reinterpret_cast<uint8_t*>(entry.data()) + 2, uint32_t(frame->offset + frame->size));
    QByteArray changed = file;
    changed.insert(CodsTableEnd(n + 1), entry);
    PutU16(changed, 0, count + 1);
    if (!ShiftCodsOffsets(changed, 0, count + 1, kCodsEntrySize))
        return std::nullopt;
    const std::optional<PictureFrame> copy = pichelperReadCodsPicFrame(changed, n);
    // The writer sees a frame of 0 bytes at n + 1, puts the pixels in there, sets the shape and
    // moves the entries from n + 2 on.
    return copy ? pichelperWriteCodsPicFrame(changed, n + 1, *copy) : std::nullopt;
}

std::optional<QByteArray> pichelperDeleteCodsPicFrame(const QByteArray& file, int n)
{
    const int count = CountOf(file);
    const std::optional<CodsFrame> frame = StoredCodsFrame(file, n);
    if (!frame)
        return std::nullopt;
    QByteArray changed = file;
    // The pixels go first: removing the entry before them would make the pixel offset wrong by 6.
    changed.remove(frame->offset, frame->size);
    changed.remove(frame->entry, kCodsEntrySize);
    PutU16(changed, 0, count - 1);
    // Every remaining frame moves up by the lost entry, those from the old n + 1 on also by the
    // lost pixels. With two 8 x 8 frames at 14 and 78, deleting frame 0 leaves the other at 78 - 6
    // - 64 = 8, right behind its table.
    if (!ShiftCodsOffsets(changed, 0, count - 1, -kCodsEntrySize) ||
        !ShiftCodsOffsets(changed, n, count - 1, -frame->size))
        return std::nullopt;
    return changed;
}

std::optional<QByteArray> pichelperSwapCodsPicFrames(const QByteArray& file, int n)
{
    const std::optional<CodsFrame> first = StoredCodsFrame(file, n);
    const std::optional<CodsFrame> second = StoredCodsFrame(file, n + 1);
    // The pixels are exchanged as one block, so nothing may lie between the two frames.
    if (!first || !second || second->offset != first->offset + first->size)
        return std::nullopt;
    QByteArray changed = file;
    changed.replace(first->offset, first->size + second->size,
                    file.mid(second->offset, second->size) + file.mid(first->offset, first->size));
    // Whole entries change places to carry the shapes along; their offsets are then stale and are
    // written anew below. The block keeps its total length, so no other entry changes.
    changed.replace(first->entry, 2 * kCodsEntrySize,
                    file.mid(second->entry, kCodsEntrySize) + file.mid(first->entry, kCodsEntrySize));
    auto* table = reinterpret_cast<uint8_t*>(changed.data());
    WriteU32(table + first->entry + 2, uint32_t(first->offset));
    WriteU32(table + second->entry + 2, uint32_t(first->offset + second->size));
    return changed;
}

int pichelperGetSizedPicFrameCount(const QByteArray& body)
{
    return CountOf(body);
}

// The size comes from the frame's own header, not from the table. A side of 0 is refused, so the
// empty frame made by an insert cannot be read until it is filled.
std::optional<QSize> pichelperGetSizedPicFrameSize(const QByteArray& body, int n)
{
    const std::optional<SizedPlace> region = SizedFrameRegion(body, n);
    if (!region)
        return std::nullopt;
    const QSize size(8 * ByteAt(body, region->begin + 2), 8 * ByteAt(body, region->begin + 3));
    if (size.isEmpty() || !FitsLargestFrame(size.width(), size.height()))
        return std::nullopt;
    return size;
}

// Expects sides of whole cells and matching pixels, which the writer checks beforehand.
QByteArray pichelperPackCells(const PictureFrame& frame)
{
    const int across = frame.width / 8;
    const int cells = across * (frame.height / 8);
    const int maskBytes = (cells + 7) / 8;
    QByteArray packed(4 + maskBytes, '\0');
    // Where the stored cells begin, from the frame's start. A 24 x 24 frame has 9 cells, so 2 mask
    // bytes and cells from byte 6 on.
    PutU16(packed, 0, 4 + maskBytes);
    packed[2] = char(across);
    packed[3] = char(frame.height / 8);
    std::array<uint8_t, 64> pixels{};
    for (int cell = 0; cell < cells; ++cell) {
        // The cell's top left pixel; the cell's rows lie a whole frame width apart and are
        // gathered into 64 bytes in a row.
        const uint8_t* corner = frame.pixels.data() + size_t(8 * (cell / across)) * frame.width + 8 * (cell % across);
        for (int y = 0; y < 8; ++y)
            std::copy_n(corner + size_t(y) * frame.width, 8, pixels.begin() + 8 * y);
        if (std::count(pixels.begin(), pixels.end(), g_byTransparentIndex) == 64)
            continue;
        // Cell 8 sets bit 0 of byte 5. Stored cells carry no number, so they must be appended in
        // the order of their mask bits.
        packed[4 + cell / 8] = char(ByteAt(packed, 4 + cell / 8) | 1 << (cell % 8));
        packed.append(reinterpret_cast<const char*>(pixels.data()), qsizetype(pixels.size()));
    }
    return packed;
}

bool pichelperUnpackCells(const QByteArray& body, int n, PictureFrame& output)
{
    const std::optional<QSize> size = pichelperGetSizedPicFrameSize(body, n);
    if (!size)
        return false;
    // Done only once the frame is known to exist; on false the output keeps its old pixels.
    std::fill(output.pixels.begin(), output.pixels.end(), g_byTransparentIndex);
    const SizedPlace region = *SizedFrameRegion(body, n);
    const int across = size->width() / 8;
    const int cells = across * (size->height() / 8);
    // Negative when the frame is larger than the output: 32 pixels in a width of 16 give -8, and
    // the outer cells fall outside.
    const int left = (output.width - size->width()) / 2;
    const int top = (output.height - size->height()) / 2;
    qint64 stored = region.begin + ReadU16(body, region.begin);
    for (int cell = 0; cell < cells; ++cell) {
        const qint64 mask = region.begin + 4 + cell / 8;
        // Cells are taken only while a full 64 bytes remain; after that the rest stays
        // transparent.
        if (mask >= region.end || stored + 64 > region.end)
            break;
        if (!(ByteAt(body, mask) >> (cell % 8) & 1))
            continue;
        // The cell's rows, each cut to the output.
        const int x = left + 8 * (cell % across);
        const int y = top + 8 * (cell / across);
        // At x = -8 the first column is 8, equal to the end column, so no row is copied.
        const int firstColumn = std::max(0, -x);
        const int endColumn = std::min(8, output.width - x);
        for (int row = std::max(0, -y); row < std::min(8, output.height - y) && firstColumn < endColumn; ++row)
            std::copy_n(body.constData() + stored + 8 * row + firstColumn, endColumn - firstColumn,
                        output.pixels.begin() + qsizetype(y + row) * output.width + x + firstColumn);
        // Moves on even when the cell was cut away entirely, or the following cells would be read
        // from the wrong place.
        stored += 64;
    }
    return true;
}

std::optional<PictureFrame> pichelperReadSizedPicFrame(const QByteArray& body, int n)
{
    const std::optional<QSize> size = pichelperGetSizedPicFrameSize(body, n);
    if (!size)
        return std::nullopt;
    PictureFrame frame{size->width(), size->height(), std::vector<uint8_t>(size_t(size->width()) * size->height())};
    // The output has the frame's own size, so nothing is offset or cut here.
    pichelperUnpackCells(body, n, frame);
    return frame;
}

std::optional<QByteArray> pichelperWriteSizedPicFrame(const QByteArray& body, int n, const PictureFrame& frame)
{
    const std::optional<SizedPlace> place = SizedFrameAt(body, n);
    if (!place || !IsPicFrame(frame))
        return std::nullopt;
    const QByteArray packed = pichelperPackCells(frame);
    // The packed size depends on how many cells are transparent, so even a frame of unchanged
    // shape can grow or shrink.
    const qint64 growth = place->begin + packed.size() - place->end;
    QByteArray changed = body;
    changed.replace(place->begin, place->end - place->begin, packed);
    if (growth != 0 && !ShiftSizedPositions(changed, n + 1, CountOf(body), growth))
        return std::nullopt;
    return changed;
}

std::optional<QByteArray> pichelperInsertSizedPicFrame(const QByteArray& body, int n)
{
    const int count = CountOf(body);
    const std::optional<SizedPlace> place = SizedFrameAt(body, n);
    if (!place || count == 0xFFFF)
        return std::nullopt;
    // An empty frame where frame n ends, which the copy of frame n then fills.
    QByteArray changed = body;
    changed.insert(SizedTableEnd(n + 1), QByteArray(kSizedEntrySize, '\0'));
    PutU16(changed, 0, count + 1);
    // The new position is set in the old count, then all are shifted by the 4 bytes of the new
    // entry. For a single frame at 6 to 75, frame 0 moves to 10 and the empty frame 1 to 79, the
    // new end of the body.
    if (!SetSizedPosition(changed, n + 1, place->end) || !ShiftSizedPositions(changed, 0, count + 1, kSizedEntrySize))
        return std::nullopt;
    const std::optional<PictureFrame> copy = pichelperReadSizedPicFrame(changed, n);
    return copy ? pichelperWriteSizedPicFrame(changed, n + 1, *copy) : std::nullopt;
}

std::optional<QByteArray> pichelperDeleteSizedPicFrame(const QByteArray& body, int n)
{
    const int count = CountOf(body);
    const std::optional<SizedPlace> place = SizedFrameAt(body, n);
    if (!place)
        return std::nullopt;
    const qint64 size = place->end - place->begin;
    QByteArray changed = body;
    // As in the CODS delete, the frame goes before its table entry, so that its position still
    // holds.
    changed.remove(place->begin, size);
    changed.remove(SizedTableEnd(n), kSizedEntrySize);
    PutU16(changed, 0, count - 1);
    if (!ShiftSizedPositions(changed, 0, count - 1, -kSizedEntrySize) ||
        !ShiftSizedPositions(changed, n, count - 1, -size))
        return std::nullopt;
    return changed;
}

std::optional<QByteArray> pichelperSwapSizedPicFrames(const QByteArray& body, int n)
{
    const std::optional<SizedPlace> first = SizedFrameAt(body, n);
    const std::optional<SizedPlace> second = SizedFrameAt(body, n + 1);
    if (!first || !second)
        return std::nullopt;
    const qint64 secondSize = second->end - second->begin;
    QByteArray changed = body;
    // A frame ends where the next begins, so the two are adjacent by definition and need no test
    // for a gap.
    changed.replace(first->begin, second->end - first->begin,
                    body.mid(second->begin, secondSize) + body.mid(first->begin, first->end - first->begin));
    // Only this boundary moves: the pair starts and ends where it did, and the shapes travel in
    // the frames' own headers.
    if (!SetSizedPosition(changed, n + 1, first->begin + secondSize))
        return std::nullopt;
    return changed;
}
