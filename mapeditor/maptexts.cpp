#include "maptexts.h"
#include "mapeventfields.h"

#include "gamedata/edition.h"
#include "gamedata/globals.h"
#include "gamedata/mapnames.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "resources/strings.h"

#include <cstdlib>
#include <iterator>

namespace {

constexpr int kActivatesEvent = 120;
// Numbers of string resources used as FormatText patterns, so the arguments at each call must
// match the placeholders of the resource.
constexpr int kMapWithName = 122;
constexpr int kQuadrantCell = 123;
constexpr int kMapNumber = 125;
constexpr int kShortCell = 126;
constexpr int kTextExcerpt = 127;
// The text option of the map texts: the display form of the text database.
constexpr int kMapTextOption = 0x40;

// Entry n of a table of names, an empty text outside it.
template <std::size_t N> QString Entry(const char* const (&names)[N], int n)
{
    // The range is tested before names[n] is read. A null entry marks a gap in a table and gives
    // the same empty text as a number outside it.
    return n >= 0 && n < int(N) && names[n] ? QString::fromLatin1(names[n]) : QString();
}

bool IsEggMap(int map)
{
    // On these maps number 12 means eggs, both as a stored feature and as a change code; elsewhere
    // both numberings call it a statue.
    return map == 22 || map == 25 || map == 28;
}

QStringList TextStrings(int textId)
{
    QStringList strings;
    GetWizData()->getTextBlockStrings(strings, textId, false, false);
    return strings;
}

} // namespace

// Bits 0 to 3 of the mask stand for north, east, south and west; higher bits are ignored. Mask 5
// first builds "NORTH, SOUTH", then the last comma becomes " and", giving "NORTH and SOUTH".
QString FormatDirectionList(int mask, bool* plural)
{
    if (!mask) {
        if (plural)
            *plural = true;
        return QStringLiteral("ANY");
    }
    static const char* const kFirst[] = {"NORTH", "EAST", "SOUTH", "WEST"};
    static const char* const kFurther[] = {"", ", EAST", ", SOUTH", ", WEST"};
    QString text;
    for (int side = 0; side < 4; ++side) {
        // The shift binds tighter than the &, so this tests bit number side. North is tested first
        // and can never follow another side, which is why its further form is empty.
        if (mask & 1 << side)
            text += QString::fromLatin1(text.isEmpty() ? kFirst[side] : kFurther[side]);
    }
    // A single name has at most five letters, while the shortest pair, "EAST, WEST", has ten
    // characters, so the length alone tells one side from several.
    const bool several = text.size() > 5;
    if (several) {
        const qsizetype comma = text.lastIndexOf(',');
        // Only the comma is replaced; the space behind it stays and separates "and" from the last
        // side.
        text = text.left(comma) + QStringLiteral(" and") + text.mid(comma + 1);
    }
    if (plural)
        *plural = several;
    return text;
}

// Wizardry VI names its display features and the codes of a Display Feature
// Change alike.
const char* const kBaneFeatures[16] = {nullptr,
                                       "Stairs Up",
                                       "Stairs Down",
                                       "Sconce",
                                       "Fountain",
                                       "Secret Button",
                                       "Pressure Plate",
                                       "Portcullis",
                                       "Shackles",
                                       "Niche",
                                       "Niche with Blue Box",
                                       "Niche with Red Chest",
                                       "Niche with Bones",
                                       "Fake Water",
                                       "Pit Up",
                                       "Pit Down"};

QString GetDisplayFeatureName(int value, int map)
{
    if (IsBane())
        return Entry(kBaneFeatures, value);
    // Wizardry VII's features are multiples of four, except 17.
    static const char* const kCods[16] = {
        nullptr,       "Fountain", "Ladder Down", "Statue",   "Stairs Up", "Secret Button", "Ladder Up", "Fake Water",
        "Stairs Down", "Hole",     "Lever",       "Pit Down", "Sconce",    "Chest",         nullptr,     "Pit Up"};
    // Must come before the multiple-of-four test at the end, which would turn 17 into an empty
    // text.
    if (value == 17)
        return QStringLiteral("Pits Up and Down");
    if (value == 12 && IsEggMap(map))
        return QStringLiteral("Eggs");
    // Value 24 reads entry 6, "Ladder Up", while 25 has a remainder and gives an empty text.
    return value % 4 ? QString() : Entry(kCods, value / 4);
}

