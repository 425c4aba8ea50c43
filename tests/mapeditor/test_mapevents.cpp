/*
 * Puts single map events into small test levels and compares the sentences built for them with
 * expected ones, for Wizardry VI and VII. The fixture first writes known names for items,
 * monsters, incidents and texts into a prepared game and then loads it, so the expected sentences
 * can quote them. A table row becomes one event on a fresh level, which is formatted and compared
 * with the row's text once expand() has filled in the names that come from the game. Two further
 * tests ask the level model itself for a description and read the side bits of wall events
 * directly.
 */
#include "maptest.h"
#include "maptiles.h"

#include "mapeditor/mapevents.h"
#include "recordtables.h"

#include <QRegularExpression>
#include <cstring>

namespace {

using fixtures::Edition;
using fixtures::MapEvent;
using fixtures::MapLevel;
using fixtures::Table;

// The map each table row is described from. A teleporter row with 3 as its target map therefore
// reads "This Map", while one with 7 is given by number and name.
constexpr int kLevelMap = 3;
constexpr int kQuoteText = 7400; // 0x1CE8
constexpr int kCodeText = 7100;
const MapCellPos kHere{1, 2, 2};

// The rows OR flags onto the result, as in Cell(2, 3, 4) | 0x800. The lowest flag used this way is
// 0x400, so a cell index has to stay below that or the two would mix.
int Cell(int q, int x, int y)
{
    return fixtures::CellIndex(q, x, y);
}

// One event on cell (2, 2) of quadrant 1 of map 3, and its description.
struct DescriptionCase {
    // The letters are searched for one by one: a "BC" row runs twice and must give the same text
    // in both games, while rows whose meaning differs come once for each letter.
    const char* editions; // B Wizardry VI, C Wizardry VII
    int kind;
    // Raw values whose meaning changes with the kind. In a loot, 0x0105 in p3 gives both "in the
    // chest" (0x0100) and the activated event 5, and p4 is the loot number.
    int p1, p2, p3, p4;
    // Shown in the leading brackets. Zero is allowed and printed as [0].
    int id;
    // Handed to FormatMapEvent. The two loot rows with 0x0105 differ only in this, and only the
    // one with true ends in "Activates event [5]". Event manager rows (kind 11) name their target
    // event even with false.
    bool links;
    // {A3}, {S11}, {F12}, {W1}, {L2}: the game's name of attribute 3, skill
    // 11, feature-name entry 12, weapon effect 1, the user's loot name 2.
    const char* text;
};

// One bit pattern can mean different things in the two games: 1 | 4 in a fight's p3 is a specific
// monster in VI, but a random one with the Deactivate Flag in VII. Kind 7 takes its name from p3:
// two-bit groups in the low byte holding 3 make a Wall Inverter, 1 or 2 a locked door, and bits in
// the high byte a secret button. A fountain's 0x23 with p4 = 2 reads 2d3+2, which is 4 to 8.
const DescriptionCase kCases[] = {
    {"C", 1, 5, 0, Cell(2, 3, 4) | 0x800, 3, 7, false,
     "[7] Teleporter leads to Quadrant 2 (3,4) on This Map, ?Param=5, Deactivate Flag"},
    {"BC", 1, 0, 0, Cell(1, 2, 2), 3, 1, false, "[1] Teleporter leads to This Cell on This Map, ?Param=0"},
    {"C", 1, 0, 0, Cell(1, 2, 2), 7, 1, false,
     "[1] Teleporter leads to Quadrant 1 (2,2) on Map {07} 'Mountain Steps', ?Param=0"},
    {"C", 1, 0, 7, 0, 99, 0, false, "[0] Teleporter is actually an Ending sequence initiator. Initiates '<none>'"},
    {"C", 1, 0, 2, 0, 99, 0, false,
     "[0] Teleporter is actually an Ending sequence initiator. Initiates 'Sequence 2 (Umpani)'"},
    {"BC", 2, 0, 4, 0x1503, 1, 2, false, "[2] Can move party NORTH and SOUTH for 3 cells, Movement delay is 4, ?Flag1"},
    {"BC", 2, 0, 0, 0, 0, 2, false, "[2] Can turn party ANY, Movement delay is 0"},
    {"BC", 3, 0, 0, 0x0105, 2, 3, false, "[3] Loot '{L2}' in the chest"},
    {"BC", 3, 0, 0, 0x0105, 2, 3, true, "[3] Loot '{L2}' in the chest, Activates event [5]"},
    {"C", 3, kQuoteText, kQuoteText, 0x6E00, 2, 3, false,
     "[3] Loot '{L2}', Deactivate Flag, Accessible facing SOUTH, ?Flag1, ?Flag2, Preamble Text:: 0x1CE8 'The quick "
     "brown "
     "fox ...', Activation Text:: 0x1CE8 'The quick brown fox ...'"},
    {"B", 4, 0, 0, 8 | 32, 3, 4, false, "[4] Fight with Random Monster from monster set N 3, Deactivate Flag"},
    {"B", 4, 0, 0, 1 | 4, 20, 4, false, "[4] Fight with Specific Monster ORC {id 20}"},
    {"C", 4, 0, 0, 1 | 4, 3, 4, false, "[4] Fight with Random Monster from monster set N 3, Deactivate Flag"},
    {"C", 4, 0, 0, 0, 20, 4, false, "[4] Fight with Specific Monster ORC {id 20}"},
    {"BC", 15, 1, 1, Cell(4, 5, 6), 3, 5, false,
     "[5] Ladder climbable at West-East. Leads UP to Quadrant 4 (5,6) on This Map"},
    {"C", 15, 0, 5, Cell(1, 2, 2), 2, 5, false,
     "[5] Ladder climbable at Any. Leads DOWN to Quadrant 1 (2,2) on Map {02} 'Road connecting Nyctalinth, Rattkin "
     "Ruins and Orkogre Forest'"},
    {"BC", 5, 0, 0, 4 | 1 | 8, 2, 6, false, "[6] Incident 'ALTAR' to EAST, ?Flag1"},
    {"BC", 5, 0, 0, 0, 200, 6, false, "[6] Incident ''"},
    {"BC", 6, 5, 8, 4 | 1, 9, 8, true,
     "[8] Check for SWORD {id 5} presence in inventory, Activates event [8] on success, Activates event [9] on "
     "failure, Deactivate Flag"},
    {"BC", 6, 5, 8, 2 | 8, 0, 8, false, "[8] Check for SWORD {id 5} equpped, ?Flag2, ?Flag3"},
    {"C", 9, kQuoteText, 300, 0x5426, 7, 9, false,
     "[9] Negative effect {F10}, Power 2, Delivers damage 2d6, Deactivate Flag, ?Flag, ?Param=300, ?Param2=7, Text:: "
     "0x1CE8 'The quick brown fox ...'"},
    {"BC", 9, 0, 0, 0x8426, 0, 9, false, "[9] Negative effect {F10}, Power 2, ?Param=0, ?Param2=0"},
    {"BC", 9, 0, 0, 0x0026, 0, 9, false, "[9] Negative effect <none>, Delivers damage 2d6, ?Param=0, ?Param2=0"},
    {"C", 10, 1 | 4 | 8, 0x7321, Cell(1, 2, 2) | 0x1400, 0, 10, false,
     "[10] Change walls on This Cell, New walls: 'Passage (dungeon/city)' to North, 'Solid Wall (dung/city/cave)' to "
     "East, 'Door (city)' to South, 'Window (city)' to West, Deactivate Flag, ?Flag1, ?Flag2, ?Flag3, ?Flag4"},
    {"B", 10, 0, 0x7321, Cell(2, 0, 1), 0x39, 10, false,
     "[10] Change walls on Quadrant 2 (0,1), New walls: 'Passage' to North, 'Solid Wall' to East, 'Door' to South, "
     "'No Wall' to West"},
    {"C", 11, 4, 4, 33 | 7 << 8 | 0x2000 | 0x8000, 1 | 4 | 8, 11, false,
     "[11] Deactivates event [33] on Map {07} 'Mountain Steps' when event [4] is Inactive, ?Flag4, ?Flag5, ?Flag6"},
    {"B", 11, 1, 2, 12 | 3 << 8 | 0x1000, 0, 11, false,
     "[11] Deactivates event [12] on This Map when events [1] and [2] are Active"},
    {"B", 11, 0, 0, 12 | 3 << 8 | 0x2000, 0, 11, false, "[11] Activates event [12] on This Map"},
    {"C", 12, kCodeText, 0, 0x0233, 0, 12, false,
     "[12] Code Input 'The Door', Buttons: 3, Clicks: 3, Correct Sequence Blue, Red, Green"},
    {"C", 12, kCodeText, 0, 0x4133, 5, 12, false,
     "[12] Code Input 'The Door', Buttons: 3, Clicks: 3, Correct Sequence Blue, Red, GreenPreamble text offset: 5, "
     "Last Button Abort Flag, Remove Pressed Button Flag, ?Flag1"},
    {"C", 12, kCodeText, 0, 0x0223, 0, 12, false, "[12] Invalid Code Input Event"},
    {"BC", 12, 0, 0, 0x2412, 0, 12, false, "[12] User Input, Buttons: 2, Clicks: 1, , Last Button Abort Flag, ?Flag3"},
    {"B", 13, kQuoteText, 3, 0x1800, 4, 13, true,
     "[13] Question Asked: 0x1CE8 'The quick brown fox jumps over the lazy dog...', Activates event [3] on correct "
     "answer, Activates event [4] on wrong answer, Deactivate Flag, ?Flag2"},
    {"B", 13, 0, 3, 0, 4, 13, false, "[13] Question Asked: "},
    {"C", 13, 3, 0, 9 | 17 << 5 | 0x800, 0, 13, true,
     "[13] Time Check for current time being between 09:00 till 17:00 , Activates event [3] on success, Deactivate "
     "Flag"},
    {"BC", 14, 6, 7, 2, 3, 14, true,
     "[14] NPC Theft Check, NPCs activate event [7], Party activates event [6] Related to RING {id 403}, Deactivate "
     "Flag"},
    {"BC", 14, 6, 7, 0, 3, 14, false, "[14] NPC Theft Check Related to RING {id 403}"},
    {"BC", 16, 0, 0, 4, 0, 16, false, "[16] Text , Auto-Vanish"},
    {"C", 16, kQuoteText, 0, 2 | 0x40 | 0x10, 0, 16, false,
     "[16] Text , Deactivate Flag, Viewable facing EAST, Content: 0x1CE8 'The quick brown fox jumps over the lazy "
     "dog...'"},
    {"BC", 18, 0, 0, 0, 1, 0, false, "[0] No Monsters Zone"},
    {"BC", 17, 0, 0, 0, 0, 17, false, "[17] Unknown 17"},
    {"BC", 20, 0, 0, 0, 0, 18, false, "[18] Unknown"},
    {"BC", 30, 0, 0, 0, 0, 18, false, "[18] Unknown"},
    {"BC", 19, 5, 5, 3 | 4 << 8, 9, 19, true,
     "[19] Usage of SWORD {id 5} facing NORTH and SOUTH, Activates event [3], Deactivates event [4], ?Param=9"},
    {"BC", 19, 5, 0, 3 | 4 << 8, 9, 19, false, "[19] Usage of SWORD {id 5}, ?Param=9"},
    {"BC", 21, 1 | 0x100 | 0x800, 3, Cell(1, 2, 2) | 0xC00, 2, 21, false,
     "[21] Closes Portcullis to WEST on This Cell, ?Param=2, ?Flag1, ?Flag5, ?Flag8, ?Flag9"},
    {"BC", 21, 0, 0x303, Cell(3, 1, 1) | 0x1000, 0, 21, false,
     "[21] Opens Portcullis to WEST on Quadrant 3 (1,1), ?Param=0, ?Flag10"},
    {"C", 23, 12, 2 | 16, Cell(2, 0, 0) | 0x1400, 1, 23, false,
     "[23] Changes Display Feature to 'Statue' facing EAST on Quadrant 2 (0,0), Message Flag, Deactivate Flag, ?Flag1, "
     "?Flag4"},
    {"B", 23, 14, 0, Cell(1, 2, 2), 3, 23, false, "[23] Changes Display Feature to 'Pit Up' facing WEST on This Cell"},
    {"BC", 25, 0, 0x23, 1 | 4 | 16 | 0x100 | 0x4000, 2, 25, false,
     "[25] Fountain on SOUTH wall, Power 2d3+2 (4 to 8), Pos: +Stamina +HP -{W1} , Neg: -Stamina +{W0} "},
    {"BC", 25, 0, 0, 0, 0, 25, false, "[25] Fountain on NORTH wall, Power "},
    {"BC", 7, 0, 0, 0, 0x60, 26, false, "[26] No path anomalies at this cell, Deactivate Flag, ?Flag1"},
    {"BC", 7, 0, 0, 0x800, 0, 26, false, "[26] Secret Button (opens passage) on EAST wall"},
    {"BC", 7, 0, 0, 0x300, 0, 26, false, "[26] Secret Button (opens passage) on ANY walls"},
    {"BC", 7, 0, 0, 0x11, 0, 27, false, "[27] Locked Doors to NORTH and SOUTH"},
    {"BC", 7, 0, 0, 0x15, 0, 27, false, "[27] Locked Doors to NORTH, EAST and SOUTH"},
    {"BC", 7, 6, 7, 0x01, 3, 27, true,
     "[27] Locked Door to NORTH; openable by lockpicking (3) or by KEY {id 7}, Activates event [6]"},
    {"BC", 7, 0, 0, 0x01, 0x10, 27, false, "[27] Locked Door to NORTH"},
    {"BC", 7, 0, 7, 0x02, 3, 27, false, "[27] Locked Door to NORTH; openable by KEY {id 7}"},
    {"C", 7, 0, 0, 0x33, 0, 28, false, "[28] Wall Inverter: Illusion wall to NORTH, Invisible wall blocks SOUTH"},
    {"B", 7, 0, 0, 0x33, 0, 28, false, "[28] Wall Inverter: Illusion wall to NORTH, Illusion wall to SOUTH"},
    {"BC", 7, 0, 0, 0xC0, 0, 28, false, "[28] Wall Inverter: Invisible wall blocks WEST"},
    {"C", 8, kQuoteText, 6, 0x4000 | 1 << 12 | 5 | 0x200 | 0x800, 4, 29, true,
     "[29] Hidden Thing to EAST, Activates event [5], Activates event [6], Text:: 0x1CE8 'The quick brown fox ...', "
     "Deactivate Flag, Special Flag, Truly Hidden Flag"},
    {"BC", 8, 0, 6, 5, 0, 29, false, "[29] Hidden Thing"},
    {"BC", 22, 2, 3, 40 | 3 << 11 | 0x500, 0, 30, true,
     "[30] Testing {A3}, Test Range [1, 40], Activates event [2] on success, Activates event [3] on failure, "
     "Deactivate Flag, ?Flag1"},
    {"BC", 22, 0, 0, 250, 255, 30, false, "[30] Testing {S11}, Test Range [1, 250]"},
    {"B", 22, 0, 0, 0, 254, 30, false, "[30] Testing {S17}, Test Range [1, 0]"},
    {"C", 22, 0, 0, 0, 254, 30, false, "[30] Testing {S18}, Test Range [1, 0]"},
    {"BC", 22, 0, 0, 0, 100, 30, false, "[30] Testing <Static Number> 100, Test Range [1, 0]"},
    {"B", 24, 4, 5, 2 | 4, 6, 31, true,
     "[31] Check if NPC GUARD {id 30} is Alive, Activates event [5] if alive, Activates event [6] if dead, Deactivate "
     "Flag, ?Flag2"},
    {"C", 24, 5, 6, 0, 4, 31, true,
     "[31] Check if NPC GUARD {id 30} is Alive, Activates event [5] if alive, Activates event [6] if dead"},
    {"C", 24, 5, 6, 0, 9, 31, false, "[31] Check if NPC  is Alive"},
};

// Holds the game the rows speak of. loadGame() has to run before expand(), because the names
// expand() looks up depend on the edition that is loaded.
class MapEventTextTest : public MapTest {
protected:
    void loadGame(Edition edition)
    {
        // Kept as a reference, so that the names written below go into the prepared installation
        // itself and not into a copy.
        fixtures::Installation& installation = prepare(edition);
        // Appended, so the groups already prepared stay. In the code group the first line is the
        // title and "201" the order of the buttons named after it, counted from 0: 2 is Blue, 0
        // Red and 1 Green, hence "Blue, Red, Green". A row asking for only 2 clicks does not fit
        // these three digits and is expected to be invalid.
        installation.text.groups.insert(installation.text.groups.end(),
                                        {{kCodeText, {"The Door", "201", "Red", "Green", "Blue"}},
                                         {kQuoteText, {"The quick brown fox jumps over the lazy dog"}}});
        const bool bane = edition == Edition::Bane;
        // The theft rows hold just 3 in p4 but expect item 403, which is why RING goes so far from
        // the other two.
        const std::pair<int, const char*> items[] = {{5, "SWORD"}, {7, "KEY"}, {403, "RING"}};
        // The zero byte ends the name, so nothing the record held behind it can show up in a
        // description.
        for (const auto& [n, name] : items)
            fixtures::PutBytes(installation, Table::Items, n, 0, QByteArray(name) + '\0');
        fixtures::PutBytes(installation, Table::Monsters, 20, 0, QByteArray("ORC") + '\0');
        // Number 2 is the incident the rows use. The row with incident 200 expects an empty name
        // instead.
        fixtures::PutBytes(installation, Table::Incidents, 2, 0, QByteArray("ALTAR") + '\0');
        // Monster 30 stands for NPC 4, and no other monster for any NPC.
        const int npcId = bane ? 218 : 224;
        // Both offsets sit 6 bytes further on in the monster records of Wizardry VII: 218 and 220
        // become 224 and 226.
        const int behaviour = bane ? 220 : 226;
        // Clears record 30 too, so its own value can only be set after this loop.
        for (int n = 0; n < fixtures::PlaceOf(edition, Table::Monsters).count; ++n)
            fixtures::PutField(installation, Table::Monsters, n, behaviour, 1, 0);
        fixtures::PutBytes(installation, Table::Monsters, 30, 0, QByteArray("GUARD") + '\0');
        fixtures::PutField(installation, Table::Monsters, 30, behaviour, 1, 1);
        // The Wizardry VI row reaches this NPC with 6 in p4 and the VII row with 4, while the VII
        // row with 9 finds nobody and shows an empty name.
        fixtures::PutField(installation, Table::Monsters, 30, npcId, 1, 4);
        // Comes last, after all names and fields are in place.
        load();
    }

