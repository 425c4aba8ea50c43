/*
 * Turns a level's cells, events, links and walls into one bitmap, mostly by copying numbered tiles
 * straight into its pixels. For each cell, render tries the feature first, then a link target, an
 * event icon and the plain cell picture, and adds hatching and markers. Walls and the selection
 * outline go on top once the cells are done. The level and the scale must be set first, because
 * all placing depends on them. Tile pixels found during a render are kept as bare pointers and
 * dropped at its end.
 */
#include "maprenderer.h"
#include "mapevents.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/memorydc.h"
#include "gamedata/wizardrydata.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <array>
#include <string_view>

namespace {

// In the normal scales a wall is one cell step plus its own thickness long, 14 + 3 = 17 here and
// 15 + 3 = 18 in kNormal, so walls in a line share their corners. Margins are negative and get
// subtracted, which moves pictures right and down and enlarges the bitmap.
constexpr MapTileMetrics kGoldNormal{2, 13, 13, 14, 14, 17, 3, -2, -2, 14, 3, 17, -2, -2};
constexpr MapTileMetrics kGoldSmall{1, 7, 7, 8, 8, 9, 2, -1, -2, 7, 2, 9, -2, -1};
constexpr MapTileMetrics kNormal{2, 14, 14, 15, 15, 18, 3, -2, -2, 14, 3, 18, -2, -2};
constexpr MapTileMetrics kSmall{1, 7, 7, 8, 8, 9, 2, -1, -2, 7, 2, 9, -2, -1};

constexpr QRgb kSelectionColour = qRgb(128, 248, 248);
// By CMapRenderer::Hatch: cells with a flag shown, cells of a quadrant's number.
constexpr QRgb kHatchColours[2] = {qRgb(200, 0, 0), qRgb(255, 0, 0)};

// Named tiles the rules refer to by entry.
constexpr int kNamedIncidentIcon = 30;
// An event's icon is the named entry four past its type, the same sum eventTile makes. drawCell
// compares a choice with these two entries to know which cells take a link number.
constexpr int kNamedTeleporterIcon = kEventTeleporter + 4;
constexpr int kNamedLadderIcon = kEventLadder + 4;
constexpr int kNamedInverterMarks = 47;
constexpr int kNamedCavePassage = 54;
constexpr int kNamedWindow = 53;

// Legend items of the display feature classes the rules name.
constexpr int kLegendStairs = 0;
constexpr int kLegendTeleporterTargets = kEventTeleporter;

// Callers test the result for a negative number before they add a direction or a side to it: -1
// plus direction 2 would otherwise name tile 1.
int NamedTile(int entry)
{
    return GetWizData()->getMapTileIndex(entry);
}

// A display feature with its own picture: the legend item that shows it and
// its tile, a named one or a fixed number, turned by the feature's direction.
struct FeatureRow {
    int value;
    int legendItem;
    int tile;
    bool named;
    bool directional;
};

// The first row reads: feature 3, shown while legend item 4 is on, takes the tile of named entry 8
// plus the feature's direction. Values 1 and 2 have no row because they are stairs, which
// featureTile handles after this table.
constexpr FeatureRow kBaneFeatures[] = {
    {3, 4, 8, true, true},    {4, 3, 7, true, true},    {5, 5, 9, true, true},     {6, 13, 17, true, false},
    {7, 14, 18, true, true},  {8, 15, 19, true, true},  {9, 16, 20, true, true},   {10, 17, 21, true, true},
    {11, 18, 22, true, true}, {12, 19, 23, true, true}, {13, 12, 16, true, false}, {14, 2, 58, true, false},
    {15, 2, 57, true, false},
};
constexpr FeatureRow kCodsFeatures[] = {
    {4, 3, 7, true, true},     {8, 1, 30, false, false},  {24, 1, 28, false, false}, {12, 9, 13, true, false},
    {17, 11, 15, true, false}, {20, 5, 9, true, true},    {28, 12, 16, true, false}, {36, 6, 10, true, true},
    {40, 7, 11, true, true},   {44, 2, 29, false, false}, {60, 2, 27, false, false}, {48, 4, 8, true, true},
    {52, 8, 12, true, true},
};

// The row of each feature value (six bits at most), made when the program is
// built: every cell drawn looks its feature up.
template <class Row> using FeatureIndex = std::array<const Row*, 64>;

// Values must lie within 0-63; as the indexes are built in constant expressions, a larger one
// stops the build. With two rows of the same value the later one would win.
template <class Row, std::size_t N> constexpr FeatureIndex<Row> IndexFeatures(const Row (&rows)[N])
{
    FeatureIndex<Row> index{};
    for (const Row& row : rows)
        index[std::size_t(row.value)] = &row;
    return index;
}

template <class Row> const Row* FindFeature(const FeatureIndex<Row>& index, int feature)
{
    return feature >= 0 && std::size_t(feature) < index.size() ? index[std::size_t(feature)] : nullptr;
}

constexpr FeatureIndex<FeatureRow> kBaneFeatureIndex = IndexFeatures(kBaneFeatures);
constexpr FeatureIndex<FeatureRow> kCodsFeatureIndex = IndexFeatures(kCodsFeatures);

// On the maps of the eggs feature 12 is eggs, elsewhere a statue.
constexpr FeatureRow kCodsEggs{12, 10, 14, true, false};

// Feature 12 also has a row in kCodsFeatures, under legend item 9, so featureTile has to ask this
// before it goes to the index; on these maps the eggs row answers with legend item 10.
bool IsEggMap(int map)
{
    return map == 22 || map == 25 || map == 28;
}

// Stairs draw their second half on the cell they face.
struct StairsRow {
    int value;
    int half;
    bool named;
};

constexpr StairsRow kBaneStairs[] = {{1, 55, true}, {2, 56, true}};
constexpr StairsRow kCodsStairs[] = {{16, 25, false}, {32, 26, false}};
constexpr FeatureIndex<StairsRow> kBaneStairsIndex = IndexFeatures(kBaneStairs);
constexpr FeatureIndex<StairsRow> kCodsStairsIndex = IndexFeatures(kCodsStairs);

const StairsRow* FindStairs(int feature)
{
    return FindFeature(IsBane() ? kBaneStairsIndex : kCodsStairsIndex, feature);
}

int StairsHalfTile(const StairsRow& row)
{
    return row.named ? NamedTile(row.half) : row.half;
}

// The order in which a cell's events choose its icon.
constexpr int kEventPriority[] = {
    kEventTeleporter,
    kEventLadder,
    kEventFight,
    kEventHiddenThing,
    kEventLoot,
    kEventItemUsage,
    kEventIncident,
    kEventActionFork,
    kEventText,
    kEventPartyMover,
    kEventEventManager,
    kEventNoMonstersZone,
    kEventManagePortcullis,
    kEventNegativeEffect,
    kEventItemEquipCheck,
    kEventWallChange,
    kEventQuestion,
    kEventNpcTheft,
    kEventDisplayFeatureChange,
    kEventFountain,
    kEventSkillTest,
    kEventCheckNpcAlive,
    kEventUnknown17,
};

// The cells that draw a quadrant's number, for the quadrant-number overlay.
// Cell (x, y) written as the digits "xy", one quadrant's list per line.
constexpr const char* kDigitCells[16] = {
    "36 46 55 54 53 52 41 31 25 24 23 22",
    "35 46 45 44 43 42 41",
    "25 36 46 55 54 43 33 22 21 31 41 51",
    "46 36 55 25 44 53 52 22 41 31",
    "46 35 24 23 33 43 63 56 55 54 53 52 51",
    "56 46 36 26 25 24 34 44 53 52 41 31 22",
    "46 36 25 24 23 22 31 41 52 53 44 34",
    "26 36 46 56 55 44 33 32 31",
    "46 36 55 25 44 34 53 23 52 22 41 31",
    "31 41 52 53 54 55 46 36 25 24 33 43",
    "05 16 15 14 13 12 11 46 56 65 64 63 62 51 41 35 34 33 32",
    "15 26 25 24 23 22 21 45 56 55 54 53 52 51",
    "05 16 15 14 13 12 11 35 46 56 65 64 53 43 32 31 41 51 61",
    "05 16 15 14 13 12 11 56 46 65 35 54 63 62 32 51 41",
    "05 16 15 14 13 12 11 56 45 34 33 43 53 73 66 65 64 63 62 61",
    "05 16 15 14 13 12 11 66 56 46 36 35 34 44 54 63 62 51 41 32",
};

// The lists as one bit per cell (bit 8 y + x), made when the program is built.
constexpr std::array<quint64, 16> kDigitCellBits = [] {
    std::array<quint64, 16> bits{};
    for (std::size_t q = 0; q < bits.size(); ++q) {
        const std::string_view cells = kDigitCells[q];
        // An entry is two digits and a space, hence the step of 3. "36" is x 3, y 6 and sets bit 8
        // * 6 + 3 = 51.
        for (std::size_t at = 0; at + 1 < cells.size(); at += 3)
            bits[q] |= quint64(1) << (8 * (cells[at + 1] - '0') + cells[at] - '0');
    }
    return bits;
}();

bool IsDigitCell(int q, int x, int y)
{
    return kDigitCellBits[std::size_t(q)] >> (8 * y + x) & 1;
}

// Puts each of `count` pixels of `rows` rows: a map draws thousands of tile
// rows each time it is painted, so the mode is chosen once for a copy.
template <class Put>
void CopyRows(uchar* out, qsizetype outStride, const uchar* in, qsizetype inStride, int rows, int count, Put put)
{
    for (; rows > 0; --rows, out += outStride, in += inStride) {
        QRgb* __restrict to = reinterpret_cast<QRgb*>(out);
        const QRgb* __restrict from = reinterpret_cast<const QRgb*>(in);
        for (int x = 0; x < count; ++x)
            put(to[x], from[x]);
    }
}

} // namespace

