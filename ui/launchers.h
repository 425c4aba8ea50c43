#pragma once

#include "gamedata/launchers.h"

#include <QString>
#include <cstdint>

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

// The launcher of an editor class, as editors67/ and editors8/ register it for
// their kinds: the editor runs modally on the record and is gone afterwards.
template <class Editor>
void RunModalEditor(const EditorLaunch& launch)
{
    Editor editor(launch.parent);
    editor.m_nRecord = launch.record;
    editor.m_bModal = true;
    editor.DoModal();
}

// How EditRecordName treats the caller's buffer.
enum class NameEditMode {
    GameName,  // 8-bit game text through the language's character table
    Text,      // 16-bit characters, little-endian
};

// Runs the Modify name dialog on a name in a record: at most limit characters,
// written with their terminator into the buffer (which has room for limit + 1
// characters) on OK. A non-empty caption replaces the dialog's title. 1 on OK,
// 0 on Cancel, which leaves the buffer as it was.
int EditRecordName(QWidget* parent, uint8_t* buffer, int limit, NameEditMode mode, const QString& caption);
