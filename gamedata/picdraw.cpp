/*
 * Turns the games' picture files, portraits and font tiles into QImages. A path is read whole, its
 * bytes decide which of three layouts it has, and the matching routine appends one image per drawn
 * frame to the caller's vector, the frames of a call sharing one size. The wrappers by name,
 * monster number or monster record end in that same path, while portraits and image lists have
 * routes of their own. Colours come from the shared palette in the game data and from the
 * edition's transparent index, so both must be set before anything is drawn. The frame counts
 * returned are those of the file, not the number of images appended.
 */
#include "picdraw.h"
#include "banepic.h"
#include "bitmapfile.h"
#include "edition.h"
#include "editionconstants.h"
#include "filefunctions.h"
#include "globals.h"
#include "memorydc.h"
#include "palettedraw.h"
#include "picfile.h"
#include "recordlayouts.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/imagelist.h"
#include "platform/seam.h"
#include "platform/syscolors.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace {

// The frames [first, end) once end is settled against the file's count.
struct FrameRange {
    int first;
    int end;
};

// An end of zero or less counts back from the file's last frame: with 16 frames, end 0 gives [0,
// 16) and end -1 gives [0, 15). A first at or past the end makes an empty range, which the
// callers' loops simply do not enter.
FrameRange SettleRange(int first, int end, int count)
{
    if (end <= 0)
        end += count;
    return {std::max(0, first), std::min(end, count)};
}

// What one drawing of a file's frames may make: the pixels of far more frames
// of the largest size than any picture of the games holds, so that a damaged
// file that counts thousands of frames, or frames larger than it holds, cannot
// take the memory. The frames past it are left out.
class PixelBudget {
public:
    // Charges the pixels and returns true, or refuses and leaves the rest of the budget as it was,
    // so a smaller request could still succeed afterwards.
    bool take(int width, int height)
    {
        // One factor is widened before the multiplication, so two large int sizes cannot overflow
        // the product.
        const qint64 pixels = qint64(width) * height;
        if (pixels > m_left)
            return false;
        m_left -= pixels;
        return true;
    }

private:
    // Counted in pixels, not bytes: room for 64 frames of the largest size, for one call of a
    // drawing routine.
    qint64 m_left = qint64(64) * kLargestFrameWidth * kLargestFrameHeight;
};

// A new bitmap of the size, filled with the background.
QImage BackgroundBitmap(int width, int height, QRgb background)
{
    QImage bitmap = CreateCompatibleBitmap(width, height);
    // A bitmap that could not be made is returned null and unfilled.
    if (!bitmap.isNull())
        bitmap.fill(background);
    return bitmap;
}

// A frame centred in a width x height buffer of the transparent index.
PictureFrame Centred(const PictureFrame& frame, int width, int height)
{
    // The buffer should be at least as large as the frame, since the copy cuts what falls outside.
    PictureFrame centred{width, height, std::vector<uint8_t>(size_t(width) * height)};
    // The row start is a byte offset, hence the factor width after the halving. An 8 x 8 frame in
    // a 16 x 24 buffer goes to column 4 and row start 8 x 16 = 128. The fill flag gives the border
    // the transparent index, so the background shows through there.
    BlitPaletteFrame(centred.pixels.data(), width, height, frame.pixels.data(), frame.width, frame.height,
                     (width - frame.width) / 2, (height - frame.height) / 2 * width, true);
    return centred;
}

