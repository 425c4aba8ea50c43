/*
 * Checks the English wording that the map editor builds from game data: directions, feature and
 * event names, references to maps and cells, and readings of puzzle texts. The fixture loads an
 * edition, with extra text groups where a test needs them, and the tested functions then answer
 * from that game, so a load comes before the first call. The parsers fill containers owned by the
 * caller, which the tests reuse to show what is replaced and what grows.
 */
#include "maptest.h"
#include "maptiles.h"

#include "mapeditor/maptexts.h"

namespace {

using fixtures::Edition;
using fixtures::MapLevel;

// Text groups of Action Fork puzzles and a text to quote.
constexpr int kCodeText = 7100;    // caption, sequence 2 0 1, buttons 0-2
constexpr int kButtonsText = 7200; // two buttons: events 5 and 12
constexpr int kShortText = 7300;   // a sequence too short for two buttons
constexpr int kQuoteText = 7400;
constexpr int kCaptionOnly = 7500;

class MapTextTest : public MapTest {
protected:
    CWizardryData& loadWithTexts(Edition edition)
    {
        // The groups go in between prepare and load. The object expression is evaluated before the
        // arguments, so game already refers to the prepared data when end() is taken; this needs
        // prepare to return that same game.
        prepare(edition).text.groups.insert(game->text.groups.end(),
                                            {{kCodeText, {"The Door", "201", "Red", "Green", "Blue"}},
                                             {kButtonsText, {"0512", "  Left ", "Right"}},
                                             {kShortText, {"05", "Up", "Down"}},
                                             {kQuoteText, {"The quick brown fox jumps over the lazy dog"}},
                                             {kCaptionOnly, {"Alone"}}});
        return load();
    }
};

TEST_F(MapTextTest, DirectionsAndSideLists)
{
    load(Edition::Dos);
    struct Case {
        int mask;
        const char* text;
        bool plural;
    };
    // Bits 1, 2, 4 and 8 are north, east, south and west; higher bits are ignored, so 0x12 is
    // EAST. A mask of 0 means ANY, but 16 has a bit set and none of the four, which gives an empty
    // text.
    const Case cases[] = {
        {1, "NORTH", false},
        {5, "NORTH and SOUTH", true},
        {15, "NORTH, EAST, SOUTH and WEST", true},
        {16, "", false},
        {0, "ANY", true},
        {8, "WEST", false},
        {10, "EAST and WEST", true},
        {7, "NORTH, EAST and SOUTH", true},
        {0x12, "EAST", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails.
        bool plural = !c.plural;
        EXPECT_EQ(FormatDirectionList(c.mask, &plural), c.text) << c.mask;
        EXPECT_EQ(plural, c.plural) << c.mask;
    }
    // This one takes an index from 0 to 3, not a mask: 256 & 0xFF is 0, north, and 4 is past the
    // end.
    EXPECT_EQ(GetDirectionName(256), "NORTH") << "only the low 8 bits";
    EXPECT_EQ(GetDirectionName(3), "WEST");
    EXPECT_EQ(GetDirectionName(4), "");
}

TEST_F(MapTextTest, FeaturesAndEventTypesAreNamedByEdition)
{
    load(Edition::Dos);
    EXPECT_EQ(GetDisplayFeatureName(12, 25), "Eggs");
    EXPECT_EQ(GetDisplayFeatureName(12, 24), "Statue");
    EXPECT_EQ(GetDisplayFeatureName(17, 0), "Pits Up and Down");
    EXPECT_EQ(GetDisplayFeatureName(60, 0), "Pit Up");
    EXPECT_EQ(GetDisplayFeatureName(56, 0), "");
    EXPECT_EQ(GetDisplayFeatureName(0, 0), "");
    EXPECT_EQ(GetFeatureChangeName(14, 0), "Pit Down");
    EXPECT_EQ(GetFeatureChangeName(12, 28), "Eggs");
    EXPECT_EQ(GetFeatureChangeName(17, 0), "Pits Up and Down");
    EXPECT_EQ(GetFeatureChangeName(18, 0), "");
    EXPECT_EQ(GetMapEventTypeName(kEventTeleporter), "Teleporter (not ladder)");
    EXPECT_EQ(GetMapEventTypeName(kEventQuestion), "Time Check");
    EXPECT_EQ(GetMapEventTypeName(kEventUnknown), "Unknown");
    EXPECT_EQ(GetMapEventTypeName(49), "");
    EXPECT_EQ(GetMapEventTypeName(20), "");
    EXPECT_EQ(GetMapLegendItemName(10), "Eggs (display)");
    EXPECT_EQ(GetMapLegendItemName(kEventText), "Text");

    // Loading again switches the edition for the same calls: the pit of change 14 goes down in one
    // and up in the other.
    load(Edition::Bane);
    EXPECT_EQ(GetDisplayFeatureName(12, 25), "Niche with Bones");
    EXPECT_EQ(GetFeatureChangeName(14, 0), "Pit Up");
    EXPECT_EQ(GetFeatureChangeName(16, 0), "");
    EXPECT_EQ(GetMapEventTypeName(kEventTeleporter), "Teleporter");
    EXPECT_EQ(GetMapEventTypeName(kEventQuestion), "Question");
}

TEST_F(MapTextTest, SmallNamesOfSequencesMoversAndNegativeEffects)
{
    load(Edition::Dos);
    EXPECT_EQ(GetEndingSequenceName(3), "Sequence 3 (T'Rang)");
    EXPECT_EQ(GetEndingSequenceName(0), "<none>");
    EXPECT_EQ(GetEndingSequenceName(6), "<none>");
    EXPECT_EQ(GetPartyMoverActionName(0), "turn");
    EXPECT_EQ(GetPartyMoverActionName(7), "move");
    EXPECT_EQ(GetNegativeEffectName(0), "<none>");
    // Effect code and the feature name entry it must share; the order is irregular, as in 4 to 10
    // and 15 to 9, so no fixed offset could replace the table.
    const std::pair<int, int> entries[] = {{1, 12}, {2, 13}, {3, 14}, {4, 10}, {5, 16}, {6, 0}, {15, 9}};
    for (const auto& [code, entry] : entries)
        EXPECT_EQ(GetNegativeEffectName(code), texts.getFeatureName(entry)) << code;
    // The loop would also pass if both sides were empty, so one name is checked for content.
    EXPECT_FALSE(GetNegativeEffectName(4).isEmpty());
}

TEST_F(MapTextTest, MapsCellsAndTextsAreReferredTo)
{
    loadWithTexts(Edition::Gold);
    EXPECT_EQ(FormatMapRef(5, 5, false), "This Map");
    EXPECT_EQ(FormatMapRef(5, 5, true), "This Map");
    EXPECT_EQ(FormatMapRef(7, 3, false), "Map {07} 'Mountain Steps'");
    EXPECT_EQ(FormatMapRef(7, 3, true), "Map {07}");
    EXPECT_EQ(FormatMapRef(40, 3, false), "Map {40} ''") << "a map no edition has";

    const MapCellPos here{3, 4, 5};
    EXPECT_EQ(FormatCellRef(3, 4, 5, here, true, false), "This Cell");
    EXPECT_EQ(FormatCellRef(3, 4, 5, here, false, false), "Quadrant 3 (4,5)");
    EXPECT_EQ(FormatCellRef(3, 4, 6, here, true, true), "Q3 (4,6)");
    // All ones fill four bits of quadrant and three of each coordinate; the six bits above them
    // are dropped, as 0x8000 is in the next check.
    EXPECT_EQ(FormatCellIndexRef(0xFFFF, here, true, false), "Quadrant 15 (7,7)");
    EXPECT_EQ(FormatCellIndexRef(EncodeCellIndex(3, 4, 5) | 0x8000, here, true, false), "This Cell");

    // The limit of 20 characters falls after the space behind fox. A colon is added even to a
    // label that ends in one, and the dots follow even an uncut text.
    EXPECT_EQ(FormatTextExcerpt(kQuoteText, "Text:", 20), "Text:: 0x1CE8 'The quick brown fox ...'");
    EXPECT_EQ(FormatTextExcerpt(kQuoteText, "T", 500), "T: 0x1CE8 'The quick brown fox jumps over the lazy dog...'");
    EXPECT_EQ(FormatTextExcerpt(0x10000, "Text:", 20), "") << "text 0 in the low 16 bits";
}

TEST_F(MapTextTest, ActionForkButtonsAndCodeSequences)
{
    loadWithTexts(Edition::Gold);
    QStringList names;
    std::vector<uint8_t> events;
    // Two digits per button: 0512 gives events 5 and 12. The names follow in the group and are
    // trimmed.
    EXPECT_EQ(ParseButtonChoices(kButtonsText, 2, names, events), 2);
    EXPECT_EQ(events, (std::vector<uint8_t>{5, 12}));
    EXPECT_EQ(names, (QStringList{"'Left' activates event [5]", "'Right' activates event [12]"}));
    EXPECT_EQ(ParseButtonChoices(kShortText, 2, names, events), -1);
    EXPECT_EQ(names, QStringList{"Error: Number of Buttons greater than Event Sequence Length!"});
    events.clear();
    // A sequence longer than needed is accepted. Events of successive calls pile up, while the
    // names are replaced.
    EXPECT_EQ(ParseButtonChoices(kButtonsText, 1, names, events), 1);
    EXPECT_EQ(ParseButtonChoices(kShortText, 1, names, events), 1);
    EXPECT_EQ(events, (std::vector<uint8_t>{5, 5})) << "appended to";
    EXPECT_EQ(names, QStringList{"'Up' activates event [5]"});
    EXPECT_EQ(ParseButtonChoices(kCaptionOnly, 0, names, events), 0);
    EXPECT_EQ(ParseButtonChoices(kQuoteText, 3, names, events), 3) << "no digits read as 0, names missing";
    EXPECT_EQ(names, (QStringList{"Error: No button name!", "Error: No button name!", "Error: No button name!"}));
    EXPECT_EQ(ParseButtonChoices(6999, 2, names, events), -1);
    EXPECT_EQ(names, QStringList{"Error: Empty String!"});

    QString caption;
    // The digits of 201 index the buttons from 0, giving Blue, Red, Green; the count must equal
    // the length of the sequence.
    EXPECT_EQ(ParseCodeSequence(kCodeText, 3, caption, names), 3);
    EXPECT_EQ(caption, "The Door");
    EXPECT_EQ(names, (QStringList{"Blue", "Red", "Green"}));
    EXPECT_EQ(ParseCodeSequence(kCodeText, 2, caption, names), -1);
    EXPECT_EQ(names, QStringList{"Error: Number of Clicks != Correct Sequence Length!"});
    caption.clear();
    EXPECT_EQ(ParseCodeSequence(kCaptionOnly, 4, caption, names), 0);
    EXPECT_EQ(caption, "Alone");
    EXPECT_TRUE(names.isEmpty());
}

MapCellPos Cell(int q, int x, int y)
{
    return {q, x, y};
}

TEST_F(MapTextTest, CrossReferencesOfEvents)
{
    loadWithTexts(Edition::Gold);
    std::vector<MapEventRef> refs;
    AddMapEventRef(refs, 3, 0, kRefActivates, 3, 3);
    EXPECT_TRUE(refs.empty()) << "event ID 0";
    // The target map is compared with the fourth and fifth arguments: equal to both it is This
    // Map, equal to the fourth alone it is Same Map, otherwise it is named.
    AddMapEventRef(refs, 3, 9, kRefActivates, 3, 3);
    AddMapEventRef(refs, 3, 9, kRefOnCorrectAnswer, 3, 5);
    AddMapEventRef(refs, 7, 2, kRefDeactivates, 3, 5);
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].text, "Activates event [9] on This Map");
    EXPECT_EQ(refs[1].text, "Activates event [9] on Same Map {3} if Answer is correct");
    EXPECT_EQ(refs[2].text, "Deactivates event [2] on Map {07} 'Mountain Steps'");
    EXPECT_EQ(refs[2].map, 7);
    EXPECT_EQ(refs[2].kind, kRefDeactivates);

