/*
 * Writes a map event as one line of English for display. FormatMapEvent gathers the event's
 * fields, the current map and cell and the wish for links into an Event, Describe picks the
 * formatter for its type, and the event's ID goes in front. The formatters read fields by name
 * through MapEventValues, so edition differences in storage rarely reach them. Wall events take a
 * second path, GetWallEventSides and then FormatWallEvent, which callers can also use directly
 * with sides and a type of their own choosing.
 */
#include "mapevents.h"

#include "mapeventfields.h"
#include "maprenderer.h"
#include "maptexts.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/mapnames.h"
#include "gamedata/monsterformat.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "resources/strings.h"

namespace {

// String resources with a place for the event number. Their text starts with a two-character
// separator, so they can follow other text directly; EventManager cuts it off.
constexpr int kActivatesEvent = 120;
constexpr int kDeactivatesEvent = 121;
constexpr int kMapTextOption = 0x40;

// The shift is done before the mask, so this tests one bit counted from 0.
bool Bit(int value, int bit)
{
    return value >> bit & 1;
}

// An unset flag gives an empty string, so its %s in a format leaves no trace. The texts bring
// their own leading comma for the same reason.
QString Flag(bool set, const char* text)
{
    return set ? QString::fromLatin1(text) : QString();
}

// Apart from Event::deactivateFlag because FormatWallEvent needs the same wording without having
// an Event.
QString DeactivateFlag(bool set)
{
    return Flag(set, ", Deactivate Flag");
}

QString ItemLabel(int n)
{
    return GetRecordLabel(n, kRecordItem);
}

// Cuts the text to at most 80 characters; the callers add the dots themselves, even after a
// shorter text.
QString TextExcerpt(int id)
{
    return GetWizData()->getTextBlockDisplay(id, kMapTextOption).left(80);
}

// One event's fields and what its description names them by.
struct Event {
    // Held by reference, so an Event must not outlive the level it describes.
    const CMapData& level;
    int i;
    MapEventValues values;
    // The map and cell the descriptions are relative to, which need not be those of the event.
    int currentMap;
    MapCellPos currentCell;
    bool withLinks;

