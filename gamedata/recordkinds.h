#pragma once

#include "recordlayouts.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <set>

enum class GameFile;

// The kinds of record the launchers, labels, pickers, stores and editors work
// on. Each kind is one row of the table in recordkinds.cpp: how many records
// the loaded game has and where they lie, their size, the file that holds
// them, their name field and the name a duplicate gets. Everything below
// reads that table; a new kind or a kind's new fact is one row or one column.
enum RecordKind : int {
    kRecordItem = 0,
    kRecordMonster = 1,
    kRecordIncident = 2,
    kRecordLoot = 3,
    kRecordNpc = 4,
    kRecordEncounterTable = 5,
    kRecordMissile = 6,
    kRecordFact = 7,
    kRecordMonsterModelScript = 8,
    kRecordMonsterBehaviourScript = 9,
    kRecordSpellAppearanceScript = 10,
    kRecordMissileScript = 11,
    kRecordItemModel = 12,
    kRecordSpellSound = 13,
    kRecordMissileSound = 14,
    kRecordNamedPoint = 15,
    kRecordSpellW8 = 16,
};

// Records of the kind in the loaded game; 0 for a kind the edition lacks and
// for the kinds that are no records (resource names, named points).
int RecordCount(int kind);
// Record index of the kind; null for other kinds and records that do not exist.
const uint8_t* RecordOf(int index, int kind);
// The bytes of a record of the kind: the kind's size, or for NPCs and
// encounter tables the record's own; 0 for a kind without records.
int RecordSize(int kind, const uint8_t* record);
// The file whose dirty flag a change of the kind's records sets.
std::optional<GameFile> RecordFile(int kind);

// The name field of the kind's records in the loaded edition, as lists and
// labels show it; absent for the kinds they show no name of (loot, missiles)
// and the kinds without records.
RecordField RecordNameField(int kind);

// Copies the record over record n of the kind and marks its file modified;
// false, with nothing stored, when record n does not exist or cannot take it.
// A new name of a Wizardry 8 loot record is carried into the locations that
// name it, and the changed locations are shown.
bool StoreRecord(int kind, int n, const uint8_t* record);
// A copy of record n as the new last record of the kind, with the kind's new
// name (and, for monsters, its own number); its number, or a negative value
// when the kind cannot grow (not Wizardry 8, a database not loaded, a kind
// without duplicates).
int DuplicateRecord(int kind, int n);

// The names of a Wizardry 8 resource kind (8 to 14); null for other kinds.
std::set<QString>* RecordNameSet(int kind);

// The kind's word in messages, and where a resource kind's files lie: the
// archive, the folder inside it and the extension; empty where the kind has none.
QString GetRecordKindName(int kind);
QString GetKindArchivePath(int kind);
QString GetKindFolder(int kind);
QString GetKindExtension(int kind);
QString GetKindResourcePath(const QString& baseName, int kind);
// The word an editor of the kind calls one record in its messages: the kind's
// word, "spell" for Wizardry 8 spells.
QString GetRecordNoun(int kind);
