// Writing the loaded images back to the game's own files.
#include "filefunctions.h"
#include "w8databases.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "resources/strings.h"

// Nothing modified counts as success, so a caller may go on after the message. Wizardry 8 data
// goes to saveW8Data, which keeps a flag per file. The other editions write all four files
// whenever anything is modified, and their flags are cleared only once every file is done.
bool CWizardryData::saveAllData()
{
    if (!m_bModified) {
        AppMessageBox(QStringLiteral("Nothing to save!"), MB_ICONINFORMATION);
        return true;
    }
    if (m_bW8)
        return saveW8Data();
    // Four files into one folder, each looked up before it is written.
    const FolderHold hold;
    // saveFile only ever sets this flag, so it has to start false here. Otherwise a file kept
    // during an earlier save would leave this one marked as modified too.
    m_bFileKept = false;
    // The first failure stops the chain. Files already written stay written and the modified flags
    // stay set, so the next save goes through all four again.
    if (!saveScenarioData() || !saveNewGameDBData() || !saveMsgDBData() || !saveMsgHeadersData())
        return false;
    // A file kept as another program changed it holds less than the data: that stays modified.
    if (m_bFileKept) {
        AppMessageBox(QStringLiteral("Scenario data has been saved, but for the files that you kept as another "
                                     "program changed them."),
                      MB_ICONINFORMATION);
        // True means that no write failed, not that each file now holds the data in memory.
        return true;
    }
    m_abModified.fill(false);
    m_bModified = false;
    AppMessageBox(QStringLiteral("Scenario data has been saved successfully!"), MB_ICONINFORMATION);
    return true;
}

