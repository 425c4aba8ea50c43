#pragma once

#include "mapdata.h"

#include <QString>

// The one-line description of a map event, "[ID] what it does", with the
// events it activates when withLinks is set; currentMap and currentCell
// decide when a destination reads "This Map" or "This Cell".
QString FormatMapEvent(const CMapData& level, int i, int currentMap, const MapCellPos& currentCell, bool withLinks);

// The sides a wall event (stored kind 7) acts on, as side bits 1 north, 2
// east, 4 south, 8 west: the secret button's side, the locked doors'
// sides, the inverted sides; 0 for any other type.
int GetWallEventSides(const CMapData& level, int i, int type);
// Bit 0 of each side group of a Locked Door: not 0 when a side can be lockpicked.
int GetLockpickBits(const CMapData& level, int i);
QString FormatWallEvent(const CMapData& level, int i, int sides, int type, bool withLinks);
// How an inverted side looks through the wall tile it has.
QString FormatInverterSide(int wallTile, int side);