    // Takes the text by value and edits it in place. Names are looked up in the loaded game, so
    // one row can serve both editions even where their names differ.
    QString expand(QString text) const
    {
        // Needs one of the five capital letters directly followed by digits. Braces that belong to
        // the expected text, such as "{07}" and "{id 20}", do not match and stay as they are.
        static const QRegularExpression kName(QStringLiteral("\\{([ASFWL])(\\d+)\\}"));
        QRegularExpressionMatch match;
        // Searches from the start again after each replacement, so positions never need adjusting.
        // The loop ends because each pass removes one placeholder, provided that no name contains
        // one itself.
        while ((match = kName.match(text)).hasMatch()) {
            const int n = match.captured(2).toInt();
            const char kind = match.captured(1).at(0).toLatin1();
            // The last branch stands for L, the one letter of the pattern that is left.
            const QString name = kind == 'A'   ? texts.getAttributeName(n)
                                 : kind == 'S' ? texts.getSkillName(n)
                                 : kind == 'F' ? texts.getFeatureName(n)
                                 : kind == 'W' ? texts.getWeaponEffectName(n)
                                               : user.getLootName(n);
            // Without this check an empty name could be missing from both the expected and the
            // actual text, and the comparison would still pass. It does not stop the test, so the
            // placeholder is replaced and the loop goes on.
            EXPECT_FALSE(name.isEmpty()) << match.captured(0).toStdString();
            text.replace(match.capturedStart(), match.capturedLength(), name);
        }
        return text;
    }
};

TEST_F(MapEventTextTest, EveryEventTypeIsDescribedWithItsParameters)
{
    for (const Edition edition : {Edition::Bane, Edition::Gold}) {
        loadGame(edition);
        const char letter = edition == Edition::Bane ? 'B' : 'C';
        for (const DescriptionCase& c : kCases) {
            if (!std::strchr(c.editions, letter))
                continue;
            // A new level for each row, so the row's event is the only one in it.
            MapLevel source(edition);
            source.setQuadrant(1, 8, 8);
            // The Wall Inverter rows depend on these walls. With 0x33, the solid north side reads
            // "Illusion wall" in both games, but the passage to the south reads "Invisible wall
            // blocks" in VII and "Illusion wall" in VI. The west side has no wall and reads
            // "Invisible wall blocks". A south wall is set as the north wall of the cell below,
            // (2, 1).
            source.setWall(1, 2, 2, true, 2); // solid to the north
            source.setWall(1, 2, 1, true, 1); // a passage to the south
            source.addEvent({kHere.quadrant, kHere.x, kHere.y, c.kind, c.p1, c.p2, c.p3, c.p4, c.id});
            const CMapData level = Model(source, kLevelMap);
            // Events stand at the end of the slot list, so a lone event is in the last slot.
            EXPECT_EQ(FormatMapEvent(level, g_nMapEventCount - 1, kLevelMap, kHere, c.links), expand(c.text))
                << letter << " kind " << c.kind;
        }
    }
}

// formatEvent() gets neither map nor cell. That the teleporter reads "This Cell on This Map" shows
// that the model takes both from itself and from the event.
TEST_F(MapEventTextTest, TheModelDescribesAnEventOnItsOwnMapAndCell)
{
    loadGame(Edition::Gold);
    MapLevel source(Edition::Gold);
    source.addEvent({kHere.quadrant, kHere.x, kHere.y, 1, 0, 0, Cell(1, 2, 2), kLevelMap, 4});
    source.addEvent({kHere.quadrant, kHere.x, kHere.y, 3, 0, 0, 0x0009, 2, 5});
    const CMapData level = Model(source, kLevelMap);
    // The two events fill the last two slots in the order they were added.
    EXPECT_EQ(level.formatEvent(238, false), "[4] Teleporter leads to This Cell on This Map, ?Param=0");
    EXPECT_EQ(level.formatEvent(239, true), expand("[5] Loot '{L2}', Activates event [9]"));
}

TEST_F(MapEventTextTest, WallEventsNameTheirSides)
{
    loadGame(Edition::Dos);
    MapLevel source(Edition::Dos);
    // Bits 14 and 15 are the west group of the high byte. They hold 2 here, which gives side bit
    // 8.
    source.addEvent({1, 1, 1, 7, 0, 0, 0x8000, 0, 1});
    // The low byte has two bits a side, from the lowest up: north, east, south, west. 0x96 is 10
    // 01 01 10 in binary, so read from the right the groups are 2, 1, 1, 2.
    source.addEvent({1, 1, 2, 7, 0, 0, 0x0096, 0, 2}); // groups 2, 1, 1, 2
    source.addEvent({1, 1, 3, 7, 0, 0, 0x00CF, 0, 3}); // groups 3, 3, 0, 3
    const CMapData level = Model(source, 3);
    EXPECT_EQ(GetWallEventSides(level, 237, kEventSecretButton), 8);
    EXPECT_EQ(GetWallEventSides(level, 238, kEventLockedDoor), 15);
    // Only groups holding 1 can be lockpicked. Here these are east and south, at bits 2 and 4, so
    // the result is 0x04 | 0x10 = 0x14. Groups holding 2 open by key alone.
    EXPECT_EQ(GetLockpickBits(level, 238), 0x14);
    EXPECT_EQ(GetWallEventSides(level, 239, kEventWallInverter), 1 | 2 | 8);
    // The sides depend on the type asked for: the same event that marks three sides as an inverter
    // marks none here.
    EXPECT_EQ(GetWallEventSides(level, 239, kEventNoPathAnomalies), 0);
    // The second argument is a side bit: 1 north, 2 east, 4 south. The first decides the wording,
    // where 17 and -1 make an invisible wall and 15 an illusion.
    EXPECT_EQ(FormatInverterSide(17, 2), "Invisible wall blocks EAST");
    EXPECT_EQ(FormatInverterSide(15, 4), "Illusion wall to SOUTH");
    EXPECT_EQ(FormatInverterSide(-1, 1), "Invisible wall blocks NORTH") << "no wall";
}

} // namespace
