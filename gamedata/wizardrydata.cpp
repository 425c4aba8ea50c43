/*
 * Detects which Wizardry game lies in the chosen folder and loads its data. Initialize drives the
 * start: loadScenarioData sets m_bGold, m_bW8 and m_bBane from the files present and their size,
 * and the edition constants and later loaders depend on these flags, so it has to run first. Whole
 * files pass through loadWholeFile and loadImage, which pad the buffer with zeros and keep the
 * real length apart from it.
 */
#include "wizardrydata.h"
#include "editionconstants.h"
#include "filefunctions.h"
#include "launchers.h"
#include "log.h"
#include "recordlayouts.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "resources/strings.h"

#include <new>
#include <span>

namespace {

constexpr int kScenarioBufferSize = 400000;
constexpr int kNewGameBufferSize = 64000;
// The limit itself is refused: 188979 bytes fail, 188980 are taken as Wizardry VI.
constexpr int kSmallestScenario = 188979;  // this size or less is no game
constexpr int kWizardry7Scenario = 368320; // smaller: Wizardry VI
constexpr int kBaneNewGameSize = 49856;
constexpr int kW7NewGameSize = 10720;

} // namespace

CWizardryData::CWizardryData()
{
    WriteLog("entering CWizardryData::CWizardryData()...");
    m_strRegKey = QStringLiteral("SOFTWARE\\*Vellumark* (default)\\");
    m_strFontName = QStringLiteral("Ms Sans Serif");
    m_mapTileIndex.fill(-1);
    WriteLog("leaving CWizardryData::CWizardryData()...");
}

// m_bInitialized is set at the very end of Initialize, so a start that was cancelled or failed
// does not reach writeInfo.
CWizardryData::~CWizardryData()
{
    if (m_bInitialized)
        writeInfo();
}

// Returns no result: after a cancelled dialog or a second failed load, m_bInitialized simply stays
// false. The settings dialog can appear twice, once for an empty path and once when the folder
// holds no usable game.
void CWizardryData::Initialize()
{
    WriteLog("entering CWizardryData::Initialize()...");
    m_hbrBlack = QBrush(Qt::black);
    WriteLog("m_hbrBlack != NULL");

    readInfo();
    WriteLog("readInfo() returned.");

    if (m_strWizPath.isEmpty()) {
        WriteLog("m_strWizPath is empty, call CDlgSettings...");
        if (RunSettingsDialog() != IDOK)
            return;
    }
    WriteLog("CDlgSettings returned OK");
    WriteLog("calling loadScenarioData() for the first time....");
    if (!loadScenarioData()) {
        WriteLog("loadScenarioData() returned FALSE, call CDlgSettings...");
        if (RunSettingsDialog() != IDOK)
            return;
        WriteLog("CDlgSettings returned OK");
        WriteLog("calling loadScenarioData() for the second time....");
        if (!loadScenarioData()) {
            AppMessageBox(FormatText(QStringLiteral("No Wizardry VI, VII or 8 game data was found in the "
                                                    "folder\n%s\n\nThe program will close now."),
                                     m_strWizPath),
                          MB_ICONERROR);
            return;
        }
    }
    WriteLog("loadScenarioData() returned TRUE");
    // Hundreds of files, each tried loose before its archive, below the same few folders.
    const FolderHold hold;
    InitializeSaveFileLayout();
    WriteLog("InitializeSaveFileLayout() returned.");
    InitializeGlobalSkillsLayout();
    WriteLog("InitializeGlobalSkillsLayout() returned.");
    InitializeItemLayout();
    WriteLog("InitializeItemLayout() returned.");
    InitializeMonsterLayout();
    WriteLog("InitializeMonsterLayout() returned.");
    InitializeIncidentLayout();
    WriteLog("InitializeIncidentLayout() returned.");
    InitializeLootLayout();

    // At most one of these two flags is set, since loadScenarioData returns for Wizardry 8 before
    // it looks at the size. A gold scenario has no set of its own and goes by its size, to Bane or
    // W7.
    if (m_bBane) {
        WriteLog("Initialize BANE constants...");
        SetEditionConstants(ConstantSet::Bane);
    } else if (m_bW8) {
        WriteLog("Initialize W8 constants...");
        SetEditionConstants(ConstantSet::W8);
    } else {
        WriteLog("Initialize W7 constants...");
        SetEditionConstants(ConstantSet::W7);
    }

    WriteLog("calling loadNewGameDBData()...");
    loadNewGameDBData();
    WriteLog("calling loadPalette()...");
    loadPalette();
    // The shared pictures wait for their first use, but the item pictures of
    // Wizardry 8: its main window shows them, and its editors find pictures by
    // the names they bring.
    m_pendingPictures.set();
    if (m_bW8)
        UpdateNativeItemImageLists();
    WriteLog("calling loadMsgHeadersData()...");
    loadMsgHeadersData();
    WriteLog("calling loadMsgDBData()...");
    loadMsgDBData();
    WriteLog("calling loadMessageFont()...");
    loadMessageFont();
    WriteLog("calling loadSpellInfo()...");
    loadSpellInfo();
    WriteLog("calling loadGameInfo()...");
    loadGameInfo();
    WriteLog("calling loadMiscInfo()...");
    loadMiscInfo();
    WriteLog("calling loadItemSkills()...");
    loadItemSkills();

    // The results of the loaders above are not checked, so a damaged new-game file, for example,
    // still ends in an initialized state.
    m_bInitialized = true;
    WriteLog("leaving CWizardryData::Initialize(): m_bInitialized is TRUE");
}

