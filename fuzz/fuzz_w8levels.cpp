// The Wizardry 8 level files: the input gives the level table, the loot
// tables and the location (.sts) and named-point (.pvl) files of two levels,
// loose or inside a levels archive of its own (w8game.h). Treasures and points
// are read, a loot rename reaches the treasures, the points change in number,
// and all is saved: a save that wrote every file must load the same points again.
#include "fuzzsupport.h"
#include "w8game.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/records8.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "w8.h"

namespace {

bool Load(CWizardryData& wiz, const QString& folder)
{
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    return wiz.loadScenarioData();
}

QList<QByteArray> Points(CWizardryData& wiz)
{
    QList<QByteArray> points;
    for (int level = 0; level < g_nW8LevelCount; ++level)
        if (const NamedPointSet* set = wiz.getNamedPointSet(level))
            for (const NamedPoint& point : set->points)
                points << QByteArray(reinterpret_cast<const char*>(point.bytes.data()), kNamedPointSize);
    return points;
}

void Exercise(CWizardryData& wiz)
{
    for (int level = 0; level < g_nW8LevelCount; ++level) {
        const LocationFile* location = wiz.getLocation(level);
        const NamedPointSet* set = wiz.getNamedPointSet(level);
        if (!location || !set)
            continue;
        fuzz::Touch(location->getTreasureEntries(), size_t(location->getTreasureCount()) * kTreasureEntrySize);
        NamedPointSet points = *set;
        if (!points.points.empty()) {
            points.points.resize(points.points.size() % 3 + 1, points.points.front());
            points.changed = true;
        }
        StoreLocation(level, *location, points);
    }
    // Loot 1 renamed ("Loot 1" in the seeds, the name of two treasures): every treasure of that name follows.
    if (const uint8_t* loot = wiz.getLootRecord(1)) {
        QByteArray renamed(reinterpret_cast<const char*>(loot), g_nLootSize);
        renamed[0] = char(renamed[0] ^ 0x01);
        StoreRecord(kRecordLoot, 1, reinterpret_cast<const uint8_t*>(renamed.constData()));
    }
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    const W8Files loose = W8LevelFiles();
    // The same files inside the levels archive, but the two tables.
    W8Files archived(loose.begin(), loose.begin() + 2);
    std::vector<fixtures::SlfFile> entries;
    for (auto file = loose.begin() + 2; file != loose.end(); ++file)
        entries.push_back({W8EntryName(file->first), file->second});
    archived.emplace_back(kLevelsSlf, fixtures::SlfArchive(entries));
    return {MakeSeed("loose", W8Input(loose)), MakeSeed("archived", W8Input(archived))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QString folder = fuzz::W8Folder(fuzz::Bytes(data, size), true);
    CWizardryData wiz;
    // The rename names the changed locations by their names, as the program does.
    CTextHelper texts;
    g_pTextHelper = &texts;
    if (Load(wiz, folder)) {
        SetEditionConstants(ConstantSet::W8);
        texts.LoadStringArrays();
        Exercise(wiz);
        const QList<QByteArray> points = Points(wiz);
        if (wiz.saveAllData()) {
            CWizardryData again;
            fuzz::Check(Load(again, folder) && Points(again) == points);
        }
    }
    g_pTextHelper = nullptr;
    g_pWizData = nullptr;
    return 0;
}
