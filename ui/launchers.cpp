#include "launchers.h"

#include "gamedata/launchers.h"
#include "gamedata/recordtext.h"

void OpenItemEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordItem, {index, parent});
}

void OpenMonsterEditor(int index, QWidget* parent, int a, int b)
{
    LaunchEditor(kRecordMonster, {index, parent, {a, b, 0}});
}

void OpenLootEditor(int index, QWidget* parent, int a)
{
    LaunchEditor(kRecordLoot, {index, parent, {a, 0, 0}});
}

void OpenIncidentEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordIncident, {index, parent});
}

void OpenNpcEditor(int index, QWidget* parent, int page, int entry)
{
    LaunchEditor(kRecordNpc, {index, parent, {page, entry, 0}});
}

void OpenEncounterTableEditor(int index, QWidget* parent, int a)
{
    LaunchEditor(kRecordEncounterTable, {index, parent, {a, 0, 0}});
}

void OpenMissileEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordMissile, {index, parent});
}

void OpenSpellEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordSpellW8, {index, parent});
}

void OpenFactEditor(int index, QWidget* parent)
{
    LaunchEditor(kRecordFact, {index, parent});
}