void CMapRenderer::setMap(const CMapData* level, int map)
{
    // The level is kept by pointer and read again by render and hitTest, so it has to outlive
    // both.
    m_pLevel = level;
    m_nMap = map;
}

void CMapRenderer::setDisplayOptions(quint32 legendLow, quint32 legendHigh, int overlay)
{
    m_legendLow = legendLow;
    m_legendHigh = legendHigh;
    m_overlay = overlay;
}

void CMapRenderer::setScale(int scale)
{
    m_nScale = scale == 1 ? 1 : 2;
    const bool gold = HasGoldFileNames();
    if (m_nScale == 1)
        m_pMetrics = gold ? &kGoldSmall : &kSmall;
    else
        m_pMetrics = gold ? &kGoldNormal : &kNormal;
}

void CMapRenderer::setQuadrantRange(int first, int end)
{
    m_nFirstQuadrant = first;
    m_nEndQuadrant = end;
}

void CMapRenderer::setPartyMarker(int quadrant, int x, int y, int spare, int facing)
{
    m_party.quadrant = quadrant;
    m_party.x = x;
    m_party.y = y;
    m_party.spare = spare;
    if (facing >= 0 && facing < 4)
        m_party.facing = 1 << facing;
}

QSize CMapRenderer::getGridSize() const
{
    if (m_nEndQuadrant - m_nFirstQuadrant == 1)
        return {8, 8};
    return {m_pLevel->m_nWidth, m_pLevel->m_nHeight};
}

