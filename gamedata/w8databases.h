#pragma once

#include <QLatin1StringView>
#include <cstddef>
#include <cstdint>
#include <vector>

// The Wizardry 8 databases, by archive name. Each begins with its record
// count; items, loot tables and encounter tables are read through the record
// layouts, the other records by the sizes below.
inline constexpr QLatin1StringView kItemsDbs{"databases\\items.dbs"};
inline constexpr QLatin1StringView kSpellTablesDbs{"databases\\spelltables.dbs"};
inline constexpr QLatin1StringView kMonstersDbs{"databases\\monsters.dbs"};
inline constexpr QLatin1StringView kItemTablesDbs{"databases\\itemtables.dbs"};
inline constexpr QLatin1StringView kMissileTablesDbs{"databases\\missiletables.dbs"};
inline constexpr QLatin1StringView kFactDbs{"databases\\fact.dbs"};
inline constexpr QLatin1StringView kLevelsDbs{"databases\\levels.dbs"};
inline constexpr QLatin1StringView kNpcDbs{"databases\\npc.dbs"};
inline constexpr QLatin1StringView kEncounterTablesDbs{"databases\\encountertables.dbs"};
// The description files and the game's string table.
inline constexpr QLatin1StringView kItemDescDbs{"databases\\itemdesc.dbs"};
inline constexpr QLatin1StringView kSpellDescDbs{"databases\\spelldesc.dbs"};
inline constexpr QLatin1StringView kStringData{"strings\\stringdata.dat"};

// The game reads at most this many 16-bit units of a description, its terminator included.
inline constexpr int kDescriptionMaxUnits = 2000;

// Records of fixed size, after the 4-byte count (facts) or an 8-byte head
// (spell and missile tables): the count of rows allocated, then the count of
// rows the game reads.
inline constexpr int kSpellTableRecordSize = 704;
inline constexpr int kMissileRecordSize = 742;
inline constexpr int kFactRecordSize = 472;
inline constexpr int kSpellTableBase = 8;
inline constexpr int kMissileBase = 8;
inline constexpr int kFactBase = 4;
inline constexpr int kAllocatedRowsOffset = 0;
inline constexpr int kRowCountOffset = 4;

// A name table of 256-byte blocks stands before the count of the loot and
// encounter tables: its length, the blocks, then the count.
inline constexpr int kNameTableBlockSize = 256;

// Records of variable length.
// An NPC record: 777 bytes, then a trade count and 6 bytes per trade entry
// when its 16-bit version (at 0) is above 1 and its byte 157 is 0.
inline constexpr int kNpcRecordBaseSize = 777;
inline constexpr int kNpcTradeCountOffset = 777;
inline constexpr int kNpcTradeEntrySize = 6;
bool HasNpcTrades(const uint8_t* record);
// The bytes up to and including the trade count, where the record has one.
uint64_t GetNpcRecordHeadSize(const uint8_t* record);
uint64_t GetNpcRecordSize(const uint8_t* record);
// An encounter table: 265 bytes and 69 per entry, their count at offset 263
// (EncounterTableLayoutW8).
inline constexpr int kEncounterTableBaseSize = 265;
inline constexpr int kEncounterEntryCountOffset = 263;
inline constexpr int kEncounterEntrySize = 69;
uint64_t GetEncounterTableSize(const uint8_t* table);
