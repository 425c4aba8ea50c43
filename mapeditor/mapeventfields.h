#pragma once

#include "maptexts.h"

#include <array>
#include <span>

// What the four parameters of a map event mean, written once per event type:
// each field of a type names its parameter and bits, in Wizardry VI ("Bane")
// and in VII ("CODS") where the two differ. The descriptions, the references
// of the event tree and the event dialogs all read an event through them.
//
// How to use them: look a field up for the event's type and the loaded
// edition, then read or write its bits on the event's parameters, e.g.
//     const MapEventBits place = FindMapEventField(kEventSkillTest, kFieldOnSuccess, bane);
//     WriteEventBits(params, place, 7); // only the field's bits change
// or read every field of one event of a level through MapEventValues.

// The fields the event types have; a type has each at most once.
enum MapEventField : int {
    // Events it names: the event tree lists them as references.
    kFieldActivates,
    kFieldAlsoActivates, // a Hidden Thing's second event
    kFieldDeactivates,
    kFieldOnSuccess,
    kFieldOnFailure,
    kFieldOnCorrect, // the answer of a Question, the code of an Action Fork
    kFieldOnWrong,
    kFieldPartyActivates,
    kFieldNpcsActivate,
    kFieldIfAlive,
    kFieldIfDead,
    kFieldDeactivatesItself,
    kFieldEvent1, // the events an Event Manager's condition looks at
    kFieldEvent2,
    kFieldConditionActive,
    kFieldConditionInactive,
    // Where it acts.
    kFieldMap,
    kFieldCell, // a cell index (quadrant x 64 + y x 8 + x)
    kFieldDirection,
    kFieldDirectionCopy, // a portcullis keeps its direction in both bytes
    kFieldDirectionAware,
    kFieldSides,      // side bits 1 north, 2 east, 4 south, 8 west
    kFieldSideGroups, // two bits a side: 1, 2 a locked door, 3 a wall inverter
    kFieldButtonSide, // a secret button's side: 2, 8, 32 or 128
    kFieldNorthWall,
    kFieldEastWall,
    kFieldSouthWall,
    kFieldWestWall,
    // What it names.
    kFieldText,
    kFieldActivationText,
    kFieldItem,
    kFieldRelatedItem, // item 400 + the value
    kFieldMonster,     // the monster set for a random fight
    kFieldLoot,
    kFieldIncident,
    kFieldNpc,
    kFieldFeature,
    kFieldEndingSequence,
    kFieldEffect,
    kFieldAttribute,
    kFieldSubject, // a Skill Test's: 0 the attribute, 255 and 254 two skills, else a number
    // How it acts.
    kFieldAction, // turn or move, open or close, activate or deactivate
    kFieldRandom,
    kFieldChest,
    kFieldDistance,
    kFieldDelay,
    kFieldLeadsUp,
    kFieldAxis,
    kFieldInBackpack,
    kFieldDiceCount,
    kFieldDiceSides,
    kFieldSuppressDamage,
    kFieldPartyOptions, // an Action Fork's buttons, else a code to enter
    kFieldButtons,
    kFieldClicks,
    kFieldNoAbort,
    kFieldRemovePressed,
    kFieldPreambleOffset,
    kFieldHourFrom,
    kFieldHourTill,
    kFieldAutoVanish,
    kFieldMessage,
    kFieldRestores, // a fountain's Stamina, MP, HP
    kFieldCures,    // a fountain's four weapon effects
    kFieldDrains,
    kFieldAdds,
    kFieldDifficulty,
    kFieldTrulyHidden,
    kFieldSpecial,
    kFieldRange,
    kFieldUnknown,
    kFieldUnknown2,
    kFieldFlag1,
    kFieldFlag2,
    kFieldFlag3,
    kFieldFlag4,
    kFieldFlag5,
    kFieldFlag6,
    kFieldFlag7,
    kFieldFlag8,
    kFieldFlag9,
    kFieldFlag10,
};

// Some bits of one parameter: param 1 to 3 are 16-bit, param 4 a byte;
// param 0 is a field the edition does not have.
struct MapEventBits {
    int param = 0;
    int bit = 0;
    int count = 0; // 0: the whole parameter
    bool operator==(const MapEventBits&) const = default;
};

// A field of an event type: its bits in each edition and, when it names an
// event, the reference the event tree shows for it.
struct MapEventFieldRow {
    MapEventField field;
    MapEventBits bane;
    MapEventBits cods;
    MapEventRefKind ref = kRefNone;

    const MapEventBits& in(bool isBane) const { return isBane ? bane : cods; }
};

// The fields of a type in the order the event tree lists their references;
// none for a type without fields.
std::span<const MapEventFieldRow> GetMapEventFields(int type);
// Where the type keeps the field in the edition; param 0 when it does not.
MapEventBits FindMapEventField(int type, MapEventField field, bool bane);

// An event's stored parameters, param1 at index 0.
using MapEventParams = std::array<int, 4>;

MapEventParams GetMapEventParams(const CMapData& level, int i);
// The value of the bits; 0 for a field the edition does not have.
int ReadEventBits(const MapEventParams& params, const MapEventBits& bits);
// Puts the low bits of value into the field's bits; every other bit stays.
void WriteEventBits(MapEventParams& params, const MapEventBits& bits, int value);

// The fields of one event of a level, read as a type has them (the event's
// own type unless told otherwise) in the loaded edition.
class MapEventValues {
public:
    MapEventValues(const CMapData& level, int i);
    MapEventValues(const CMapData& level, int i, int type);

    int type() const { return m_type; }
    bool isBane() const { return m_bane; }
    // 0 when the type does not have the field in this edition.
    int operator[](MapEventField field) const;
    std::span<const MapEventFieldRow> rows() const { return GetMapEventFields(m_type); }

private:
    int m_type;
    bool m_bane;
    MapEventParams m_params;
};