MapPosition CMapRenderer::getQuadrantOrigin(int q) const
{
    if (m_nEndQuadrant - m_nFirstQuadrant == 1)
        return {};
    return m_pLevel->getLayoutPosition(q);
}

bool CMapRenderer::legend(int item) const
{
    if (item < 0 || item >= 64)
        return false;
    return (item < 32 ? m_legendLow >> item : m_legendHigh >> (item - 32)) & 1;
}

// Layout rows count up from the south, bitmap rows down from the top, so y is turned round. In
// kNormal, with height 8 and origin (0, 0), cell (0, 7) lands at (2, 2) and cell (0, 0) at (2,
// 107).
QPoint CMapRenderer::cellPoint(int q, int x, int y) const
{
    const MapTileMetrics& m = *m_pMetrics;
    const MapPosition origin = getQuadrantOrigin(q);
    return {m.cellWidth * (origin.x + x) - m.marginX,
            m.cellHeight * (getGridSize().height() - origin.y - 1 - y) - m.marginY};
}

const CMapRenderer::Pixels* CMapRenderer::tile(int n)
{
    if (n < 0)
        return nullptr;
    if (std::size_t(n) >= m_tilePixels.size())
        m_tilePixels.resize(std::size_t(n) + 1);
    // An empty optional means not looked up yet, null bits mean looked up and absent, so a missing
    // tile is asked for once a render.
    std::optional<Pixels>& pixels = m_tilePixels[std::size_t(n)];
    if (!pixels) {
        // A tile of the bitmap's format is copied from as it is, the others once a render.
        const QImage* source = GetWizData()->getMapDetailBitmap(m_nScale, n);
        // Pixels holds bare pointers, so the converted image has to stay in m_tiles until the
        // render ends; a temporary would free its pixels at once.
        if (source && !source->isNull() && source->format() != kScreenBitmapFormat)
            source = &m_tiles.emplace_back(source->convertToFormat(kScreenBitmapFormat));
        pixels = !source || source->isNull()
                     ? Pixels{}
                     : Pixels{source->constBits(), source->bytesPerLine(), source->width(), source->height()};
    }
    return pixels->bits ? &*pixels : nullptr;
}

