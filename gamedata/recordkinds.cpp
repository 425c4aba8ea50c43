/*
 * Keeps one table row per kind of record or resource file and answers by kind number: how many
 * records are loaded, where record n lies and how large it is, which file it belongs to, and how
 * it is stored or duplicated. The exported functions look up the row, then read its fields or call
 * its function pointers, which reach the loaded data through GetWizData(). Counting, finding,
 * storing and duplicating go through LoadedRowOf and so depend on the loaded game; sizes, files,
 * names and paths need just the row. Unknown kinds give zero, null, false, -1 or an empty value.
 */
#include "recordkinds.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "npcrecord.h"
#include "recordlayouts.h"
#include "records.h"
#include "w8databases.h"
#include "wizardrydata.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// Which games hold records of a kind.
enum Holds : uint8_t {
    // Left on the rows that describe resource files or just a word: LoadedRowOf never returns
    // them, so they count 0 records.
    kInNone = 0,
    kIn67 = 1, // Wizardry VI and VII
    kIn8 = 2,
    kInAll = kIn67 | kIn8,
};

// The name a duplicate gets in its name field.
struct NewName {
    // DuplicateRecord dereferences this unchecked, so a row with grow must set it.
    const RecordField* field = nullptr;
    std::u16string_view text;
};

CWizardryData* Wiz()
{
    return GetWizData();
}

// One kind of record.
struct KindRow {
    const char* word = "";
    const char* noun = nullptr; // null: the word
    const char* archive = "";
    const char* folder = "";
    const char* extension = "";
    Holds holds = kInNone;
    // A pointer, because the table is built once while the count changes with the loaded data.
    const int* count = nullptr;
    // Fixed-size kinds ignore the record. NPCs and encounter tables measure it, and give 0 for
    // null.
    int (*size)(const uint8_t* record) = nullptr;
    const uint8_t* (*get)(int n) = nullptr;
    // Every row with get must have one: CopyOver and DuplicateRecord dereference it unchecked.
    std::optional<GameFile> file;
    // Independent of newName: loot and missiles have a field there but none here, so
    // RecordNameField gives an empty field for them.
    const RecordField* name = nullptr;
    // Null: the kind's size is copied over the stored record.
    bool (*store)(int n, const uint8_t* record) = nullptr;
    // Null: the kind has no duplicates. Gives the new record's number or a negative value.
    int (*grow)(int size) = nullptr;
    NewName newName;
    const RecordField* ownNumber = nullptr; // written into a duplicate
    // A pointer to member, applied to the current CWizardryData at each call.
    std::set<QString> CWizardryData::*names = nullptr;
};

// Declared early because the table points to it, while its body reaches the table through
// CopyOver.
bool StoreLoot(int n, const uint8_t* record);

