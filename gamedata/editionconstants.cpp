/*
 * Keeps record offsets, sizes, counts and limits that depend on the edition in global variables
 * and fills them from tables with a column per edition. SetEditionConstants writes a few fixed
 * limits and then runs Apply over both tables. Until the first call the variables are zero, so it
 * has to run before code that relies on them. A later call replaces the previous edition's values,
 * except where the W8 column defers to the database.
 */
#include "editionconstants.h"

#include <cstddef>
#include <optional>

int g_nThac0Max = 0;
int g_nThac0Min = 0;
int g_nW8Thac0Max = 0;
int g_nW8Thac0Min = 0;
int g_nArmorClassMax = 0;
int g_nArmorClassMin = 0;
int g_nItemOffset = 0;
int g_nItemSize = 0;
int g_nItemCount = 0;
// The monster block ends where the incidents begin: 87272 + 250 * 222 = 142772 for Bane, 225344 +
// 250 * 232 = 283344 for W7. Offset, size and count have to agree.
int g_nMonsterOffset = 0;
int g_nMonsterSize = 0;
int g_nMonsterCount = 0;
int g_nIncidentOffset = 0;
int g_nIncidentSize = 0;
int g_nIncidentCount = 0;
// Follows the incidents directly: 142772 + 32 * 142 = 147316 for Bane, 283344 + 96 * 148 = 297552
// for W7.
int g_nScriptTableOffset = 0;
int g_nScriptCount = 0;
int g_nLootOffset = 0;
int g_nLootSize = 0;
int g_nLootCount = 0;
int g_nLootEntryCount = 0;
int g_nLevelCount = 0;
// In W7 the map blocks of the g_nLevelCount levels lie in a row before the event blocks, 44096 +
// 32 * 2768 = 132672; in Bane the event block comes right after a single map block, 414 + 1346 =
// 1760.
int g_nMapBlockOffset = 0;
int g_nMapBlockSize = 0;
int g_nEventBlockOffset = 0;
int g_nEventBlockSize = 0;
int g_nEventIdCount = 0;
int g_nQuadrantCount = 0;
int g_nMapEventCount = 0;
int g_nMonsterSetCount = 0;
int g_nWallTypeCount = 0;
int g_nMaxFeatureCode = 0;
int g_nSpellCount = 0;
int g_nRecordSpellCount = 0;
int g_nMaxSpellLevel = 0;
int g_nTrapCount = 0;
int g_nAttackEffectCount = 0;
int g_nResistanceCount = 0;
int g_nMonsterWeaponCount = 0;
int g_nRaceCount = 0;
int g_nProfessionCount = 0;
int g_nAttributeCount = 0;
int g_nItemTypeCount = 0;
int g_nMonsterTypeCount = 0;
// Lies beyond g_nMonsterTypeCount, 50 against 28 and 255 against 33, so it cannot be mistaken for
// a type.
int g_nNoMonsterType = 0;
int g_nFactionCount = 0;
int g_nSpecialAttackCount = 0;
int g_nCharStateCount = 0;
int g_nStateIconSize = 0;
int g_nAttributeMax = 0;
int g_nAttributeMin = 0;
int g_nAttacksMax = 0;
int g_nAttacksMin = 0;
int g_nResistanceMax = 0;
int g_nResistanceMin = 0;
int g_nMonsterNameLength = 0;
int g_nItemNameLength = 0;
int g_nLootNameLength = 0;
int g_nSpellNameLength = 0;
int g_nNpcLongNameLength = 0;
int g_nNpcShortNameLength = 0;
// Each group starts where the one before ends: for W7 0 + 10 = 10, 10 + 8 = 18, 18 + 6 = 24. A
// changed count moves the groups after it.
int g_nSkillGroup1First = 0;
int g_nSkillGroup1Count = 0;
int g_nSkillGroup2First = 0;
int g_nSkillGroup2Count = 0;
int g_nSkillGroup3First = 0;
int g_nSkillGroup3Count = 0;
int g_nSkillGroup4First = 0;
int g_nSkillGroup4Count = 0;
// The variables from here to g_nMissileSize have no row in the tables, so SetEditionConstants
// leaves them as they are.
int g_nW8LevelCount = 0;
int g_nEncounterTableCount = 0;
int g_nNpcCount = 0;
int g_nFactCount = 0;
int g_nFactSize = 0;
int g_nMissileCount = 0;
int g_nMissileSize = 0;
uint8_t g_byTransparentIndex = 0;
uint8_t g_byMainGlyph1 = 0;
uint8_t g_byMainGlyph2 = 0;
uint8_t g_byMapGlyph = 0;
uint8_t g_byGoldGlyph = 0;
uint8_t g_byExperienceGlyph = 0;

