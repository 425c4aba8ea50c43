#include "mapevents.h"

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

constexpr int kActivatesEvent = 120;
constexpr int kDeactivatesEvent = 121;
constexpr int kMapTextOption = 0x40;

bool Bit(int value, int bit)
{
    return value >> bit & 1;
}

QString Flag(bool set, const char* text)
{
    return set ? QString::fromLatin1(text) : QString();
}

QString DeactivateFlag(bool set)
{
    return Flag(set, ", Deactivate Flag");
}

QString ItemLabel(int n)
{
    return GetRecordLabel(n, kRecordItem);
}

QString TextExcerpt(int id)
{
    return GetWizData()->getTextBlockDisplay(id, kMapTextOption).left(80);
}

// One event's fields and what its description names them by.
struct Event {
    const CMapData& level;
    int i;
    int p1, p2, p3, p4;
    int currentMap;
    MapCellPos currentCell;
    bool withLinks;
    bool bane;

    // ", Activates event [n]" and what follows it, only with links and an event.
    QString activates(int n, const char* after = "") const { return link(kActivatesEvent, n, after); }
    QString deactivates(int n) const { return link(kDeactivatesEvent, n, ""); }
    QString link(int format, int n, const char* after) const
    {
        if (!withLinks || !n)
            return {};
        return FormatText(LoadResString(format), n) + QString::fromLatin1(after);
    }
    QString map(int m) const { return FormatMapRef(m, currentMap, false); }
    QString cell(int index, bool compare) const { return FormatCellIndexRef(index, currentCell, compare, false); }
    static QString text(int id, const char* label) { return FormatTextExcerpt(id, QString::fromLatin1(label), 20); }
};

QString Teleporter(const Event& e)
{
    if (e.p4 == 99) // an ending sequence, not a place
        return FormatText("Teleporter is actually an Ending sequence initiator. Initiates '%s'",
                          GetEndingSequenceName(e.p2));
    return FormatText("Teleporter leads to %s on %s, ?Param=%i%s", e.cell(e.p3, e.p4 == e.currentMap), e.map(e.p4),
                      e.p1, DeactivateFlag(Bit(e.p3, 11)));
}

QString PartyMover(const Event& e)
{
    const QString distance = e.p4 ? FormatText(" for %i cells", e.p3 & 0xFF) : QString();
    return FormatText("Can %s party %s%s, Movement delay is %i%s%s%s", GetPartyMoverActionName(e.p4),
                      FormatDirectionList(e.p3 >> 8 & 15), distance, e.p2, Flag(Bit(e.p3, 12), ", ?Flag1"),
                      Flag(Bit(e.p3, 13), ", ?Flag2"), Flag(Bit(e.p3, 14), ", ?Flag3"));
}

QString Loot(const Event& e)
{
    const QString facing =
        Bit(e.p3, 14) ? FormatText(", Accessible facing %s", GetDirectionName(e.p3 >> 12 & 3)) : QString();
    return FormatText("Loot '%s'%s%s%s%s%s%s%s%s", GetUserHelper()->getLootName(e.p4),
                      Flag(Bit(e.p3, 8), " in the chest"), DeactivateFlag(Bit(e.p3, 10)), facing,
                      Flag(Bit(e.p3, 9), ", ?Flag1"), Flag(Bit(e.p3, 11), ", ?Flag2"), e.activates(e.p3 & 0xFF),
                      Event::text(e.p1, ", Preamble Text:"), Event::text(e.p2, ", Activation Text:"));
}

QString Fight(const Event& e)
{
    const bool random = Bit(e.p3, e.bane ? 3 : 0);
    const QString deactivate = DeactivateFlag(Bit(e.p3, e.bane ? 5 : 2));
    if (random)
        return FormatText("Fight with Random Monster from monster set N %i%s", e.p4, deactivate);
    return FormatText("Fight with Specific Monster %s%s", GetRecordLabel(e.p4, kRecordMonster), deactivate);
}

QString Ladder(const Event& e)
{
    const char* axis = e.p2 == 0 ? "South-North" : e.p2 == 1 ? "West-East" : "Any";
    return FormatText("Ladder climbable at %s. Leads %s to %s on %s", QString::fromLatin1(axis),
                      QString::fromLatin1(e.p1 ? "UP" : "DOWN"), e.cell(e.p3, e.p4 == e.currentMap), e.map(e.p4));
}

