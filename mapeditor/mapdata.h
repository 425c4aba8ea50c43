#pragma once

#include "gamedata/recordlayouts.h"
#include <QString>
#include <array>

#include <cstdint>
#include <vector>

// One map level of Wizardry VI ("Bane") or VII ("CODS", DOS and Gold alike)
// as the map windows edit it: a private copy of the level's map block and
// event block, read and written field by field in the edition's packing.
// Map code branches on IsBane() alone.

// The event types the map editor names; a stored kind maps to one of them.
enum MapEventType : int {
    kEventTeleporter = 21,
    kEventPartyMover,
    kEventLoot,
    kEventFight,
    kEventLadder,
    kEventIncident,
    kEventItemEquipCheck,
    kEventNegativeEffect,
    kEventWallChange,
    kEventEventManager,
    kEventActionFork,
    kEventQuestion, // Time Check in Wizardry VII
    kEventNpcTheft,
    kEventText,
    kEventNoMonstersZone,
    kEventItemUsage,
    kEventManagePortcullis,
    kEventDisplayFeatureChange,
    kEventFountain,
    kEventNoPathAnomalies, // 40 to 43 share stored kind 7
    kEventSecretButton,
    kEventLockedDoor,
    kEventWallInverter,
    kEventHiddenThing,
    kEventSkillTest,
    kEventCheckNpcAlive,
    kEventUnknown17,
    kEventUnknown,
};

// Stored kinds the model itself looks at.
inline constexpr int kKindTeleporter = 1;
inline constexpr int kKindWallEvent = 7;
inline constexpr int kKindLadder = 15;

// Directions and their bits.
enum MapDirection : int { kNorth = 0, kEast = 1, kSouth = 2, kWest = 3 };

// Cell flags: the landscape masks 0, 1, 2 and the battle mask.
inline constexpr int kCellFlag1 = 1;
inline constexpr int kCellFlag2 = 2;
inline constexpr int kCellFlag4 = 4;
inline constexpr int kCellFlagBattle = 8;

inline constexpr int kMapBlockCapacity = 2768; // the larger edition's size serves both
inline constexpr int kEventBlockCapacity = 2896;
inline constexpr int kMaxQuadrants = 16;

// A cell of a level; quadrant -1 is no cell.
struct MapCellPos {
    int quadrant = -1;
    int x = 0;
    int y = 0;
    bool operator==(const MapCellPos&) const = default;
};

// Where a window takes a level from: the two blocks, the map number and
// whether the level already differs from the game data.
struct MapSlot {
    const uint8_t* mapBlock = nullptr;
    const uint8_t* eventBlock = nullptr;
    int map = 0;
    bool changed = false;
};

// A teleporter or ladder: its cell, the cell it leads to on this level
// (quadrant -1 when none, or when the pair is drawn by its number) and the
// number both cells of a pair show (-1 when it is no pair).
struct MapEventLink {
    int firstQuadrant;
    int firstX;
    int firstY;
    int secondQuadrant;
    int secondX;
    int secondY;
    int link;
};

// A cell's walls, in the order west, north, east, south.
struct MapCellWalls {
    int west = 0;
    int north = 0;
    int east = 0;
    int south = 0;
};

// Where getCellWalls took the walls it could not read from the level.
struct MapWallOrigin {
    bool westFromEdgeRule = false;
    bool southNeighbourMissing = false;
};

struct MapPosition {
    int x = 0;
    int y = 0;
};

class CMapData {
public:
    CMapData();

    void loadMap(const MapSlot& slot);

    // Quadrants and layout.
    MapPosition getQuadrantPosition(int q) const;
    void setQuadrantPosition(int q, int x, int y);
    MapPosition getLayoutPosition(int q) const { return {m_layoutX[std::size_t(q)], m_layoutY[std::size_t(q)]}; }
    void computeLayout();
    MapCellPos getNeighbourCell(int q, int x, int y, int direction) const;

    // Cells.
    int getCellFlags(int q, int x, int y) const;
    void setCellFlags(const MapCellPos& cell, int flags, bool on);
    bool isBaneBattleCell(int q, int x, int y) const;
    void setBaneBattleCell(int q, int x, int y, bool on);
    // The quadrant's two 15-bit words: x values, then y values.
    std::array<int, 2> readBaneBattleList(int q) const;
    int getFeature(int q, int x, int y) const;
    void setFeature(const MapCellPos& cell, int value);
    int getFeatureDirection(int q, int x, int y) const;
    void setFeatureDirection(const MapCellPos& cell, int direction);
    int getStoredWall(int q, int x, int y, bool north) const;
    void setStoredWall(const MapCellPos& cell, int wall, bool north);
    MapCellWalls getCellWalls(int q, int x, int y, MapWallOrigin* origin = nullptr) const;
    // The wall at a side of the level that no quadrant continues; a, b and c
    // are the cell's other walls clockwise after that side (c -1: missing too).
    int getEdgeWall(int q, int x, int y, int a, int b, int c) const;
    // A map-detail picture number, -1 for none; the second form takes the
    // cell's flags from a caller that has read them already.
    int getCellPicture(int q, int x, int y) const;
    int getCellPicture(int q, int x, int y, int flags) const;

