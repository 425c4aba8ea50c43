#pragma once

#include "mapdata.h"

#include "gamedata/mapnames.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The names the map editor gives directions, wall types, display features,
// event types, maps and cells, the Action Fork puzzles of the text database,
// and the events an event activates. Each reads the edition from the game data.

// "NORTH", "NORTH and SOUTH", "NORTH, EAST, SOUTH and WEST"; "ANY" for no side.
// plural: the text names more than one side (or any).
QString FormatDirectionList(int mask, bool* plural = nullptr);
// A cell's stored display feature.
QString GetDisplayFeatureName(int value, int map);
// The feature code of a Display Feature Change event, a numbering of its own.
QString GetFeatureChangeName(int code, int map);
QString GetMapEventTypeName(int type);
// Legend items 0-19 are display feature classes, the others event types.
QString GetMapLegendItemName(int item);
QString GetEndingSequenceName(int n);
QString GetPartyMoverActionName(int n);
QString GetNegativeEffectName(int n);

// "This Map" for the current one, else "Map {07} 'Mountain Steps'" ("Map {07}" short).
QString FormatMapRef(int map, int currentMap, bool shortForm);
// "This Cell" when compared and equal, else "Quadrant 3 (4,5)" ("Q3 (4,5)" short).
QString FormatCellRef(int quadrant, int x, int y, const MapCellPos& currentCell, bool compare, bool shortForm);
QString FormatCellIndexRef(int index, const MapCellPos& currentCell, bool compare, bool shortForm);
// "label: 0x1234 'first characters...'"; empty for text 0.
QString FormatTextExcerpt(int textId, const QString& label, int maxChars);

// The buttons of a user-input Action Fork: each button's text and the event
// it activates; -1 with an error text in names when the block does not fit.
int ParseButtonChoices(int textId, int buttons, QStringList& names, std::vector<uint8_t>& events);
int GetEventButtonChoices(const CMapData& level, int i, QStringList& names, std::vector<uint8_t>& events);
// The caption and the buttons to press of a code-input Action Fork, in order;
// the count of names, 0 without a sequence, -1 when its length is not the clicks.
int ParseCodeSequence(int textId, int clicks, QString& caption, QStringList& names);
int GetEventCodeSequence(const CMapData& level, int i, QString& caption, QStringList& names);

// What an event does to another event (or to itself).
enum MapEventRefKind : int {
    kRefNone = -1, // names no event
    kRefDeactivatesItself = 0,
    kRefActivates = 1,
    kRefDeactivates = 2,
    kRefOnEquipSuccess = 3,
    kRefOnEquipFailure = 4,
    kRefOnTimeSuccess = 5,
    kRefOnTimeFailure = 6,
    kRefPartyActivates = 7,
    kRefNpcsActivate = 8,
    kRefOnSkillSuccess = 9,
    kRefOnSkillFailure = 10,
    kRefIfNpcAlive = 11,
    kRefIfNpcDead = 12,
    kRefButton = 13,
    kRefOnCorrectCode = 14,
    kRefOnWrongCode = 15,
    kRefOnCorrectAnswer = 17,
    kRefOnWrongAnswer = 18,
};

struct MapEventRef {
    int eventId;
    int map;
    QString text;
    int kind;
};

// Adds a reference unless the event ID is 0.
void AddMapEventRef(std::vector<MapEventRef>& refs, int map, int eventId, int kind, int levelMap, int currentMap);
// The references of event i, as the event tree shows them; their count.
int GetMapEventRefs(const CMapData& level, int i, std::vector<MapEventRef>& refs, int currentMap);