QString Incident(const Event& e)
{
    const uint8_t* incident = GetWizData()->getIncidentRecord(e.p4);
    const QString name = incident ? GetDisplayName(incident, g_nIncidentSize) : QString();
    const QString to = Bit(e.p3, 2) ? FormatText(" to %s", GetDirectionName(e.p3 & 3)) : QString();
    return FormatText("Incident '%s'%s%s", name, to, Flag(Bit(e.p3, 3), ", ?Flag1"));
}

QString ItemEquipCheck(const Event& e)
{
    return FormatText("Check for %s %s%s%s%s%s%s", ItemLabel(e.p1),
                      QString::fromLatin1(Bit(e.p3, 2) ? "presence in inventory" : "equpped"),
                      e.activates(e.p2, " on success"), e.activates(e.p4, " on failure"), DeactivateFlag(Bit(e.p3, 0)),
                      Flag(Bit(e.p3, 1), ", ?Flag2"), Flag(Bit(e.p3, 3), ", ?Flag3"));
}

QString NegativeEffect(const Event& e)
{
    const int sides = e.p3 & 15;
    const int count = e.p3 >> 4 & 15;
    const int effect = e.p3 >> 8 & 15;
    const QString power = effect ? FormatText(", Power %i", count) : QString();
    const QString damage =
        !Bit(e.p3, 15) && count && sides ? FormatText(", Delivers damage %id%i", count, sides) : QString();
    return FormatText("Negative effect %s%s%s%s%s, ?Param=%i, ?Param2=%i%s", GetNegativeEffectName(effect), power,
                      damage, DeactivateFlag(Bit(e.p3, 14)), Flag(Bit(e.p3, 12), ", ?Flag"), e.p2, e.p4,
                      Event::text(e.p1, ", Text:"));
}

QString WallChange(const Event& e)
{
    // The new walls north, east, south, west: 2 bits each of param4 in
    // Wizardry VI, 4 bits each of param2 in VII.
    QString walls[4];
    for (int side = 0; side < 4; ++side)
        walls[side] = GetWallTypeName(e.bane ? e.p4 >> 2 * side & 3 : e.p2 >> 4 * side & 15);
    return FormatText(
        "Change walls on %s, New walls: '%s' to North, '%s' to East, '%s' to South, '%s' to West%s%s%s%s%s",
        e.cell(e.p3, true), walls[0], walls[1], walls[2], walls[3], DeactivateFlag(Bit(e.p3, 12)),
        Flag(Bit(e.p1, 0), ", ?Flag1"), Flag(Bit(e.p1, 2), ", ?Flag2"), Flag(Bit(e.p1, 3), ", ?Flag3"),
        Flag(Bit(e.p3, 10), ", ?Flag4"));
}

QString EventManager(const Event& e)
{
    const bool deactivates = Bit(e.p3, e.bane ? 12 : 13);
    const QString action =
        FormatText(LoadResString(deactivates ? kDeactivatesEvent : kActivatesEvent), e.p3 & 0xFF).mid(2);
    const int target = e.bane ? e.p3 >> 8 & 15 : e.p3 >> 8 & 31;
    QString condition;
    if (e.p1 || e.p2) {
        const QString state = QString::fromLatin1(Bit(e.p3, 15) ? "Inactive" : "Active");
        condition = e.p1 == e.p2 ? FormatText(" when event [%i] is %s", e.p1, state)
                                 : FormatText(" when events [%i] and [%i] are %s", e.p1, e.p2, state);
    }
    return FormatText("%s on %s%s%s%s%s", action, e.map(target), condition, Flag(Bit(e.p4, 0), ", ?Flag4"),
                      Flag(Bit(e.p4, 2), ", ?Flag5"), Flag(Bit(e.p4, 3), ", ?Flag6"));
}

