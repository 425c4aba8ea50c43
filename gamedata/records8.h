#pragma once

#include "recordkinds.h"

#include <QString>
#include <cstdint>

class LocationFile;
struct NamedPointSet;

// Wizardry 8 commit functions of what is no record of a kind (the records
// themselves: StoreRecord and DuplicateRecord of recordkinds.h): each goes
// into its file's image, which is then marked modified with its dirty flag.

// Only a text that differs from description n replaces it.
void StoreItemDescription(const QString& text, int n);
// Empty descriptions are appended until count items have one.
void PadItemDescriptions(int count);
void StoreSpellDescription(const QString& text, int n);
void StoreString(int n, const QString& text);
// The location editor's copies of a level's location file and named points,
// each taken when it is marked changed.
void StoreLocation(int n, const LocationFile& location, const NamedPointSet& points);

// Gives every monster its own number as its id where the id differs (older
// versions of the editor wrote other ids); the number of monsters changed.
// Only a change marks the monsters modified.
int FixMonsterIdsW8();