// Copies a rectangle of a tile into the bitmap, clipped to both.
void CMapRenderer::copyPixels(QPoint at, const Pixels& source, QPoint from, QSize size, Blit mode)
{
    const QPoint shift = at - from; // where the source's corner lands
    // Each side takes the tightest of the requested rectangle, the bitmap and the source. A
    // vertical wall at x 30 with source column 14 gives a shift of 16, so pixels 30-32 read source
    // columns 14-16, or fewer if the tile ends earlier.
    const int left = std::max({at.x(), 0, shift.x()});
    const int top = std::max({at.y(), 0, shift.y()});
    const int right = std::min({at.x() + size.width(), m_canvas.width, shift.x() + source.width});
    const int bottom = std::min({at.y() + size.height(), m_canvas.height, shift.y() + source.height});
    if (left >= right || top >= bottom)
        return;
    uchar* out = m_canvas.bits + (top * m_canvas.stride + qsizetype(left) * qsizetype(sizeof(QRgb)));
    const uchar* in =
        source.bits + ((top - shift.y()) * source.stride + qsizetype(left - shift.x()) * qsizetype(sizeof(QRgb)));
    const int rows = bottom - top;
    const int count = right - left;
    constexpr QRgb kOpaque = 0xFF000000u;
    switch (mode) {
    case Blit::Opaque:
        CopyRows(out, m_canvas.stride, in, source.stride, rows, count,
                 [](QRgb& to, QRgb pixel) { to = pixel | kOpaque; });
        break;
    case Blit::Or:
        CopyRows(out, m_canvas.stride, in, source.stride, rows, count,
                 [](QRgb& to, QRgb pixel) { to |= pixel | kOpaque; });
        break;
    case Blit::NonBlack:
        CopyRows(out, m_canvas.stride, in, source.stride, rows, count, [](QRgb& to, QRgb pixel) {
            // The alpha is masked out of the test, so opaque black counts as black and what lies
            // below shows through.
            if (pixel & ~kOpaque)
                to = pixel | kOpaque;
        });
        break;
    }
}

// A tile the game data lacks draws nothing, so no other picture stands in for it.
void CMapRenderer::copyTile(int n, QPoint at)
{
    if (const Pixels* source = tile(n))
        copyPixels(at, *source, {}, {m_pMetrics->tileWidth, m_pMetrics->tileHeight}, Blit::Opaque);
}

void CMapRenderer::orTile(int n, QPoint at)
{
    if (const Pixels* source = tile(n))
        copyPixels(at, *source, {}, {m_pMetrics->tileWidth, m_pMetrics->tileHeight}, Blit::Or);
}

QPainter& CMapRenderer::painter()
{
    if (!m_dc)
        m_dc = std::make_unique<QPainter>(&m_bitmap);
    return *m_dc;
}

QImage CMapRenderer::render()
{
    m_pendingHalves.clear();
    if (!m_pMetrics || !m_pLevel)
        return {};
    const MapTileMetrics& m = *m_pMetrics;
    const QSize grid = getGridSize();
    // The margins are negative, so subtracting them adds a border: one quadrant in kNormal is 8 *
    // 15 + 4 = 124 pixels each way.
    const QSize size(grid.width() * m.cellWidth - 2 * m.marginY, grid.height() * m.cellHeight - 2 * m.marginX);
    // The last bitmap is drawn over when no caller holds it any more: a fresh
    // one of a large layout costs more than drawing it.
    if (!size.isEmpty() && m_bitmap.size() == size && m_bitmap.isDetached())
        m_bitmap.fill(Qt::black);
    else
        m_bitmap = CreateCompatibleBitmap(size.width(), size.height());
    m_canvas = {m_bitmap.bits(), m_bitmap.bytesPerLine(), m_bitmap.width(), m_bitmap.height()};
    m_tilePixels.clear();
    m_tiles.clear();
    m_priorityKinds.clear();
    for (const int type : kEventPriority)
        m_priorityKinds.push_back(GetMapEventKind(type));
    const int end = std::min(m_nEndQuadrant, g_nQuadrantCount);
    // Cells are visited from the south row up and from west to east. The stairs code counts on
    // this order to tell whether the cell a stairs faces is drawn already or still to come.
    for (int q = std::max(m_nFirstQuadrant, 0); q < end; ++q) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                drawCell(q, x, y);
        }
    }
    // Walls come after the cells because they overlap the pictures: in kNormal the first tile
    // covers columns 2-15 and the wall east of it 15-17.
    drawWalls();
    if (m_nSelectedQuadrant >= 0 && m_nSelectedQuadrant < kMaxQuadrants) {
        const MapPosition origin = getQuadrantOrigin(m_nSelectedQuadrant);
        const int left = m.cellWidth * origin.x;
        const int right = m.cellWidth * (origin.x + 8) - m.marginX;
        const int bottom = m.cellHeight * (grid.height() - origin.y) - m.marginY;
        const int top = m.cellHeight * (grid.height() - origin.y - 8);
        QPainter& dc = painter();
        dc.setPen(QPen(QColor(kSelectionColour), 0));
        dc.drawPolygon(QPolygon({QPoint(left, bottom), QPoint(right, bottom), QPoint(right, top), QPoint(left, top)}));
    }
    // The painter has to end before the bitmap is handed to the caller. Emptying the canvas and
    // the tile lists drops pointers into images that may change or go away after the render, the
    // returned bitmap among them.
    m_dc.reset();
    m_pMarkers = {};
    m_party.quadrant = -1;
    m_singleMarker.quadrant = -1;
    m_canvas = {};
    m_tilePixels.clear();
    m_tiles.clear();
    return m_bitmap;
}

