#pragma once

#include "npcscript.h"

#include <QString>
#include <QStringList>
#include <array>

struct MenuItem;

// The words in which the editor shows NPC scripts: names of blocks, sound
// slots, command types and factions, and the one-line descriptions of
// commands and their condition rows.

// The faction identifiers that commands store, in the order of the game's faction names.
inline constexpr int kFactionCount = 19;
int GetFactionIndex(const QString& identifier); // exact case; -1 when unknown
QString GetFactionName(int index);              // the identifier; empty out of range

// "[92] <Farewell Quote>"; a block without a name is "<Script Block>", and a
// kind other than npc_, rpc_ or voc_ gives an empty text.
QString GetScriptBlockName(int block, int kind);
// The separate-sound slots 500-530, named as blocks are.
QString GetSeparateSoundName(int slot);

// Phrases the game treats as processing, never as spoken text.
inline constexpr std::array<const char*, 4> kReservedPhrases{"EMPTY", "UNKNOWN", "CLASSIFIED", "BLANK"};
bool IsReservedPhrase(const QString& phrase); // ignoring case

// The long name, or the name of the type's group in the add menu and dialog captions.
QString GetNpcCommandName(int type, bool grouped);
// The command dialog that edits the type: 245, 246 or 248; 0 for a type
// without parameters; -1 for one the editor does not support.
int GetNpcCommandDialog(int type);
QString DescribeNpcCommand(const NpcScriptCommand& command);
// Whether the script tree lists the command's conditions as rows of their own.
bool ShowsConditionRows(int type);
QString DescribeNpcCondition(const NpcScriptCondition& condition, const NpcScriptCommand& command);
// The fact tests of a type 3 command, one row per pair of conditions.
QStringList DescribeFactCondition(const NpcScriptCommand& command);

// The add-command submenu: its placeholder entry is replaced by one entry per
// type that can be added, command id kAddNpcCommandBase + type.
inline constexpr int kAddNpcCommandBase = 32841;
void BuildAddCommandMenu(MenuItem& submenu);