// Makes two passes: the first finds the largest frame of the range, the second centres each frame
// in that size and draws it. A frame that cannot be read, or one past the budget, ends the call
// with 0, yet images appended before it stay in the vector.
int DrawCodsPicFrames(const QByteArray& file, std::vector<QImage>& bitmaps, int scale, int first, int end,
                      QRgb background)
{
    const int count = pichelperGetCodsPicFrameCount(file);
    // The file must hold two bytes and six more for each frame it counts before any frame size is
    // asked for.
    if (file.size() < 2 + 6 * qsizetype(count))
        return 0;
    const FrameRange range = SettleRange(first, end, count);
    QSize largest;
    // A frame without a readable size enters as an invalid QSize of -1 x -1, which never enlarges
    // the maximum.
    for (int n = range.first; n < range.end; ++n)
        largest = largest.expandedTo(pichelperGetCodsPicFrameSize(file, n).value_or(QSize()));
    const int width = largest.width();
    const int height = largest.height();
    // Code 1 draws every second pixel of every second row; code n draws n - 1 times.
    const int zoom = std::max(1, scale - 1);
    const bool half = scale <= 1;
    // A largest frame of 64 x 48 gives images of 32 x 24 at code 1, 64 x 48 at code 2 and 128 x 96
    // at code 3.
    const QSize drawn = half ? QSize(width / 2, height / 2) : QSize(width * zoom, height * zoom);
    PixelBudget budget;
    for (int n = range.first; n < range.end; ++n) {
        const std::optional<PictureFrame> frame = pichelperReadCodsPicFrame(file, n);
        // The budget is charged twice, for the centred palette buffer and for the finished image,
        // as both are allocated for each frame.
        if (!frame || !budget.take(width, height) || !budget.take(drawn.width(), drawn.height()))
            return 0;
        const PictureFrame centred = Centred(*frame, width, height);
        QImage bitmap = BackgroundBitmap(drawn.width(), drawn.height(), background);
        // A null image is not painted on but is still appended, so positions in the vector keep
        // matching the frames. The inner block ends the painter before the bitmap is moved away.
        if (!bitmap.isNull()) {
            QPainter dc(&bitmap);
            if (half)
                DrawPalettePixelsHalf(dc, 0, 0, width / 2, height / 2, centred.pixels.data(), false);
            else
                DrawPalettePixels(dc, 0, 0, width, height, zoom, centred.pixels.data(), false);
        }
        bitmaps.push_back(std::move(bitmap));
    }
    return count;
}

// Expects the file without its first four bytes. The scale is the zoom itself here, with anything
// below 1 drawn as 1, unlike the size codes of DrawCodsPicFrames.
int DrawSizedPicFrames(const QByteArray& body, std::vector<QImage>& bitmaps, int scale, int first, int end,
                       QRgb background)
{
    const int count = pichelperGetSizedPicFrameCount(body);
    const FrameRange range = SettleRange(first, end, count);
    QSize largest;
    for (int n = range.first; n < range.end; ++n)
        if (const std::optional<QSize> size = pichelperGetSizedPicFrameSize(body, n))
            largest = largest.expandedTo(*size);
    const int zoom = std::max(1, scale);
    // One buffer of the largest size is used for each frame in turn, which gives the images their
    // common size.
    PictureFrame centred{largest.width(), largest.height(),
                         std::vector<uint8_t>(size_t(largest.width()) * largest.height())};
    PixelBudget budget;
    for (int n = range.first; n < range.end; ++n) {
        // A frame without a size adds no image, so the images after it stand at a lower position
        // than their frame number.
        if (!pichelperGetSizedPicFrameSize(body, n))
            continue;
        // Running out of budget keeps the images made so far, and the file's full count is still
        // returned.
        if (!budget.take(centred.width * zoom, centred.height * zoom))
            break;
        pichelperUnpackCells(body, n, centred);
        QImage bitmap = BackgroundBitmap(centred.width * zoom, centred.height * zoom, background);
        QPainter dc(&bitmap);
        DrawPalettePixels(dc, 0, 0, centred.width, centred.height, zoom, centred.pixels.data(), false);
        // The painter has to let go of the image before it is moved into the vector.
        dc.end();
        bitmaps.push_back(std::move(bitmap));
    }
    return count;
}