void CMapRenderer::drawCell(int q, int x, int y)
{
    const QPoint at = cellPoint(q, x, y);
    const int flags = m_pLevel->getCellFlags(q, x, y);
    // The steps below run only while no tile is chosen. An optional holding a negative number
    // counts as chosen: a feature whose tile the game data lacks still keeps event icons off the
    // cell and then draws nothing.
    CellChoice choice = featureTile(q, x, y, at);
    if (!choice.tile && (m_overlay & kOverlayLinks) && legend(kLegendTeleporterTargets) &&
        m_pLevel->findLinkTo(q, x, y, nullptr))
        choice.destination = true;
    if (!choice.tile && !choice.destination)
        choice = eventTile(q, x, y, at);
    if (!choice.tile && !choice.destination && !choice.done)
        choice.tile = m_pLevel->getCellPicture(q, x, y, flags);

    // The number is drawn instead of the tile, not over it, so the cell keeps the bitmap's black
    // behind the digits.
    const bool linkNumber =
        (m_overlay & kOverlayLinks) &&
        (choice.destination || choice.namedEntry == kNamedTeleporterIcon || choice.namedEntry == kNamedLadderIcon);
    if (linkNumber)
        drawLinkNumber(choice, q, x, y, at);
    else if (choice.tile)
        copyTile(*choice.tile, at);

    // Bits 0-3 mean the same in the cell's flags and in the overlay: flag 2 hatches when the
    // overlay has 2 as well. Flag hatching goes first, so a cell of the quadrant's digit then
    // shows the flag colour.
    if (flags & m_overlay & 15) {
        hatch(at, kMaskHatching);
    } else if (m_bQuadrantNumbers && q < 16 && IsDigitCell(q, x, y)) {
        hatch(at, kDigitHatching);
    }
    drawMarkers(q, x, y, at);
}

CMapRenderer::CellChoice CMapRenderer::featureTile(int q, int x, int y, QPoint at)
{
    const int feature = m_pLevel->getFeature(q, x, y);
    const int direction = m_pLevel->getFeatureDirection(q, x, y);
    const bool bane = IsBane();
    const FeatureRow* found = nullptr;
    if (!bane && feature == kCodsEggs.value && IsEggMap(m_nMap)) {
        found = &kCodsEggs;
    } else {
        found = FindFeature(bane ? kBaneFeatureIndex : kCodsFeatureIndex, feature);
    }
    if (found && legend(found->legendItem)) {
        const int base = found->named ? NamedTile(found->tile) : found->tile;
        return {base < 0 ? base : base + (found->directional ? direction : 0), found->named ? found->tile : -1};
    }

    if (const StairsRow* stairs = FindStairs(feature); stairs && legend(kLegendStairs)) {
        const MapTileMetrics& m = *m_pMetrics;
        static constexpr int kStepX[4] = {0, 1, 0, -1};
        static constexpr int kStepY[4] = {-1, 0, 1, 0};
        // The half lies one cell step off: direction 1 moves it 15 pixels right in kNormal,
        // direction 0 moves it 15 up. The direction is used as an index and has to be 0-3.
        const QPoint half(at.x() + kStepX[direction] * m.cellWidth, at.y() + kStepY[direction] * m.cellHeight);
        const int halfTile = StairsHalfTile(*stairs);
        // Cells to the south and west are drawn already.
        if (direction == kSouth || direction == kWest)
            copyTile(halfTile, half);
        else
            m_pendingHalves.push_back({half.x(), half.y(), halfTile});
    }
    if (!legend(kLegendStairs))
        return {};
    return {stairsHalf(q, x, y, at)};
}

std::optional<int> CMapRenderer::stairsHalf(int q, int x, int y, QPoint at)
{
    // A half put off by featureTile is found by its pixel position and removed, so it is used once
    // and the search stays short.
    const auto pending = std::ranges::find_if(
        m_pendingHalves, [at](const PendingHalf& half) { return half.x == at.x() && half.y == at.y(); });
    if (pending != m_pendingHalves.end()) {
        const int halfTile = pending->tile;
        m_pendingHalves.erase(pending);
        return halfTile;
    }
    // A stairs of the neighbouring quadrant that faces this cell.
    const auto facing = [this, q, x, y](int direction) -> std::optional<int> {
        const MapCellPos cell = m_pLevel->getNeighbourCell(q, x, y, direction);
        if (cell.quadrant < 0)
            return std::nullopt;
        const StairsRow* stairs = FindStairs(m_pLevel->getFeature(cell.quadrant, cell.x, cell.y));
        // The neighbour has to look back at this cell: one to the west, direction 3, must face
        // east, (3 + 2) % 4 = 1.
        if (!stairs || m_pLevel->getFeatureDirection(cell.quadrant, cell.x, cell.y) != (direction + 2) % 4)
            return std::nullopt;
        return StairsHalfTile(*stairs);
    };
    // Only edge cells ask, since halves within a quadrant come through the draw order. This also
    // supplies halves from a quadrant outside the range being drawn. At a corner, west or east is
    // tried before north or south.
    std::optional<int> half;
    if (x == 0)
        half = facing(kWest);
    else if (x == 7)
        half = facing(kEast);
    if (!half && y == 7)
        half = facing(kNorth);
    else if (!half && y == 0)
        half = facing(kSouth);
    return half;
}