// Reads a whole file into a buffer that may be larger than the file. With room.least at 400000 and
// no spare, a file of 368320 bytes gives an image of 400000 whose last 31680 bytes are zero, and
// length is 368320. On each failure the image is empty and length is 0.
CWizardryData::LoadResult CWizardryData::loadImage(const QString& path, const ImageRoom& room,
                                                   std::vector<uint8_t>& image, int& length)
{
    // Clearing first also makes resize write zeros everywhere; bytes left from an earlier load
    // would otherwise survive behind a shorter file.
    image.clear();
    length = 0;
    const FileStamp stamp = GameFileStamp(path);
    const qint64 size = stamp.size;
    if (!stamp.exists)
        return LoadResult::ReadFailed;
    if (size > room.most) {
        ReportTooLargeFile(path, room.most);
        return LoadResult::TooLarge;
    }
    try {
        // Straight into the image, zeros after the file up to its room.
        image.resize(size_t(std::max<qint64>(room.least, size + room.spare)));
        if (!ReadFilePartInto(path, 0, std::span(image).first(size_t(size)))) {
            image.clear();
            return LoadResult::ReadFailed;
        }
        length = int(size);
        // Passes on the stamp taken before the read, the one whose size decided how much was read.
        noteFileStamp(path, stamp);
        return LoadResult::Loaded;
    } catch (const std::bad_alloc&) {
        image.clear();
        AppMessageBox(LoadResString(118), MB_ICONERROR);
        return LoadResult::NoMemory;
    }
}

// Reduces the result to a yes or no and writes the log. Lack of memory and excess size have
// already been shown to the user by loadImage, while a failed read is only logged here.
bool CWizardryData::loadWholeFile(const QString& path, const ImageRoom& room, std::vector<uint8_t>& image, int& length,
                                  const char* noMemoryEntry)
{
    switch (loadImage(path, room, image, length)) {
    case LoadResult::Loaded:
        return true;
    case LoadResult::NoMemory:
        WriteLog(noMemoryEntry);
        return false;
    case LoadResult::ReadFailed:
        WriteLog("failed to seek to the beginning of the file! returning with error!");
        return false;
    case LoadResult::TooLarge:
        return false;
    }
    return false;
}