QString ActionFork(const Event& e)
{
    const QString preamble = e.p4 ? FormatText("Preamble text offset: %i", e.p4) : QString();
    const QString abort = Flag(!Bit(e.p3, 9), ", Last Button Abort Flag");
    const QString remove = Flag(Bit(e.p3, 14), ", Remove Pressed Button Flag");
    const QString flag1 = Flag(Bit(e.p3, 8), ", ?Flag1");
    const QString flag3 = Flag(Bit(e.p3, 10), ", ?Flag3");
    const int buttons = e.p3 & 15;
    const int clicks = e.p3 >> 4 & 15;
    if (Bit(e.p3, 13))
        return FormatText("User Input, Buttons: %i, Clicks: %i, %s%s%s%s%s", buttons, clicks, preamble, abort, remove,
                          flag1, flag3);
    QString caption;
    QStringList names;
    if (ParseCodeSequence(e.p1, clicks, caption, names) < 0)
        return QStringLiteral("Invalid Code Input Event");
    return FormatText("Code Input '%s', Buttons: %i, Clicks: %i, Correct Sequence %s%s%s%s%s%s", caption, buttons,
                      clicks, names.join(QStringLiteral(", ")), preamble, abort, remove, flag1, flag3);
}

QString QuestionOrTimeCheck(const Event& e)
{
    if (e.bane) {
        const QString question = e.p1 ? FormatText("0x%.4X '%s...'", e.p1, TextExcerpt(e.p1)) : QString();
        return FormatText("Question Asked: %s%s%s%s%s", question, e.activates(e.p2, " on correct answer"),
                          e.activates(e.p4, " on wrong answer"), DeactivateFlag(Bit(e.p3, 11)),
                          Flag(Bit(e.p3, 12), ", ?Flag2"));
    }
    return FormatText("Time Check for current time being between %.2i:00 till %.2i:00 %s%s%s%s", e.p3 & 31,
                      e.p3 >> 5 & 31, e.activates(e.p1, " on success"), e.activates(e.p2, " on failure"),
                      DeactivateFlag(Bit(e.p3, 11)), Flag(Bit(e.p3, 12), ", ?Flag2"));
}

QString NpcTheft(const Event& e)
{
    const QString npcs = e.withLinks && e.p2 ? FormatText(", NPCs activate event [%i]", e.p2) : QString();
    const QString party = e.withLinks && e.p1 ? FormatText(", Party activates event [%i]", e.p1) : QString();
    return FormatText("NPC Theft Check%s%s Related to %s%s", npcs, party, ItemLabel(400 + e.p4),
                      DeactivateFlag(Bit(e.p3, 1)));
}

QString Text(const Event& e)
{
    const QString facing =
        Bit(e.p3, 6) ? FormatText(", Viewable facing %s", GetDirectionName(e.p3 >> 4 & 3)) : QString();
    const QString content = e.p1 ? FormatText(", Content: 0x%.4X '%s...'", e.p1, TextExcerpt(e.p1)) : QString();
    return FormatText("Text %s%s%s%s", Flag(Bit(e.p3, 2), ", Auto-Vanish"), DeactivateFlag(Bit(e.p3, 1)), facing,
                      content);
}

QString ItemUsage(const Event& e)
{
    const QString facing = e.p2 ? FormatText(" facing %s", FormatDirectionList(e.p2)) : QString();
    return FormatText("Usage of %s%s%s%s, ?Param=%i", ItemLabel(e.p1), facing, e.activates(e.p3 & 0xFF),
                      e.deactivates(e.p3 >> 8), e.p4);
}

QString ManagePortcullis(const Event& e)
{
    QString flags;
    for (int k = 0; k < 8; ++k) // ?Flag1-4: bits 0-3 of param1, ?Flag5-8: bits 8-11
        if (Bit(e.p1, k < 4 ? k : k + 4))
            flags += FormatText(", ?Flag%i", k + 1);
    return FormatText("%s Portcullis to %s on %s, ?Param=%i%s%s%s",
                      QString::fromLatin1(Bit(e.p3, 11) ? "Closes" : "Opens"), GetDirectionName(e.p2 & 15),
                      e.cell(e.p3, true), e.p4, flags, Flag(Bit(e.p3, 10), ", ?Flag9"),
                      Flag(Bit(e.p3, 12), ", ?Flag10"));
}