CMapRenderer::CellChoice CMapRenderer::eventTile(int q, int x, int y, QPoint at)
{
    if (!m_legendLow && !m_legendHigh && !(m_overlay & kOverlayIncidentIcons))
        return {};
    int end = -1;
    const int start = m_pLevel->findCellEvents({q, x, y}, &end);
    if (start < 0)
        return {};
    if (m_overlay & kOverlayIncidentIcons)
        return {NamedTile(kNamedIncidentIcon), kNamedIncidentIcon};
    // The kinds of the cell's events, as bits; no type has a kind past 31.
    quint32 kinds = 0;
    for (int i = start; i < end; ++i) {
        const int kind = m_pLevel->getEventKind(i);
        if (kind < 32)
            kinds |= 1u << kind;
    }
    // The first type in the order that is both shown and present wins. A cell with a fight and a
    // text event gets the fight icon, or the text icon while the legend hides fights.
    for (std::size_t n = 0; n < std::size(kEventPriority); ++n) {
        const int type = kEventPriority[n];
        if (legend(type) && (kinds >> m_priorityKinds[n] & 1))
            return {NamedTile(type + 4), type + 4};
    }
    for (int i = start; i < end; ++i) {
        if (m_pLevel->getEventKind(i) != kKindWallEvent)
            continue;
        const int type = m_pLevel->getEventType(i);
        if (!legend(type))
            continue;
        if (type != kEventWallInverter)
            return {NamedTile(type + 4), type + 4};
        // The inverted sides show marks, lighter where the wall is see-through.
        const MapCellWalls walls = m_pLevel->getCellWalls(q, x, y);
        // The order north, east, south, west matches bits 0-3 of the inverted sides and the order
        // of the mark tiles. A see-through east side takes base + 4 + 1; a side without a wall
        // counts as see-through too, as its tile is -1.
        const int sides[4] = {walls.north, walls.east, walls.south, walls.west};
        const int inverted = GetWallEventSides(*m_pLevel, i, kEventWallInverter);
        const int base = NamedTile(kNamedInverterMarks);
        for (int side = 0; side < 4; ++side) {
            if (!(inverted & 1 << side) || base < 0)
                continue;
            const int light = IsTransparentMapTile(GetWallTile(m_nMap, sides[side])) ? 4 : 0;
            orTile(base + light + side, at);
        }
        CellChoice marks;
        // Keeps drawCell from copying the plain cell picture over the marks just drawn.
        marks.done = true;
        return marks;
    }
    return {};
}

void CMapRenderer::drawLinkNumber(const CellChoice& choice, int q, int x, int y, QPoint at)
{
    int index = -1;
    const MapEventLink* link =
        choice.destination ? m_pLevel->findLinkTo(q, x, y, &index) : m_pLevel->findLinkFrom(q, x, y, &index);
    if (!link)
        return;
    // Later tests override earlier ones: a link number gives yellow whatever the cell is,
    // otherwise a target is cyan, and a source is green with a second quadrant or white without.
    // The text is the link number if there is one, else the index the search set.
    QColor colour = link->secondQuadrant == -1 ? Qt::white : QColor(0, 255, 0);
    if (choice.destination)
        colour = QColor(0, 255, 255);
    if (link->link != -1)
        colour = QColor(255, 255, 0);
    const QString text = QString::number(link->link != -1 ? link->link : index);
    const QRect place(at, QSize(m_pMetrics->tileWidth, m_pMetrics->tileHeight));
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias); // the number keeps its one colour
    MapNumberPictures& pictures = m_pNumberPictures ? *m_pNumberPictures : m_numberPictures;
    const QImage* picture = pictures.find(text, font, place.size());
    if (!picture) {
        QPainter& dc = painter();
        dc.setFont(font);
        dc.setPen(colour);
        dc.drawText(place, Qt::AlignCenter | Qt::TextSingleLine, text);
        return;
    }
    fillCovered(*picture, at, colour.rgb());
}

// Sets the pixels a picture covers, placed at a point, to the colour.
void CMapRenderer::fillCovered(const QImage& picture, QPoint at, QRgb colour)
{
    const QRect drawn = QRect(at, picture.size()) & QRect(0, 0, m_canvas.width, m_canvas.height);
    for (int row = drawn.top(); row <= drawn.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(m_canvas.bits + row * m_canvas.stride);
        // Shifted back by at.x(), so one column number serves both rows: with the picture at 30,
        // column 32 reads its pixel 2.
        const auto* covered = reinterpret_cast<const QRgb*>(picture.constScanLine(row - at.y())) - at.x();
        for (int column = drawn.left(); column <= drawn.right(); ++column) {
            if (qAlpha(covered[column]))
                line[column] = colour;
        }
    }
}