// Frame sizes are held in cells of 8 pixels, hence the factors of 8. Frames are drawn straight to
// their centred place on the background, without a padded palette buffer in between.
int DrawBanePicFrames(const QByteArray& file, std::vector<QImage>& bitmaps, int scale, int first, int end,
                      QRgb background)
{
    const std::vector<BaneFrameInfo> frames = pichelperWalkBaneFrames(file);
    const int count = int(frames.size());
    const FrameRange range = SettleRange(first, end, count);
    int width = 0;
    int height = 0;
    // Frames above the largest size do not count towards the common size. The drawing loop must
    // apply the same test, or a frame larger than the images would be drawn.
    for (int n = range.first; n < range.end; ++n)
        if (const BaneFrameInfo& info = frames[size_t(n)]; FitsLargestFrame(8 * info.width, 8 * info.height)) {
            width = std::max(width, 8 * info.width);
            height = std::max(height, 8 * info.height);
        }
    const int zoom = std::max(1, scale);
    PixelBudget budget;
    for (int n = range.first; n < range.end; ++n) {
        const BaneFrameInfo& info = frames[size_t(n)];
        if (!FitsLargestFrame(8 * info.width, 8 * info.height))
            continue;
        // Charged before the frame is unpacked, so a frame that then proves unreadable has still
        // used its share.
        if (!budget.take(width * zoom, height * zoom))
            break;
        const std::optional<PictureFrame> frame = pichelperReadBanePicFrame(file, n);
        if (!frame)
            continue;
        QImage bitmap = BackgroundBitmap(width * zoom, height * zoom, background);
        QPainter dc(&bitmap);
        // The offset is halved in source pixels and then zoomed: a frame 40 wide among images 64
        // wide at zoom 2 starts at 12 x 2 = 24. The frame is drawn opaque, so the background shows
        // around it but not through its transparent index.
        DrawPalettePixels(dc, (width - frame->width) / 2 * zoom, (height - frame->height) / 2 * zoom, frame->width,
                          frame->height, zoom, frame->pixels.data(), true);
        dc.end();
        bitmaps.push_back(std::move(bitmap));
    }
    return count;
}

// The last frames of some monster pictures are not part of the monster's animation.
int FramesLeftOut(int picture)
{
    switch (picture) {
    case 42:
    case 48:
        return 1;
    case 43:
        // The result is negated into the end of a frame range, so 2 drops the last two frames.
        return HasGoldFileNames() ? 2 : 1;
    default:
        return 0;
    }
}

int Random(int k)
{
    // A count of zero or less gives 0, which also keeps the remainder from dividing by zero.
    return k > 0 ? TheSeam().random() % k : 0;
}

// A frame shown for a picture: a fixed one, or count frames from first on at random.
struct ShownFrame {
    // An initializer_list does not own its numbers. They last here because the tables have static
    // storage; a row built in a function and returned would point at dead memory.
    std::initializer_list<int> pictures;
    int first;
    int count; // 0: the fixed frame first
};

// Searched by picture number: the row {9, 27}, 2, 10 shows pictures 9 and 27 at one of the frames
// 2 to 11. A picture without a row is shown at frame 0.
const ShownFrame kBaneShownFrames[] = {
    {{0}, 20, 0},
    {{8}, 1, 0},
    {{24}, 24, 0},
    {{38}, 21, 0},
    {{9, 27}, 2, 10},
    {{10, 44}, 3, 7},
    {{11, 14, 22, 23, 36, 45, 50}, 0, 10},
    {{12}, 0, 8},
    {{13}, 0, 13},
    {{15, 17, 26, 37, 41, 47, 49, 52}, 0, 7},
    {{16}, 5, 4},
    {{18}, 3, 3},
    {{19, 21, 30}, 0, 6},
    {{20, 55}, 0, 4},
    {{25, 42, 43}, 0, 9},
    {{28}, 9, 4},
    {{31}, 4, 4},
    {{32}, 4, 7},
    {{33}, 1, 8},
    {{34}, 3, 6},
    {{35}, 1, 6},
    {{39}, 2, 5},
    {{46}, 6, 8},
    {{48}, 0, 14},
    {{51}, 0, 5},
    {{53}, 10, 6},
    {{54}, 1, 7},
    {{56}, 0, 3},
    {{58}, 0, 11},
};

// Consulted after AnyFrameShown and the special case of picture 15, so a row for a picture caught
// by either would have no effect.
const ShownFrame kW7ShownFrames[] = {
    {{4}, 2, 0},  {{7, 43}, 0, 4}, {{11, 13}, 1, 3}, {{16}, 0, 7}, {{36}, 2, 2},
    {{42}, 0, 3}, {{48}, 0, 2},    {{64}, 4, 3},     {{71}, 2, 6}, {{81}, 3, 4},
};

