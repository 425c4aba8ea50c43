#pragma once

#include "recordkinds.h"
#include "recordlayouts.h"

#include <QString>
#include <cstdint>

// The texts made of record fields: display names, labels, dice, numbers and
// the comparisons the lists sort by.

// The display form of a stored record name, read up to its zero or maxBytes:
// Wizardry VI/VII names are game text, shown with "/" as a blank and "=" as
// "of"; Wizardry 8 names are 16-bit characters, shown as stored.
QString GetDisplayName(const uint8_t* name, int maxBytes);
// The display form of a widened Wizardry VI/VII name.
QString DisplayForm(QString name);

// "Name {id 12}"; empty when the name is.
QString FormatIdLabel(int index, const QString& name);
// The name of record index of a kind with a name field (items, monsters,
// incidents, NPCs, encounter tables, facts, Wizardry 8 spells) as lists show
// it; empty for other kinds and records that do not exist.
QString GetRecordName(int index, int kind);
// The same name of a record of the kind given by its bytes (an editor's working copy).
QString ReadRecordName(const uint8_t* record, int kind);
// The label of record index of the kind; with a record, that pointer is its name.
QString GetRecordLabel(int index, int kind, const uint8_t* record = nullptr);

// Dice of a record: its bonus, rolls and sides fields.
QString FormatDiceRange(const uint8_t* record, RecordField bonus, RecordField rolls, RecordField sides);
QString FormatDice(const uint8_t* record, RecordField bonus, RecordField rolls, RecordField sides);

// "Name 10%, Name 5% (Str 3)" of the attack effects with a chance; effect 2 names its strength.
QString FormatAttackEffects(const uint8_t* record, RecordField chances, RecordField strength);
// "1 234 567": a blank before every group of three characters from the
// right; a minus sign counts as one ("- 123").
QString FormatGroupedNumber(int value);

// Number flags.
enum NumberFlag : int {
    kNumberNegate = 1,
    kNumberShowZero = 2,
    kNumberShowSign = 4,
};
QString FormatSignedValue(int value, int flags);
QString FormatSignedByte(const uint8_t* record, int offset, int flags);
QString FormatByteValue(const uint8_t* record, int offset, int flags);

// value + delta, raised to min, then lowered to max (max wins over a greater min).
void AddClamped(int& value, int min, int max, int delta);

// Sort comparisons of two records: negative, 0 or positive.
int CompareAverageDice(const uint8_t* a, const uint8_t* b, RecordField sides, RecordField rolls, RecordField bonus);
int CompareSignedByte(const uint8_t* a, const uint8_t* b, int offset);
int CompareUnsignedByte(const uint8_t* a, const uint8_t* b, int offset);
int CompareShort(const uint8_t* a, const uint8_t* b, int offset);
int CompareInt(const uint8_t* a, const uint8_t* b, int offset);