const QImage* MapNumberPictures::find(const QString& text, const QFont& font, QSize size)
{
    if (font != m_font || size != m_size) {
        m_pictures.clear();
        m_font = font;
        m_size = size;
    }
    auto found = m_pictures.find(text);
    if (found == m_pictures.end()) {
        QImage picture(size, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter dc(&picture);
        dc.setFont(font);
        // The colour has no meaning, as fillCovered reads the alpha alone; one picture then serves
        // each link colour.
        dc.setPen(Qt::white);
        dc.drawText(QRect(QPoint(), size), Qt::AlignCenter | Qt::TextSingleLine, text);
        dc.end();
        // Read after the painter has ended. A 32-bit image has no padding between rows, so its
        // pixels can be walked as one run.
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constBits());
        const bool blended = std::any_of(pixels, pixels + picture.width() * picture.height(),
                                         [](QRgb pixel) { return qAlpha(pixel) != 0 && qAlpha(pixel) != 255; });
        // A null image records that the font blends this text, so the test isn't made again. The
        // pointer returned below holds until a later call adds to the store or clears it.
        found = m_pictures.insert(text, blended ? QImage() : picture);
    }
    return found->isNull() ? nullptr : &*found;
}

// Every other pixel from the tile's left edge is hatched, shifted by one on
// odd rows of the bitmap.
void CMapRenderer::hatch(QPoint at, Hatch kind)
{
    const MapTileMetrics& m = *m_pMetrics;
    const int top = std::max(at.y(), 0);
    const int bottom = std::min(at.y() + m.tileHeight, m_canvas.height);
    const int left = std::max(at.x(), 0);
    const int right = std::min(at.x() + m.tileWidth, m_canvas.width);
    for (int y = top; y < bottom; ++y) {
        const int first = at.x() + (y & 1);
        auto* line = reinterpret_cast<QRgb*>(m_canvas.bits + y * m_canvas.stride);
        // The start moves by an even number, so the pattern keeps its phase at the clipped edge:
        // from -3 it goes to 1, which the steps -3, -1, 1 would reach too.
        for (int x = first < left ? first + ((left - first + 1) & ~1) : first; x < right; x += 2)
            line[x] = kHatchColours[kind];
    }
}

void CMapRenderer::drawMarkers(int q, int x, int y, QPoint at)
{
    const auto here = [q, x, y](const MapMarker& marker) {
        return marker.quadrant == q && marker.x == x && marker.y == y;
    };
    // A cell shows one glyph: m_singleMarker goes before the list, and of several listed for the
    // cell the first is taken. m_pMarkers doesn't own its markers, so they must live until render
    // returns.
    const MapMarker* marker = here(m_singleMarker) ? &m_singleMarker : nullptr;
    if (!marker) {
        const auto listed = std::ranges::find_if(m_pMarkers, here);
        if (listed != m_pMarkers.end())
            marker = &*listed;
    }
    if (marker) {
        const QIcon icon = GetWizData()->getItemGlyphIcon(0, marker->icon);
        if (!icon.isNull() && !icon.availableSizes().isEmpty()) {
            painter().drawPixmap(at, icon.pixmap(icon.availableSizes().front()));
        }
    }
    if (m_party.quadrant == q && m_party.x == x && m_party.y == y) {
        // Tile numbers follow the direction bits: facing 5 draws base and base + 2 together, and
        // no bits draw nothing.
        const int base = IsBane() ? 9 : 31;
        for (int k = 0; k < 4; ++k) {
            if (m_party.facing & 1 << k)
                orTile(base + k, at);
        }
    }
}