    int operator[](MapEventField field) const { return values[field]; }
    bool bane() const { return values.isBane(); }
    QString deactivateFlag() const { return DeactivateFlag((*this)[kFieldDeactivatesItself]); }
    QString flag(MapEventField field, const char* text) const { return Flag((*this)[field], text); }
    // ", Activates event [n]" and what follows it, only with links and an event.
    QString activates(MapEventField field, const char* after = "") const
    {
        return link(kActivatesEvent, (*this)[field], after);
    }
    QString deactivates(MapEventField field) const { return link(kDeactivatesEvent, (*this)[field], ""); }
    QString link(int format, int n, const char* after) const
    {
        // Event 0 means no event, so it gives no text even with links on.
        if (!withLinks || !n)
            return {};
        // The words after the link are appended once the number is in, so they are not read as
        // part of the format.
        return FormatText(LoadResString(format), n) + QString::fromLatin1(after);
    }
    QString map() const { return FormatMapRef((*this)[kFieldMap], currentMap, false); }
    QString cell(bool compare) const { return FormatCellIndexRef((*this)[kFieldCell], currentCell, compare, false); }
    // A destination compares with the current cell only on the current map.
    QString destination() const { return cell((*this)[kFieldMap] == currentMap); }
    QString text(MapEventField field, const char* label) const
    {
        return FormatTextExcerpt((*this)[field], QString::fromLatin1(label), 20);
    }
    QString direction() const { return GetDirectionName((*this)[kFieldDirection]); }
};

// Map 99 must be tested first, since destination() and map() would otherwise present it as a
// place.
QString Teleporter(const Event& e)
{
    if (e[kFieldMap] == 99) // an ending sequence, not a place
        return FormatText("Teleporter is actually an Ending sequence initiator. Initiates '%s'",
                          GetEndingSequenceName(e[kFieldEndingSequence]));
    return FormatText("Teleporter leads to %s on %s, ?Param=%i%s", e.destination(), e.map(), e[kFieldUnknown],
                      e.deactivateFlag());
}

QString PartyMover(const Event& e)
{
    // Action 0 turns the party, so the stored distance is left out of the text.
    const QString distance = e[kFieldAction] ? FormatText(" for %i cells", e[kFieldDistance]) : QString();
    return FormatText("Can %s party %s%s, Movement delay is %i%s%s%s", GetPartyMoverActionName(e[kFieldAction]),
                      FormatDirectionList(e[kFieldSides]), distance, e[kFieldDelay], e.flag(kFieldFlag1, ", ?Flag1"),
                      e.flag(kFieldFlag2, ", ?Flag2"), e.flag(kFieldFlag3, ", ?Flag3"));
}

QString Loot(const Event& e)
{
    // Direction 0 is a direction too, so the aware bit, not the value, decides whether the facing
    // is shown.
    const QString facing = e[kFieldDirectionAware] ? FormatText(", Accessible facing %s", e.direction()) : QString();
    return FormatText("Loot '%s'%s%s%s%s%s%s%s%s", GetUserHelper()->getLootName(e[kFieldLoot]),
                      e.flag(kFieldChest, " in the chest"), e.deactivateFlag(), facing, e.flag(kFieldFlag1, ", ?Flag1"),
                      e.flag(kFieldFlag2, ", ?Flag2"), e.activates(kFieldActivates),
                      e.text(kFieldText, ", Preamble Text:"), e.text(kFieldActivationText, ", Activation Text:"));
}

// The random bit changes what the monster field means: the number of a monster set, or a single
// monster's record.
QString Fight(const Event& e)
{
    if (e[kFieldRandom])
        return FormatText("Fight with Random Monster from monster set N %i%s", e[kFieldMonster], e.deactivateFlag());
    return FormatText("Fight with Specific Monster %s%s", GetRecordLabel(e[kFieldMonster], kRecordMonster),
                      e.deactivateFlag());
}

QString Ladder(const Event& e)
{
    // Any axis value other than 0 and 1 reads as climbable from any side.
    const int axis = e[kFieldAxis];
    return FormatText("Ladder climbable at %s. Leads %s to %s on %s",
                      QString::fromLatin1(axis == 0   ? "South-North"
                                          : axis == 1 ? "West-East"
                                                      : "Any"),
                      QString::fromLatin1(e[kFieldLeadsUp] ? "UP" : "DOWN"), e.destination(), e.map());
}

QString Incident(const Event& e)
{
    const uint8_t* incident = GetWizData()->getIncidentRecord(e[kFieldIncident]);
    // The event may name an incident without a record; the name is then empty and the rest is
    // still shown.
    const QString name = incident ? GetDisplayName(incident, g_nIncidentSize) : QString();
    const QString to = e[kFieldDirectionAware] ? FormatText(" to %s", e.direction()) : QString();
    return FormatText("Incident '%s'%s%s", name, to, e.flag(kFieldFlag1, ", ?Flag1"));
}

QString ItemEquipCheck(const Event& e)
{
    return FormatText("Check for %s %s%s%s%s%s%s", ItemLabel(e[kFieldItem]),
                      QString::fromLatin1(e[kFieldInBackpack] ? "presence in inventory" : "equpped"),
                      e.activates(kFieldOnSuccess, " on success"), e.activates(kFieldOnFailure, " on failure"),
                      e.deactivateFlag(), e.flag(kFieldFlag2, ", ?Flag2"), e.flag(kFieldFlag3, ", ?Flag3"));
}

// The dice count also serves as the power of an effect, so one number can appear twice. With param
// 3 at 0x0326 the text has "Power 2" and "Delivers damage 2d6". With effect 0 the power is
// dropped, and with the suppress bit, no dice or no sides the damage is.
QString NegativeEffect(const Event& e)
{
    const int sides = e[kFieldDiceSides];
    const int count = e[kFieldDiceCount];
    const int effect = e[kFieldEffect];
    const QString power = effect ? FormatText(", Power %i", count) : QString();
    const QString damage =
        !e[kFieldSuppressDamage] && count && sides ? FormatText(", Delivers damage %id%i", count, sides) : QString();
    return FormatText("Negative effect %s%s%s%s%s, ?Param=%i, ?Param2=%i%s", GetNegativeEffectName(effect), power,
                      damage, e.deactivateFlag(), e.flag(kFieldFlag3, ", ?Flag"), e[kFieldUnknown], e[kFieldUnknown2],
                      e.text(kFieldText, ", Text:"));
}

// The wall fields are found per edition, from two or four bits a side, so one text serves both.
// The cell is compared with the current one without a look at the map, since the event has no map
// field.
QString WallChange(const Event& e)
{
    return FormatText(
        "Change walls on %s, New walls: '%s' to North, '%s' to East, '%s' to South, '%s' to West%s%s%s%s%s",
        e.cell(true), GetWallTypeName(e[kFieldNorthWall]), GetWallTypeName(e[kFieldEastWall]),
        GetWallTypeName(e[kFieldSouthWall]), GetWallTypeName(e[kFieldWestWall]), e.deactivateFlag(),
        e.flag(kFieldFlag1, ", ?Flag1"), e.flag(kFieldFlag2, ", ?Flag2"), e.flag(kFieldFlag3, ", ?Flag3"),
        e.flag(kFieldFlag4, ", ?Flag4"));
}

QString EventManager(const Event& e)
{
    const int format = e[kFieldAction] ? kDeactivatesEvent : kActivatesEvent;
    // Drops the separator at the start of the resource text, as the action opens the sentence
    // here. The event is named whether or not links are wanted, since the text would mean nothing
    // without it.
    const QString action = FormatText(LoadResString(format), e[kFieldActivates]).mid(2);
    const int first = e[kFieldEvent1];
    const int second = e[kFieldEvent2];
    QString condition;
    // With both events 0 there is no condition to show, and the same event in both fields is named
    // once.
    if (first || second) {
        // The inactive bit decides the wording alone; the active bit is not consulted.
        const QString state = QString::fromLatin1(e[kFieldConditionInactive] ? "Inactive" : "Active");
        condition = first == second ? FormatText(" when event [%i] is %s", first, state)
                                    : FormatText(" when events [%i] and [%i] are %s", first, second, state);
    }
    return FormatText("%s on %s%s%s%s%s", action, e.map(), condition, e.flag(kFieldFlag4, ", ?Flag4"),
                      e.flag(kFieldFlag5, ", ?Flag5"), e.flag(kFieldFlag6, ", ?Flag6"));
}

QString ActionFork(const Event& e)
{
    const QString preamble =
        e[kFieldPreambleOffset] ? FormatText("Preamble text offset: %i", e[kFieldPreambleOffset]) : QString();
    // The stored bit is the negative, so this flag appears when the bit is clear.
    const QString abort = Flag(!e[kFieldNoAbort], ", Last Button Abort Flag");
    const QString remove = e.flag(kFieldRemovePressed, ", Remove Pressed Button Flag");
    const QString flag1 = e.flag(kFieldFlag1, ", ?Flag1");
    const QString flag3 = e.flag(kFieldFlag3, ", ?Flag3");
    const int buttons = e[kFieldButtons];
    const int clicks = e[kFieldClicks];
    // Party options have no code to enter, so this returns before the text field is parsed as one.
    if (e[kFieldPartyOptions])
        return FormatText("User Input, Buttons: %i, Clicks: %i, %s%s%s%s%s", buttons, clicks, preamble, abort, remove,
                          flag1, flag3);
    QString caption;
    QStringList names;
    // Fills the caption and the button names from the text and the number of clicks. A negative
    // result means they cannot be used, and the whole description gives way to a notice.
    if (ParseCodeSequence(e[kFieldText], clicks, caption, names) < 0)
        return QStringLiteral("Invalid Code Input Event");
    return FormatText("Code Input '%s', Buttons: %i, Clicks: %i, Correct Sequence %s%s%s%s%s%s", caption, buttons,
                      clicks, names.join(QStringLiteral(", ")), preamble, abort, remove, flag1, flag3);
}

// One type number has two meanings, so this is a formatter that must ask for the edition. The
// fields of the other edition's meaning would all read as 0.
QString QuestionOrTimeCheck(const Event& e)
{
    if (e.bane()) {
        const int text = e[kFieldText];
        const QString question = text ? FormatText("0x%.4X '%s...'", text, TextExcerpt(text)) : QString();
        return FormatText("Question Asked: %s%s%s%s%s", question, e.activates(kFieldOnCorrect, " on correct answer"),
                          e.activates(kFieldOnWrong, " on wrong answer"), e.deactivateFlag(),
                          e.flag(kFieldFlag2, ", ?Flag2"));
    }
    return FormatText("Time Check for current time being between %.2i:00 till %.2i:00 %s%s%s%s", e[kFieldHourFrom],
                      e[kFieldHourTill], e.activates(kFieldOnSuccess, " on success"),
                      e.activates(kFieldOnFailure, " on failure"), e.deactivateFlag(), e.flag(kFieldFlag2, ", ?Flag2"));
}

// The wording puts the actor before the event, which activates() cannot do, so the checks for
// links and for event 0 are repeated here.
QString NpcTheft(const Event& e)
{
    const int npcs = e[kFieldNpcsActivate];
    const int party = e[kFieldPartyActivates];
    return FormatText("NPC Theft Check%s%s Related to %s%s",
                      e.withLinks && npcs ? FormatText(", NPCs activate event [%i]", npcs) : QString(),
                      e.withLinks && party ? FormatText(", Party activates event [%i]", party) : QString(),
                      ItemLabel(400 + e[kFieldRelatedItem]), e.deactivateFlag());
}

QString Text(const Event& e)
{
    // Text 0 means none, and the content part is then left out along with its number.
    const int text = e[kFieldText];
    const QString facing = e[kFieldDirectionAware] ? FormatText(", Viewable facing %s", e.direction()) : QString();
    const QString content = text ? FormatText(", Content: 0x%.4X '%s...'", text, TextExcerpt(text)) : QString();
    return FormatText("Text %s%s%s%s", e.flag(kFieldAutoVanish, ", Auto-Vanish"), e.deactivateFlag(), facing, content);
}

QString ItemUsage(const Event& e)
{
    // No side bits means the item works without a facing, so no direction is mentioned.
    const int sides = e[kFieldSides];
    const QString facing = sides ? FormatText(" facing %s", FormatDirectionList(sides)) : QString();
    return FormatText("Usage of %s%s%s%s, ?Param=%i", ItemLabel(e[kFieldItem]), facing, e.activates(kFieldActivates),
                      e.deactivates(kFieldDeactivates), e[kFieldUnknown]);
}

QString ManagePortcullis(const Event& e)
{
    QString flags;
    // Relies on kFieldFlag1 to kFieldFlag8 being consecutive in the enum; a field put between them
    // would be read as a flag here.
    for (int k = 0; k < 8; ++k) {
        if (e[MapEventField(kFieldFlag1 + k)])
            flags += FormatText(", ?Flag%i", k + 1);
    }
    return FormatText("%s Portcullis to %s on %s, ?Param=%i%s%s%s",
                      QString::fromLatin1(e[kFieldAction] ? "Closes" : "Opens"), e.direction(), e.cell(true),
                      e[kFieldUnknown], flags, e.flag(kFieldFlag9, ", ?Flag9"), e.flag(kFieldFlag10, ", ?Flag10"));
}

// The feature name is looked up with the current map, so the same event can read differently under
// another one.
QString DisplayFeatureChange(const Event& e)
{
    return FormatText("Changes Display Feature to '%s' facing %s on %s%s%s%s%s%s%s",
                      GetFeatureChangeName(e[kFieldFeature], e.currentMap), e.direction(), e.cell(true),
                      e.flag(kFieldMessage, ", Message Flag"), e.deactivateFlag(), e.flag(kFieldFlag1, ", ?Flag1"),
                      e.flag(kFieldFlag2, ", ?Flag2"), e.flag(kFieldFlag3, ", ?Flag3"),
                      e.flag(kFieldFlag4, ", ?Flag4"));
}

// What a fountain restores and cures (signs +, -) or drains and adds (-, +).
QString FountainEffects(int points, int effects, const char* heading, char pointSign, char effectSign)
{
    // Without points and effects the heading goes too, so a fountain that only restores has no
    // "Neg" part.
    if (!points && !effects)
        return {};
    // Indexed by bit: points of 5, bits 0 and 2, with the sign + give "+Stamina +HP ".
    static const char* const kPoints[3] = {"Stamina", "MP", "HP"};
    // The bits are not in the order of the weapon effect names: bit 0 is name 2, bit 1 name 1, bit
    // 2 name 3 and bit 3 name 0.
    static constexpr int kEffects[4] = {2, 1, 3, 0};
    QString text = QString::fromLatin1(heading);
    for (int k = 0; k < 3; ++k)
        if (Bit(points, k))
            text += FormatText("%c%s ", pointSign, QString::fromLatin1(kPoints[k]));
    for (int k = 0; k < 4; ++k)
        if (Bit(effects, k))
            text += FormatText("%c%s ", effectSign, GetTextHelper()->getWeaponEffectName(kEffects[k]));
    return text;
}

QString Fountain(const Event& e)
{
    // The power is XdY+X: the count doubles as the bonus.
    uint8_t dice[4] = {};
    // Builds a small record for FormatDiceRange: the bonus in bytes 0 and 1, low byte first, then
    // the number of dice and the sides. With param 2 at 0x34 the sides are 4 and the count 3, so
    // the bytes are 3, 0, 3, 4, for 3d4+3. The count has 12 bits; the bonus takes all of them, the
    // dice byte only the low 8.
    const int count = e[kFieldDiceCount];
    dice[0] = uint8_t(count);
    dice[1] = uint8_t(count >> 8);
    dice[2] = uint8_t(count);
    dice[3] = uint8_t(e[kFieldDiceSides]);
    const QString power = FormatDiceRange(dice, {0, FieldType::I16}, {2, FieldType::U8}, {3, FieldType::U8});
    // The signs swap between the two calls: restoring adds points and curing removes an effect,
    // while draining removes points and the last field adds an effect.
    return FormatText("Fountain on %s wall, Power %s%s%s", e.direction(), power,
                      FountainEffects(e[kFieldRestores], e[kFieldCures], ", Pos: ", '+', '-'),
                      FountainEffects(e[kFieldDrains], e[kFieldAdds], ", Neg: ", '-', '+'));
}

QString HiddenThing(const Event& e)
{
    const QString to = e[kFieldDirectionAware] ? FormatText(" to %s", e.direction()) : QString();
    return FormatText("Hidden Thing%s%s%s%s%s%s%s", to, e.activates(kFieldActivates), e.activates(kFieldAlsoActivates),
                      e.text(kFieldText, ", Text:"), e.deactivateFlag(), e.flag(kFieldSpecial, ", Special Flag"),
                      e.flag(kFieldTrulyHidden, ", Truly Hidden Flag"));
}

QString SkillTest(const Event& e)
{
    // The subject selects what is tested. The attribute field matters only for subject 0; 255 and
    // 254 stand for two skills whose numbers depend on where the skill groups begin, and any other
    // value is itself the number tested.
    const int subject = e[kFieldSubject];
    QString name;
    if (subject == 0)
        name = GetTextHelper()->getAttributeName(e[kFieldAttribute]);
    else if (subject == 255)
        name = GetTextHelper()->getSkillName(g_nSkillGroup2First + 1);
    else if (subject == 254)
        name = GetTextHelper()->getSkillName(g_nSkillGroup3First);
    else
        name = FormatText("<Static Number> %i", subject);
    return FormatText("Testing %s, Test Range [1, %i]%s%s%s%s", name, e[kFieldRange],
                      e.activates(kFieldOnSuccess, " on success"), e.activates(kFieldOnFailure, " on failure"),
                      e.deactivateFlag(), e.flag(kFieldFlag1, ", ?Flag1"));
}

QString CheckNpcAlive(const Event& e)
{
    // The NPC and both events sit in different parameters in each edition; the lookup by field
    // name hides that, so no check of the edition is needed.
    return FormatText("Check if NPC %s is Alive%s%s%s%s", FindNpcMonsterName(e[kFieldNpc]),
                      e.activates(kFieldIfAlive, " if alive"), e.activates(kFieldIfDead, " if dead"),
                      e.deactivateFlag(), e.flag(kFieldFlag2, ", ?Flag2"));
}

// A type that gets fields and a formatter needs a case here too; without one it shows only its
// type name.
QString Describe(const Event& e)
{
    switch (e.values.type()) {
    case kEventTeleporter:
        return Teleporter(e);
    case kEventPartyMover:
        return PartyMover(e);
    case kEventLoot:
        return Loot(e);
    case kEventFight:
        return Fight(e);
    case kEventLadder:
        return Ladder(e);
    case kEventIncident:
        return Incident(e);
    case kEventItemEquipCheck:
        return ItemEquipCheck(e);
    case kEventNegativeEffect:
        return NegativeEffect(e);
    case kEventWallChange:
        return WallChange(e);
    case kEventEventManager:
        return EventManager(e);
    case kEventActionFork:
        return ActionFork(e);
    case kEventQuestion:
        return QuestionOrTimeCheck(e);
    case kEventNpcTheft:
        return NpcTheft(e);
    case kEventText:
        return Text(e);
    case kEventItemUsage:
        return ItemUsage(e);
    case kEventManagePortcullis:
        return ManagePortcullis(e);
    case kEventDisplayFeatureChange:
        return DisplayFeatureChange(e);
    case kEventFountain:
        return Fountain(e);
    case kEventNoPathAnomalies:
    case kEventSecretButton:
    case kEventLockedDoor:
    case kEventWallInverter: {
        const int type = e.values.type();
        // The sides come from the event itself here. For No Path Anomalies they are 0, and
        // FormatWallEvent does not use them for that type.
        return FormatWallEvent(e.level, e.i, GetWallEventSides(e.level, e.i, type), type, e.withLinks);
    }
    case kEventHiddenThing:
        return HiddenThing(e);
    case kEventSkillTest:
        return SkillTest(e);
    case kEventCheckNpcAlive:
        return CheckNpcAlive(e);
    default:
        return GetMapEventTypeName(e.values.type()); // No Monsters Zone and the unknown kinds
    }
}

} // namespace

