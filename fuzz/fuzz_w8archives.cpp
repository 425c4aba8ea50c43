// The Wizardry 8 archives: the input gives any of the game's archives and
// loose files (w8game.h). The folder is loaded as at start, with the newest
// patch archive overriding the data archive, the monster, level and sound
// archives read, the names of their files collected, and the databases,
// string files and level files read from inside the archives or from loose
// files. The item pictures and condition icons are drawn from them, every
// entry of every archive is read, and the name tables are built through the
// string roles.
#include "fuzzsupport.h"
#include "w8game.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/stiimage.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"

namespace {

// The most pixels the pictures of one input cover when drawn. The drawing
// takes the same paths at any size, and a damaged size of thousands of pixels
// a side would take the time of thousands of inputs.
constexpr qint64 kDrawnPixels = 1 << 15;

qint64 Pixels(const QString& picture)
{
    const QSize size = ReadStiFile(picture).size(0);
    return qint64(size.width()) * size.height();
}

// The sixteen condition icons are drawn in cells of the first one's size.
bool ConditionIconsFit()
{
    return 16 * Pixels(QStringLiteral("icons\\conditions\\asleep.sti")) <= kDrawnPixels;
}

// The item pictures are drawn in cells of the largest one's size.
bool ItemPicturesFit(const CWizardryData& wiz)
{
    qint64 largest = 0;
    for (const QString& name : wiz.m_setItemPictures)
        largest = std::max(largest, Pixels("items\\" + name + ".sti"));
    return largest * qint64(wiz.m_setItemPictures.size()) <= kDrawnPixels;
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    W8Files archivesOnly = W8InstallationFiles();
    std::erase_if(archivesOnly, [](const auto& file) { return file.first > kSoundSlf; });
    return {MakeSeed("installation", W8Input(W8InstallationFiles())), MakeSeed("archives", W8Input(archivesOnly))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QString folder = fuzz::W8Folder(fuzz::Bytes(data, size), false);

    CWizardryData wiz;
    g_pWizData = &wiz;
    CTextHelper texts;
    g_pTextHelper = &texts;
    wiz.m_strWizPath = folder;
    if (wiz.loadScenarioData()) {
        SetEditionConstants(ConstantSet::W8);
        InitializeItemLayout();
        InitializeMonsterLayout();
        if (ConditionIconsFit())
            wiz.loadCharStateImageLists();
        if (ItemPicturesFit(wiz))
            wiz.UpdateNativeItemImageLists();
        std::vector<uint8_t> buffer;
        for (SlfMap* map : {&wiz.m_mapDataSlf, &wiz.m_mapMonstersSlf, &wiz.m_mapLevelsSlf, &wiz.m_mapSoundSlf})
            for (const auto& [name, entry] : *map)
                if (const SlfEntry* read = wiz.readArchiveFile(name, buffer))
                    fuzz::Check(read->length == int(buffer.size()));
        for (int level = 0; level < g_nW8LevelCount; ++level) {
            if (const LocationFile* location = wiz.getLocation(level))
                fuzz::Touch(location->getTreasureEntries(), size_t(location->getTreasureCount()) * kTreasureEntrySize);
            if (const NamedPointSet* set = wiz.getNamedPointSet(level))
                fuzz::Touch(set->points.empty() ? nullptr : set->points.front().bytes.data(),
                            set->points.size() * kNamedPointSize);
        }
        texts.LoadStringArrays();
    }
    g_pTextHelper = nullptr;
    g_pWizData = nullptr;
    return 0;
}