// Tries scenario.dbs, then scenario.gld, and takes the folder for Wizardry 8 if neither is there.
// The flags are reset first because Initialize may call this again for another folder.
bool CWizardryData::loadScenarioData()
{
    m_bGold = m_bW8 = m_bBane = false;
    WriteLog("entering CWizardryData::loadScenarioData()...");

    QString path = JoinGamePath(m_strWizPath, QStringLiteral("scenario.dbs"));
    WriteLog("trying to open file...");
    WriteLogW(path);
    if (GameFileLength(path) < 0) {
        WriteLog("failed to open file.");
        m_bGold = true;
        WriteLog("assuming GOLD version and trying to open file...");
        path = JoinGamePath(m_strWizPath, QStringLiteral("scenario.gld"));
        WriteLogW(path);
        if (GameFileLength(path) < 0) {
            WriteLog("failed to open file.");
            m_bGold = false;
            m_bW8 = true;
            WriteLog("assuming W8 version and trying to open data & patch files...");
            return loadW8ScenarioData();
        }
    }
    WriteLog("succeeded to open file.");
    // The game reads no more: a longer file would be saved back cut short.
    if (!loadWholeFile(path, {kScenarioBufferSize, kScenarioBufferSize}, m_pScenarioData, m_nScenarioLength,
                       "failed to allocate 400000 bytes for scenario data! returning with error!"))
        return false;
    WriteLog("just loaded scenario data");

    // The sizes are judged by the length read, not by the buffer, which is padded and would make a
    // short file look complete.
    if (m_nScenarioLength <= kSmallestScenario) {
        WriteLog("scenario data is too small! returning with error!");
        return false;
    }
    // A length of 368319 still counts as Bane, 368320 does not.
    if (m_nScenarioLength < kWizardry7Scenario) {
        WriteLog("scenario data is smaller then 368320! assuming BANE!");
        m_bBane = true;
    }
    WriteLog("leaving CWizardryData::loadScenarioData()");
    return true;
}

// The archives come first because loadLocations looks its files up in the archive map. Only a
// failure to open them is passed on to the caller.
bool CWizardryData::loadW8ScenarioData()
{
    const FolderHold hold;
    if (!openW8Archives())
        return false;
    loadW8Databases();
    loadMonsterFileNames();
    loadResourceNames();
    loadLocations();
    return true;
}

// True does not mean that a file was read: Wizardry 8 returns true with m_bNewGameRead still
// false. That flag is set only once a file of at least the expected length is in memory.
bool CWizardryData::loadNewGameDBData()
{
    m_bNewGameRead = false;
    WriteLog("entering loadNewGameDBData()...");
    if (m_bW8) {
        WriteLog("W8, do nothing. exiting loadNewGameDBData()...");
        return true;
    }
    const QString path =
        JoinGamePath(m_strWizPath, m_bGold ? QStringLiteral("newgame.gld") : QStringLiteral("newgame.dbs"));
    WriteLog("trying to open file...");
    WriteLogW(path);
    if (GameFileLength(path) < 0) {
        WriteLog("failed to open file.");
        return ShowFileOpenError(15, path);
    }
    WriteLog("succeeded to open file.");
    // The size depends on m_bBane, so the scenario must have been loaded before.
    const int expected = m_bBane ? kBaneNewGameSize : kW7NewGameSize;
    if (!loadWholeFile(path, {expected, kNewGameBufferSize}, m_pNewGameData, m_nNewGameLength,
                       "failed to allocate 64000 bytes for negame data! returning with error!"))
        return false;
    // A file cut short holds no level's records whole at the places the
    // game keeps them: it is neither edited nor written back.
    if (m_nNewGameLength < expected) {
        WriteLog("just read less bytes then expected! returning with error!");
        // Replaces the partial data with a full buffer of zeros, and the length of 0 marks that no
        // file stands behind it.
        m_pNewGameData.assign(kNewGameBufferSize, 0);
        m_nNewGameLength = 0;
        reportDamagedFile(NativePath(path));
        return false;
    }
    m_bNewGameRead = true;
    WriteLog("leaving CWizardryData::loadNewGameDBData()");
    return true;
}

// The names begin with a backslash, ready to be appended to a folder. Bane is tested before gold
// because a small scenario.gld sets both flags.
QString CWizardryData::getGameExeName() const
{
    if (m_bBane)
        return QStringLiteral("\\wroot.exe");
    if (m_bGold)
        return QStringLiteral("\\wizard.exe");
    return m_nLanguage == 2 ? QStringLiteral("\\ds.ovr") : QStringLiteral("\\ds.exe");
}

// Expects the name as the user should see it; loadNewGameDBData converts its path with NativePath
// before the call.
void CWizardryData::reportDamagedFile(const QString& shownName)
{
    WriteLog("\tThe file is damaged and was not loaded:");
    WriteLogW(shownName);
    AppMessageBox(FormatText(QStringLiteral("The game file %s is damaged and was not loaded."), shownName),
                  MB_ICONERROR);
}

// The result is false in every case, so a loader can report the error and fail in one return
// statement. The string given by stringId is filled in after the path.
bool CWizardryData::ShowFileOpenError(int stringId, const QString& path) const
{
    AppMessageBox(FormatText(LoadResString(21), NativePath(path), LoadResString(stringId)), MB_ICONERROR);
    return false;
}