QString FormatMapEvent(const CMapData& level, int i, int currentMap, const MapCellPos& currentCell, bool withLinks)
{
    // Lives only for this call, which is why holding the level by reference is enough.
    const Event e{level, i, MapEventValues(level, i), currentMap, currentCell, withLinks};
    // The description follows its id as it is, not formatted once more.
    return QStringLiteral("[%1] ").arg(level.getEventId(i)) + Describe(e);
}

// Brings the different storage of wall events to the common side bits: 1 north, 2 east, 4 south, 8
// west. Types without sides give 0. The type is the caller's, so an event can be read as another
// type than its own.
int GetWallEventSides(const CMapData& level, int i, int type)
{
    const MapEventValues e(level, i, type);
    int sides = 0;
    switch (type) {
    case kEventSecretButton: {
        const int side = e[kFieldButtonSide];
        // A button is stored as the upper bit of a side's pair: 8 is bit 3, in the second pair, so
        // it becomes side bit 2, east. Any other value, a combination included, gives no side.
        sides = side == 2 ? 1 : side == 8 ? 2 : side == 32 ? 4 : side == 128 ? 8 : 0;
        break;
    }
    case kEventLockedDoor:
    case kEventWallInverter:
        for (int side = 0; side < 4; ++side) {
            // Shifts the side's pair down, then keeps its two bits. With 0x09 the groups are 1, 2,
            // 0 and 0 from north on.
            const int group = e[kFieldSideGroups] >> 2 * side & 3;
            // A door counts with any nonzero group, an inverter only with 3. So 0x09 gives a door
            // sides 1 + 2 = 3 and an inverter none, while 0x0C gives both of them east.
            if (type == kEventLockedDoor ? group != 0 : group == 3)
                sides |= 1 << side;
        }
        break;
    default:
        break;
    }
    return sides;
}