// Wizardry VII pictures shown at any of their frames.
bool AnyFrameShown(int n)
{
    // Both ends of a range belong to it: {44, 47} takes in 47, while 48 has its own row in
    // kW7ShownFrames.
    static constexpr std::array<std::pair<int, int>, 12> kRanges{{{1, 1},
                                                                  {3, 3},
                                                                  {9, 9},
                                                                  {12, 12},
                                                                  {14, 14},
                                                                  {18, 35},
                                                                  {37, 41},
                                                                  {44, 47},
                                                                  {49, 51},
                                                                  {65, 69},
                                                                  {72, 80},
                                                                  {84, 84}}};
    return std::ranges::any_of(kRanges, [n](const auto& range) { return n >= range.first && n <= range.second; });
}

// The shading of portrait pixels at size 4 stops at the ends of the palette's colour ramps.
constexpr std::array<int, 30> kRampEnds{0,   15,  35,  43,  47,  58,  63,  74,  79,  93,  95,  119, 127, 143, 147,
                                        150, 159, 163, 166, 175, 183, 191, 207, 214, 223, 226, 230, 239, 245, 254};

// Draws a strip of count cells of cellWidth x cellHeight on the fill colour and
// appends its images to the list, the fill colour masked.
template <typename DrawCell>
bool BuildImageList(std::vector<QImage>& list, int count, int stripCells, int cellWidth, int cellHeight, QRgb fill,
                    DrawCell drawCell)
{
    // The strip may have more cells than are drawn; the surplus ones keep the fill colour. The
    // callback receives the strip, the cell's number and its left edge.
    QImage strip = CreateCompatibleBitmap(cellWidth * stripCells, cellHeight);
    // Still a success, with nothing added to the list: the callers return false themselves before
    // they get here.
    if (strip.isNull())
        return true;
    strip.fill(fill);
    for (int i = 0; i < count; ++i)
        drawCell(strip, i, cellWidth * i);
    AddMaskedImages(list, strip, cellWidth, cellHeight, fill);
    return true;
}

// The tiles of "wfont1.ega" that the character states of Wizardry VI take their pictures from.
constexpr int kBaneStateTiles = 46;

// The character states of Wizardry VI that the game's tiles do not draw, 8 x 8 palette indexes.
using StatePicture = std::array<const char*, 8>;
constexpr StatePicture kBanePictureA{"88888888", "88444888", "84111488", "81919188",
                                     "81111188", "81000188", "81999188", "88111888"};
constexpr StatePicture kBanePictureB{"88888888", "88444888", "84111488", "81010188",
                                     "811c1188", "81ccc188", "881c1888", "88888888"};
constexpr StatePicture kBanePictureC{"88980888", "89888088", "98888808", "98988980",
                                     "98908890", "89808088", "89098088", "98098808"};
constexpr StatePicture kBanePictureD{"00111000", "01111140", "01c1c444", "011c1444",
                                     "00111444", "00000040", "00111040", "00000000"};
constexpr StatePicture kBanePictureE{"00111000", "01111150", "01c1c555", "011c1555",
                                     "00111555", "00000050", "00111050", "00000000"};

// Each character is one hexadecimal digit, so 'c' becomes index 12. Rows need eight lower-case
// digits: a character not found, such as 'C', would give npos, cut to index 255.
PictureFrame FrameOf(const StatePicture& rows)
{
    PictureFrame frame{8, 8, std::vector<uint8_t>(64)};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            frame.pixels[size_t(8 * y + x)] = uint8_t(std::string_view("0123456789abcdef").find(rows[size_t(y)][x]));
    return frame;
}

// State i of Wizardry VI: one of the tiles of "wfont1.ega" (38 to 46) or a picture of the program.
std::optional<PictureFrame> BaneStatePicture(int state, const std::vector<PictureFrame>& tiles)
{
    // Indexed by state. A number from 0 up is a tile; a negative one, -k, is picture k - 1 of
    // kPictures, so state 7 with -2 takes kBanePictureB.
    static constexpr int kTiles[] = {38, 39, 44, -1, 45, 42, 40, -2, 44, 43, 41, -3, -4, -5};
    // Keeps the table within the number of tiles that the image list asks the reader for.
    static_assert(std::ranges::max(kTiles) < kBaneStateTiles);
    if (state < 0 || state >= int(std::size(kTiles)))
        return std::nullopt;
    static const StatePicture* const kPictures[] = {&kBanePictureA, &kBanePictureB, &kBanePictureC, &kBanePictureD,
                                                    &kBanePictureE};
    const int tile = kTiles[state];
    if (tile < 0)
        return FrameOf(*kPictures[-tile - 1]);
    // The file may have yielded fewer tiles than asked for; the state then has no picture and its
    // cell stays blank.
    return size_t(tile) < tiles.size() ? std::optional(tiles[size_t(tile)]) : std::nullopt;
}

