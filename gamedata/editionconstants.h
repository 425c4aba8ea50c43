#pragma once

#include <cstdint>

// Counts, sizes, offsets and value ranges of the loaded edition. They are set
// once at start: from fixed values for Wizardry VI and VII, from the
// databases for Wizardry 8; a value an edition lacks stays 0.

// Shared by every edition.
extern int g_nThac0Max;
extern int g_nThac0Min;
extern int g_nW8Thac0Max;
extern int g_nW8Thac0Min;
extern int g_nArmorClassMax;
extern int g_nArmorClassMin;

// Scenario and new-game layout, lists and value ranges.
extern int g_nItemOffset;
extern int g_nItemSize;
extern int g_nItemCount;
extern int g_nMonsterOffset;
extern int g_nMonsterSize;
extern int g_nMonsterCount;
extern int g_nIncidentOffset;
extern int g_nIncidentSize;
extern int g_nIncidentCount;
extern int g_nScriptTableOffset;
extern int g_nScriptCount;
extern int g_nLootOffset;
extern int g_nLootSize;
extern int g_nLootCount;
extern int g_nLootEntryCount;
extern int g_nLevelCount;
extern int g_nMapBlockOffset;
extern int g_nMapBlockSize;
extern int g_nEventBlockOffset;
extern int g_nEventBlockSize;
extern int g_nEventIdCount;
extern int g_nQuadrantCount;
extern int g_nMapEventCount;
extern int g_nMonsterSetCount;
extern int g_nWallTypeCount;
extern int g_nMaxFeatureCode;
extern int g_nSpellCount;
extern int g_nRecordSpellCount;
extern int g_nMaxSpellLevel;
extern int g_nTrapCount;
extern int g_nAttackEffectCount;
extern int g_nResistanceCount;
extern int g_nMonsterWeaponCount; // weapon 0 is none
extern int g_nRaceCount;
extern int g_nProfessionCount;
extern int g_nAttributeCount;
extern int g_nItemTypeCount;
extern int g_nMonsterTypeCount;
extern int g_nNoMonsterType;
extern int g_nFactionCount;
extern int g_nSpecialAttackCount;
extern int g_nCharStateCount;
extern int g_nStateIconSize;
extern int g_nAttributeMax;
extern int g_nAttributeMin;
extern int g_nAttacksMax;
extern int g_nAttacksMin;
extern int g_nResistanceMax;
extern int g_nResistanceMin;
extern int g_nMonsterNameLength;
extern int g_nItemNameLength;
extern int g_nLootNameLength;
// The 8-bit name at the start of a Wizardry 8 loot table.
inline constexpr int kW8LootNameLength = 27;
extern int g_nSpellNameLength;
extern int g_nNpcLongNameLength;
extern int g_nNpcShortNameLength;
extern int g_nSkillGroup1First;
extern int g_nSkillGroup1Count;
extern int g_nSkillGroup2First;
extern int g_nSkillGroup2Count;
extern int g_nSkillGroup3First;
extern int g_nSkillGroup3Count;
extern int g_nSkillGroup4First;
extern int g_nSkillGroup4Count;

// Wizardry 8 only, from its databases.
extern int g_nW8LevelCount;
extern int g_nEncounterTableCount;
extern int g_nNpcCount;
extern int g_nFactCount;
extern int g_nFactSize;
extern int g_nMissileCount;
extern int g_nMissileSize;

// Palette index and item glyphs.
extern uint8_t g_byTransparentIndex;
extern uint8_t g_byMainGlyph1;
extern uint8_t g_byMainGlyph2;
extern uint8_t g_byMapGlyph;
extern uint8_t g_byGoldGlyph;
extern uint8_t g_byExperienceGlyph;

enum class ConstantSet { Bane, W7, W8 };

// Sets the shared values, then those of one edition. Wizardry 8 values that
// come from its databases are left as the loaders set them.
void SetEditionConstants(ConstantSet set);