// The kind number is the index, so rows may not be reordered or inserted in the middle: item is 0,
// loot 3 (StoreLoot passes kRecordLoot for it), spell 16. A row without grow, such as incident,
// cannot be duplicated.
const std::array<KindRow, 17> kKinds{{
    {
        .word = "item",
        .holds = kInAll,
        .count = &g_nItemCount,
        .size = [](const uint8_t*) { return g_nItemSize; },
        .get = [](int n) { return Wiz()->getItemRecord(n); },
        .file = GameFile::Items,
        .name = &ItemLayout::name,
        .grow = [](int) { return Wiz()->growItemTable(); },
        .newName = {&ItemLayout::name, u"<new item>"},
    },
    {
        .word = "monster",
        .holds = kInAll,
        .count = &g_nMonsterCount,
        .size = [](const uint8_t*) { return g_nMonsterSize; },
        .get = [](int n) { return Wiz()->getMonsterRecord(n); },
        .file = GameFile::Monsters,
        .name = &MonsterLayout::name1,
        .grow = [](int) { return Wiz()->growMonsterTable(); },
        .newName = {&MonsterLayout::name1, u"<new monster>"},
        .ownNumber = &MonsterLayout::monsterId,
    },
    {
        .word = "incident",
        .holds = kIn67,
        .count = &g_nIncidentCount,
        .size = [](const uint8_t*) { return g_nIncidentSize; },
        .get = [](int n) { return Wiz()->getIncidentRecord(n); },
        .file = GameFile::Incidents,
        .name = &IncidentLayout::name,
    },
    {
        .word = "loot",
        .holds = kInAll,
        .count = &g_nLootCount,
        .size = [](const uint8_t*) { return g_nLootSize; },
        .get = [](int n) { return Wiz()->getLootRecord(n); },
        .file = GameFile::Loot,
        .store = StoreLoot,
        .grow = [](int) { return Wiz()->growLootTable(); },
        .newName = {&LootLayoutW8::name, u"<new loot>"},
    },
    {
        .word = "NPC",
        .holds = kIn8,
        .count = &g_nNpcCount,
        .size = [](const uint8_t* npc) { return npc ? int(GetNpcRecordSize(npc)) : 0; },
        .get = [](int n) { return Wiz()->getNpcRecord(n); },
        .file = GameFile::Npcs,
        .name = &NpcLayout::name,
        .store = [](int n, const uint8_t* npc) { return Wiz()->updateNpcRecord(n, npc); },
    },
    {
        .word = "encounter table",
        .holds = kIn8,
        .count = &g_nEncounterTableCount,
        .size = [](const uint8_t* table) { return table ? int(GetEncounterTableSize(table)) : 0; },
        .get = [](int n) { return Wiz()->getEncounterTable(n); },
        .file = GameFile::EncounterTables,
        .name = &EncounterTableLayoutW8::name,
        .store = [](int n, const uint8_t* table) { return Wiz()->replaceEncounterTable(n, table); },
        .grow = [](int size) { return Wiz()->growEncounterTables(size); },
        .newName = {&EncounterTableLayoutW8::name, u"<new encounter table>"},
    },
    {
        .word = "missile",
        .holds = kIn8,
        .count = &g_nMissileCount,
        .size = [](const uint8_t*) { return kMissileRecordSize; },
        .get = [](int n) { return Wiz()->getMissileRecord(n); },
        .file = GameFile::Missiles,
        .grow = [](int) { return Wiz()->growMissileTable(); },
        .newName = {&MissileLayoutW8::name, u"New Missile"},
    },
    {
        .word = "fact",
        .holds = kIn8,
        .count = &g_nFactCount,
        .size = [](const uint8_t*) { return kFactRecordSize; },
        .get = [](int n) { return Wiz()->getFactRecord(n); },
        .file = GameFile::Facts,
        .name = &FactLayoutW8::name,
        .grow = [](int) { return Wiz()->growFactTable(); },
        .newName = {&FactLayoutW8::name, u"NEW_FACT"},
    },
    {.archive = "\\data\\monsters\\monsters.slf", .extension = ".mls", .names = &CWizardryData::m_setMonsterFiles},
    {.archive = "\\data\\monsters\\monsters.slf",
     .folder = "scripts\\",
     .extension = ".msf",
     .names = &CWizardryData::m_setMonsterScripts},
    {.archive = "\\data\\data.slf",
     .folder = "spells\\",
     .extension = ".mls",
     .names = &CWizardryData::m_setSpellFiles},
    {.archive = "\\data\\data.slf",
     .folder = "missiles\\",
     .extension = ".mls",
     .names = &CWizardryData::m_setMissileFiles},
    {.archive = "\\data\\data.slf",
     .folder = "items3d\\",
     .extension = ".itm",
     .names = &CWizardryData::m_setItemModels},
    {.archive = "\\data\\data.slf",
     .folder = "spells\\sounds\\",
     .extension = ".wav",
     .names = &CWizardryData::m_setSpellSounds},
    {.archive = "\\data\\data.slf",
     .folder = "missiles\\sounds\\",
     .extension = ".wav",
     .names = &CWizardryData::m_setMissileSounds},
    {.word = "location named position point"},
    {
        .noun = "spell",
        .holds = kIn8,
        .count = &g_nSpellCount,
        .size = [](const uint8_t*) { return kSpellTableRecordSize; },
        .get = [](int n) { return Wiz()->getSpellTableRecord(n); },
        .file = GameFile::SpellTables,
        .name = &SpellLayoutW8::name,
    },
}};

const KindRow* RowOf(int kind)
{
    return kind >= 0 && kind < int(kKinds.size()) ? &kKinds[std::size_t(kind)] : nullptr;
}

// A row of a kind whose records the loaded game holds.
const KindRow* LoadedRowOf(int kind)
{
    const KindRow* row = RowOf(kind);
    // Example: NPC holds kIn8 = 2. With Wizardry VI or VII loaded the test is 2 & 1 = 0 and the
    // row is withheld; an item's 3 passes in either case.
    return row && (row->holds & (IsW8() ? kIn8 : kIn67)) ? row : nullptr;
}

// The kind's size over its stored record n.
bool CopyOver(int kind, int n, const uint8_t* record)
{
    const uint8_t* stored = RecordOf(n, kind);
    if (!stored)
        return false;
    // The length comes from the stored record, not the new one, so the copy cannot run past its
    // place; the caller's record must have at least that many bytes. The row needs no check, since
    // RecordOf has just found a record through it.
    Wiz()->commitBytes(stored, record, RecordSize(kind, stored), *RowOf(kind)->file);
    return true;
}

// Wizardry 8 treasures name their loot: a new name (not one that differs only
// in case) is carried into every loaded location, and the changed ones are shown.
bool StoreLoot(int n, const uint8_t* record)
{
    const uint8_t* stored = Wiz()->getLootRecord(n);
    if (stored && IsW8()) {
        // The old name has to be read before CopyOver replaces it.
        const QByteArray oldName = RecordName(stored, g_nLootSize);
        const QByteArray newName = RecordName(record, g_nLootSize);
        if (!SameNameIgnoringCase(oldName, newName)) {
            const QString report = Wiz()->renameTreasures(oldName, newName);
            if (!report.isEmpty())
                AppMessageBox("Data of following location(s) was changed due to loot name change:\n" + report,
                              MB_ICONINFORMATION);
        }
    }
    // Reached whether or not the name changed; with no stored record n it gives false.
    return CopyOver(kRecordLoot, n, record);
}

