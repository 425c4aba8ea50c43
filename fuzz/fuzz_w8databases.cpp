// The Wizardry 8 database loader, the description files and the string table:
// the first byte picks the file, the rest is its content. The loaded records
// are then walked, grown, resized, duplicated, committed and saved.
#include "fuzzsupport.h"
#include "w8game.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/records8.h"
#include "gamedata/recordtext.h"
#include "gamedata/userhelper.h"
#include "gamedata/w8databases.h"
#include "gamedata/wizardrydata.h"

namespace {

const char* const kFiles[] = {
    "databases/items.dbs",           "databases/spelltables.dbs", "databases/monsters.dbs",  "databases/itemtables.dbs",
    "databases/missiletables.dbs",   "databases/fact.dbs",        "databases/levels.dbs",    "databases/npc.dbs",
    "databases/encountertables.dbs", "databases/itemdesc.dbs",    "databases/spelldesc.dbs", "strings/stringdata.dat",
};

// Every record's label and names, read as the lists read them.
void ReadEveryRecord(CWizardryData& wiz)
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
    const CUserHelper names;
    for (int n = 0; n < g_nLootCount; ++n)
        names.getLootName(n);
}

void Exercise(CWizardryData& wiz)
{
    ReadEveryRecord(wiz);
    const uint8_t* previous = nullptr;
    for (int n = 0; n < g_nNpcCount; ++n)
        previous = wiz.getNpcRecord(n, previous);
    previous = nullptr;
    for (int n = 0; n < g_nEncounterTableCount; ++n)
        previous = wiz.getEncounterTable(n, previous);
    if (const uint8_t* npc = wiz.getNpcRecord(0)) {
        const std::vector<uint8_t> copy(npc, npc + GetNpcRecordSize(npc));
        wiz.updateNpcRecord(0, copy.data());
        wiz.addNpc(0, "fuzz");
    }
    if (const uint8_t* table = wiz.getEncounterTable(0)) {
        const std::vector<uint8_t> copy(table, table + GetEncounterTableSize(table));
        wiz.replaceEncounterTable(0, copy.data());
        wiz.growEncounterTables(int(copy.size()));
    }
    wiz.growItemTable();
    wiz.growMonsterTable();
    wiz.growLootTable();
    wiz.growFactTable();
    wiz.growMissileTable();
    for (const auto duplicate : {DuplicateItemRecord, DuplicateMonsterRecord, DuplicateLootRecord,
                                 DuplicateEncounterTable, DuplicateFactRecord, DuplicateMissileRecord})
        duplicate(0);
    ReadEveryRecord(wiz);
    if (const uint8_t* loot = wiz.getLootRecord(0)) {
        std::vector<uint8_t> renamed(loot, loot + g_nLootSize);
        renamed[0] ^= 0x20;
        StoreLootRecordW8(0, renamed.data());
    }
    for (const GameFile file :
         {GameFile::Items, GameFile::Monsters, GameFile::Loot, GameFile::Npcs, GameFile::ItemDescriptions,
          GameFile::SpellDescriptions, GameFile::EncounterTables, GameFile::Strings, GameFile::SpellTables,
          GameFile::Missiles, GameFile::Facts})
        wiz.markModified(file);
    wiz.saveAllData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Prepare();
    if (size == 0)
        return 0;
    const QString folder = fuzz::FreshW8Folder();
    fuzz::WriteGameFile(folder, QStringLiteral("data/") + kFiles[data[0] % std::size(kFiles)],
                        fuzz::Bytes(data + 1, size - 1));

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    if (wiz.loadScenarioData()) {
        SetEditionConstants(ConstantSet::W8);
        InitializeItemLayout();
        InitializeMonsterLayout();
        wiz.loadW8StringFiles();
        Exercise(wiz);
    }
    g_pWizData = nullptr;
    return 0;
}
