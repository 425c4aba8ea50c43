#pragma once

class QWidget;

// Opening one record in its editor, modally, from any window that names it
// (a loot entry's item, a row of a list): the editor of the loaded game's
// generation, as editors67/ and editors8/ registered it (gamedata/launchers.h).
// Each returns when the editor is closed; what the user applied is in the game
// data already. A kind without a registered editor opens nothing.
void OpenItemEditor(int index, QWidget* parent);
// a and b: for the editor's own use; callers without context pass -1 and 0.
void OpenMonsterEditor(int index, QWidget* parent, int a = -1, int b = 0);
void OpenLootEditor(int index, QWidget* parent, int a = -1);
void OpenIncidentEditor(int index, QWidget* parent);
// The initial tab page and the entry to preselect on it.
void OpenNpcEditor(int index, QWidget* parent, int page = 0, int entry = -1);
void OpenEncounterTableEditor(int index, QWidget* parent, int a = -1);
void OpenMissileEditor(int index, QWidget* parent);
void OpenSpellEditor(int index, QWidget* parent);
void OpenFactEditor(int index, QWidget* parent);
