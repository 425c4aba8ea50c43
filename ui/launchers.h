#pragma once

#include "gamedata/launchers.h"

#include <QString>
#include <cstdint>

class QWidget;

// Opening one record in its editor, modally, from any window that names it
// (a loot entry's item, a row of a list): the editor as editors67/ and
// editors8/ registered it (gamedata/launchers.h), of the loaded game's
// generation for items, monsters and loot. Each returns when the editor is
// closed; what the user applied is in the game data already. A kind without a
// registered editor opens nothing and says so.
void OpenItemEditor(int index, QWidget* parent);
// a and b: for the editor's own use; callers without context pass -1 and 0.
void OpenMonsterEditor(int index, QWidget* parent, int a = -1, int b = 0);
void OpenLootEditor(int index, QWidget* parent, int a = -1);
// Wizardry VI/VII's editor, whatever the game.
void OpenIncidentEditor(int index, QWidget* parent);
// Wizardry 8's editors, whatever the game. The initial tab page and the entry to preselect on it.
void OpenNpcEditor(int index, QWidget* parent, int page = 0, int entry = -1);
void OpenEncounterTableEditor(int index, QWidget* parent, int a = -1);
void OpenLocationEditor(int index, QWidget* parent, int page = 0, int entry = -1, int c = 0);
void OpenMissileEditor(int index, QWidget* parent);
void OpenSpellEditor(int index, QWidget* parent);
void OpenFactEditor(int index, QWidget* parent);

// The launcher of an editor class, as editors67/ and editors8/ register it for
// their kinds: the editor runs modally on the record and is gone afterwards.
template <class Editor> void RunModalEditor(const EditorLaunch& launch)
{
    Editor editor(launch.parent);
    editor.m_nRecord = launch.record;
    editor.m_bModal = true;
    editor.DoModal();
}

// The record picker on a kind with the index preselected; 1 on OK (the index
// then holds the choice, -1 for "&None"), 0 on Cancel (index unchanged). A
// non-empty caption replaces the title by kind.
int SelectRecord(QWidget* parent, int kind, bool showNone, int& index, const QString& caption = {});
// The picker on a Wizardry 8 resource kind (8 to 14) with the 8-bit name in
// the buffer of size bytes preselected; 1 on OK (the buffer then holds the
// chosen name, cut to fit, empty for "&None"), 0 on Cancel (buffer unchanged).
int SelectRecordName(QWidget* parent, char* buffer, int size, int kind, bool showNone);
// The text and its terminator through the ANSI code page, cut to fit the
// buffer of size bytes; 1.
int WideToAnsi(char* buffer, int size, const QString& text);
// "Recreate from item...": the item the user picks (item 0 preselected, no
// "&None") is copied whole over the size bytes of the item; true on OK.
bool RecreateFromItem(QWidget* parent, uint8_t* item, int size);

// How EditRecordName treats the caller's buffer.
enum class NameEditMode {
    GameName,   // 8-bit game text through the language's character table
    Text,       // 16-bit characters, little-endian
    WideBuffer, // the same, for the names the user gives (the loot names)
};

// Runs the Modify name dialog on a name in a record: at most limit characters,
// written with their terminator into the buffer (which has room for limit + 1
// characters) on OK. A non-empty caption replaces the dialog's title. 1 on OK,
// 0 on Cancel, which leaves the buffer as it was.
int EditRecordName(QWidget* parent, uint8_t* buffer, int limit, NameEditMode mode, const QString& caption);

// The longest user name of a Wizardry VI/VII loot record.
inline constexpr int kLootNameLimit = 56;
// Edits the user's name of a loot record; true on OK, when the name is replaced.
bool EditLootName(QWidget* parent, int loot);