QString GetFeatureChangeName(int code, int map)
{
    // Answered before the edition is asked, because entry 0 of the Wizardry VI table is null and
    // would give an empty text.
    if (code == 0)
        return QStringLiteral("<none>");
    if (IsBane())
        return Entry(kBaneFeatures, code);
    static const char* const kCods[18] = {"<none>",
                                          "Stairs Up",
                                          "Stairs Down",
                                          "Sconce",
                                          "Fountain",
                                          "Secret Button",
                                          "Pushed Secret Button",
                                          "Chest",
                                          "Ladder Down",
                                          "Ladder Up",
                                          "Lever Up",
                                          "Lever Down",
                                          "Statue",
                                          "Fake Water",
                                          "Pit Down",
                                          "Pit Up",
                                          "Burned Eggs",
                                          "Pits Up and Down"};
    if (code == 12 && IsEggMap(map))
        return QStringLiteral("Eggs");
    return Entry(kCods, code);
}

QString GetMapEventTypeName(int type)
{
    // The order follows the event type numbers, starting at kEventTeleporter, so a name can't be
    // inserted or moved without shifting the types after it.
    static const char* const kNames[] = {
        "Teleporter",
        "Party Mover",
        "Loot",
        "Fight",
        "Ladder",
        "Incident",
        "Item Equip Check",
        "Negative Effect",
        "Wall Change",
        "Event Manager",
        "Action Fork",
        "Question",
        "NPC Theft",
        "Text",
        "No Monsters Zone",
        "Item Usage",
        "Manage Portcullis",
        "Display Feature Change",
        "Fountain",
        "No Path Anomalies",
        "Secret Button (opens passage)",
        "Locked Door",
        "Wall Inverter",
        "Hidden Thing",
        "Skill Test",
        "Check if NPC is Alive",
        "Unknown 17",
        "Unknown",
    };
    // Outside Wizardry VI two types go by other names, so they are caught before the table is
    // read.
    if (!IsBane() && type == kEventTeleporter)
        return QStringLiteral("Teleporter (not ladder)");
    if (!IsBane() && type == kEventQuestion)
        return QStringLiteral("Time Check");
    return Entry(kNames, type - kEventTeleporter);
}

QString GetMapLegendItemName(int item)
{
    static const char* const kClasses[20] = {
        "Stairs",
        "Ladders",
        "Pits",
        "Fountain",
        "Sconce",
        "Secret Button",
        "Hole",
        "Lever",
        "Chest",
        "Statue",
        "Eggs",
        "Pits Up and Down",
        "Fake Water",
        "Pressure Plate",
        "Portcullis",
        "Shackles",
        "Niche",
        "Niche with Blue Box",
        "Niche with Red Chest",
        "Niche with Bones",
    };
    // The suffix keeps a display class apart from an event type of the same name, such as
    // "Fountain". Numbers outside 0 to 19 are passed on unchanged as event types.
    if (item >= 0 && item < 20)
        return Entry(kClasses, item) + QStringLiteral(" (display)");
    return GetMapEventTypeName(item);
}

QString GetEndingSequenceName(int n)
{
    static const char* const kNames[] = {nullptr,
                                         "Sequence 1 (Vi Domina)",
                                         "Sequence 2 (Umpani)",
                                         "Sequence 3 (T'Rang)",
                                         "Sequence 4 (Darkness)",
                                         "Sequence 5 (Empty)"};
    const QString name = Entry(kNames, n);
    return name.isEmpty() ? QStringLiteral("<none>") : name;
}

QString GetPartyMoverActionName(int n)
{
    return n ? QStringLiteral("move") : QStringLiteral("turn");
}

QString GetNegativeEffectName(int n)
{
    if (!n)
        return QStringLiteral("<none>");
    // Codes 1 to 5 name entries out of the text block's order.
    static constexpr int kEntries[6] = {0, 12, 13, 14, 10, 16};
    // From 6 on the codes follow the block's order again: code 1 reads entry 12 and code 5 entry
    // 16, but code 6 reads entry 0 and code 7 entry 1.
    return GetTextHelper()->getFeatureName(n < 6 ? kEntries[n] : n - 6);
}