// A path without a noted stamp, or with an unchanged one, is replaced without a question.
// Otherwise the user decides: No is the default button, and any answer but Yes keeps the file on
// disk.
bool CWizardryData::mayReplace(const QString& path)
{
    const auto loaded = m_fileStamps.find(path);
    if (loaded == m_fileStamps.end() || GameFileStamp(path) == *loaded)
        return true;
    return AppMessageBox(FormatText(QStringLiteral("%s was changed by another program since it was loaded.\n\n"
                                                   "Replace it with the data in memory? No keeps the file as it "
                                                   "is now."),
                                    NativePath(path)),
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// The length must not exceed the size of the image, as nothing here checks it. The byte array only
// borrows the vector's memory, so the vector must not be resized or freed before saveFile returns.
bool CWizardryData::saveImage(const QString& path, const std::vector<uint8_t>& image, int length, const char* fileName)
{
    // The buffer as it is, not a copy: the write only reads it.
    return saveFile(path, QByteArray::fromRawData(reinterpret_cast<const char*>(image.data()), length), fileName);
}

// True covers two outcomes, written and deliberately kept, and only m_bFileKept tells them apart.
// False follows a message to the user. The fileName is a label for those messages; the path alone
// decides where the bytes go.
bool CWizardryData::saveFile(const QString& path, const QByteArray& bytes, const char* fileName)
{
    const QString name = QString::fromLatin1(fileName);
    if (!mayReplace(path)) {
        m_bFileKept = true;
        return true;
    }
    switch (WriteWholeFile(path, bytes)) {
    case WriteResult::Ok:
        // The stamp is taken again after the write. With the old one, the next save would take
        // this write for a change by another program and ask about it.
        noteFileStamp(path, GameFileStamp(path));
        return true;
    case WriteResult::CannotOpen:
        AppMessageBox(FormatText(LoadResString(145), name), MB_ICONERROR);
        return false;
    case WriteResult::WriteFailed:
        AppMessageBox(FormatText(LoadResString(146), name, name), MB_ICONERROR);
        return false;
    }
    return false;
}

bool CWizardryData::saveScenarioData()
{
    const QString name = m_bGold ? QStringLiteral("scenario.gld") : QStringLiteral("scenario.dbs");
    return saveImage(JoinGamePath(m_strWizPath, name), m_pScenarioData, m_nScenarioLength, "Scenario File");
}

bool CWizardryData::saveNewGameDBData()
{
    // A new game database that was not read has no image to write. Reporting success lets the
    // chain in saveAllData go on to the message files.
    if (!m_bNewGameRead)
        return true;
    const QString name = m_bGold ? QStringLiteral("newgame.gld") : QStringLiteral("newgame.dbs");
    return saveImage(JoinGamePath(m_strWizPath, name), m_pNewGameData, m_nNewGameLength, "Newgame Database File");
}

namespace {

// The Wizardry 8 files in the order they are saved, each written while its
// dirty flag is set and it was read.
struct W8SavedFile {
    GameFile file;
    // True lets saveW8Data clear the file's dirty flag, so a function that could not write must
    // return false.
    bool (*save)(CWizardryData& data, GameFile file);
};

// The database pointer is used unchecked, so only table rows whose file has a W8Database may name
// this function.
bool SaveDatabase(CWizardryData& data, GameFile file)
{
    const W8Database* database = data.getW8Database(file);
    return data.saveArchiveFile(database->name(), database->image());
}

// The name and the getter are template arguments, so each use becomes a plain function that fits
// the save pointer. The GameFile parameter is there for that signature only.
template <const QLatin1StringView& name, const QStringList& (CWizardryData::*strings)() const>
bool SaveDescriptions(CWizardryData& data, GameFile)
{
    return data.saveStringDatabase(name, (data.*strings)());
}

// saveW8Data looks at these rows alone. A new kind of file needs a row here, or its dirty flag is
// neither acted on nor counted in m_bModified.
const W8SavedFile kW8SavedFiles[] = {
    {GameFile::Items, SaveDatabase},
    {GameFile::Monsters, SaveDatabase},
    {GameFile::Loot, SaveDatabase},
    {GameFile::Npcs, SaveDatabase},
    {GameFile::ItemDescriptions, SaveDescriptions<kItemDescDbs, &CWizardryData::getItemDescriptions>},
    {GameFile::SpellDescriptions, SaveDescriptions<kSpellDescDbs, &CWizardryData::getSpellDescriptions>},
    {GameFile::Locations, [](CWizardryData& data, GameFile) { return data.saveLevelFiles(); }},
    {GameFile::EncounterTables, SaveDatabase},
    {GameFile::Strings,
     [](CWizardryData& data, GameFile) { return data.saveStringData(kStringData, data.getW8Strings()); }},
    {GameFile::SpellTables, SaveDatabase},
    {GameFile::Missiles, SaveDatabase},
    {GameFile::Facts, SaveDatabase},
};

} // namespace

// Unlike the four-file save, a failure does not stop the loop: the remaining files still get their
// turn. m_bModified is rebuilt from the flags that are left afterwards.
bool CWizardryData::saveW8Data()
{
    m_bModified = false;
    for (const W8SavedFile& saved : kW8SavedFiles) {
        // The order of the tests matters: an unmodified file is skipped, a modified one that was
        // never loaded loses its flag without a write, and a loaded one loses it only when its
        // save returns true.
        if (isModified(saved.file) && (!isW8FileLoaded(saved.file) || saved.save(*this, saved.file)))
            clearModified(saved.file);
        m_bModified = m_bModified || isModified(saved.file);
    }
    // One message covers the whole run. The log is emptied after it so that the next save does not
    // show these entries again.
    AppMessageBox(m_strSaveLog, MB_ICONINFORMATION);
    m_strSaveLog.clear();
    // A file that failed keeps its flag and the data modified: the next save tries it again.
    return !m_bModified;
}

// Each level has its own flags, so a retry writes only what failed. If levels 3 and 5 changed and
// 3 fails, 5 is written and cleared, 3 stays marked, and the false result keeps the Locations flag
// set.
bool CWizardryData::saveLevelFiles()
{
    bool saved = true;
    // The two lists may differ in length, so the loop runs to the longer one and each access tests
    // its own bound.
    for (size_t level = 0; level < std::max(m_arrLocations.size(), m_arrNamedPoints.size()); ++level) {
        if (level < m_arrLocations.size() && m_arrLocations[level].modified) {
            LocationFile& location = m_arrLocations[level];
            // Both branches yield the flag's new value, true meaning still modified:
            // reportNoLevelFile returns true, and the success of saveArchiveFile is negated.
            location.modified = location.path.isEmpty()
                                    ? reportNoLevelFile(int(level), ".sts")
                                    : !saveArchiveFile(location.path, location.image(), location.size);
            saved = saved && !location.modified;
        }
        if (level < m_arrNamedPoints.size() && m_arrNamedPoints[level].changed) {
            NamedPointSet& set = m_arrNamedPoints[level];
            set.changed = set.path.isEmpty() ? reportNoLevelFile(int(level), ".pvl") : !saveNamedPoints(set);
            saved = saved && !set.changed;
        }
    }
    return saved;
}

// The constant true is meant for the caller's flag: a level without a file stays marked as
// changed.
bool CWizardryData::reportNoLevelFile(int level, const char* extension)
{
    reportNoArchive(FormatText(QStringLiteral("the %s file of level %i"), QString::fromLatin1(extension), level));
    return true;
}

// The points are spliced into freshly read content, not into a copy kept from loading. If the path
// is not indexed or cannot be read, writeLooseFile receives no bytes, and its result becomes the
// result here.
bool CWizardryData::saveNamedPoints(const NamedPointSet& set)
{
    // The file as it is now, loose or archived, keeps everything but its points.
    const auto found = m_mapLevelsSlf.find(set.path);
    if (found == m_mapLevelsSlf.end())
        return writeLooseFile(set.path, std::nullopt, {});
    std::vector<uint8_t> current;
    std::optional<std::vector<uint8_t>> file;
    if (readArchiveEntry(set.path, found->second, current))
        file = SpliceNamedPoints(std::move(current), set.points);
    std::optional<QByteArray> bytes;
    if (file) {
        found->second.length = int(file->size());
        bytes = QByteArray(reinterpret_cast<const char*>(file->data()), qsizetype(file->size()));
    }
    return writeLooseFile(set.path, bytes, QStringLiteral("Successfully modified: %s\r\n"));
}
