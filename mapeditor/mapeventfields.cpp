/*
 * Maps each kind of map event to the places in its four parameters where its fields are kept, per
 * edition, and reads or writes a field through that place. Constant tables hold a row per field,
 * the type number picks the table, and a lookup gives a parameter number and a bit range.
 * ReadEventBits and WriteEventBits apply that range to a copy of the parameters, so a write does
 * not reach the level by itself. MapEventValues joins these steps for reading one event. A place
 * with param 0 stands for a missing field: it reads as 0 and ignores writes.
 */
#include "mapeventfields.h"

#include "mapdata.h"

#include "gamedata/edition.h"

namespace {

// A count of 0 stands for the whole parameter; Mask turns it into 8 bits for param 4 and 16 for
// the others.
constexpr MapEventBits Param(int param)
{
    return {param, 0, 0};
}

// Bits count from 0 at the lowest, so Bit(3, 11) is the value 0x800 in param 3.
constexpr MapEventBits Bit(int param, int bit)
{
    return {param, bit, 1};
}

// Both ends are included: Bits(3, 5, 9) starts at bit 5 and is 5 bits wide, so it holds 0 to 31.
constexpr MapEventBits Bits(int param, int first, int last)
{
    return {param, first, last - first + 1};
}

// A field in the same place in both editions.
constexpr MapEventFieldRow Row(MapEventField field, MapEventBits bits, MapEventRefKind ref = kRefNone)
{
    return {field, bits, bits, ref};
}

// The type of the third argument picks the overload: bits mean a second place, for VII, and a
// reference kind means one place for both editions.
constexpr MapEventFieldRow Row(MapEventField field, MapEventBits bane, MapEventBits cods,
                               MapEventRefKind ref = kRefNone)
{
    return {field, bane, cods, ref};
}

// The empty place for VII has param 0, so there the field reads as 0 and a write does nothing.
constexpr MapEventFieldRow BaneRow(MapEventField field, MapEventBits bits, MapEventRefKind ref = kRefNone)
{
    return {field, bits, {}, ref};
}

// The mirror of BaneRow: the field is missing in VI.
constexpr MapEventFieldRow CodsRow(MapEventField field, MapEventBits bits, MapEventRefKind ref = kRefNone)
{
    return {field, {}, bits, ref};
}

constexpr MapEventRefKind kSelf = kRefDeactivatesItself;

// One row a field, which clang-format would set in columns.
// clang-format off

constexpr MapEventFieldRow kTeleporter[] = {
    Row(kFieldUnknown, Param(1)),
    Row(kFieldEndingSequence, Param(2)),
    Row(kFieldCell, Bits(3, 0, 9)),
    Row(kFieldDeactivatesItself, Bit(3, 11), kSelf),
    Row(kFieldMap, Param(4)), // 99: an ending sequence
};

// Param 3 packs the distance, the sides and three flags: 0x0203 is a distance of 3 with side bit
// 2, east, and no flag.
constexpr MapEventFieldRow kPartyMover[] = {
    Row(kFieldDelay, Param(2)),
    Row(kFieldDistance, Bits(3, 0, 7)),
    Row(kFieldSides, Bits(3, 8, 11)),
    Row(kFieldFlag1, Bit(3, 12)),
    Row(kFieldFlag2, Bit(3, 13)),
    Row(kFieldFlag3, Bit(3, 14)),
    Row(kFieldAction, Param(4)), // 0 turns, any other value moves
};

// The low byte of param 3 is an event ID and the bits above it are switches, so 0x0105 names event
// 5 and sets the chest bit. The two direction bits have no value for "none", which is why a
// separate bit says whether the direction counts.
constexpr MapEventFieldRow kLoot[] = {
    Row(kFieldText, Param(1)),
    Row(kFieldActivationText, Param(2)),
    Row(kFieldActivates, Bits(3, 0, 7), kRefActivates),
    Row(kFieldChest, Bit(3, 8)),
    Row(kFieldFlag1, Bit(3, 9)),
    Row(kFieldDeactivatesItself, Bit(3, 10), kSelf),
    Row(kFieldFlag2, Bit(3, 11)),
    Row(kFieldDirection, Bits(3, 12, 13)),
    Row(kFieldDirectionAware, Bit(3, 14)),
    Row(kFieldLoot, Param(4)),
};

// Both switches of param 3 sit three bits lower in VII: with both set it is 0x28 in VI and 0x05 in
// VII.
constexpr MapEventFieldRow kFight[] = {
    Row(kFieldRandom, Bit(3, 3), Bit(3, 0)),
    Row(kFieldDeactivatesItself, Bit(3, 5), Bit(3, 2), kSelf),
    Row(kFieldMonster, Param(4)),
};

// The cell and the map are kept where a Teleporter keeps them.
constexpr MapEventFieldRow kLadder[] = {
    Row(kFieldLeadsUp, Param(1)),
    Row(kFieldAxis, Param(2)), // 0 south-north, 1 west-east, else any
    Row(kFieldCell, Bits(3, 0, 9)),
    Row(kFieldMap, Param(4)),
};

constexpr MapEventFieldRow kIncident[] = {
    Row(kFieldDirection, Bits(3, 0, 1)),
    Row(kFieldDirectionAware, Bit(3, 2)),
    Row(kFieldFlag1, Bit(3, 3)),
    Row(kFieldIncident, Param(4)),
};

// The event for failure is in param 4, a byte, so its ID ends at 255, while the one for success
// has 16 bits.
constexpr MapEventFieldRow kItemEquipCheck[] = {
    Row(kFieldItem, Param(1)),
    Row(kFieldOnSuccess, Param(2), kRefOnEquipSuccess),
    Row(kFieldOnFailure, Param(4), kRefOnEquipFailure),
    Row(kFieldDeactivatesItself, Bit(3, 0), kSelf),
    Row(kFieldFlag2, Bit(3, 1)),
    Row(kFieldInBackpack, Bit(3, 2)),
    Row(kFieldFlag3, Bit(3, 3)),
};

// In param 3, 0x0326 is 6 sides, a count of 2 and effect 3. Bit 13 belongs to no field, and
// writing the fields around it leaves it as it was.
constexpr MapEventFieldRow kNegativeEffect[] = {
    Row(kFieldText, Param(1)),
    Row(kFieldUnknown, Param(2)),
    Row(kFieldDiceSides, Bits(3, 0, 3)),
    Row(kFieldDiceCount, Bits(3, 4, 7)), // also the power of an effect
    Row(kFieldEffect, Bits(3, 8, 11)),
    Row(kFieldFlag3, Bit(3, 12)),
    Row(kFieldDeactivatesItself, Bit(3, 14), kSelf),
    Row(kFieldSuppressDamage, Bit(3, 15)),
    Row(kFieldUnknown2, Param(4)),
};

// The new walls: 2 bits a side of param4 in Wizardry VI, 4 bits of param2 in VII.
constexpr MapEventFieldRow kWallChange[] = {
    Row(kFieldFlag1, Bit(1, 0)),
    Row(kFieldFlag2, Bit(1, 2)),
    Row(kFieldFlag3, Bit(1, 3)),
    Row(kFieldNorthWall, Bits(4, 0, 1), Bits(2, 0, 3)),
    Row(kFieldEastWall, Bits(4, 2, 3), Bits(2, 4, 7)),
    Row(kFieldSouthWall, Bits(4, 4, 5), Bits(2, 8, 11)),
    Row(kFieldWestWall, Bits(4, 6, 7), Bits(2, 12, 15)),
    Row(kFieldCell, Bits(3, 0, 9)),
    Row(kFieldFlag4, Bit(3, 10)),
    Row(kFieldDeactivatesItself, Bit(3, 12), kSelf),
};

// Wizardry VII has twice the maps: its map takes the bit that deactivates in VI.
constexpr MapEventFieldRow kEventManager[] = {
    Row(kFieldEvent1, Param(1)),
    Row(kFieldEvent2, Param(2)),
    Row(kFieldActivates, Bits(3, 0, 7), kRefActivates), // on its map, deactivated by its action
    Row(kFieldMap, Bits(3, 8, 11), Bits(3, 8, 12)),
    Row(kFieldAction, Bit(3, 12), Bit(3, 13)),
    Row(kFieldConditionActive, Bit(3, 14)),
    Row(kFieldConditionInactive, Bit(3, 15)),
    Row(kFieldFlag4, Bit(4, 0)),
    Row(kFieldFlag5, Bit(4, 2)),
    Row(kFieldFlag6, Bit(4, 3)),
};

// The code's two events count only without the party's options.
constexpr MapEventFieldRow kActionFork[] = {
    Row(kFieldText, Param(1)),
    Row(kFieldOnCorrect, Bits(2, 0, 7), kRefOnCorrectCode),
    Row(kFieldOnWrong, Bits(2, 8, 15), kRefOnWrongCode),
    Row(kFieldButtons, Bits(3, 0, 3)),
    Row(kFieldClicks, Bits(3, 4, 7)),
    Row(kFieldFlag1, Bit(3, 8)),
    Row(kFieldNoAbort, Bit(3, 9)),
    Row(kFieldFlag3, Bit(3, 10)),
    Row(kFieldPartyOptions, Bit(3, 13)),
    Row(kFieldRemovePressed, Bit(3, 14)),
    Row(kFieldPreambleOffset, Param(4)),
};

// A Question in Wizardry VI, a Time Check in VII.
constexpr MapEventFieldRow kQuestionOrTimeCheck[] = {
    BaneRow(kFieldText, Param(1)),
    BaneRow(kFieldOnCorrect, Param(2), kRefOnCorrectAnswer),
    BaneRow(kFieldOnWrong, Param(4), kRefOnWrongAnswer),
    CodsRow(kFieldOnSuccess, Param(1), kRefOnTimeSuccess),
    CodsRow(kFieldOnFailure, Param(2), kRefOnTimeFailure),
    CodsRow(kFieldHourFrom, Bits(3, 0, 4)),
    CodsRow(kFieldHourTill, Bits(3, 5, 9)),
    Row(kFieldDeactivatesItself, Bit(3, 11), kSelf),
    Row(kFieldFlag2, Bit(3, 12)),
};

constexpr MapEventFieldRow kNpcTheft[] = {
    Row(kFieldPartyActivates, Param(1), kRefPartyActivates),
    Row(kFieldNpcsActivate, Param(2), kRefNpcsActivate),
    Row(kFieldDeactivatesItself, Bit(3, 1), kSelf),
    Row(kFieldRelatedItem, Param(4)),
};

// Bit 6 tells whether the direction in bits 4 and 5 counts: 0x50 is direction 1 and aware.
constexpr MapEventFieldRow kText[] = {
    Row(kFieldText, Param(1)),
    Row(kFieldDeactivatesItself, Bit(3, 1), kSelf),
    Row(kFieldAutoVanish, Bit(3, 2)),
    Row(kFieldDirection, Bits(3, 4, 5)),
    Row(kFieldDirectionAware, Bit(3, 6)),
};

// Param 3 holds two event IDs of a byte each: 0x0705 activates event 5 and deactivates event 7.
constexpr MapEventFieldRow kItemUsage[] = {
    Row(kFieldItem, Param(1)),
    Row(kFieldSides, Param(2)),
    Row(kFieldActivates, Bits(3, 0, 7), kRefActivates),
    Row(kFieldDeactivates, Bits(3, 8, 15), kRefDeactivates),
    Row(kFieldUnknown, Param(4)),
};

// The first eight flags are the low four bits of each byte of param 1. The direction and its copy
// are separate rows, so a write to one leaves the other behind; changing the direction takes both.
constexpr MapEventFieldRow kManagePortcullis[] = {
    Row(kFieldFlag1, Bit(1, 0)),         Row(kFieldFlag2, Bit(1, 1)),
    Row(kFieldFlag3, Bit(1, 2)),         Row(kFieldFlag4, Bit(1, 3)),
    Row(kFieldFlag5, Bit(1, 8)),         Row(kFieldFlag6, Bit(1, 9)),
    Row(kFieldFlag7, Bit(1, 10)),        Row(kFieldFlag8, Bit(1, 11)),
    Row(kFieldDirection, Bits(2, 0, 3)), Row(kFieldDirectionCopy, Bits(2, 8, 15)),
    Row(kFieldCell, Bits(3, 0, 9)),      Row(kFieldFlag9, Bit(3, 10)),
    Row(kFieldAction, Bit(3, 11)), // set: closes
    Row(kFieldFlag10, Bit(3, 12)),       Row(kFieldUnknown, Param(4)),
};

constexpr MapEventFieldRow kDisplayFeatureChange[] = {
    Row(kFieldFeature, Param(1)),   Row(kFieldFlag1, Bit(2, 1)),
    Row(kFieldFlag2, Bit(2, 2)),    Row(kFieldFlag3, Bit(2, 3)),
    Row(kFieldFlag4, Bit(2, 4)),    Row(kFieldCell, Bits(3, 0, 9)),
    Row(kFieldMessage, Bit(3, 10)), Row(kFieldDeactivatesItself, Bit(3, 12), kSelf),
    Row(kFieldDirection, Param(4)),
};

// The power is XdY+X: the dice count doubles as the bonus.
constexpr MapEventFieldRow kFountain[] = {
    Row(kFieldDiceSides, Bits(2, 0, 3)),
    Row(kFieldDiceCount, Bits(2, 4, 15)),
    Row(kFieldRestores, Bits(3, 0, 2)),
    Row(kFieldCures, Bits(3, 3, 6)),
    Row(kFieldDrains, Bits(3, 8, 10)),
    Row(kFieldAdds, Bits(3, 11, 14)),
    Row(kFieldDirection, Param(4)),
};

// Bane's text, hidden in VII.
constexpr MapEventFieldRow kNoPathAnomalies[] = {
    BaneRow(kFieldText, Param(1)),
    Row(kFieldDeactivatesItself, Bit(4, 5), kSelf),
    Row(kFieldFlag1, Bit(4, 6)),
};

constexpr MapEventFieldRow kSecretButton[] = {
    Row(kFieldButtonSide, Bits(3, 8, 15)),
};

// The side groups go up from north, two bits each: 0x09 is group 1 to the north and group 2 to the
// east. The difficulty has four bits, 0 to 15.
constexpr MapEventFieldRow kLockedDoor[] = {
    Row(kFieldActivates, Param(1), kRefActivates),
    Row(kFieldItem, Param(2)),
    Row(kFieldSideGroups, Bits(3, 0, 7)),
    Row(kFieldDifficulty, Bits(4, 0, 3)),
};

// The same place as a locked door's groups, which lets GetWallEventSides read both types in one
// loop.
constexpr MapEventFieldRow kWallInverter[] = {
    Row(kFieldSideGroups, Bits(3, 0, 7)),
};

// The two events differ in size: the one in the low byte of param 3 ends at 255, the one in param
// 2 has 16 bits.
constexpr MapEventFieldRow kHiddenThing[] = {
    Row(kFieldText, Param(1)),
    Row(kFieldActivates, Bits(3, 0, 7), kRefActivates),
    Row(kFieldAlsoActivates, Param(2), kRefActivates), // with two events, the one activated first
    Row(kFieldDeactivatesItself, Bit(3, 9), kSelf),
    Row(kFieldTrulyHidden, Bit(3, 11)),
    Row(kFieldDirection, Bits(3, 12, 13)),
    Row(kFieldDirectionAware, Bit(3, 14)),
    Row(kFieldSpecial, Bit(4, 2)),
};

constexpr MapEventFieldRow kSkillTest[] = {
    Row(kFieldOnSuccess, Param(1), kRefOnSkillSuccess),
    Row(kFieldOnFailure, Param(2), kRefOnSkillFailure),
    Row(kFieldRange, Bits(3, 0, 7)),
    Row(kFieldFlag1, Bit(3, 8)),
    Row(kFieldDeactivatesItself, Bit(3, 10), kSelf),
    Row(kFieldAttribute, Bits(3, 11, 13)),
    Row(kFieldSubject, Param(4)),
};

// The tree lists no deactivation of itself for this one.
constexpr MapEventFieldRow kCheckNpcAlive[] = {
    Row(kFieldNpc, Param(1), Param(4)),
    Row(kFieldIfAlive, Param(2), Param(1), kRefIfNpcAlive),
    Row(kFieldIfDead, Param(4), Param(2), kRefIfNpcDead),
    Row(kFieldDeactivatesItself, Bit(3, 1)),
    Row(kFieldFlag2, Bit(3, 2)),
};

// clang-format on

// By type, from kEventTeleporter on; No Monsters Zone and the unknown kinds have no fields.
const std::span<const MapEventFieldRow> kFieldsOfType[] = {
    kTeleporter,
    kPartyMover,
    kLoot,
    kFight,
    kLadder,
    kIncident,
    kItemEquipCheck,
    kNegativeEffect,
    kWallChange,
    kEventManager,
    kActionFork,
    kQuestionOrTimeCheck,
    kNpcTheft,
    kText,
    {},
    kItemUsage,
    kManagePortcullis,
    kDisplayFeatureChange,
    kFountain,
    kNoPathAnomalies,
    kSecretButton,
    kLockedDoor,
    kWallInverter,
    kHiddenThing,
    kSkillTest,
    kCheckNpcAlive,
};

// The mask starts at bit 0, before any shift: a count of 4 gives 0xF, a count of 0 gives 0xFF for
// param 4 and 0xFFFF for the others.
int Mask(const MapEventBits& bits)
{
    const int width = bits.param == 4 ? 8 : 16;
    return bits.count ? (1 << bits.count) - 1 : (1 << width) - 1;
}

} // namespace

