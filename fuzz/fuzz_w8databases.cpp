// The Wizardry 8 databases, description files and string table: the input
// gives any of them, and of the level files, as loose files (w8game.h) beside
// archives that name them. The loaded records are walked, grown, resized (an
// NPC gains a trade), duplicated, renamed (a loot rename reaches the
// locations) and committed, and everything is saved. A save that wrote every
// file must load again with every record as it was in memory.
#include "fuzzsupport.h"
#include "w8game.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/records8.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/w8databases.h"
#include "gamedata/wizardrydata.h"

#include <QtEndian>

namespace {

// Every record's label and names, read as the lists read them.
void ReadEveryRecord(CWizardryData& wiz, const CUserHelper& names)
{
    const std::pair<int, int> kinds[] = {{kRecordItem, g_nItemCount},
                                         {kRecordMonster, g_nMonsterCount},
                                         {kRecordNpc, g_nNpcCount},
                                         {kRecordFact, g_nFactCount},
                                         {kRecordEncounterTable, g_nEncounterTableCount},
                                         {kRecordSpellW8, g_nSpellCount}};
    for (const auto& [kind, count] : kinds)
        for (int n = 0; n < count; ++n)
            GetRecordLabel(n, kind);
    for (int n = 0; n < g_nItemCount; ++n)
        if (const uint8_t* item = wiz.getItemRecord(n)) {
            GetItemIconNameW8(item);
            GetItemModelNameW8(item);
            FormatItemDamage(item);
        }
    for (int n = 0; n < g_nLootCount; ++n)
        names.getLootName(n);
}

QByteArray Record(const uint8_t* record, uint64_t size)
{
    return record ? QByteArray(reinterpret_cast<const char*>(record), qsizetype(size)) : QByteArray();
}

// Every record of every database, with the counts.
QList<QByteArray> Snapshot(CWizardryData& wiz)
{
    QList<QByteArray> records;
    const auto add = [&records](const uint8_t* record, uint64_t size) { records << Record(record, size); };
    records << QByteArray::number(g_nItemCount) + ' ' + QByteArray::number(g_nMonsterCount) + ' ' +
                   QByteArray::number(g_nLootCount) + ' ' + QByteArray::number(g_nSpellCount) + ' ' +
                   QByteArray::number(g_nMissileCount) + ' ' + QByteArray::number(g_nFactCount) + ' ' +
                   QByteArray::number(g_nNpcCount) + ' ' + QByteArray::number(g_nEncounterTableCount);
    for (int n = 0; n < g_nItemCount; ++n)
        add(wiz.getItemRecord(n), uint64_t(g_nItemSize));
    for (int n = 0; n < g_nMonsterCount; ++n)
        add(wiz.getMonsterRecord(n), uint64_t(g_nMonsterSize));
    for (int n = 0; n < g_nLootCount; ++n)
        add(wiz.getLootRecord(n), uint64_t(g_nLootSize));
    for (int n = 0; n < g_nSpellCount; ++n)
        add(wiz.getSpellTableRecord(n), kSpellTableRecordSize);
    for (int n = 0; n < g_nMissileCount; ++n)
        add(wiz.getMissileRecord(n), kMissileRecordSize);
    for (int n = 0; n < g_nFactCount; ++n)
        add(wiz.getFactRecord(n), kFactRecordSize);
    const uint8_t* previous = nullptr;
    for (int n = 0; n < g_nNpcCount; ++n) {
        previous = wiz.getNpcRecord(n, previous);
        add(previous, previous ? GetNpcRecordSize(previous) : 0);
    }
    previous = nullptr;
    for (int n = 0; n < g_nEncounterTableCount; ++n) {
        previous = wiz.getEncounterTable(n, previous);
        add(previous, previous ? GetEncounterTableSize(previous) : 0);
    }
    return records;
}

// NPC 0 with one trade more, where its record has trades.
void AddTrade(CWizardryData& wiz)
{
    const uint8_t* npc = wiz.getNpcRecord(0);
    if (!npc || !HasNpcTrades(npc))
        return;
    QByteArray record = Record(npc, GetNpcRecordSize(npc));
    const quint32 trades = qFromLittleEndian<quint32>(record.constData() + kNpcTradeCountOffset) + 1;
    qToLittleEndian(trades, record.data() + kNpcTradeCountOffset);
    record += QByteArray(kNpcTradeEntrySize, '\x07');
    wiz.updateNpcRecord(0, reinterpret_cast<const uint8_t*>(record.constData()));
}

void Exercise(CWizardryData& wiz)
{
    const CUserHelper names;
    ReadEveryRecord(wiz, names);
    if (const uint8_t* npc = wiz.getNpcRecord(0)) {
        const QByteArray copy = Record(npc, GetNpcRecordSize(npc));
        wiz.updateNpcRecord(0, reinterpret_cast<const uint8_t*>(copy.constData()));
        wiz.addNpc(0, "fuzz");
    }
    AddTrade(wiz);
    if (const uint8_t* table = wiz.getEncounterTable(0)) {
        const QByteArray copy = Record(table, GetEncounterTableSize(table));
        wiz.replaceEncounterTable(0, reinterpret_cast<const uint8_t*>(copy.constData()));
        wiz.growEncounterTables(int(copy.size()));
    }
    wiz.growItemTable();
    wiz.growMonsterTable();
    wiz.growLootTable();
    wiz.growFactTable();
    wiz.growMissileTable();
    for (const int kind :
         {kRecordItem, kRecordMonster, kRecordLoot, kRecordEncounterTable, kRecordFact, kRecordMissile})
        DuplicateRecord(kind, 0);
    ReadEveryRecord(wiz, names);
    for (int n = 0; n < 2; ++n)
        if (const uint8_t* loot = wiz.getLootRecord(n)) {
            QByteArray renamed = Record(loot, uint64_t(g_nLootSize));
            renamed[0] = char(renamed[0] ^ (n ? 0x01 : 0x20)); // a change of case, then of name
            StoreRecord(kRecordLoot, n, reinterpret_cast<const uint8_t*>(renamed.constData()));
        }
    for (const GameFile file : {GameFile::Items, GameFile::Monsters, GameFile::Loot, GameFile::Npcs,
                                GameFile::ItemDescriptions, GameFile::SpellDescriptions, GameFile::EncounterTables,
                                GameFile::Strings, GameFile::SpellTables, GameFile::Missiles, GameFile::Facts})
        wiz.markModified(file);
}

// The databases; the string files are read with the name tables, or alone.
bool Load(CWizardryData& wiz, const QString& folder)
{
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    if (!wiz.loadScenarioData())
        return false;
    SetEditionConstants(ConstantSet::W8);
    InitializeItemLayout();
    InitializeMonsterLayout();
    return true;
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    W8Files files = W8DatabaseFiles();
    const W8Files levels = W8LevelFiles();
    files.insert(files.end(), levels.begin(), levels.end());
    std::vector<Seed> seeds{MakeSeed("game", W8Input(files))};
    // Each file alone as well, so that the others are missing.
    for (const auto& file : W8DatabaseFiles())
        seeds.push_back(MakeSeed(QString::number(file.first), W8Input({file})));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QString folder = fuzz::W8Folder(fuzz::Bytes(data, size), true);
    CWizardryData wiz;
    // The loot rename names the changed locations by their names, as the program does.
    CTextHelper texts;
    g_pTextHelper = &texts;
    if (Load(wiz, folder)) {
        texts.LoadStringArrays();
        Exercise(wiz);
        const QList<QByteArray> saved = Snapshot(wiz);
        if (wiz.saveAllData()) {
            CWizardryData again;
            const bool loaded = Load(again, folder);
            if (loaded)
                again.loadW8StringFiles();
            fuzz::Check(loaded && Snapshot(again) == saved);
        }
    }
    g_pTextHelper = nullptr;
    g_pWizData = nullptr;
    return 0;
}