    MapLevel source(Edition::Gold);
    // 0x2721 packs the target: low byte 0x21 is event 33, and the 7 above it is the map. The last
    // field is the event's own ID.
    source.addEvent({1, 1, 1, 11, 4, 4, 0x2000 | 7 << 8 | 33, 0, 50}); // event manager: deactivates 33 on map 7
    source.addEvent({1, 2, 2, 6, 0, 8, 0x0001, 9, 51});                // item equip check, deactivates itself
    source.addEvent({1, 3, 3, 12, kButtonsText, 0, 0x2002, 0, 52});    // user input, two buttons
    // Low byte 0x0B is the event for the right code, high byte 0x0A the one for a wrong code.
    source.addEvent({1, 4, 4, 12, kCodeText, 0x0A0B, 0x0030, 0, 53});  // code input
    source.addEvent({1, 5, 5, 12, kQuoteText, 0, 0x200F, 0, 54});      // fifteen buttons
    source.addEvent({1, 6, 6, 7, 0, 0, 0x0000, 0x20, 55});             // no path anomalies, deactivates itself
    const CMapData level = Model(source, 3);
    const auto refTexts = [&](int q, int x, int y) {
        refs.clear();
        GetMapEventRefs(level, level.findCellEvents(Cell(q, x, y), nullptr), refs, 3);
        QStringList list;
        for (const MapEventRef& ref : refs)
            list << ref.text;
        return list;
    };
    EXPECT_EQ(refTexts(1, 1, 1), QStringList{"Deactivates event [33] on Map {07} 'Mountain Steps'"});
    EXPECT_EQ(refTexts(1, 2, 2),
              (QStringList{"Activates event [8] on success on This Map", "Activates event [9] on failure on This Map",
                           "Deactivates itself [51] on This Map"}));
    EXPECT_EQ(refTexts(1, 3, 3), (QStringList{"'Left' activates event [5]", "'Right' activates event [12]"}));
    EXPECT_EQ(refs[1].eventId, 12);
    EXPECT_EQ(refs[1].kind, kRefButton);
    EXPECT_EQ(
        refTexts(1, 4, 4),
        (QStringList{"Activates event [11] on correct code input (Deactivates on wrong code input) on This Map",
                     "Activates event [10] on wrong code input (Deactivates on correct code input) on This Map"}));
    // The quote has no digits, so its events read as 0; buttons keep such references, while
    // AddMapEventRef drops an ID of 0.
    EXPECT_EQ(refTexts(1, 5, 5).size(), 15) << "one reference per button";
    EXPECT_EQ(refTexts(1, 6, 6), QStringList{"Deactivates itself [55] on This Map"});
}

} // namespace
