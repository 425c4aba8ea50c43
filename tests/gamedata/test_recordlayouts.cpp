/*
 * Checks the layout tables that say where a field lies in a game record, how wide it is and
 * whether an edition has it at all, and then the functions that read and write through them. The
 * layouts are static and shared: LayOut fills them for one game, and they keep that state until
 * the next call, so a test that depends on an edition calls LayOut first. The case tables hold
 * pointers to the static fields beside one expected value per edition, and the tests pick the
 * column for the game laid out last. The encounter-table and map-event tests need no edition,
 * because those layouts are computed from a count given to them.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/wizardrydata.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

// The games as columns of the tables below: one value per layout that is compared, so W7 covers a
// single set of numbers. The value printed in failure messages is the enumerator's number, Bane
// being 0.
enum class Game { Bane, W7, W8 };

// Runs the layout functions as start-up does for the game.
void LayOut(Game game)
{
    // A bare object is enough here, since the initialisers are given nothing but these edition
    // flags to work from; no game files are loaded.
    CWizardryData wiz;
    wiz.m_bBane = game == Game::Bane;
    wiz.m_bW8 = game == Game::W8;
    wiz.m_bGold = game == Game::W7;
    // The initialisers take no argument, so the edition reaches them through this global, which
    // has to be set before the first of them runs.
    g_pWizData = &wiz;
    InitializeSaveFileLayout();
    InitializeGlobalSkillsLayout();
    InitializeItemLayout();
    InitializeMonsterLayout();
    InitializeIncidentLayout();
    // The object dies when this function returns, so the global must not keep pointing at it. The
    // layouts stay filled, as they are static.
    g_pWizData = nullptr;
}

// Holds the address of a static field, not a copy, so one constant table serves every edition: the
// pointer stays the same while LayOut changes the offset behind it.
struct OffsetCase {
    const char* name;
    const RecordField* field;
    int bane, w7, w8;
};

// The fields where the editions part ways; kNo where one lacks the field.
constexpr int kNo = RecordField::kAbsent;
// The columns drift apart as records grow. A monster attack takes two bytes more in W7 than in
// Bane, one for the wider mode mask and one for slays: after one attack the damage bonus of the
// next lies at 86 instead of 84, and after three attacks the level lies at 128 instead of 122.
const OffsetCase kOffsetCases[] = {
    {"item price", &ItemLayout::price, 16, 22, 134},
    {"item spell", &ItemLayout::spell, 28, 34, 99},
    {"item spell level", &ItemLayout::spellLevel, 29, 35, 100},
    {"item resistances", &ItemLayout::resistances, 33, kNo, 111},
    {"item parameter", &ItemLayout::parameter, kNo, 38, kNo},
    {"item resistance pair 2", &ItemLayout::resistancePair2, kNo, 41, kNo},
    {"item inventory action", &ItemLayout::inventoryAction, kNo, 58, kNo},
    {"item identify complexity", &ItemLayout::identifyComplexity, kNo, 59, 133},
    {"item regeneration", &ItemLayout::regeneration, 66, 60, kNo},
    {"item special usage", &ItemLayout::specialUsage, 69, 63, kNo},
    {"item initiative", &ItemLayout::initiative, kNo, 66, 72},
    {"item slays", &ItemLayout::slays, kNo, 67, 97},
    {"item drain", &ItemLayout::drain, 67, kNo, kNo},
    {"item attack modes", &ItemLayout::attackModes, 72, 70, 78},
    {"item source id", &ItemLayout::w7SourceId, kNo, kNo, 60},
    {"item usage sound", &ItemLayout::usageSound, kNo, kNo, 229},
    {"monster name 1", &MonsterLayout::name1, 0, 0, 0},
    {"monster experience", &MonsterLayout::experience, 64, 64, 385},
    {"monster attack 1 slays", &MonsterLayout::attacks[0].slays, kNo, 85, kNo},
    {"monster attack 2 damage bonus", &MonsterLayout::attacks[1].damageModifier, 84, 86, 288},
    {"monster attack 3 weapon", &MonsterLayout::attacks[2].weapon, 133, 139, 300},
    {"monster attack 3 missile", &MonsterLayout::attacks[2].missile, kNo, kNo, 328},
    {"monster level", &MonsterLayout::level, 122, 128, 216},
    {"monster target chance 4", &MonsterLayout::targetChances[4], 189, 195, 347},
    {"monster loot", &MonsterLayout::loot, 162, 169, kNo},
    {"monster alliance", &MonsterLayout::alliance, kNo, 229, 607},
    {"monster casting power", &MonsterLayout::castingPower, kNo, kNo, 623},
    {"incident script slots", &IncidentLayout::scriptSlots, 64, 64, 64},
    {"incident start order 1", &IncidentLayout::startOrder[0], 126, 130, 130},
    {"incident start order 8", &IncidentLayout::startOrder[7], 133, 137, 137},
    {"incident wander NPC", &IncidentLayout::wanderNpc, kNo, 142, 142},
    {"incident trade flags", &IncidentLayout::tradeFlags, 141, 147, 147},
    {"save age", &SaveFileLayout::age, 8, 8, 8},
    {"save level", &SaveFileLayout::level, 36, 36, 36},
    {"save spell points maximum", &SaveFileLayout::spellPointsMax, 42, 42, 42},
    {"save inventory", &SaveFileLayout::inventory, 64, 64, 64},
    {"save primary damage bonus", &SaveFileLayout::primaryDamageModifier, 240, 304, 304},
    {"save primary initiative", &SaveFileLayout::primaryInitiative, kNo, 320, 320},
    {"save secondary attack modes", &SaveFileLayout::secondaryAttackModes, 271, 337, 337},
    {"save secondary initiative", &SaveFileLayout::secondaryInitiative, kNo, 338, 338},
    {"save skills", &SaveFileLayout::skills, 308, 376, 376},
    {"save final resistances", &SaveFileLayout::finalResistances, kNo, 425, 425},
    {"save body part AC", &SaveFileLayout::bodyPartArmorClass, 355, 441, 441},
    {"save learned spells", &SaveFileLayout::learnedSpells, 392, 542, 542},
    {"save items listed from entry 10", &SaveFileLayout::itemsListedSecond, 429, kNo, kNo},
    {"save max previous level", &SaveFileLayout::maxPreviousLevel, 431, 583, 583},
};

// Like OffsetCase, but for plain ints, which have no absent marker: 0 means that the edition has
// nothing there. The numbers tie in with the offsets above. The inventory starts at 64, so 22
// entries of 8 bytes end at 240 in Bane and 20 entries of 12 bytes end at 304 otherwise, which is
// where the primary damage bonus begins.
struct NumberCase {
    const char* name;
    const int* value;
    int bane, w7, w8;
};

// The plain numbers of the save-file layout.
const NumberCase kNumberCases[] = {
    {"save inventory entries", &SaveFileLayout::inventoryCount, 22, 20, 20},
    {"save inventory entry size", &SaveFileLayout::inventorySize, 8, 12, 12},
    {"save NPC state bits", &SaveFileLayout::npcStateBits, 160, 512, 512},
    {"save party block to minutes", &SaveFileLayout::partyToMinutes, 14, 24, 24},
    {"save bytes per level", &SaveFileLayout::levelSkip, 0, 256, 256},
    {"save world item count", &SaveFileLayout::worldItemCountOffset, 0, 718, 718},
    {"save skipped record count", &SaveFileLayout::skippedCountOffset, 0, 716, 716},
    {"save world start", &SaveFileLayout::worldStart, 328, 720, 720},
};

// Wizardry 8 comes both first and last, so its offsets must be cleared for the editions after it
// and be set again after Bane. A field that an initialiser forgot to mark absent would keep the
// offset of the game before.
TEST(RecordLayouts, EachEditionGetsItsOwnOffsetsAndNoPlaceForWhatItLacks)
{
    // One after the other, as restarts would: no offset of the edition before may stay.
    for (const Game game : {Game::W8, Game::W7, Game::Bane, Game::W8}) {
        LayOut(game);
        // Generic, because OffsetCase and NumberCase are unrelated types that merely share the
        // member names bane, w7 and w8.
        const auto pick = [game](const auto& c) {
            return game == Game::Bane ? c.bane : game == Game::W7 ? c.w7 : c.w8;
        };
        for (const OffsetCase& c : kOffsetCases)
            EXPECT_EQ(c.field->offset, pick(c)) << c.name << " in edition " << int(game);
        for (const NumberCase& c : kNumberCases)
            EXPECT_EQ(*c.value, pick(c)) << c.name << " in edition " << int(game);
    }
}

// The index is the editor-wide skill number and the value the bit in that game. Bits are numbered
// without gaps, so every skill a game lacks shifts the later ones down.
TEST(RecordLayouts, GlobalSkillsMapToTheGamesBitNumbers)
{
    constexpr int x = 255; // the game lacks the skill
    // Bane lacks skill 11, so skill 12 gets bit 11. After the gap from 18 to 23, skill 24 gets bit
    // 17.
    const std::array<int, 40> bane{0, 1, 2, 3, 4,  5,  6,  7,  8,  9,  10, x, 11, 12, 13, 14, 15, 16, x,  x,
                                   x, x, x, x, 17, 18, 19, 20, 21, 22, 23, x, 24, x,  25, 26, 27, 28, 29, x};
    // W7 and W8 share one mapping. It runs straight up to skill 23, skips 24 to 28, and goes on
    // with bit 24 for skill 29.
    const std::array<int, 40> others{0,  1,  2,  3,  4, 5, 6, 7, 8, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                     20, 21, 22, 23, x, x, x, x, x, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, x};
    for (const Game game : {Game::Bane, Game::W7, Game::W8, Game::Bane}) {
        // Bane is laid out at both ends of the sequence, so that its mapping is also checked after
        // the other one has overwritten the shared array.
        LayOut(game);
        const std::array<int, 40>& expected = game == Game::Bane ? bane : others;
        for (int skill = 0; skill < 40; ++skill)
            EXPECT_EQ(GlobalSkillsLayout::bits[skill], expected[skill])
                << "skill " << skill << " in edition " << int(game);
    }
}

// Two names for the same byte: a value written through one field must come back through the other,
// so a change to either offset alone fails here.
TEST(RecordLayouts, HitPointDiceCountAndLevelAreOneByte)
{
    LayOut(Game::W7);
    uint8_t monster[232] = {};
    WriteField(monster, MonsterLayout::level, 12);
    EXPECT_EQ(ReadField(monster, MonsterLayout::hitPointRolls), 12);
}

using enum FieldType;

// Expected field types per edition. A column for an edition that lacks the field is never
// compared, such as the Bane type of the monster alliance, so its value there carries no meaning.
struct WidthCase {
    const char* name;
    const RecordField* field;
    FieldType bane, w7, w8;
};

// The width and sign of each edition's field, where the editions part ways and a few besides.
const WidthCase kWidthCases[] = {
    {"item price", &ItemLayout::price, I32, I32, I32},
    {"item weight", &ItemLayout::weight, I16, I16, I16},
    {"item profession mask", &ItemLayout::professionMask, U16, U16, U16},
    {"item race mask", &ItemLayout::raceMask, U16, U16, I32},
    {"item gender mask", &ItemLayout::genderMask, U8, U8, U8},
    {"item appearance", &ItemLayout::appearance, U8, U8, U16},
    {"item armour class", &ItemLayout::armorClass, I8, I8, I8},
    {"item bonus swings", &ItemLayout::bonusSwings, I32, I32, I32},
    {"item usage skill", &ItemLayout::usageSkill, I8, I8, I8},
    {"item icon name", &ItemLayout::iconName, Text, Text, Text},
    {"monster name 1", &MonsterLayout::name1, Text, Text, Text},
    {"monster attack 2 modes", &MonsterLayout::attacks[1].modes, U8, U16, U16},
    {"monster companion 1", &MonsterLayout::companion1, U8, U8, I16},
    {"monster alliance", &MonsterLayout::alliance, I8, I8, I32},
    {"monster body part armour", &MonsterLayout::bodyPartArmor, I8, I8, I8},
    {"monster own id", &MonsterLayout::monsterId, U16, U16, U16},
    {"incident script slots", &IncidentLayout::scriptSlots, I16, I16, I16},
    {"save lives", &SaveFileLayout::lives, I16, I16, I16},
    {"save stamina", &SaveFileLayout::stamina, U16, U16, U16},
    {"save equipped", &SaveFileLayout::equipped, I8, I8, I8},
};

TEST(RecordLayouts, EachEditionGetsItsOwnWidths)
{
    for (const Game game : {Game::Bane, Game::W8, Game::W7}) {
        LayOut(game);
        for (const WidthCase& c : kWidthCases) {
            // An absent field has no bytes to give a type to. That it is absent where it should be
            // is the business of the offset test.
            if (!c.field->present())
                continue; // the edition lacks the field
            const FieldType expected = game == Game::Bane ? c.bane : game == Game::W7 ? c.w7 : c.w8;
            EXPECT_EQ(c.field->type, expected) << c.name << " in edition " << int(game);
        }
    }
}

// Goes through a 74-byte Bane item and checks raw bytes next to the values read back, so that a
// mistake made alike in reading and writing cannot cancel itself out.
TEST(RecordLayouts, FieldsAreLittleEndianWithTheirSignAndAWriteToAnAbsentFieldIsDropped)
{
    LayOut(Game::Bane);
    // The name fills the start of the record, where a write through a missing offset would most
    // likely land. The rest of the array is zero.
    uint8_t item[74] = {'D', 'A', 'G', 'G', 'E', 'R'};
    WriteField(item, ItemLayout::price, -2);
    // As a 32-bit little-endian number -2 is FE FF FF FF, so the low byte is at 16 and the sign
    // reaches up to 19.
    EXPECT_EQ(item[16], 0xFE);
    EXPECT_EQ(item[19], 0xFF);
    EXPECT_EQ(ReadField(item, ItemLayout::price), -2);
    WriteField(item, ItemLayout::armorClass, -3);
    EXPECT_EQ(item[70], 0xFD);
    EXPECT_EQ(ReadField(item, ItemLayout::armorClass), -3);
    // 0x1FF needs nine bits. It survives in the two-byte mode mask at 72, the last two bytes of
    // the record, but is cut to 0xFF in the one-byte type below.
    WriteField(item, ItemLayout::attackModes, 0x1FF);
    EXPECT_EQ(ReadField(item, ItemLayout::attackModes), 0x1FF);
    WriteField(item, ItemLayout::type, 0x1FF);
    EXPECT_EQ(ReadField(item, ItemLayout::type), 0xFF) << "a byte keeps the low byte";
    // An array field hands out its elements as fields of their own: the effects start at 46 in
    // Bane, so element 3 is byte 49.
    WriteField(item, ItemLayout::attackEffects.at(3), 40);
    EXPECT_EQ(item[49], 40);

    // Taken after the writes above, so the comparison covers the whole record and not just the
    // name.
    uint8_t before[74];
    std::copy(std::begin(item), std::end(item), before);
    for (const RecordField* absent :
         {&ItemLayout::inventoryAction, &ItemLayout::slays, &ItemLayout::initiative, &ItemLayout::parameter})
        WriteField(item, *absent, -2);
    EXPECT_TRUE(std::equal(std::begin(item), std::end(item), before)) << "the name stays as it was";
    // Reading must yield 0 here, not the letters D and A that a two-byte read at the start of the
    // record would give.
    EXPECT_EQ(ReadField(item, ItemLayout::parameter), 0) << "an absent field reads no name byte";
}

// Byte 0 of a sub-record is a field like any other: a script command's first
// parameter, a loot entry's selector, a monster loot entry's kind.
TEST(RecordLayouts, AFieldAtOffsetZeroOfAnEntryIsWrittenAndRead)
{
    // Zero is a real offset, so absence needs a marker of its own. Code that took offset 0 for "no
    // field" would drop these writes.
    LayOut(Game::W8);
    // Eight commands of four bytes. The two-argument at() adds the entry's start to the member's
    // offset: command 7 starts at 28, and its code, three bytes in, is byte 31.
    uint8_t script[32] = {};
    const RecordField& commands = ScriptBlockLayout::commands;
    WriteField(script, commands.at(0, ScriptCommandLayout::param1), 0xAB);
    WriteField(script, commands.at(7, ScriptCommandLayout::param1), 0x12);
    WriteField(script, commands.at(7, ScriptCommandLayout::code), 9);
    EXPECT_EQ(script[0], 0xAB);
    EXPECT_EQ(script[28], 0x12);
    EXPECT_EQ(script[31], 9);
    EXPECT_EQ(ReadField(script, commands.at(0, ScriptCommandLayout::param1)), 0xAB);
    // Byte 28 still holds 0x12 from above, so the pair reads as 0x0112 with the second parameter
    // as the high byte.
    script[29] = 0x01;
    EXPECT_EQ(ReadField(script, commands.at(7, ScriptCommandLayout::number)), 0x0112) << "parameters 1 and 2 as one";

    uint8_t loot[465] = {};
    // The selector is a signed 16-bit number, and kind is a view of its low byte: after -2 is
    // written, the selector reads -2 and kind reads 0xFE.
    WriteField(loot, LootLayoutW8::entries.at(2, LootEntryLayoutW8::selector), -2);
    EXPECT_EQ(loot[270], 0xFE);
    EXPECT_EQ(loot[271], 0xFF);
    EXPECT_EQ(ReadField(loot, LootLayoutW8::entries.at(2, LootEntryLayoutW8::selector)), -2);
    EXPECT_EQ(ReadField(loot, LootLayoutW8::entries.at(2, LootEntryLayoutW8::kind)), 0xFE);

    // Entry 7 starts at 569, and its chance lies five bytes further on. The array has an offset
    // here because Wizardry 8 is still laid out.
    uint8_t monster[627] = {};
    WriteField(monster, MonsterLayout::lootEntries.at(7, MonsterLootEntryLayoutW8::kind), 1);
    WriteField(monster, MonsterLayout::lootEntries.at(7, MonsterLootEntryLayoutW8::chance), 55);
    EXPECT_EQ(monster[569], 1);
    EXPECT_EQ(monster[574], 55);

    // Bane monsters have no loot array. Adding an entry's position to the absent marker must not
    // turn it into an offset that looks valid.
    LayOut(Game::Bane);
    EXPECT_FALSE(MonsterLayout::lootEntries.at(0, MonsterLootEntryLayoutW8::kind).present())
        << "an entry of an absent array is absent too";
}

// A text field reads up to its terminator or its length, in its encoding.
TEST(RecordLayouts, TextFieldsReadWithinTheirLengthInTheirEncoding)
{
    // The usage sound runs to the end of the record, so its length comes from the global item
    // size: 269 - 229 = 40. The size must therefore be in place before LayOut runs.
    const int size = std::exchange(g_nItemSize, 269);
    LayOut(Game::W8);
    // Put back at once, so that tests running later in the same process see the value they would
    // have seen without this one.
    g_nItemSize = size;
    EXPECT_EQ(ItemLayout::modelName.length, 32);
    EXPECT_EQ(ItemLayout::iconName.length, 24);
    EXPECT_EQ(ItemLayout::usageSound.length, 40) << "to the end of the record";
    uint8_t item[269] = {};
    // Fills 205 to 228, all 24 bytes of the icon name. The sound follows directly at 229, so a
    // reader looking for a zero byte would run on into it.
    std::fill(item + 205, item + 229, uint8_t('a')); // an icon name without its terminator
    std::copy_n("snd", 3, item + 229);
    EXPECT_EQ(ReadText(item, ItemLayout::iconName), QString(24, 'a')) << "cut at its length, not run into the next";
    EXPECT_EQ(ReadText(item, ItemLayout::usageSound), "snd");
    // The name is stored as two bytes per character, low byte first. The x behind the terminator
    // must not show up in the result.
    const uint8_t wide[] = {'M', 0, 'i', 0, 0, 0, 'x', 0};
    std::copy(std::begin(wide), std::end(wide), item);
    EXPECT_EQ(ReadText(item, ItemLayout::name), "Mi");
    EXPECT_EQ(ReadText(item, ItemLayout::price), "") << "a number is no text";
}

// An encounter table's five arrays are as long as its count, so each lies
// where the count puts it, and the table's last byte follows them.
TEST(RecordLayouts, EncounterArraysFollowTheTablesCount)
{
    // With a count of n the arrays start at 264 and take 2n, n, n, n and 64n bytes, 69n together,
    // and one byte follows. For n = 2 the monsters start at 264, the chances at 268, the levels at
    // 272 and the scripts at 274.
    uint8_t table[265 + 69 * 2] = {};
    table[263] = 2;
    table[266] = 0x34; // monster of entry 1
    table[267] = 0x12;
    table[269] = 70; // chance of entry 1
    table[273] = 99; // level of entry 1
    std::copy_n("GUARD.MSF", 9, table + 264 + 5 * 2 + 64);
    // The count has to be read first, as every array position below is computed from it.
    const int n = ReadField(table, EncounterTableLayoutW8::count);
    EXPECT_EQ(ReadField(table, EncounterTableLayoutW8::monsters(n).at(1)), 0x1234);
    EXPECT_EQ(ReadField(table, EncounterTableLayoutW8::chances(n).at(1)), 70);
    EXPECT_EQ(ReadField(table, EncounterTableLayoutW8::levels(n).at(1)), 99);
    EXPECT_EQ(ReadText(table, EncounterTableLayoutW8::scripts(n).at(1)), "GUARD.MSF");
    for (const int count : {0, 1, 2, 250})
        EXPECT_EQ(EncounterTableLayoutW8::scripts(count).at(count).offset + 1, 265 + 69 * count) << count;
}

// The event block of a map level: nine arrays of a slot each, then a first
// event per quadrant, ending where the block ends.
TEST(RecordLayouts, MapEventArraysFollowTheSlotCount)
{
    // The expected block size is a literal, independent of the layout's own arithmetic.
    struct Block {
        int count, quadrants, size;
    };
    for (const Block& block : {Block{144, 12, 1740}, Block{240, 16, 2896}}) {
        // The slots take 12 bytes each over the nine arrays, and the quadrants one byte each: 144
        // * 12 + 12 = 1740 and 240 * 12 + 16 = 2896.
        const MapEventLayout events = MapEventLayout::ForSlots(block.count);
        EXPECT_EQ(events.param2.at(1).offset, 2 * block.count + 2);
        EXPECT_EQ(events.kind.at(5).offset, 6 * block.count + 5);
        // The last element of the last slot array is the byte just before the first events, which
        // start at 12 * count.
        EXPECT_EQ(events.param4.at(block.count - 1).offset, 12 * block.count - 1);
        EXPECT_EQ(events.firstEvents.at(block.quadrants).offset, block.size) << block.count;
    }
}

TEST(RecordLayouts, AWizardry8ItemIsWrittenAtTheGamesWidths)
{
    LayOut(Game::W8);
    uint8_t item[269] = {};
    item[64] = 0x01;  // high byte of the appearance
    item[123] = 0x80; // top byte of the race mask
    item[125] = 7;    // first requirement attribute, behind the gender mask
    // The low byte at 63 is zero, so a result of 0x100 shows that both bytes were read and in the
    // right order.
    EXPECT_EQ(ReadField(item, ItemLayout::appearance), 0x100);
    // The mask is a signed 32-bit field, so a set top bit makes it negative. Comparing it as
    // unsigned checks that bit whatever the sign.
    EXPECT_EQ(ReadField(item, ItemLayout::raceMask) & 0x80000000u, 0x80000000u);

    WriteField(item, ItemLayout::bonusSwings, -2);
    EXPECT_EQ(std::vector<uint8_t>(item + 173, item + 177), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    WriteField(item, ItemLayout::genderMask, 3);
    EXPECT_EQ(item[124], 3);
    EXPECT_EQ(item[125], 7) << "the gender mask is one byte";

    // A monster's companions and alliance are wider on Wizardry 8; a Bane mode mask is narrower.
    uint8_t monster[627] = {};
    WriteField(monster, MonsterLayout::companion1, -1);
    EXPECT_EQ(ReadField(monster, MonsterLayout::companion1), -1);
    EXPECT_EQ(monster[198], 0xFF);
    // -70000 does not fit in 16 bits, so it comes back whole only from a four-byte field.
    WriteField(monster, MonsterLayout::alliance, -70000);
    EXPECT_EQ(ReadField(monster, MonsterLayout::alliance), -70000);
    // The game reads the missile bytes and the regeneration with their sign: 0xFF is -1, "none".
    for (const int offset : {260, 294, 328, 380})
        monster[offset] = 0xFF;
    // Three of the bytes set above are the missiles, 34 bytes apart, and the one at 380 is the
    // regeneration. Read without sign they would give 255.
    for (const MonsterAttackLayout& attack : MonsterLayout::attacks)
        EXPECT_EQ(ReadField(monster, attack.missile), -1);
    EXPECT_EQ(ReadField(monster, MonsterLayout::hitPointRegeneration), -1);
    LayOut(Game::Bane);
    uint8_t bane[222] = {};
    // A marker directly behind the one-byte mask at 83. A two-byte write of 0x1FF would replace it
    // with 0x01.
    bane[84] = 0x55;
    WriteField(bane, MonsterLayout::attacks[0].modes, 0x1FF);
    EXPECT_EQ(bane[83], 0xFF);
    EXPECT_EQ(bane[84], 0x55) << "the byte behind a Bane mode mask stays";
}

TEST(RecordLayouts, ReactionActionNames)
{
    // The gaps at 0, 2, 5, 8 and 11 have no name, and neither do codes outside the table. 257
    // would become 1, and so "GIVE", if the code were cut to a byte.
    const std::pair<int, const char*> names[] = {{0, ""},       {1, "GIVE"},  {2, ""},      {3, "SELL"}, {4, "BUY"},
                                                 {5, ""},       {6, "FIGHT"}, {7, "LEAVE"}, {8, ""},     {9, "USE"},
                                                 {10, "STEAL"}, {11, ""},     {-1, ""},     {257, ""}};
    for (const auto& [code, name] : names)
        EXPECT_EQ(GetNpcActionName(code), QString::fromLatin1(name)) << code;
}

} // namespace