QString DisplayFeatureChange(const Event& e)
{
    return FormatText("Changes Display Feature to '%s' facing %s on %s%s%s%s%s%s%s",
                      GetFeatureChangeName(e.p1, e.currentMap), GetDirectionName(e.p4), e.cell(e.p3, true),
                      Flag(Bit(e.p3, 10), ", Message Flag"), DeactivateFlag(Bit(e.p3, 12)),
                      Flag(Bit(e.p2, 1), ", ?Flag1"), Flag(Bit(e.p2, 2), ", ?Flag2"), Flag(Bit(e.p2, 3), ", ?Flag3"),
                      Flag(Bit(e.p2, 4), ", ?Flag4"));
}

// What a fountain restores and cures (sign +, -) or drains and adds (-, +):
// bits 0-6 of param3, and the same from bit 8.
QString FountainEffects(int bits, const char* heading, char pointSign, char effectSign)
{
    if (!(bits & 0x7F))
        return {};
    static const char* const kPoints[3] = {"Stamina", "MP", "HP"};
    static constexpr int kEffects[4] = {2, 1, 3, 0};
    QString text = QString::fromLatin1(heading);
    for (int k = 0; k < 3; ++k)
        if (Bit(bits, k))
            text += FormatText("%c%s ", pointSign, QString::fromLatin1(kPoints[k]));
    for (int k = 0; k < 4; ++k)
        if (Bit(bits, 3 + k))
            text += FormatText("%c%s ", effectSign, GetTextHelper()->getWeaponEffectName(kEffects[k]));
    return text;
}

QString Fountain(const Event& e)
{
    // The power is XdY+X: the count doubles as the bonus.
    uint8_t dice[4] = {};
    const int count = e.p2 >> 4;
    dice[0] = uint8_t(count);
    dice[1] = uint8_t(count >> 8);
    dice[2] = uint8_t(count);
    dice[3] = uint8_t(e.p2 & 15);
    const QString power = FormatDiceRange(dice, {0, FieldType::I16}, {2, FieldType::U8}, {3, FieldType::U8});
    return FormatText("Fountain on %s wall, Power %s%s%s", GetDirectionName(e.p4), power,
                      FountainEffects(e.p3, ", Pos: ", '+', '-'), FountainEffects(e.p3 >> 8, ", Neg: ", '-', '+'));
}

QString HiddenThing(const Event& e)
{
    const QString to = Bit(e.p3, 14) ? FormatText(" to %s", GetDirectionName(e.p3 >> 12 & 3)) : QString();
    return FormatText("Hidden Thing%s%s%s%s%s%s%s", to, e.activates(e.p3 & 0xFF), e.activates(e.p2),
                      Event::text(e.p1, ", Text:"), DeactivateFlag(Bit(e.p3, 9)), Flag(Bit(e.p4, 2), ", Special Flag"),
                      Flag(Bit(e.p3, 11), ", Truly Hidden Flag"));
}

QString SkillTest(const Event& e)
{
    QString subject;
    if (e.p4 == 0)
        subject = GetTextHelper()->getAttributeName(e.p3 >> 11 & 7);
    else if (e.p4 == 255)
        subject = GetTextHelper()->getSkillName(g_nSkillGroup2First + 1);
    else if (e.p4 == 254)
        subject = GetTextHelper()->getSkillName(g_nSkillGroup3First);
    else
        subject = FormatText("<Static Number> %i", e.p4);
    return FormatText("Testing %s, Test Range [1, %i]%s%s%s%s", subject, e.p3 & 0xFF, e.activates(e.p1, " on success"),
                      e.activates(e.p2, " on failure"), DeactivateFlag(Bit(e.p3, 10)), Flag(Bit(e.p3, 8), ", ?Flag1"));
}

QString CheckNpcAlive(const Event& e)
{
    const int npc = e.bane ? e.p1 : e.p4;
    const int alive = e.bane ? e.p2 : e.p1;
    const int dead = e.bane ? e.p4 : e.p2;
    return FormatText("Check if NPC %s is Alive%s%s%s%s", FindNpcMonsterName(npc), e.activates(alive, " if alive"),
                      e.activates(dead, " if dead"), DeactivateFlag(Bit(e.p3, 1)), Flag(Bit(e.p3, 2), ", ?Flag2"));
}