QString FormatMapRef(int map, int currentMap, bool shortForm)
{
    // The current map is tested first, so it reads "This Map" in the short form too.
    if (map == currentMap)
        return QStringLiteral("This Map");
    if (shortForm)
        return FormatText(LoadResString(kMapNumber), map);
    return FormatText(LoadResString(kMapWithName), map, GetMapName(map));
}

QString FormatCellRef(int quadrant, int x, int y, const MapCellPos& currentCell, bool compare, bool shortForm)
{
    if (compare && MapCellPos{quadrant, x, y} == currentCell)
        return QStringLiteral("This Cell");
    return FormatText(LoadResString(shortForm ? kShortCell : kQuadrantCell), quadrant, x, y);
}

QString FormatCellIndexRef(int index, const MapCellPos& currentCell, bool compare, bool shortForm)
{
    int x = 0;
    int y = 0;
    // Decoded in a statement of its own, because the call also fills x and y. Nested in the
    // argument list it could run after they were read, as C++ leaves that order open.
    const int quadrant = DecodeCellIndex(index, x, y);
    return FormatCellRef(quadrant, x, y, currentCell, compare, shortForm);
}

QString FormatTextExcerpt(int textId, const QString& label, int maxChars)
{
    // Only the low 16 bits decide whether there is a text, though the whole ID is shown and looked
    // up below.
    if (!(textId & 0xFFFF))
        return {};
    return FormatText(LoadResString(kTextExcerpt), label, textId,
                      GetWizData()->getTextBlockDisplay(textId, kMapTextOption).left(maxChars));
}

// String 0 holds the event digits and string b + 1 the name of button b. With two buttons and
// "0512", the first activates event 5 and the second event 12. names is cleared but events is only
// appended to, so the caller passes it empty.
int ParseButtonChoices(int textId, int buttons, QStringList& names, std::vector<uint8_t>& events)
{
    names.clear();
    const QStringList strings = TextStrings(textId);
    if (strings.isEmpty()) {
        names << QStringLiteral("Error: Empty String!");
        return -1;
    }
    // Two digits a button: the event it activates.
    const QString& sequence = strings.front();
    // Only a sequence that is too short is refused; digits beyond the last button are ignored. On
    // this return events has gained nothing and names holds just the error.
    if (sequence.size() < 2 * buttons) {
        names << QStringLiteral("Error: Number of Buttons greater than Event Sequence Length!");
        return -1;
    }
    for (int b = 0; b < buttons; ++b) {
        // Two digits reach at most 99, so the event fits the byte it is stored in. Text that isn't
        // a number reads as 0, which means no event.
        const int event = std::atoi(sequence.mid(2 * b, 2).toLatin1().constData());
        events.push_back(uint8_t(event));
        // A button without a name still gets an entry, so names and events keep the same length
        // and index.
        if (b + 1 >= strings.size())
            names << QStringLiteral("Error: No button name!");
        else if (event)
            names << FormatText("'%s' activates event [%i]", strings[b + 1].trimmed(), event);
        else
            names << FormatText("'%s' does nothing", strings[b + 1].trimmed());
    }
    return buttons;
}

int GetEventButtonChoices(const CMapData& level, int i, QStringList& names, std::vector<uint8_t>& events)
{
    const MapEventValues fork(level, i, kEventActionFork);
    // This field splits the forks between the two puzzle forms: GetEventCodeSequence takes those
    // where it is 0. On this early return names and events are left as they were.
    if (!fork[kFieldPartyOptions])
        return 0;
    return ParseButtonChoices(fork[kFieldText], fork[kFieldButtons], names, events);
}

// String 0 is the caption, string 1 the digits, and the button names start at string 2. With three
// clicks and "201" the names come from strings 4, 2 and 3. The caption is set even when the
// sequence is then missing or refused, and stays untouched for an empty block.
int ParseCodeSequence(int textId, int clicks, QString& caption, QStringList& names)
{
    names.clear();
    const QStringList strings = TextStrings(textId);
    if (!strings.isEmpty())
        caption = strings.front();
    if (strings.size() < 2)
        return 0;
    // One digit a click: the button to press.
    const QString& sequence = strings[1];
    if (sequence.size() != clicks) {
        names << QStringLiteral("Error: Number of Clicks != Correct Sequence Length!");
        return -1;
    }
    for (const QChar click : sequence) {
        // Buttons count from 0 here, and a character that isn't a digit is taken as button 0.
        const int button = click.isDigit() ? click.digitValue() : 0;
        names << (button + 2 < strings.size() ? strings[button + 2] : QStringLiteral("Error: No button name!"));
    }
    return clicks;
}