// State i of Wizardry VII: frame i of "vcfont2.vga"; states 12 and 13 are
// state 8 in other colours.
std::optional<PictureFrame> W7StatePicture(int state)
{
    const QString file = QStringLiteral("vcfont2.vga");
    if (state != 12 && state != 13)
        return pichelperReadFontFrame(file, state);
    std::optional<PictureFrame> frame = pichelperReadFontFrame(file, 8);
    // Only the eight indexes 64 to 71 are moved, to 22 to 29 for state 12 and to 82 to 89 for
    // state 13: index 66 becomes 24 or 84. Other pixels keep their colour.
    if (frame)
        for (uint8_t& pixel : frame->pixels)
            if (pixel >= 64 && pixel <= 71)
                pixel = uint8_t(pixel - 64 + (state == 12 ? 22 : 82));
    return frame;
}

} // namespace

// The number is padded to two digits: 7 gives "MON07.PIC".
QString pichelperGetMonsterPicFileName(int n)
{
    return FormatText(QStringLiteral("MON%.2i.PIC"), n);
}

// Appends to the vector without clearing it. A file that cannot be read and one of no known layout
// both return 0.
int pichelperDrawPicFrames(const QString& path, std::vector<QImage>& bitmaps, int scale, int first, int end,
                           QRgb background)
{
    const std::optional<QByteArray> file = ReadWholeFile(path, kLargestPicFile);
    if (!file)
        return 0;
    switch (PicVariantOfBytes(*file)) {
    case kSizedPic:
        return DrawSizedPicFrames(file->mid(4), bitmaps, scale, first, end, background);
    case kCodsPic:
        return DrawCodsPicFrames(*file, bitmaps, scale, first, end, background);
    case kBanePic:
        return DrawBanePicFrames(*file, bitmaps, scale, first, end, background);
    case kMissingPic:
        break;
    }
    return 0;
}

int pichelperGetPicFrames(const QString& name, std::vector<QImage>& bitmaps, int scale, int first, int end,
                          QRgb background)
{
    return pichelperDrawPicFrames(MakeGamePath(name), bitmaps, scale, first, end, background);
}

int pichelperGetMonsterPicFrames(int n, std::vector<QImage>& bitmaps, int scale, int first, int end, QRgb background)
{
    return pichelperGetPicFrames(pichelperGetMonsterPicFileName(n), bitmaps, scale, first, end, background);
}

int pichelperGetMonsterRecordFrames(const uint8_t* monster, std::vector<QImage>& bitmaps, int scale)
{
    const int picture = ReadField(monster, MonsterLayout::picture);
    // A count of 0 left out passes end 0, meaning the whole file; picture 42 passes -1 and loses
    // its last frame.
    return pichelperGetMonsterPicFrames(picture, bitmaps, scale, 0, -FramesLeftOut(picture), kMonsterBackground);
}

QImage pichelperGetMonsterPicFrame(int n, int frame, int scale, QRgb background)
{
    return pichelperGetPicFrame(pichelperGetMonsterPicFileName(n), frame, scale, background);
}

QImage pichelperGetPicFrame(const QString& name, int frame, int scale, QRgb background)
{
    // Needed because the end is frame + 1: frame -1 would pass end 0, which SettleRange takes as
    // the whole file.
    if (frame < 0)
        return {};
    std::vector<QImage> bitmaps;
    // With a range of one frame the largest size is that frame's own, so the image has no border
    // from larger neighbours. A frame past the file's last gives an empty range and a null image.
    pichelperGetPicFrames(name, bitmaps, scale, frame, frame + 1, background);
    return bitmaps.empty() ? QImage() : bitmaps.front();
}