    // Monster sets: which 1 is the quadrant's second set, any other its first.
    int getMonsterSetIndex(int q, int which) const;
    const uint8_t* getMonsterSet(int q, int which) const;
    int getSetChance(int q) const;
    void setMonsterSetIndex(int q, int which, int index);
    void setMonsterSetEntry(int q, int which, int slot, int monster);
    void setSetChance(int q, int percent);

    // Events. Slots run from 0 to the edition's slot count - 1.
    int findCellEvents(const MapCellPos& cell, int* end) const;
    int getEventType(int i) const;
    // The event's description on this level's map and its own cell.
    QString formatEvent(int i, bool withLinks) const;
    int getEventParam1(int i) const { return eventValue(&MapEventLayout::param1, i); }
    int getEventParam2(int i) const { return eventValue(&MapEventLayout::param2, i); }
    int getEventParam3(int i) const { return eventValue(&MapEventLayout::param3, i); }
    int getEventKind(int i) const { return eventValue(&MapEventLayout::kind, i); }
    int getEventX(int i) const { return eventValue(&MapEventLayout::x, i); }
    int getEventY(int i) const { return eventValue(&MapEventLayout::y, i); }
    int getEventQuadrant(int i) const { return eventValue(&MapEventLayout::quadrant, i); }
    int getEventId(int i) const { return eventValue(&MapEventLayout::id, i); }
    int getEventParam4(int i) const { return eventValue(&MapEventLayout::param4, i); }
    MapCellPos getEventCell(int i) const { return {getEventQuadrant(i), getEventX(i), getEventY(i)}; }
    void setEventParam1(int i, int v);
    void setEventParam2(int i, int v);
    void setEventParam3(int i, int v);
    void setEventId(int i, int id);
    void setEventParam4(int i, int v);
    // The new event's slot; -1 when every slot is used or the type has no stored kind.
    int insertEvent(const MapCellPos& cell, int type, int after);
    void deleteEvent(int i);
    void swapEvents(int i, int j);
    // The first event of the quadrant, -1 when it has none.
    int getFirstEvent(int q) const;

    const MapEventLink* findLinkFrom(int q, int x, int y, int* index) const;
    const MapEventLink* findLinkTo(int q, int x, int y, int* index) const;

    std::array<uint8_t, kMapBlockCapacity> m_pMapBlock{};
    std::array<uint8_t, kEventBlockCapacity> m_pEventBlock{};
    int m_nMap = 0;
    std::array<uint8_t, kMaxQuadrants> m_layoutX{};
    std::array<uint8_t, kMaxQuadrants> m_layoutY{};
    int m_nWidth = 8;
    int m_nHeight = 8;
    bool m_bChanged = false;
    std::vector<MapEventLink> m_links;

private:
    int eventValue(RecordField MapEventLayout::*array, int i) const;
    void setEventValue(RecordField MapEventLayout::*array, int i, int v);
    void buildLinks();
    // Entries of the first-event table that name no event become 255.
    void dropInvalidFirstEvents();
};

// The type of a stored kind; kind 7 splits by its third parameter.
int GetMapEventType(int kind, int param3);
int GetMapEventType(const CMapData& level, int i);
int GetMapEventKind(int type);

// The 16-bit cell index of event parameters: quadrant x 64 + y x 8 + x.
int EncodeCellIndex(int q, int x, int y);
int DecodeCellIndex(int v, int& x, int& y);

// Legend items 0-19 are display feature classes, 21-47 event types.
bool IsMapLegendItemUsed(int i);

// Event block operations behind insertEvent and deleteEvent.
int GetFirstUsedMapEvent(const uint8_t* block);
void MoveMapEvents(uint8_t* block, int to, int from, int count);
void ClearMapEvent(uint8_t* block, int i);
void InitMapEventParams(uint8_t* block, int i, int type);

// The per-map picture rules of getCellPicture.
int GetCellPictureByMasks(int map, int flags);
int GetEnclosedCellPicture(int map, int west, int north, int east, int south, int fallback);

// Copies the level into the loaded game data and clears its changed flag.
void StoreMapLevel(int level, CMapData& map);
