#pragma once

#include "gamedata/wizardrydata.h"
#include "mapeditor/mapdata.h"
#include "maplevels.h"

#include <QImage>
#include <QPainter>

// Pictures and levels for the tests of the map code.

// Map-detail tiles of plain colours that name them: columns 0-13 one colour,
// the rest (where vertical walls are taken from) another.
inline QRgb TileColour(int n)
{
    return qRgb(0x20 + n, 0x30 + (n * 37) % 0xC0, 0x40 | (n & 0x3F));
}

inline QRgb RightColour(int n)
{
    return TileColour(n) ^ 0x000000C0u;
}

constexpr int kTileCount = 100;
// Named tile k is tile 35 + k, clear of Wizardry VII's fixed tiles 0-34.
inline int Named(int k)
{
    return 35 + k;
}

inline QImage Tile(int n, int size)
{
    QImage tile(size, size, QImage::Format_RGB32);
    tile.fill(TileColour(n));
    QPainter(&tile).fillRect(14 * size / 32, 0, size, size, QColor(RightColour(n)));
    return tile;
}

inline void GiveTiles(CWizardryData& wiz, int count = kTileCount)
{
    // The game's own are decoded first, so that their first use does not put them back.
    wiz.usePictures(CWizardryData::PictureList::MapDetails);
    wiz.m_arrMapDetailLarge.clear();
    wiz.m_arrMapDetailSmall.clear();
    for (int n = 0; n < count; ++n) {
        wiz.m_arrMapDetailLarge.push_back(Tile(n, 32));
        wiz.m_arrMapDetailSmall.push_back(Tile(n, 16));
    }
    for (int k = 7; k <= 58; ++k)
        wiz.m_mapTileIndex[std::size_t(k)] = Named(k);
}

// The tile whose colour a pixel has; -1 for black, -2 for any other colour.
inline int TileAt(const QImage& image, QPoint at)
{
    const QRgb pixel = image.pixel(at) & 0xFFFFFF;
    if (!pixel)
        return -1;
    for (int n = 0; n < kTileCount; ++n) {
        if (pixel == (TileColour(n) & 0xFFFFFF))
            return n;
    }
    return -2;
}

// A model of a level the test lays out, on map number `map`.
inline CMapData Model(const fixtures::MapLevel& source, int map = 0)
{
    const QByteArray block = source.mapBlock();
    const QByteArray events = source.eventBlock();
    CMapData level;
    level.loadMap({reinterpret_cast<const uint8_t*>(block.constData()),
                   reinterpret_cast<const uint8_t*>(events.constData()), map, false});
    return level;
}