// Returns a frame number for picture n, not an image. Wizardry VI goes by its table alone;
// otherwise the any-frame ranges come first, then picture 15, then the table.
int pichelperGetRandomMonsterFrame(int n)
{
    const bool bane = IsBane();
    if (!bane && AnyFrameShown(n))
        return Random(pichelperGetPicFrameCount(pichelperGetMonsterPicFileName(n)));
    const auto shown = [n](const ShownFrame& row) { return std::ranges::find(row.pictures, n) != row.pictures.end(); };
    const ShownFrame* row = nullptr;
    if (bane) {
        const auto found = std::ranges::find_if(kBaneShownFrames, shown);
        row = found != std::end(kBaneShownFrames) ? found : nullptr;
    } else if (n == 15) {
        // The two frames are not adjacent, which a row of first and count could not express.
        return Random(2) == 0 ? 6 : 0;
    } else {
        const auto found = std::ranges::find_if(kW7ShownFrames, shown);
        row = found != std::end(kW7ShownFrames) ? found : nullptr;
    }
    if (!row)
        return 0;
    // Picture 28 of Wizardry VI has 9 and 4, so it shows one of the frames 9 to 12.
    return row->count == 0 ? row->first : row->first + Random(row->count);
}

QImage pichelperGetPortraitBitmap(int n, int size)
{
    const CWizardryData* wiz = GetWizData();
    if (HasGoldFileNames()) {
        const QString folder = JoinGamePath(wiz->m_strWizPath, size == 1 ? QStringLiteral("RES\\BITS\\PCA")
                                                                         : QStringLiteral("RES\\BITS\\PCB"));
        // The size picks the folder here; the bitmap is returned as loaded, without scaling.
        return LoadBitmapFile(FormatText(QStringLiteral("%s\\pc%i.bmp"), folder, n));
    }
    const std::optional<PictureFrame> portrait = pichelperReadPortrait(n);
    if (!portrait)
        return {};
    // Sizes outside the range are pulled in: 0 is drawn as 1, and 9 as 4.
    const int scale = std::clamp(size, 1, 4);
    QImage bitmap = CreateCompatibleBitmap(scale * portrait->width, scale * portrait->height);
    if (bitmap.isNull())
        return {};
    QPainter dc(&bitmap);
    pichelperDrawPortrait(dc, 0, 0, portrait->width, portrait->height, scale, portrait->pixels.data());
    return bitmap;
}

// Size 2 makes each pixel a 2 x 2 square and size 4 a shaded 4 x 4 square; other sizes draw single
// pixels. Pixels of the transparent index are skipped, so what the painter already holds stays
// visible there.
void pichelperDrawPortrait(QPainter& dc, int x, int y, int width, int height, int size, const uint8_t* pixels)
{
    const auto& palette = GetWizData()->m_palette;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            const int c = pixels[i * width + j];
            if (c == g_byTransparentIndex)
                continue;
            const QColor colour = QColor::fromRgb(palette[size_t(c)]);
            if (size == 2) {
                dc.fillRect(x + 2 * j, y + 2 * i, 2, 2, colour);
            } else if (size == 4) {
                // Index 0 has no lower neighbour and 255 no upper one, so these two starting
                // values keep the palette lookups below inside the table.
                bool lowerIsOwn = c == 0;
                bool upperIsOwn = c == 255;
                // An index that ends a ramp must not borrow from the next ramp, nor the one after
                // it from the previous ramp: 15 keeps its own colour as upper, 16 as lower. No two
                // ends are adjacent, so an index meets at most one of the tests and the loop can
                // stop there.
                for (const int end : kRampEnds) {
                    if (c == end) {
                        upperIsOwn = true;
                        break;
                    }
                    if (c == end + 1) {
                        lowerIsOwn = true;
                        break;
                    }
                }
                // Lower and upper mean the neighbouring palette index, not the place: the lower
                // colour goes to the top left quarter, the upper to the bottom right, and the
                // pixel's own to the other two. Index 20 is drawn from 19, 20, 20 and 21.
                const QColor lower = lowerIsOwn ? colour : QColor::fromRgb(palette[size_t(c - 1)]);
                const QColor upper = upperIsOwn ? colour : QColor::fromRgb(palette[size_t(c + 1)]);
                dc.fillRect(x + 4 * j, y + 4 * i, 2, 2, lower);
                dc.fillRect(x + 4 * j + 2, y + 4 * i, 2, 2, colour);
                dc.fillRect(x + 4 * j, y + 4 * i + 2, 2, 2, colour);
                dc.fillRect(x + 4 * j + 2, y + 4 * i + 2, 2, 2, upper);
            } else {
                dc.fillRect(x + j, y + i, 1, 1, colour);
            }
        }
}