namespace {

// A value the Wizardry 8 databases set: its block leaves it alone.
constexpr std::optional<int> kFromDatabase = std::nullopt;

template <class T> struct Row {
    T* variable;
    int bane;
    int w7;
    std::optional<int> w8;
};

// In the W8 column 0 and kFromDatabase differ: after a switch from W7, g_nScriptCount becomes 0
// while g_nItemCount stays 600 until the database sets it.
const Row<int> kIntRows[] = {
    {&g_nItemOffset, 896, 896, 0},
    {&g_nItemSize, 74, 72, kFromDatabase},
    {&g_nItemCount, 500, 600, kFromDatabase},
    {&g_nMonsterOffset, 87272, 225344, 0},
    {&g_nMonsterSize, 222, 232, kFromDatabase},
    {&g_nMonsterCount, 250, 250, kFromDatabase},
    {&g_nIncidentOffset, 142772, 283344, 0},
    {&g_nIncidentSize, 142, 148, 0},
    {&g_nIncidentCount, 32, 96, 0},
    {&g_nScriptTableOffset, 147316, 297552, 0},
    {&g_nScriptCount, 400, 800, 0},
    {&g_nLootOffset, 160116, 323152, 0},
    {&g_nLootSize, 40, 54, kFromDatabase},
    {&g_nLootCount, 200, 200, kFromDatabase},
    {&g_nLootEntryCount, 6, 8, 0},
    {&g_nLevelCount, 16, 32, 0},
    {&g_nMapBlockOffset, 414, 44096, 0},
    {&g_nMapBlockSize, 1346, 2768, 0},
    {&g_nEventBlockOffset, 1760, 132672, 0},
    {&g_nEventBlockSize, 1740, 2896, 0},
    {&g_nEventIdCount, 80, 128, 0},
    {&g_nQuadrantCount, 12, 16, 0},
    {&g_nMapEventCount, 144, 240, 0},
    {&g_nMonsterSetCount, 8, 12, 0},
    {&g_nWallTypeCount, 4, 8, 0},
    {&g_nMaxFeatureCode, 15, 17, 0},
    {&g_nSpellCount, 82, 102, kFromDatabase},
    {&g_nRecordSpellCount, 79, 96, 0},
    {&g_nMaxSpellLevel, 6, 7, 7},
    {&g_nTrapCount, 16, 18, 0},
    {&g_nAttackEffectCount, 8, 8, 16},
    {&g_nResistanceCount, 13, 13, 6},
    {&g_nMonsterWeaponCount, 33, 61, 96},
    {&g_nRaceCount, 11, 11, 16},
    {&g_nProfessionCount, 14, 14, 15},
    {&g_nAttributeCount, 8, 8, 7},
    {&g_nItemTypeCount, 17, 17, 26},
    {&g_nMonsterTypeCount, 28, 28, 33},
    {&g_nNoMonsterType, 50, 50, 255},
    {&g_nFactionCount, 10, 10, 19},
    {&g_nSpecialAttackCount, 13, 12, 32},
    {&g_nCharStateCount, 15, 15, 0},
    {&g_nStateIconSize, 8, 9, 16},
    {&g_nAttributeMax, 24, 24, 240},
    {&g_nAttributeMin, 3, 3, 0},
    {&g_nAttacksMax, 4, 4, 6},
    {&g_nAttacksMin, 1, 1, 1},
    {&g_nResistanceMax, 125, 125, 240},
    {&g_nResistanceMin, 0, 0, 0},
    {&g_nMonsterNameLength, 15, 15, 23},
    {&g_nItemNameLength, 15, 20, 29},
    {&g_nLootNameLength, 0, 0, kW8LootNameLength},
    {&g_nSpellNameLength, 0, 0, 63},
    {&g_nNpcLongNameLength, 0, 0, 39},
    {&g_nNpcShortNameLength, 0, 0, 9},
    {&g_nSkillGroup1First, 0, 0, 0},
    {&g_nSkillGroup1Count, 10, 10, 0},
    {&g_nSkillGroup2First, 10, 10, 0},
    {&g_nSkillGroup2Count, 7, 8, 0},
    {&g_nSkillGroup3First, 17, 18, 0},
    {&g_nSkillGroup3Count, 5, 6, 0},
    {&g_nSkillGroup4First, 22, 24, 0},
    {&g_nSkillGroup4Count, 8, 10, 0},
};

// Values must fit 0 to 255, as the cast in Apply would cut off more without notice.
const Row<uint8_t> kByteRows[] = {
    {&g_byTransparentIndex, 8, 255, 0}, {&g_byMainGlyph1, 121, 127, 0}, {&g_byMainGlyph2, 50, 49, 0},
    {&g_byMapGlyph, 34, 124, 0},        {&g_byGoldGlyph, 100, 115, 0},  {&g_byExperienceGlyph, 51, 50, 0},
};

template <class T, std::size_t N> void Apply(const Row<T> (&rows)[N], ConstantSet set)
{
    for (const Row<T>& row : rows) {
        switch (set) {
        case ConstantSet::Bane:
            *row.variable = T(row.bane);
            break;
        case ConstantSet::W7:
            *row.variable = T(row.w7);
            break;
        case ConstantSet::W8:
            if (row.w8)
                *row.variable = T(*row.w8);
            break;
        }
    }
}

} // namespace

// The limits written here directly are the same for each set and so need no row.
void SetEditionConstants(ConstantSet set)
{
    g_nThac0Max = 125;
    g_nThac0Min = 0;
    g_nW8Thac0Max = 240;
    g_nW8Thac0Min = 0;
    g_nArmorClassMax = 15;
    g_nArmorClassMin = -30;
    Apply(kIntRows, set);
    Apply(kByteRows, set);
}
