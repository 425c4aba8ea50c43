#pragma once

#include "recordkinds.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

enum class GameFile;

// Commit functions: an edited record goes into the loaded image of the game
// data (GetWizData), which is then marked modified, with the dirty flag of the
// file that holds the record. Nothing happens for a number whose record the
// getter of its kind does not give, so nothing is ever written past the bytes
// that were loaded. A whole record of a kind is stored by StoreRecord
// (recordkinds.h); below are the commits of what is no record of a kind.

// The zero-terminated 8-bit name at the start of a record of size bytes; a
// name that fills the record ends with it.
QByteArray RecordName(const uint8_t* record, int size);
// The same name as it lies in the record, for a comparison without a copy.
QByteArrayView RecordNameView(const uint8_t* record, int size);
// Equal 8-bit names, ignoring the case of A to Z.
bool SameNameIgnoringCase(QByteArrayView a, QByteArrayView b);

// Exchanges items a and b.
void SwapItemRecords(int a, int b);
// The 4 bytes of command s (0 to 7) of script block i.
void StoreScriptCommand(int block, int command, const uint8_t* bytes);
// A level's map block and event block, as the map editor keeps them; clears
// the copy's changed flag once both are stored.
void StoreMapLevel(int level, const uint8_t* mapBlock, const uint8_t* eventBlock, bool& changed);
// A level's row of initial event states (g_nEventIdCount / 8 bytes) at the start of the new-game file.
void StoreLevelBitRow(int level, const uint8_t* bits);