// The name and its terminator as its field stores it.
QByteArray NameBytes(const NewName& name)
{
    // Example: "<new item>" has 10 units, so it gives 11 bytes in an 8-bit field and 22 in a
    // UTF-16 one, low byte first. An 8-bit field keeps just the low byte of each unit, which is
    // enough for the ASCII names in the table.
    const bool wide = name.field->encoding == TextEncoding::Utf16;
    QByteArray bytes;
    for (const char16_t unit : name.text) {
        bytes.append(char(unit & 0xFF));
        if (wide)
            bytes.append(char(unit >> 8));
    }
    return bytes + QByteArray(wide ? 2 : 1, '\0');
}

QString Latin1(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

int RecordCount(int kind)
{
    const KindRow* row = LoadedRowOf(kind);
    return row && row->count ? *row->count : 0;
}

// The index is handed to the kind's getter without a range check here.
const uint8_t* RecordOf(int index, int kind)
{
    const KindRow* row = LoadedRowOf(kind);
    return row && row->get ? row->get(index) : nullptr;
}

// Works for a kind the loaded game does not hold, too. For kinds of varying size pass the record
// itself; null gives 0.
int RecordSize(int kind, const uint8_t* record)
{
    const KindRow* row = RowOf(kind);
    return row && row->size ? row->size(record) : 0;
}

std::optional<GameFile> RecordFile(int kind)
{
    const KindRow* row = RowOf(kind);
    return row ? row->file : std::nullopt;
}

RecordField RecordNameField(int kind)
{
    const KindRow* row = RowOf(kind);
    return row && row->name ? *row->name : RecordField{};
}

bool StoreRecord(int kind, int n, const uint8_t* record)
{
    const KindRow* row = LoadedRowOf(kind);
    if (!row || !row->get)
        return false;
    // Kinds with their own store have more to do than overwrite bytes: loot carries its new name
    // into locations, and NPCs and encounter tables can differ in size from the stored record.
    return row->store ? row->store(n, record) : CopyOver(kind, n, record);
}

// Gives the new record's number, -1 when the kind or record n cannot be duplicated, or the
// negative value grow returned.
int DuplicateRecord(int kind, int n)
{
    const KindRow* row = LoadedRowOf(kind);
    const uint8_t* record = row && row->grow ? row->get(n) : nullptr;
    if (!record)
        return -1;
    const int size = RecordSize(kind, record);
    std::vector<uint8_t> copy(record, record + size); // the image moves as it grows
    const RecordField& field = *row->newName.field;
    const QByteArray name = NameBytes(row->newName);
    // Cuts the name to what the field and the record both hold: size 100, offset 90 and length 20
    // leave room for 10 bytes. Bytes of the source's name beyond the copied ones stay as they
    // were.
    const int room = std::min(field.length, size - field.offset);
    std::copy_n(name.begin(), std::clamp<qsizetype>(room, 0, name.size()), copy.begin() + field.offset);
    const int added = row->grow(size);
    if (added < 0)
        return added;
    // Done after growing, because the number is known only then, and skipped when the field would
    // reach past the record's end.
    if (const RecordField* number = row->ownNumber; number && number->offset + FieldWidth(number->type) <= size)
        WriteField(copy.data(), *number, added);
    // The address is fetched anew, as the pointer from before grow may be stale. This bypasses the
    // row's store, so duplicating loot renames no treasures.
    Wiz()->commitBytes(row->get(added), copy.data(), size, *row->file);
    return added;
}

// Gives the live set, not a copy; null for kinds that are not resource files.
std::set<QString>* RecordNameSet(int kind)
{
    const KindRow* row = RowOf(kind);
    return row && row->names ? &(Wiz()->*row->names) : nullptr;
}

QString GetRecordKindName(int kind)
{
    const KindRow* row = RowOf(kind);
    return row ? Latin1(row->word) : QString();
}

QString GetKindArchivePath(int kind)
{
    const KindRow* row = RowOf(kind);
    return row ? Latin1(row->archive) : QString();
}

QString GetKindFolder(int kind)
{
    const KindRow* row = RowOf(kind);
    return row ? Latin1(row->folder) : QString();
}

QString GetKindExtension(int kind)
{
    const KindRow* row = RowOf(kind);
    return row ? Latin1(row->extension) : QString();
}

QString GetKindResourcePath(const QString& baseName, int kind)
{
    // Kind 13 with "boom" gives "spells\sounds\boom.wav"; a kind without folder and extension
    // gives the base name unchanged.
    return GetKindFolder(kind) + baseName + GetKindExtension(kind);
}

QString GetRecordNoun(int kind)
{
    const KindRow* row = RowOf(kind);
    // Differs from GetRecordKindName for spells alone, whose word is empty: that function gives ""
    // and this one "spell".
    return row && row->noun ? Latin1(row->noun) : GetRecordKindName(kind);
}
