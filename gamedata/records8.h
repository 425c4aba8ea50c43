#pragma once

#include <QString>
#include <cstdint>

class LocationFile;
struct NamedPointSet;

// Wizardry 8 commit functions: an edited record goes into its database image
// (items, monsters and items' swaps share the functions of records.h), which
// is then marked modified with the dirty flag of its file.

// The loot record; a new name is carried into every treasure of the loaded
// location files that named the old one, and the changed locations are shown.
void StoreLootRecordW8(int n, const uint8_t* record);
void StoreSpellTableRecord(int n, const uint8_t* record);
void StoreMissileRecord(int n, const uint8_t* record);
void StoreFactRecord(int n, const uint8_t* record);
// Only a text that differs from description n replaces it.
void StoreItemDescription(const QString& text, int n);
// Empty descriptions are appended until count items have one.
void PadItemDescriptions(int count);
void StoreSpellDescription(const QString& text, int n);
void StoreString(int n, const QString& text);
// The location editor's copies of a level's location file and named points,
// each taken when it is marked changed.
void StoreLocation(int n, const LocationFile& location, const NamedPointSet& points);

// A copy of record n as a new last record with a name of its own; its
// number, or a negative value when the database cannot grow.
int DuplicateItemRecord(int n);
int DuplicateMonsterRecord(int n);
int DuplicateLootRecord(int n);
int DuplicateEncounterTable(int n);
int DuplicateFactRecord(int n);
int DuplicateMissileRecord(int n);

// Gives every monster its own number as its id where the id differs (older
// versions of the editor wrote other ids); the number of monsters changed.
// Only a change marks the monsters modified.
int FixMonsterIdsW8();
