#pragma once

#include "mapdata.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// Pixel sizes of one scale of the map pictures.
struct MapTileMetrics {
    int scale;
    int tileWidth; // cell pictures, icons and markers
    int tileHeight;
    int cellWidth;
    int cellHeight;
    int hWallWidth;
    int hWallHeight;
    int hWallX;
    int marginY; // negative; of the cell pictures' top edge and of the bitmap's width
    int vWallSourceX;
    int vWallWidth;
    int vWallHeight;
    int marginX; // negative; of the cell pictures' left edge and of the bitmap's height
    int vWallY;
};

// Overlay flags: the four cell flags hatch their cells, and
inline constexpr int kOverlayIncidentIcons = 0x20; // every cell with events shows the Incident icon
inline constexpr int kOverlayLinks = 0x40;         // teleporters and ladders show their link numbers

// An item glyph drawn on a cell.
struct MapMarker {
    int quadrant = -1;
    int x = 0;
    int y = 0;
    int icon = 0;
};

// The party's cell and the directions it faces, as direction bits.
struct PartyMarker {
    int quadrant = -1;
    int x = 0;
    int y = 0;
    int spare = 0;
    int facing = 0;
};

// The pictures of the link numbers a map shows, each drawn once in the font
// and tile size of the map: the pixels of its tile that the number covers. A
// view keeps them while it lives, as it draws its level again at every change.
class MapNumberPictures {
public:
    // Null for a number whose edges the font blends: it is drawn each time.
    const QImage* find(const QString& text, const QFont& font, QSize size);

private:
    QHash<QString, QImage> m_pictures;
    QFont m_font;
    QSize m_size;
};

// Draws a level, or one quadrant of it, into a new bitmap from the
// map-detail tiles of the game data.
class CMapRenderer {
public:
    void setMap(const CMapData* level, int map);
    void setDisplayOptions(quint32 legendLow, quint32 legendHigh, int overlay);
    // 1 small, any other value normal.
    void setScale(int scale);
    // A range of exactly one quadrant draws it alone as an 8 x 8-cell picture.
    void setQuadrantRange(int first, int end);
    void setPartyMarker(int quadrant, int x, int y, int spare, int facing);

    QSize getGridSize() const;
    MapPosition getQuadrantOrigin(int q) const;
    const MapTileMetrics* metrics() const { return m_pMetrics; }

    // A null image when no scale was set. The markers apply to this render only.
    QImage render();
    // The quadrant under a pixel of a whole-level render, -1 for none.
    int hitTest(int px, int py, int* x, int* y) const;

    int m_nMap = -1;
    quint32 m_legendLow = 0;
    quint32 m_legendHigh = 0;
    int m_overlay = 0;
    const MapTileMetrics* m_pMetrics = nullptr;
    int m_nScale = 0;
    bool m_bQuadrantNumbers = false;
    int m_nFirstQuadrant = 0;
    int m_nEndQuadrant = kMaxQuadrants;
    const CMapData* m_pLevel = nullptr;
    PartyMarker m_party;
    std::span<const MapMarker> m_pMarkers;
    MapMarker m_singleMarker;
    int m_nSelectedQuadrant = -1;
    // Where the link numbers' pictures are kept; null: the renderer's own.
    MapNumberPictures* m_pNumberPictures = nullptr;

private:
    struct PendingHalf {
        int x;
        int y;
        int tile;
    };
    // What a cell shows: a tile (possibly one the game data lacks), and
    // which named tile it was, for the link numbers.
    struct CellChoice {
        std::optional<int> tile;
        int namedEntry = -1;
        bool destination = false;
        bool done = false; // the cell drew its own marks
    };

    bool legend(int item) const;
    QPoint cellPoint(int q, int x, int y) const;
    enum class Blit { Opaque, Or, NonBlack };
    // A picture's pixels, as the copies step through them.
    template <class Byte> struct PixelsOf {
        Byte* bits = nullptr;
        qsizetype stride = 0;
        int width = 0;
        int height = 0;
    };
    using Pixels = PixelsOf<const uchar>;
    // The pixels of tile n; null when the game data lacks it.
    const Pixels* tile(int n);
    void copyPixels(QPoint at, const Pixels& source, QPoint from, QSize size, Blit mode);
    void copyTile(int n, QPoint at);
    void orTile(int n, QPoint at);
    void drawCell(int q, int x, int y);
    CellChoice featureTile(int q, int x, int y, QPoint at);
    std::optional<int> stairsHalf(int q, int x, int y, QPoint at);
    CellChoice eventTile(int q, int x, int y, QPoint at);
    void drawLinkNumber(const CellChoice& choice, int q, int x, int y, QPoint at);
    void fillCovered(const QImage& picture, QPoint at, QRgb colour);
    enum Hatch { kMaskHatching, kDigitHatching };
    void hatch(QPoint at, Hatch kind);
    void drawMarkers(int q, int x, int y, QPoint at);
    void drawWalls();

    // The painter of the render's texts, icons and outline, begun at the first
    // of them: the tiles are copied into the bitmap's pixels.
    QPainter& painter();

    QImage m_bitmap;
    // The bitmap's pixels, written straight while a render lasts.
    PixelsOf<uchar> m_canvas;
    std::unique_ptr<QPainter> m_dc;
    // The tiles this render looked up, and those it converted to the bitmap's
    // format; a tile's place stays where it is while later ones are added.
    std::deque<std::optional<Pixels>> m_tilePixels;
    std::deque<QImage> m_tiles;
    MapNumberPictures m_numberPictures;
    std::vector<PendingHalf> m_pendingHalves;
    // The event kind of each type of the icon order, found once a render: a
    // cell asks for each of them.
    std::vector<int> m_priorityKinds;
};

// The wall tile of a wall type on a map; -1 for none.
int GetWallTile(int map, int wall);
// Wall tiles drawn without their black pixels.
bool IsTransparentMapTile(int tile);