QString Describe(const Event& e, int type)
{
    switch (type) {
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
    case kEventWallInverter:
        return FormatWallEvent(e.level, e.i, GetWallEventSides(e.level, e.i, type), type, e.withLinks);
    case kEventHiddenThing:
        return HiddenThing(e);
    case kEventSkillTest:
        return SkillTest(e);
    case kEventCheckNpcAlive:
        return CheckNpcAlive(e);
    default:
        return GetMapEventTypeName(type); // No Monsters Zone and the unknown kinds
    }
}

} // namespace

QString FormatMapEvent(const CMapData& level, int i, int currentMap, const MapCellPos& currentCell, bool withLinks)
{
    const Event e{level,
                  i,
                  level.getEventParam1(i),
                  level.getEventParam2(i),
                  level.getEventParam3(i),
                  level.getEventParam4(i),
                  currentMap,
                  currentCell,
                  withLinks,
                  GetWizData()->m_bBane};
    // The description follows its id as it is, not formatted once more.
    return QStringLiteral("[%1] ").arg(level.getEventId(i)) + Describe(e, level.getEventType(i));
}

int GetWallEventSides(const CMapData& level, int i, int type)
{
    const int param3 = level.getEventParam3(i);
    int sides = 0;
    switch (type) {
    case kEventSecretButton: {
        const int high = param3 >> 8;
        sides = high == 2 ? 1 : high == 8 ? 2 : high == 32 ? 4 : high == 128 ? 8 : 0;
        break;
    }
    case kEventLockedDoor:
    case kEventWallInverter:
        for (int side = 0; side < 4; ++side) {
            const int group = param3 >> 2 * side & 3;
            if (type == kEventLockedDoor ? group != 0 : group == 3)
                sides |= 1 << side;
        }
        break;
    default:
        break;
    }
    return sides;
}

int GetLockpickBits(const CMapData& level, int i)
{
    return level.getEventParam3(i) & 0x55;
}

QString FormatInverterSide(int wallTile, int side)
{
    const char* format = IsTransparentMapTile(wallTile) ? "Invisible wall blocks %s" : "Illusion wall to %s";
    return FormatText(format, FormatDirectionList(side));
}

QString FormatWallEvent(const CMapData& level, int i, int sides, int type, bool withLinks)
{
    bool plural = false;
    const QString list = FormatDirectionList(sides, &plural);
    const int p1 = level.getEventParam1(i);
    const int p2 = level.getEventParam2(i);
    const int p4 = level.getEventParam4(i);
    switch (type) {
    case kEventNoPathAnomalies:
        return FormatText("No path anomalies at this cell%s%s", DeactivateFlag(Bit(p4, 5)),
                          Flag(Bit(p4, 6), ", ?Flag1"));
    case kEventSecretButton:
        return FormatText(
            plural ? "Secret Button (opens passage) on %s walls" : "Secret Button (opens passage) on %s wall", list);
    case kEventLockedDoor: {
        QString opener;
        if (GetLockpickBits(level, i) && (p4 & 15))
            opener = FormatText("lockpicking (%i)", p4 & 15);
        if (p2)
            opener += (opener.isEmpty() ? QString() : QStringLiteral(" or by ")) + ItemLabel(p2);
        QString text;
        if (opener.isEmpty())
            text = FormatText(plural ? "Locked Doors to %s" : "Locked Door to %s", list);
        else
            text = FormatText(plural ? "Locked Doors to %s; openable by %s" : "Locked Door to %s; openable by %s", list,
                              opener);
        return text + (withLinks && p1 ? FormatText(LoadResString(kActivatesEvent), p1) : QString());
    }
    case kEventWallInverter: {
        // An event block may name a cell no level has; it has no walls then.
        const MapCellPos cell = level.getEventCell(i);
        MapCellWalls walls;
        if (cell.quadrant < g_nQuadrantCount && cell.x < 8 && cell.y < 8)
            walls = level.getCellWalls(cell.quadrant, cell.x, cell.y);
        const int wall[4] = {walls.north, walls.east, walls.south, walls.west};
        QStringList parts;
        for (int side = 0; side < 4; ++side) {
            if (sides & 1 << side)
                parts << FormatInverterSide(GetWallTile(level.m_nMap, wall[side]), 1 << side);
        }
        return QStringLiteral("Wall Inverter: ") + parts.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}
