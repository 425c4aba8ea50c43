#pragma once

#include "gametext.h"

#include <QString>
#include <QStringList>

struct NameSource;

// The names of the loaded edition: races, professions, spells, item types and
// the other lists. Wizardry VI/VII names come from message groups of the text
// database, Wizardry 8 names from its string file through the string roles.
// Every lookup gives an empty string for an index outside its list.
class CTextHelper {
public:
    CTextHelper();

    // Fills the name tables of the loaded game; once, after the game data loaded.
    void LoadStringArrays();

    // The table of language 0 (English), 1 (German) or 2 (Russian); empty for any other.
    CharTable getCharTable(int language) const;

    QString getSpellName(int n) const;
    QString getResistanceName(int n) const;
    QString getWeaponEffectName(int n) const;
    QString getRaceName(int n) const;
    QString getProfessionName(int n) const;
    QString getGenderName(int n) const;
    QString getSkillName(int n) const;
    QString getPropertyLabel(int n) const;
    QString getBodyPartName(int n) const;
    QString getAttributeName(int n) const;
    QString getWeaponRangeName(int n) const;
    QString getMonsterBodyTypeName(int n) const;
    QString getInventoryActionName(int n) const;
    QString getAttackModeName(int n) const;
    QString getItemTypeName(int n) const;
    QString getMonsterWeaponName(int n) const;
    QString getMonsterFactionName(int n) const;
    QString getPlaceName(int n) const;
    QString getNpcName(int n) const;
    QString getMonsterBodyPartName(int type, int part) const;
    QString getFeatureName(int n) const;
    QString getSpecialAttackSuffix(int n) const;
    QString getSpecialAttackPrefix(int n) const;
    QString getAttackModeAltName(int n) const;
    QString getBaseAttackActionName(int n) const;
    QString getSpecialAttackEffectName(int n) const;
    QString getGameWord(int n) const;
    QString getMagicSphereName(int n) const;
    QString getMagicSchoolName(int n) const;
    QString getSpellUsageTimeName(int n) const;
    QString getSpellTargetName(int n) const;
    QString getLootListLabel(int n) const;
    QString getUnidentifiedName(int appearance) const;
    QString getGroupEntryName(int group, int index) const;
    QString getSkillGroupName(int n) const;
    QString getCursedText() const;
    QString getArmorWeightClassName(int n) const;
    QString getMaterialName(int n) const;
    QString getWeaponKindName(int n) const;
    QString getItemDescription(int n) const;
    QString getSpellDescription(int n) const;
    QString getMissileName(int n) const;
    QString getLevelLocationName(int mapNumber) const;
    QString getMonsterTypeName(int n) const;
    QString getSpecialAttackName(int n) const;

private:
    // Name n of a kind from where the loaded edition keeps it.
    QString nameFrom(const NameSource& source, int n) const;
    void loadWizardry8Lists();
    QString getSpellNameW8(int n) const;
    void loadMessageGroups();

    // Wizardry VI/VII message groups.
    QStringList m_resistances;
    QStringList m_spells;
    QStringList m_races;
    QStringList m_professions;
    QStringList m_genders;
    QStringList m_skills;
    QStringList m_propertyLabels;
    QStringList m_attributes;
    QStringList m_inventoryActions;
    QStringList m_attackModes;
    QStringList m_itemTypes;
    QStringList m_monsterWeapons;
    QStringList m_monsterFactions;
    QStringList m_npcNames;
    QStringList m_placeNames;
    QStringList m_monsterBodyParts;
    QStringList m_bodyPartsType17;
    QStringList m_bodyPartsType26;
    QStringList m_mapFeatures;
    QStringList m_specialAttackSuffixes;
    QStringList m_specialAttackPrefixes;
    QStringList m_attackModeAltNames;
    QStringList m_baseAttackActions;
    QStringList m_specialAttackEffects;
    QStringList m_group2020; // loaded, read by no lookup
    QStringList m_gameWords;
    QStringList m_magicSpheres;
    QStringList m_lootListLabels;
    QStringList m_unidentifiedNames;
    QStringList m_groupEntries;
    QStringList m_skillGroups;
    // Wizardry 8 fixed lists.
    QStringList m_materials;
    QStringList m_weaponKinds;

    CharTable m_charTables[3];
};

// Wizardry 8 appearance id to the offset of its unidentified name.
int MapW8AppearanceToName(int appearance);