bool pichelperGetImageListFromFontFile(const QString& file, std::vector<QImage>& list, int marginX, int marginY,
                                       int scale)
{
    // Cleared before the header is read, so a failed call leaves an empty list rather than the old
    // one.
    list.clear();
    const std::optional<FrameFileHeader> header = pichelperReadFontHeader(file);
    if (!header)
        return false;
    const int count = pichelperGetHeldFrameCount(file, *header, qint64(header->frameWidth) * header->frameHeight);
    // Both margins are added to the cell, but the glyph is drawn from the cell's top left corner,
    // so the extra space lies to its right and below: width 8 at scale 2 with margin 1 gives 16
    // pixels of glyph in a cell of 18.
    return BuildImageList(list, count, count, scale * header->frameWidth + 2 * marginX,
                          scale * header->frameHeight + 2 * marginY, kImageListMask, [&](QImage& strip, int i, int x) {
                              // A frame that cannot be read leaves its cell in the mask colour,
                              // and later glyphs keep their numbers.
                              if (const std::optional<PictureFrame> frame = pichelperReadFontFrame(file, i))
                                  BlitPalettePixels(strip, x, 0, frame->width, frame->height, scale,
                                                    frame->pixels.data(), false);
                          });
}

bool pichelperGetImageListFromEgaFile(const QString& file, std::vector<QImage>& list, int marginX, int marginY,
                                      int scale)
{
    list.clear();
    // A negative length marks a file that is not there, which an empty result of the tile reader
    // alone would not tell apart from a file without tiles.
    if (GetFileLength(MakeGamePath(file)) < 0)
        return false;
    // A glyph is named by a byte: the list holds no more than 256, of which the last is not drawn.
    const std::vector<PictureFrame> tiles = pichelperReadEgaTiles(file, 256);
    const int count = int(tiles.size());
    // The strip is as wide as the tiles read while drawing stops at 255, so with 256 tiles the
    // last cell exists but stays blank.
    return BuildImageList(list, std::min(count, 255), count, 8 * scale + 2 * marginX, 8 * scale + 2 * marginY,
                          kImageListMask, [&](QImage& strip, int i, int x) {
                              BlitPalettePixels(strip, x, 0, 8, 8, scale, tiles[size_t(i)].pixels.data(), true);
                          });
}

bool pichelperGetCharStateImageList(std::vector<QImage>& list, int size)
{
    // Returns before the list is cleared, so in Wizardry 8 the caller's list is left as it was.
    if (IsW8())
        return false;
    list.clear();
    // Serves as both fill and mask, so a pixel drawn in exactly this colour is masked as well.
    const QRgb window = GetSysColor(COLOR_WINDOW).rgb();
    const std::vector<PictureFrame> tiles =
        IsBane() ? pichelperReadEgaTiles(QStringLiteral("wfont1.ega"), kBaneStateTiles) : std::vector<PictureFrame>();
    return BuildImageList(
        list, g_nCharStateCount, g_nCharStateCount, size, size, window, [&](QImage& strip, int state, int x) {
            if (IsBane()) {
                // The zoom is a whole number: size 20 gives zoom 2, a picture of 16 pixels at the
                // cell's top left. Below size 8 the zoom is 0 and nothing is drawn.
                if (const std::optional<PictureFrame> picture = BaneStatePicture(state, tiles))
                    BlitPalettePixels(strip, x, 0, 8, 8, size / 8, picture->pixels.data(), true);
            } else if (const std::optional<PictureFrame> picture = W7StatePicture(state)) {
                // Drawn unzoomed and centred: a picture 8 wide in a cell of 16 starts 4 pixels in.
                // The size should not be below the picture's, as the blit clips at the strip's
                // edges and not at the cell's.
                BlitPalettePixels(strip, x + (size - picture->width) / 2, (size - picture->height) / 2, picture->width,
                                  picture->height, 1, picture->pixels.data(), false);
            }
        });
}