int GetEventCodeSequence(const CMapData& level, int i, QString& caption, QStringList& names)
{
    const MapEventValues fork(level, i, kEventActionFork);
    if (fork[kFieldPartyOptions])
        return 0;
    return ParseCodeSequence(fork[kFieldText], fork[kFieldClicks], caption, names);
}

void AddMapEventRef(std::vector<MapEventRef>& refs, int map, int eventId, int kind, int levelMap, int currentMap)
{
    if (!eventId)
        return;
    // Indexed by MapEventRefKind, so the order must match the enum. Slot 13 is null because
    // kRefButton entries bring their own text, and slot 16 because no kind has that value. Each
    // pattern takes the event ID first, then the map text.
    static const char* const kFormats[19] = {
        "Deactivates itself [%i] on %s",
        "Activates event [%i] on %s",
        "Deactivates event [%i] on %s",
        "Activates event [%i] on success on %s",
        "Activates event [%i] on failure on %s",
        "Activates event [%i] on success on %s",
        "Activates event [%i] on failure on %s",
        "Party activates event [%i] on %s",
        "NPCs activate event [%i] on %s",
        "Activates event [%i] on success on %s",
        "Activates event [%i] on failure on %s",
        "Activates event [%i] if NPC Alive (Deactivates if NPC Dead) on %s",
        "Activates event [%i] if NPC Dead (Deactivates if NPC Alive) on %s",
        nullptr,
        "Activates event [%i] on correct code input (Deactivates on wrong code input) on %s",
        "Activates event [%i] on wrong code input (Deactivates on correct code input) on %s",
        nullptr,
        "Activates event [%i] on %s if Answer is correct",
        "Activates event [%i] on %s if Answer is wrong",
    };
    // The map being viewed takes precedence over the event's own map, so "Same Map" appears only
    // when the event lies on a map other than the current one.
    QString mapText;
    if (map == currentMap)
        mapText = QStringLiteral("This Map");
    else if (map == levelMap)
        mapText = FormatText("%s {%i}", QStringLiteral("Same Map"), map);
    else
        mapText = FormatText(LoadResString(kMapWithName), map, GetMapName(map));
    refs.push_back({eventId, map, FormatText(Entry(kFormats, kind), eventId, mapText), kind});
}

int GetMapEventRefs(const CMapData& level, int i, std::vector<MapEventRef>& refs, int currentMap)
{
    refs.clear();
    const int levelMap = level.m_nMap;
    const MapEventValues e(level, i);
    if (e.type() == kEventActionFork && e[kFieldPartyOptions]) {
        // One reference a button, each with its choice's text, events 0 too.
        QStringList names;
        std::vector<uint8_t> events;
        GetEventButtonChoices(level, i, names, events);
        // Entries are pushed directly because AddMapEventRef would drop buttons with event 0. If
        // parsing failed, events is empty and the error text becomes a single entry with event 0.
        for (qsizetype b = 0; b < names.size(); ++b)
            refs.push_back({b < qsizetype(events.size()) ? events[std::size_t(b)] : 0, levelMap, names[b], kRefButton});
        return int(refs.size());
    }
    // The events of the event's own map, but an Event Manager's of the map it
    // names, deactivated when its action says so.
    const bool manager = e.type() == kEventEventManager;
    const int map = manager ? e[kFieldMap] : levelMap;
    for (const MapEventFieldRow& row : e.rows()) {
        if (row.ref != kRefNone && row.ref != kRefDeactivatesItself) {
            // An Event Manager with a nonzero action overrides the kind of each of its rows;
            // otherwise the row's own kind stands.
            const int kind = manager && e[kFieldAction] ? kRefDeactivates : row.ref;
            AddMapEventRef(refs, map, e[row.field], kind, levelMap, currentMap);
        }
    }
    // A second pass puts the self-deactivation after the references to other events. The field is
    // only a flag here: the ID is the event's own, and so is the map, even for an Event Manager.
    for (const MapEventFieldRow& row : e.rows()) {
        if (row.ref == kRefDeactivatesItself && e[row.field])
            AddMapEventRef(refs, levelMap, level.getEventId(i), kRefDeactivatesItself, levelMap, currentMap);
    }
    return int(refs.size());
}
