// The Wizardry 8 level files: the input is cut into a location file (.sts)
// and a named-point file (.pvl) at the fraction its first byte names; their
// treasures and points are read and the points saved back.
#include "fuzzsupport.h"
#include "w8.h"
#include "w8game.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Prepare();
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype split = input.isEmpty() ? 0 : uint8_t(input[0]) * input.size() / 256;
    const QString folder = fuzz::FreshW8Folder();
    fuzz::WriteGameFile(folder, "data/databases/levels.dbs", fixtures::PlainDatabase(1, "leve"));
    fuzz::WriteGameFile(folder, "levels/arnika/arnika2.sts", input.mid(1, split));
    fuzz::WriteGameFile(folder, "levels/arnika/arnika2.pvl", input.mid(1 + split));

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    if (wiz.loadScenarioData()) {
        if (LocationFile* location = wiz.getLocation(0)) {
            const uint8_t* entries = location->getTreasureEntries();
            unsigned sum = 0;
            for (int i = 0; i < location->getTreasureCount(); ++i)
                sum += entries[i * kTreasureEntrySize + kTreasureLootNameOffset];
            location->modified = sum % 2 == 0;
        }
        if (NamedPointSet* set = wiz.getNamedPointSet(0)) {
            set->points.resize(set->points.size() % 3 + 1);
            set->changed = true;
        }
        wiz.markModified(GameFile::Locations);
        wiz.saveAllData();
    }
    g_pWizData = nullptr;
    return 0;
}
