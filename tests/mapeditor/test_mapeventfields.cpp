/*
 * Checks where map events of Wizardry VI and VII keep their packed fields, and that references,
 * descriptions and bit access agree on those places. The hand-written table of named events drives
 * the first test, which builds a one-event level per row, reads it back through GetMapEventRefs
 * and FormatMapEvent, and then compares the table with the rows of GetMapEventFields. The other
 * tests cover a value whose meaning differs by edition, writes that must leave neighbouring bits
 * alone, and fields that must not overlap. Tests that build levels load an edition first and then
 * find the event through the global event count.
 */
#include "maptest.h"
#include "maptiles.h"

#include "mapeditor/mapeventfields.h"
#include "mapeditor/mapevents.h"
#include "platform/format.h"

#include <cstring>
#include <set>
#include <tuple>

namespace {

using fixtures::Edition;
using fixtures::MapLevel;

constexpr int kLevelMap = 3;
constexpr int kOwnId = 42;
// Must fit in 8 bits, since several places are one byte wide, and must differ from kOwnId so that
// a reference to another event can't pass for one to the event itself. Its digits must also stay
// out of the rest of a description, because one check looks for their absence.
constexpr int kNamed = 77; // the event another event names

// Where an event type keeps an event it names (or the bit by which it
// deactivates itself), as the games store it, and what the event tree and the
// description (with links) then show.
struct NamedEvent {
    const char* editions; // B Wizardry VI, C Wizardry VII
    int type;
    // The parameter number counts from 1, so param 3 is params[2].
    MapEventBits bits;
    MapEventRefKind ref;   // kRefNone: the tree lists nothing for it
    const char* described; // with %i for the event; nullptr: the description does not name it
};

// A count of 0 stands for the whole parameter: 8 bits wide for param 4, 16 bits for the others.
constexpr MapEventBits Whole(int param)
{
    return {param, 0, 0};
}

constexpr MapEventBits Bits(int param, int bit, int count)
{
    return {param, bit, count};
}

// The single-bit width is also what the first test goes by to tell a deactivate flag from an event
// number, so a one-bit place for anything else would be misread there.
constexpr MapEventBits Own(int param, int bit)
{
    return {param, bit, 1};
}

const char* const kDeactivated = ", Deactivate Flag";

// One row per place, so a type has several rows when it names several events, and separate rows
// when the editions store the same thing differently. Each row is tried on its own level, so their
// order doesn't matter. A new row with a reference in GetMapEventFields needs its counterpart
// here, or the set comparison at the end of the first test fails.
const NamedEvent kNamedEvents[] = {
    {"BC", kEventTeleporter, Own(3, 11), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventLoot, Bits(3, 0, 8), kRefActivates, ", Activates event [%i]"},
    {"BC", kEventLoot, Own(3, 10), kRefDeactivatesItself, kDeactivated},
    {"B", kEventFight, Own(3, 5), kRefDeactivatesItself, kDeactivated},
    {"C", kEventFight, Own(3, 2), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventItemEquipCheck, Whole(2), kRefOnEquipSuccess, ", Activates event [%i] on success"},
    {"BC", kEventItemEquipCheck, Whole(4), kRefOnEquipFailure, ", Activates event [%i] on failure"},
    {"BC", kEventItemEquipCheck, Own(3, 0), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventNegativeEffect, Own(3, 14), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventWallChange, Own(3, 12), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventEventManager, Bits(3, 0, 8), kRefActivates, "Activates event [%i] on "},
    {"BC", kEventActionFork, Bits(2, 0, 8), kRefOnCorrectCode, nullptr},
    {"BC", kEventActionFork, Bits(2, 8, 8), kRefOnWrongCode, nullptr},
    {"B", kEventQuestion, Whole(2), kRefOnCorrectAnswer, ", Activates event [%i] on correct answer"},
    {"B", kEventQuestion, Whole(4), kRefOnWrongAnswer, ", Activates event [%i] on wrong answer"},
    {"C", kEventQuestion, Whole(1), kRefOnTimeSuccess, ", Activates event [%i] on success"},
    {"C", kEventQuestion, Whole(2), kRefOnTimeFailure, ", Activates event [%i] on failure"},
    {"BC", kEventQuestion, Own(3, 11), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventNpcTheft, Whole(1), kRefPartyActivates, ", Party activates event [%i]"},
    {"BC", kEventNpcTheft, Whole(2), kRefNpcsActivate, ", NPCs activate event [%i]"},
    {"BC", kEventNpcTheft, Own(3, 1), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventText, Own(3, 1), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventItemUsage, Bits(3, 0, 8), kRefActivates, ", Activates event [%i]"},
    {"BC", kEventItemUsage, Bits(3, 8, 8), kRefDeactivates, ", Deactivates event [%i]"},
    {"BC", kEventDisplayFeatureChange, Own(3, 12), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventNoPathAnomalies, Own(4, 5), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventLockedDoor, Whole(1), kRefActivates, ", Activates event [%i]"},
    {"BC", kEventHiddenThing, Bits(3, 0, 8), kRefActivates, ", Activates event [%i]"},
    {"BC", kEventHiddenThing, Whole(2), kRefActivates, ", Activates event [%i]"},
    {"BC", kEventHiddenThing, Own(3, 9), kRefDeactivatesItself, kDeactivated},
    {"BC", kEventSkillTest, Whole(1), kRefOnSkillSuccess, ", Activates event [%i] on success"},
    {"BC", kEventSkillTest, Whole(2), kRefOnSkillFailure, ", Activates event [%i] on failure"},
    {"BC", kEventSkillTest, Own(3, 10), kRefDeactivatesItself, kDeactivated},
    {"B", kEventCheckNpcAlive, Whole(2), kRefIfNpcAlive, ", Activates event [%i] if alive"},
    {"B", kEventCheckNpcAlive, Whole(4), kRefIfNpcDead, ", Activates event [%i] if dead"},
    {"C", kEventCheckNpcAlive, Whole(1), kRefIfNpcAlive, ", Activates event [%i] if alive"},
    {"C", kEventCheckNpcAlive, Whole(2), kRefIfNpcDead, ", Activates event [%i] if dead"},
    {"BC", kEventCheckNpcAlive, Own(3, 1), kRefNone, kDeactivated},
};

// The same edition in the three forms the tests need: the value for loading and building levels,
// the letter searched for in NamedEvent::editions, and the flag that picks a field's position. The
// three must agree within an entry.
struct Edition67 {
    Edition edition;
    char letter;
    bool bane;
};
const Edition67 kEditions[] = {{Edition::Bane, 'B', true}, {Edition::Dos, 'C', false}};

class MapEventFieldTest : public MapTest {
protected:
    // A level with one event of the type on cell (2, 2) of quadrant 1.
    static CMapData LevelWith(Edition edition, int type, const MapEventParams& params)
    {
        MapLevel source(edition);
        source.setQuadrant(1, 8, 8);
        // The quadrant and cell here must match the {1, 2, 2} that the tests pass to
        // FormatMapEvent.
        source.addEvent({1, 2, 2, GetMapEventKind(type), params[0], params[1], params[2], params[3], kOwnId});
        return Model(source, kLevelMap);
    }
};

// Works in two directions: each row must be seen by the references and the description, and
// afterwards the rows of GetMapEventFields must name exactly the same places, so neither side can
// hold one the other lacks.
TEST_F(MapEventFieldTest, EveryNamedEventIsReadAlikeByTheDescriptionAndTheReferences)
{
    for (const Edition67& e : kEditions) {
        load(e.edition);
        std::set<std::tuple<int, int, int, int, int>> expected; // type, param, bit, count, ref
        for (const NamedEvent& c : kNamedEvents) {
            if (!std::strchr(c.editions, e.letter))
                continue;
            SCOPED_TRACE(testing::Message() << e.letter << " type " << c.type << " param" << c.bits.param);
            // Rows without a reference stay out of the set, as they do on the other side of the
            // comparison; only their description is checked.
            if (c.ref != kRefNone)
                expected.insert({c.type, c.bits.param, c.bits.bit, c.bits.count, c.ref});
            MapEventParams params{};
            if (c.type == kEventLockedDoor)
                params[2] = 0x01; // a door to the north, which makes the wall event a door
            const bool self = c.bits.count == 1;
            const int value = self ? 1 : kNamed;
            // Sets just this one place and leaves the rest zero. For Bits(3, 8, 8), 77 << 8 puts
            // 0x4D00 in params[2]; for Own(3, 11) the flag gives 0x0800.
            params[std::size_t(c.bits.param - 1)] |= value << c.bits.bit;
            const CMapData level = LevelWith(e.edition, c.type, params);
            const int i = g_nMapEventCount - 1;
            // The type is worked out from the stored event, so this confirms that the kind and
            // parameters really produce the type under test before anything else is judged.
            ASSERT_EQ(level.getEventType(i), c.type);

            std::vector<MapEventRef> refs;
            GetMapEventRefs(level, i, refs, kLevelMap);
            if (c.ref == kRefNone) {
                EXPECT_TRUE(refs.empty());
            } else {
                // Exactly one reference also means that the type's other places, left at zero,
                // must not be listed as naming event 0.
                ASSERT_EQ(refs.size(), 1u);
                EXPECT_EQ(refs[0].kind, c.ref);
                EXPECT_EQ(refs[0].eventId, self ? kOwnId : kNamed);
                // An event manager carries its own target map, whose bits are zero here, while the
                // other types refer to the map they are on.
                EXPECT_EQ(refs[0].map, c.type == kEventEventManager ? 0 : kLevelMap);
            }
            const QString withLinks = FormatMapEvent(level, i, kLevelMap, {1, 2, 2}, true);
            if (c.described)
                EXPECT_TRUE(withLinks.contains(FormatText(QString::fromLatin1(c.described), kNamed)))
                    << withLinks.toStdString();
            else
                EXPECT_FALSE(withLinks.contains(QString::number(kNamed))) << withLinks.toStdString();
        }
        // Every event a type names is one of the places above.
        std::set<std::tuple<int, int, int, int, int>> named;
        for (int type = kEventTeleporter; type <= kEventUnknown; ++type) {
            for (const MapEventFieldRow& row : GetMapEventFields(type)) {
                const MapEventBits& bits = row.in(e.bane);
                // A param of 0 marks a field this edition doesn't have, so the row names nothing
                // there.
                if (row.ref != kRefNone && bits.param)
                    named.insert({type, bits.param, bits.bit, bits.count, row.ref});
            }
        }
        EXPECT_EQ(named, expected) << e.letter;
    }
}

TEST_F(MapEventFieldTest, AnEventManagerTargetsTheMapAndActionOfItsEdition)
{
    // Bit 12 deactivates in Wizardry VI; in VII, with twice the maps, it is a bit of the map.
    const MapEventParams params{0, 0, 9 | 7 << 8 | 0x1000, 0};
    for (const Edition67& e : kEditions) {
        load(e.edition);
        const CMapData level = LevelWith(e.edition, kEventEventManager, params);
        const int i = g_nMapEventCount - 1;
        std::vector<MapEventRef> refs;
        GetMapEventRefs(level, i, refs, kLevelMap);
        ASSERT_EQ(refs.size(), 1u);
        // The parameter is 0x1709, with the event number 9 in the low byte. Wizardry VI takes 7
        // from the bits below bit 12, while in VII bit 12 adds 16, giving 23.
        const int map = e.bane ? 7 : 23;
        EXPECT_EQ(refs[0].map, map);
        EXPECT_EQ(refs[0].kind, e.bane ? kRefDeactivates : kRefActivates);
        const QString text = FormatMapEvent(level, i, kLevelMap, {1, 2, 2}, false);
        EXPECT_TRUE(text.startsWith(FormatText(QStringLiteral("[42] %s event [9] on Map {%.2i}"),
                                               QString::fromLatin1(e.bane ? "Deactivates" : "Activates"), map)))
            << text.toStdString();
    }
}

// Compares all four parameters after the write, so a change that spills into a neighbouring
// parameter fails as well as one within the same parameter.
TEST_F(MapEventFieldTest, AFieldWriteChangesOnlyItsBits)
{
    struct Case {
        bool bane;
        int type;
        MapEventField field;
        MapEventParams before;
        int value;
        MapEventParams after;
        // What reading the field back gives, which differs from value when the write had to cut
        // it: 0x1FF in the 8-bit param 4 reads as 0xFF, and -1 in a 16-bit one as 0xFFFF.
        int reads;
    };
    // The starting bits around a field are mostly set, so that clearing too much shows. Map 20 is
    // 0x14, which turns 0xC005 into 0xD405 with the top two bits kept. The south wall sits in bits
    // 8 to 11 of param 2 in VII, but in bits 4 and 5 of param 4 in VI, where writing 1 clears only
    // bit 5 and gives 0xDF.
    const Case cases[] = {
        // The high nibble a locked door's difficulty leaves, as the games store it, stays.
        {true, kEventLockedDoor, kFieldDifficulty, {0, 0, 1, 0xA6}, 3, {0, 0, 1, 0xA3}, 3},
        // The condition bits stay when the target map changes.
        {false, kEventEventManager, kFieldMap, {0, 0, 0xC005, 0}, 20, {0, 0, 0xD405, 0}, 20},
        {false, kEventWallChange, kFieldSouthWall, {0, 0xFFFF, 0, 0xFF}, 5, {0, 0xF5FF, 0, 0xFF}, 5},
        {true, kEventWallChange, kFieldSouthWall, {0, 0xFFFF, 0, 0xFF}, 1, {0, 0xFFFF, 0, 0xDF}, 1},
        // A whole parameter keeps its width.
        {false, kEventCheckNpcAlive, kFieldNpc, {5, 6, 0, 7}, 0x1FF, {5, 6, 0, 0xFF}, 0xFF},
        {true, kEventCheckNpcAlive, kFieldNpc, {5, 6, 0, 7}, -1, {0xFFFF, 6, 0, 7}, 0xFFFF},
        // Wizardry VII keeps no question: nothing is written or read.
        {false, kEventQuestion, kFieldText, {5, 6, 7, 8}, 9, {5, 6, 7, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " field " << c.field << (c.bane ? " B" : " C"));
        const MapEventBits bits = FindMapEventField(c.type, c.field, c.bane);
        MapEventParams params = c.before;
        WriteEventBits(params, bits, c.value);
        EXPECT_EQ(params, c.after);
        EXPECT_EQ(ReadEventBits(params, bits), c.reads);
    }
}

TEST_F(MapEventFieldTest, NoTwoFieldsOfATypeShareABit)
{
    for (const Edition67& e : kEditions) {
        for (int type = kEventTeleporter; type <= kEventUnknown; ++type) {
            std::set<MapEventField> fields;
            // Bits claimed so far in each of the four parameters, started afresh for every type
            // and edition because positions may be reused between them.
            int used[4] = {};
            for (const MapEventFieldRow& row : GetMapEventFields(type)) {
                SCOPED_TRACE(testing::Message() << e.letter << " type " << type << " field " << row.field);
                // Checked before absent fields are skipped, so a type must have a single row per
                // field that holds both editions' positions, not one row for each edition.
                EXPECT_TRUE(fields.insert(row.field).second) << "a field twice";
                const MapEventBits& bits = row.in(e.bane);
                if (!bits.param)
                    continue;
                const int width = bits.param == 4 ? 8 : 16;
                // For a whole parameter this allows only a start at bit 0; for a narrower field it
                // keeps the last bit inside the parameter, so Bits(3, 8, 8) just fits with 8 + 8 =
                // 16.
                ASSERT_LE(bits.bit + (bits.count ? bits.count : width), width);
                // Bits(3, 8, 8) gives 0xFF << 8 = 0xFF00, and a whole param 4 gives 0xFF.
                const int mask = (bits.count ? (1 << bits.count) - 1 : (1 << width) - 1) << bits.bit;
                EXPECT_EQ(used[bits.param - 1] & mask, 0);
                used[bits.param - 1] |= mask;
            }
        }
    }
}

} // namespace