std::span<const MapEventFieldRow> GetMapEventFields(int type)
{
    // The index is the distance from kEventTeleporter, so the table must follow the order of the
    // type numbers; its empty entry keeps the types after it in place. A number outside the table
    // gives an empty span.
    const int n = type - kEventTeleporter;
    return n >= 0 && n < int(std::size(kFieldsOfType)) ? kFieldsOfType[n] : std::span<const MapEventFieldRow>();
}

// Returns the first row's place for the field. A field of the other edition only and a field the
// type lacks look the same to the caller: param 0.
MapEventBits FindMapEventField(int type, MapEventField field, bool bane)
{
    for (const MapEventFieldRow& row : GetMapEventFields(type)) {
        if (row.field == field)
            return row.in(bane);
    }
    return {};
}

MapEventParams GetMapEventParams(const CMapData& level, int i)
{
    return {level.getEventParam1(i), level.getEventParam2(i), level.getEventParam3(i), level.getEventParam4(i)};
}

// The shift binds tighter than the mask. For hours 8 till 18, param 3 is 8 + 18 * 32 = 584;
// reading bits 5 to 9 gives 584 >> 5 = 18, and 18 & 31 = 18.
int ReadEventBits(const MapEventParams& params, const MapEventBits& bits)
{
    if (!bits.param)
        return 0;
    return params[std::size_t(bits.param - 1)] >> bits.bit & Mask(bits);
}

// A value too wide for the field loses its high bits instead of spilling into the neighbours: 32
// written to the five bits from 5 is 0x400, which the mask 0x3E0 cuts to 0.
void WriteEventBits(MapEventParams& params, const MapEventBits& bits, int value)
{
    // Without this check the index below would be param - 1 = -1, far outside the array.
    if (!bits.param)
        return;
    int& param = params[std::size_t(bits.param - 1)];
    const int mask = Mask(bits) << bits.bit;
    param = (param & ~mask) | (value << bits.bit & mask);
}

MapEventValues::MapEventValues(const CMapData& level, int i) : MapEventValues(level, i, level.getEventType(i)) {}

// The given type decides only how the parameters are interpreted; they are still those of event i.
// They are copied here, so a later change to the level does not show in this object.
MapEventValues::MapEventValues(const CMapData& level, int i, int type)
    : m_type(type), m_bane(IsBane()), m_params(GetMapEventParams(level, i))
{
}

// Searches the type's table on each access, so a field read many times is better kept in a local.
int MapEventValues::operator[](MapEventField field) const
{
    return ReadEventBits(m_params, FindMapEventField(m_type, field, m_bane));
}