// Keeps the lower bit of each side's pair, which groups 1 and 3 have and group 2 lacks: 0x09 gives
// 0x01, the north side only. The event is read as a locked door whatever its own type is.
int GetLockpickBits(const CMapData& level, int i)
{
    return MapEventValues(level, i, kEventLockedDoor)[kFieldSideGroups] & 0x55;
}

// The side is a side bit, 1, 2, 4 or 8, not an index from 0 to 3. The tile decides the wording: a
// transparent one hides a wall that blocks, any other shows a wall that is an illusion.
QString FormatInverterSide(int wallTile, int side)
{
    const char* format = IsTransparentMapTile(wallTile) ? "Invisible wall blocks %s" : "Illusion wall to %s";
    return FormatText(format, FormatDirectionList(side));
}

// The sides are the caller's and may be fewer than the event has, for example to describe one
// wall. They affect only the list of directions and the walls shown; item, difficulty and links
// are still read from the event.
QString FormatWallEvent(const CMapData& level, int i, int sides, int type, bool withLinks)
{
    bool plural = false;
    // Also reports whether the list needs the plural wording, so it must run before the texts
    // below are chosen.
    const QString list = FormatDirectionList(sides, &plural);
    const MapEventValues e(level, i, type);
    switch (type) {
    case kEventNoPathAnomalies:
        return FormatText("No path anomalies at this cell%s%s", DeactivateFlag(e[kFieldDeactivatesItself]),
                          Flag(e[kFieldFlag1], ", ?Flag1"));
    case kEventSecretButton:
        return FormatText(
            plural ? "Secret Button (opens passage) on %s walls" : "Secret Button (opens passage) on %s wall", list);
    case kEventLockedDoor: {
        QString opener;
        // Lockpicking is offered only with both a pickable side and a difficulty above 0. The bits
        // are those of the whole event, not just of the sides passed in.
        if (GetLockpickBits(level, i) && e[kFieldDifficulty])
            opener = FormatText("lockpicking (%i)", e[kFieldDifficulty]);
        // The joining words are needed only after lockpicking: difficulty 5 and an item give
        // "lockpicking (5) or by" and the item, an item alone gives just its label.
        if (e[kFieldItem])
            opener += (opener.isEmpty() ? QString() : QStringLiteral(" or by ")) + ItemLabel(e[kFieldItem]);
        QString text;
        if (opener.isEmpty())
            text = FormatText(plural ? "Locked Doors to %s" : "Locked Door to %s", list);
        else
            text = FormatText(plural ? "Locked Doors to %s; openable by %s" : "Locked Door to %s; openable by %s", list,
                              opener);
        // The link stays outside the formats above, because it follows the text with or without an
        // opener.
        const int activates = e[kFieldActivates];
        return text + (withLinks && activates ? FormatText(LoadResString(kActivatesEvent), activates) : QString());
    }
    case kEventWallInverter: {
        // An event block may name a cell no level has; it has no walls then.
        const MapCellPos cell = level.getEventCell(i);
        // Keeps its default walls when the cell is out of range, so the lookup below is skipped
        // but the sides are still listed.
        MapCellWalls walls;
        if (cell.quadrant < g_nQuadrantCount && cell.x < 8 && cell.y < 8)
            walls = level.getCellWalls(cell.quadrant, cell.x, cell.y);
        // The order must match the side bits, since the loop uses one index for both the wall and
        // 1 << side.
        const int wall[4] = {walls.north, walls.east, walls.south, walls.west};
        QStringList parts;
        for (int side = 0; side < 4; ++side) {
            // The shift comes before the mask. Each side gets its own part rather than one joint
            // list, because its wording depends on its own wall tile; sides of 6 give an east part
            // and a south part.
            if (sides & 1 << side)
                parts << FormatInverterSide(GetWallTile(level.m_nMap, wall[side]), 1 << side);
        }
        return QStringLiteral("Wall Inverter: ") + parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}
