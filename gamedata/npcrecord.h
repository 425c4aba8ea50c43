#pragma once

#include "recordlayouts.h"
#include "w8databases.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A Wizardry 8 NPC: one record of "databases\npc.dbs". Fields the program
// does not name travel with the record unchanged. Read and write the numbers
// through ReadField and WriteField, e.g. ReadField(npc, NpcLayout::npcId).
struct NpcLayout {
    static constexpr RecordField name = TextField(4, 80, TextEncoding::Utf16); // at most 39 characters
    static constexpr RecordField noInterface{84, FieldType::U8};
    static constexpr RecordField tradesItems{85, FieldType::U8};
    static constexpr RecordField lifeless{86, FieldType::U8};
    static constexpr RecordField recruitable{87, FieldType::U8};
    // The NPC's number, as monsters name it in one byte; a new NPC gets its index.
    static constexpr RecordField npcId{88, FieldType::I32};
    static constexpr RecordField faction{95, FieldType::U8};
    static constexpr RecordField dropLoot{100, FieldType::I32};        // loot number + 1; 0 none
    static constexpr RecordField restrictionMask{104, FieldType::U16}; // bit n: row n of the restrictions
    static constexpr RecordField returnMap{112, FieldType::I32};
    static constexpr RecordField returnPoint = TextField(116, 40, TextEncoding::Ansi);
    static constexpr RecordField scriptName = TextField(158, 38, TextEncoding::Ansi);
    static constexpr RecordField shortName = TextField(196, 20, TextEncoding::Utf16);
    static constexpr RecordField longName = TextField(216, 80, TextEncoding::Utf16);
    static constexpr RecordField profession{296, FieldType::I32};
    static constexpr RecordField race{300, FieldType::I32};
    static constexpr RecordField portrait{304, FieldType::I32}; // 0-79; any other value: none
    static constexpr RecordField level{308, FieldType::I32};
    static constexpr RecordField attributes{312, FieldType::I32}; // 7
    static constexpr RecordField skills{340, FieldType::I32};     // 41
    static constexpr RecordField equipKind{618, FieldType::I16};  // 12 slots: item type + 1; 0 empty
    static constexpr RecordField equipItem{642, FieldType::I16};
    static constexpr RecordField packKind{666, FieldType::I16}; // 8 slots: item type + 1; 0 empty
    static constexpr RecordField packItem{682, FieldType::I16};
    static constexpr RecordField gender{698, FieldType::U8};          // 0 male, 1 female
    static constexpr RecordField favouriteItems{699, FieldType::I16}; // 3: item number + 1; 0 none
    static constexpr RecordField buyByte{720, FieldType::U8};
    static constexpr RecordField sellByte{724, FieldType::U8};
    static constexpr RecordField boughtTypes{726, FieldType::I32}; // bit n: buys item type n
    // Present only in records with trade entries (HasNpcTrades).
    static constexpr RecordField tradeCount{kNpcTradeCountOffset, FieldType::I32};
    static constexpr RecordField trades = EntryArray(kNpcTradeCountOffset + 4, 0, kNpcTradeEntrySize); // tradeCount

    static constexpr int equipSlots = 12;
    static constexpr int packSlots = 8;
};

// A trader's goods entry of NpcLayout::trades.
struct NpcTradeLayout {
    static constexpr RecordField item{0, FieldType::I32};
    static constexpr RecordField amount{4, FieldType::U8};
    static constexpr RecordField always{5, FieldType::U8};
};

QString GetNpcName(const uint8_t* npc);
// The base name of the NPC's scripts, as stored (8-bit, without its terminator).
QByteArray GetNpcScriptName(const uint8_t* npc);
// "Name {id 7}" with the NPC's own number.
QString GetNpcLabel(const uint8_t* npc);

bool IsW8NpcTrader(const uint8_t* npc);
bool IsW8NpcRecruitable(const uint8_t* npc);
// The first recruitable NPC in index order; null when there is none.
const uint8_t* FindFirstRpc();
// The first NPC whose script base name is the name (without its first four
// characters, its "npc_" or "rpc_", when skipFirst is set), byte for byte in
// the ANSI code page and in the same case; null when none is.
const uint8_t* FindNpcByScriptName(const QString& name, bool skipFirst);
