#pragma once

#include <QRect>
#include <QStringList>
#include <cstdint>

class CChoiceListCtrl;
class CExtListCtrl;
class CListCtrl;
class Dialog;
class QListWidget;
class QPainter;

// The names of the loaded game in the editors' combo boxes and lists. Every
// filler but FillMonsterFlagList empties its control first. Combo fillers find
// the combo by the dialog's control id and do nothing without one; where an
// entry carries no item data, callers work with its position.

// Item data: the loot number.
void FillLootNameCombo(Dialog* dialog, int id);
// Item data: the type; "<none>" carries the edition's value for no type.
void FillMonsterTypeCombo(Dialog* dialog, int id, bool withNone);
// Item data: the faction; Wizardry VI/VII begin with "<none>", carrying noneData.
void FillMonsterFactionCombo(Dialog* dialog, int id, int noneData);
void FillGenderCombo(Dialog* dialog, int id);
void FillSpecialAttackCombo(Dialog* dialog, int id);
void FillMonsterBodyTypeCombo(Dialog* dialog, int id);
void FillWeaponRangeCombo(Dialog* dialog, int id);
// A combo of the given texts in their order.
void FillComboTexts(Dialog* dialog, int id, const QStringList& texts);
// The hands an item takes ("1H", "2H") and the hand it is held in ("P", "P/S").
void FillItemHandsCombos(Dialog* dialog, int handsId, int primaryId);
void FillArmorWeightClassCombo(Dialog* dialog, int id);
void FillItemKindCombo(Dialog* dialog, int id);
void FillInventoryActionCombo(Dialog* dialog, int id);
// Item data: the usage code, 0 for "<none>".
void FillItemUsageCombo(Dialog* dialog, int id);
// The monsters that stand for an NPC; item data: the NPC's number.
void FillNpcMonsterCombo(Dialog* dialog, int id);
void FillAttributeCombo(Dialog* dialog, int id, bool withRandom, bool withNone);
// Item data: the skill, 255 for "<none>".
void FillSkillCombo(Dialog* dialog, int id, bool withNone);
// Wizardry 8 materials and weapon kinds; item data: the index, -1 for "<none>".
void FillArmorMatterCombo(Dialog* dialog, int id);
void FillWeaponMatterCombo(Dialog* dialog, int id);
// Item data: the index.
void FillPlaceNameCombo(Dialog* dialog, int id);
// Item data: the action code, 0 for "<none>".
void FillNpcActionCombo(Dialog* dialog, int id, bool withNone);
// The incident script commands of the edition; item data: the command code.
void FillScriptCommandCombo(Dialog* dialog, int id);
// The first text id of every text group, in hexadecimal; item data: the id.
void FillTextIdCombo(Dialog* dialog, int id);
void FillMapNameCombo(Dialog* dialog, int id);
// "<none>", then the event numbers.
void FillNumberCombo(Dialog* dialog, int id);
// Item data: the incident number.
void FillIncidentCombo(Dialog* dialog, int id);
void FillWallTypeCombo(Dialog* dialog, int id);
void FillUpDownCombo(Dialog* dialog, int id);
void FillAxisCombo(Dialog* dialog, int id);

// One row per race or profession, row n the name of n.
void FillRaceList(CListCtrl* list);
void FillProfessionList(CListCtrl* list);
// Rows for the skills from to before to, with every column fitted.
void FillSkillList(CExtListCtrl* list, int from, int to);
// Adds the four rows of the Wizardry VI/VII monster flag bits.
void FillMonsterFlagList(CListCtrl* list);
// Two columns without titles, the second 14/60 of the width, and the item glyphs as images.
void SetupTwoColumnList(CListCtrl* list);

// Row data of a loot entry that names no item.
inline constexpr int kLootRowWithoutItem = 5000;
// The entries of a Wizardry VI/VII loot record in a list set up by
// SetupTwoColumnList: gold, items (a range offers each of its items), experience,
// with their chance or delay. With showEmpty a loot without entries shows "EMPTY".
void FillLootEntryList(int loot, CChoiceListCtrl* list, bool showEmpty);

// One row per attack effect of the record's owner (AttackEffectOwner) that
// has a chance, its item data the effect; the list then draws each row with
// DrawAttackEffectItem. The record must live as long as the list shows it.
void FillAttackEffectList(const uint8_t* record, QListWidget* list, int owner);
// The effect's icon and text in the rectangle; nothing for a negative effect.
void DrawAttackEffectItem(QPainter* painter, const QRect& rect, int effect, const uint8_t* record, int owner);