void CMapRenderer::drawWalls()
{
    const MapTileMetrics& m = *m_pMetrics;
    // Each wall type's tiles and mode, looked up once: a level has thousands of walls.
    struct Picture {
        const Pixels* tile = nullptr;
        Blit mode = Blit::Opaque;
    };
    constexpr int kWallTypes = 8;
    std::array<std::array<Picture, 2>, kWallTypes> pictures{}; // by type, then vertical
    for (int wall = 0; wall < kWallTypes; ++wall) {
        // A wall type's vertical form is the next tile number. Types without a tile, 0 among them,
        // keep null pictures and draw nothing. Pointers found for earlier types stay good while
        // tile() adds others, because a deque that grows at its end does not move its elements.
        const int t = GetWallTile(m_nMap, wall);
        if (t < 0)
            continue;
        const Blit mode = IsTransparentMapTile(t) ? Blit::NonBlack : Blit::Opaque;
        pictures[std::size_t(wall)] = {Picture{tile(t), mode}, Picture{tile(t + 1), mode}};
    }
    const auto draw = [&](int wall, QPoint at, bool vertical) {
        if (wall < 0 || wall >= kWallTypes)
            return;
        const Picture& picture = pictures[std::size_t(wall)][vertical];
        if (!picture.tile)
            return;
        if (vertical)
            copyPixels(at, *picture.tile, {m.vWallSourceX, 0}, {m.vWallWidth, m.vWallHeight}, picture.mode);
        else
            copyPixels(at, *picture.tile, {}, {m.hWallWidth, m.hWallHeight}, picture.mode);
    };

    const int height = getGridSize().height();
    const int end = std::min(m_nEndQuadrant, g_nQuadrantCount);
    for (int q = std::max(m_nFirstQuadrant, 0); q < end; ++q) {
        const MapPosition o = getQuadrantOrigin(q);
        // Stored walls are a cell's north and east sides, so the quadrant's south edge, and its
        // west edge below, come from getCellWalls instead. Where drawn quadrants touch, the shared
        // edge is drawn by both.
        for (int x = 0; x < 8; ++x) {
            const QPoint at(m.cellWidth * (o.x + x) + m.hWallX - m.marginX, m.cellHeight * (height - o.y));
            draw(m_pLevel->getCellWalls(q, x, 0).south, at, false);
        }
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const QPoint at(m.cellWidth * (o.x + x) + m.hWallX - m.marginX, m.cellHeight * (height - o.y - 1 - y));
                draw(m_pLevel->getStoredWall(q, x, y, true), at, false);
            }
        }
    }
    // A second pass over the quadrants, so vertical walls lie over the horizontal ones where they
    // meet, across quadrant borders too.
    for (int q = std::max(m_nFirstQuadrant, 0); q < end; ++q) {
        const MapPosition o = getQuadrantOrigin(q);
        for (int y = 0; y < 8; ++y) {
            const int top = m.cellHeight * (height - o.y - 1 - y) + m.vWallY - m.marginY;
            draw(m_pLevel->getCellWalls(q, 0, y).west, {m.cellWidth * o.x, top}, true);
            for (int x = 0; x < 8; ++x)
                draw(m_pLevel->getStoredWall(q, x, y, false), {m.cellWidth * (o.x + x + 1), top}, true);
        }
    }
}

int CMapRenderer::hitTest(int px, int py, int* x, int* y) const
{
    if (!m_pMetrics || !m_pLevel)
        return -1;
    const int a = px / m_pMetrics->cellWidth;
    const int b = py / m_pMetrics->cellHeight;
    const int height = getGridSize().height();
    for (int q = 0; q < g_nQuadrantCount; ++q) {
        const MapPosition o = getQuadrantOrigin(q);
        // height - b counts rows from the south, starting at 1, hence the mixed < and <=. In
        // kNormal, with height 8 and origin (0, 0), pixel (32, 20) gives a = 2, b = 1 and 8 - 1 =
        // 7, which is cell (2, 6).
        if (o.x <= a && a < o.x + 8 && o.y < height - b && height - b <= o.y + 8) {
            if (x)
                *x = a - o.x;
            if (y)
                *y = height - b - o.y - 1;
            return q;
        }
    }
    return -1;
}

// Gives the horizontal tile; drawWalls takes the next number for the vertical one. When IsBane is
// false the map picks between tiles: type 2 is 23 on map 22, 9 on map 15 and 15 on map 1. Types 5
// and 7 give a negative number if NamedTile does.
int GetWallTile(int map, int wall)
{
    if (wall <= 0)
        return -1;
    if (IsBane()) {
        static constexpr int kBaneWalls[4] = {-1, 3, 5, 7};
        return wall < 4 ? kBaneWalls[wall] : -1;
    }
    const bool dark = map == 7 || map == 22 || map == 25 || map == 27 || map == 28;
    const bool dungeon = map == 15 || map == 17 || map == 23 || map == 24 || map == 26 || map == 29 || map == 30;
    switch (wall) {
    case 1:
        return dungeon ? 11 : 17;
    case 2:
        return dark ? 23 : dungeon ? 9 : 15;
    case 3:
        return 19;
    case 4:
        return 21;
    case 5:
        return NamedTile(kNamedCavePassage);
    case 6:
        return 13;
    case 7:
        return NamedTile(kNamedWindow);
    default:
        return -1;
    }
}

// -1 is included for eventTile, which asks about sides without a wall; drawWalls skips those
// before it asks. The numbers are the horizontal tiles GetWallTile returns, so a vertical tile, t
// + 1, must not be passed.
bool IsTransparentMapTile(int tile)
{
    return tile == 11 || tile == 13 || tile == 17 || tile == -1 || tile == NamedTile(kNamedCavePassage);
}
