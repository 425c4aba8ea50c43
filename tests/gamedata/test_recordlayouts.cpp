#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/wizardrydata.h"

#include <gtest/gtest.h>

namespace {

enum class Game { Bane, W7, W8 };

// Runs the three layout functions as start-up does for the game.
void LayOut(Game game)
{
    CWizardryData wiz;
    wiz.m_bBane = game == Game::Bane;
    wiz.m_bW8 = game == Game::W8;
    wiz.m_bGold = game == Game::W7;
    g_pWizData = &wiz;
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
