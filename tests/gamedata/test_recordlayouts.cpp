#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/wizardrydata.h"

#include <gtest/gtest.h>

#include <array>

namespace {

enum class Game { Bane, W7, W8 };

// Runs the layout functions as start-up does for the game.
void LayOut(Game game)
{
    CWizardryData wiz;
    wiz.m_bBane = game == Game::Bane;
    wiz.m_bW8 = game == Game::W8;
    wiz.m_bGold = game == Game::W7;
    g_pWizData = &wiz;
    InitializeSaveFileLayout();
    InitializeGlobalSkillsLayout();
    InitializeItemLayout();
    InitializeMonsterLayout();
    InitializeIncidentLayout();
    g_pWizData = nullptr;
}

struct OffsetCase {
    const char* field;
    const int* offset;
    int bane, w7, w8;
};

// The fields where the editions part ways; 0 where one lacks the field.
const OffsetCase kOffsetCases[] = {
    {"item price", &ItemLayout::price, 16, 22, 134},
    {"item spell", &ItemLayout::spell, 28, 34, 99},
    {"item spell level", &ItemLayout::spellLevel, 29, 35, 100},
    {"item resistances", &ItemLayout::resistances, 33, 0, 111},
    {"item parameter", &ItemLayout::parameter, 0, 38, 0},
    {"item resistance pair 2", &ItemLayout::resistancePair2, 0, 41, 0},
    {"item inventory action", &ItemLayout::inventoryAction, 0, 58, 0},
    {"item identify complexity", &ItemLayout::identifyComplexity, 0, 59, 133},
    {"item regeneration", &ItemLayout::regeneration, 66, 60, 0},
    {"item special usage", &ItemLayout::specialUsage, 69, 63, 0},
    {"item initiative", &ItemLayout::initiative, 0, 66, 72},
    {"item slays", &ItemLayout::slays, 0, 67, 97},
    {"item drain", &ItemLayout::drain, 67, 0, 0},
    {"item attack modes", &ItemLayout::attackModes, 72, 70, 78},
    {"item source id", &ItemLayout::w7SourceId, 0, 0, 60},
    {"item usage sound", &ItemLayout::usageSound, 0, 0, 229},
    {"monster name 1", &MonsterLayout::name1, 0, 0, 0},
    {"monster experience", &MonsterLayout::experience, 64, 64, 385},
    {"monster attack 1 slays", &MonsterLayout::attacks[0].slays, 0, 85, 0},
    {"monster attack 2 damage bonus", &MonsterLayout::attacks[1].damageModifier, 84, 86, 288},
    {"monster attack 3 weapon", &MonsterLayout::attacks[2].weapon, 133, 139, 300},
    {"monster attack 3 missile", &MonsterLayout::attacks[2].missile, 0, 0, 328},
    {"monster level", &MonsterLayout::level, 122, 128, 216},
    {"monster target chance 4", &MonsterLayout::targetChances[4], 189, 195, 347},
    {"monster loot", &MonsterLayout::loot, 162, 169, 0},
    {"monster alliance", &MonsterLayout::alliance, 0, 229, 607},
    {"monster casting power", &MonsterLayout::castingPower, 0, 0, 623},
    {"incident script slots", &IncidentLayout::scriptSlots, 64, 64, 64},
    {"incident start order 1", &IncidentLayout::startOrder[0], 126, 130, 130},
    {"incident start order 8", &IncidentLayout::startOrder[7], 133, 137, 137},
    {"incident wander NPC", &IncidentLayout::wanderNpc, 0, 142, 142},
    {"incident trade flags", &IncidentLayout::tradeFlags, 141, 147, 147},
    {"save age", &SaveFileLayout::age, 8, 8, 8},
    {"save level", &SaveFileLayout::level, 36, 36, 36},
    {"save spell points maximum", &SaveFileLayout::spellPointsMax, 42, 42, 42},
    {"save inventory", &SaveFileLayout::inventory, 64, 64, 64},
    {"save inventory entries", &SaveFileLayout::inventoryCount, 22, 20, 20},
    {"save inventory entry size", &SaveFileLayout::inventorySize, 8, 12, 12},
    {"save primary damage bonus", &SaveFileLayout::primaryDamageModifier, 240, 304, 304},
    {"save primary initiative", &SaveFileLayout::primaryInitiative, 0, 320, 320},
    {"save secondary attack modes", &SaveFileLayout::secondaryAttackModes, 271, 337, 337},
    {"save secondary initiative", &SaveFileLayout::secondaryInitiative, 0, 338, 338},
    {"save skills", &SaveFileLayout::skills, 308, 376, 376},
    {"save final resistances", &SaveFileLayout::finalResistances, 0, 425, 425},
    {"save body part AC", &SaveFileLayout::bodyPartArmorClass, 355, 441, 441},
    {"save learned spells", &SaveFileLayout::learnedSpells, 392, 542, 542},
    {"save items listed from entry 10", &SaveFileLayout::itemsListedSecond, 429, 0, 0},
    {"save max previous level", &SaveFileLayout::maxPreviousLevel, 431, 583, 583},
    {"save NPC state bits", &SaveFileLayout::npcStateBits, 160, 512, 512},
    {"save party block to minutes", &SaveFileLayout::partyToMinutes, 14, 24, 24},
    {"save bytes per level", &SaveFileLayout::levelSkip, 0, 256, 256},
    {"save world item count", &SaveFileLayout::worldItemCountOffset, 0, 718, 718},
    {"save skipped record count", &SaveFileLayout::skippedCountOffset, 0, 716, 716},
    {"save world start", &SaveFileLayout::worldStart, 328, 720, 720},
};

TEST(RecordLayouts, EachEditionGetsItsOwnOffsetsAndZeroForWhatItLacks)
{
    // One after the other, as restarts would: no offset of the edition before may stay.
    for (const Game game : {Game::W8, Game::W7, Game::Bane, Game::W8}) {
        LayOut(game);
        for (const OffsetCase& c : kOffsetCases) {
            const int expected = game == Game::Bane ? c.bane : game == Game::W7 ? c.w7 : c.w8;
            EXPECT_EQ(*c.offset, expected) << c.field << " in edition " << int(game);
        }
    }
}

TEST(RecordLayouts, GlobalSkillsMapToTheGamesBitNumbers)
{
    constexpr int x = 255; // the game lacks the skill
    const std::array<int, 40> bane{0, 1, 2, 3, 4,  5,  6,  7,  8,  9,  10, x, 11, 12, 13, 14, 15, 16, x,  x,
                                   x, x, x, x, 17, 18, 19, 20, 21, 22, 23, x, 24, x,  25, 26, 27, 28, 29, x};
    const std::array<int, 40> others{0,  1,  2,  3,  4, 5, 6, 7, 8, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                     20, 21, 22, 23, x, x, x, x, x, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, x};
    for (const Game game : {Game::Bane, Game::W7, Game::W8, Game::Bane}) {
        LayOut(game);
        const std::array<int, 40>& expected = game == Game::Bane ? bane : others;
        for (int skill = 0; skill < 40; ++skill)
            EXPECT_EQ(GlobalSkillsLayout::bits[skill], expected[skill])
                << "skill " << skill << " in edition " << int(game);
    }
}

TEST(RecordLayouts, HitPointDiceCountAndLevelAreOneByte)
{
    LayOut(Game::W7);
    uint8_t monster[232] = {};
    WriteRecordField<uint8_t>(monster, MonsterLayout::level, 12);
    EXPECT_EQ(ReadRecordField<uint8_t>(monster, MonsterLayout::hitPointRolls), 12);
}

TEST(RecordLayouts, FieldsAreLittleEndianAndAWriteToAnAbsentFieldIsDropped)
{
    LayOut(Game::Bane);
    uint8_t item[74] = {'D', 'A', 'G', 'G', 'E', 'R'};
    WriteRecordField<int32_t>(item, ItemLayout::price, -2);
    EXPECT_EQ(item[16], 0xFE);
    EXPECT_EQ(item[19], 0xFF);
    EXPECT_EQ(ReadRecordField<int32_t>(item, ItemLayout::price), -2);

    uint8_t before[74];
    std::copy(std::begin(item), std::end(item), before);
    for (const int* absent : {&ItemLayout::inventoryAction, &ItemLayout::slays, &ItemLayout::initiative})
        WriteRecordField<uint8_t>(item, *absent, 0x55);
    WriteRecordField<uint16_t>(item, ItemLayout::parameter, 0x5555);
    EXPECT_TRUE(std::equal(std::begin(item), std::end(item), before)) << "the name stays as it was";
}

TEST(RecordLayouts, ReactionActionNames)
{
    const std::pair<int, const char*> names[] = {{0, ""},       {1, "GIVE"},  {2, ""},      {3, "SELL"}, {4, "BUY"},
                                                 {5, ""},       {6, "FIGHT"}, {7, "LEAVE"}, {8, ""},     {9, "USE"},
                                                 {10, "STEAL"}, {11, ""},     {-1, ""},     {257, ""}};
    for (const auto& [code, name] : names)
        EXPECT_EQ(GetNpcActionName(code), QString::fromLatin1(name)) << code;
}

} // namespace
