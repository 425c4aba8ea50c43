/*
 * Checks how the program starts: the caption, the order of the log entries, the choice of profile,
 * the first settings dialog and the ways a start can fail. Tests that need a running game call
 * start(); those about the start itself write an installation, queue answers in seam and call
 * launch(), which returns false when no main window comes up. Registry values are read after
 * exit(), when the program has written them or must have left them alone.
 */
#include "apptest.h"
#include "gamedata/log.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <unistd.h>

namespace {

using fixtures::Edition;

TEST_F(AppTest, TheDemoGameOpensItsMainWindowWithTheEditionInTheCaption)
{
    ASSERT_TRUE(start(Edition::Dos));
    ASSERT_TRUE(mainWindow());
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_EQ(mainWindow()->windowTitle(), "*Vellumark* v 1.52 [CODS - English]");
    EXPECT_EQ(AppMainWindow(), mainWindow());
}

// The language is an index: 0 is English, 1 German and 2 Russian, as the captions below show.
struct CaptionCase {
    Edition edition;
    int language;
    const char* caption;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one AppTest already has.
class CaptionTest : public AppTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, CaptionNamesEditionAndLanguage)
{
    ASSERT_TRUE(start(GetParam().edition, {}, GetParam().language));
    EXPECT_EQ(mainWindow()->windowTitle(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Editions, CaptionTest,
                         ::testing::Values(CaptionCase{Edition::Dos, 1, "*Vellumark* v 1.52 [CODS - German]"},
                                           CaptionCase{Edition::Dos, 2, "*Vellumark* v 1.52 [CODS - Russian]"},
                                           CaptionCase{Edition::Gold, 0, "*Vellumark* v 1.52 [CODS Gold - English]"},
                                           CaptionCase{Edition::Bane, 0, "*Vellumark* v 1.52 [BANE - English]"}));

TEST_F(AppTest, TheLogHoldsTheStartUpInOrder)
{
    WriteFileBytes("zq.log", "");
    ASSERT_TRUE(start(Edition::Dos, {"p1"}));
    // Logging is switched off before the file is read, so nothing more is added while the entries
    // are compared.
    g_bLogEnabled = false;
    const QStringList lines = QString::fromLatin1(ReadFileBytes("zq.log")).split("\r\n");
    const QStringList head{"Starting log file...",
                           "CMP3Player created sucessfully",
                           "CWndMgr created sucessfully",
                           "CUserHelper created sucessfully",
                           "CTextHelper created sucessfully",
                           "entering CWizardryData::CWizardryData()...",
                           "leaving CWizardryData::CWizardryData()...",
                           "CWizardryData created sucessfully",
                           "Regkey now is:"};
    EXPECT_EQ(lines.mid(0, head.size()), head);
    const int initialized = int(lines.indexOf("g_pWizData->Initialize() returned TRUE"));
    // indexOf gives -1 for a missing line, and the next check reads the line before it, so the
    // index has to be above 0.
    ASSERT_GT(initialized, 0);
    EXPECT_EQ(lines[initialized - 1], "leaving CWizardryData::Initialize(): m_bInitialized is TRUE");
    const QStringList tail{"g_pWizData->Initialize() returned TRUE", "Calling g_pTextHelper->LoadStringArrays()...",
                           "g_pTextHelper->LoadStringArrays() returned.", "Calling g_pUserHelper->Initialize..."};
    EXPECT_EQ(lines.mid(initialized, tail.size()), tail);
    // The window decodes the one picture list it shows, this program's item images.
    const QStringList window{
        "g_pUserHelper->Initialize returned.",      "Creating CDlgMain...",           "CDlgMain created.",
        "Calling pdlg->Create(IDD_MAIN_DIALOG)...", "calling loadItemImageList()...", ""};
    // The log ends with a line break, so the split leaves an empty string as the last of these six
    // entries.
    EXPECT_EQ(lines.mid(lines.size() - window.size()), window);
    // The profile key is a wide entry: raw UTF-16 after "Regkey now is:".
    const QByteArray key = QByteArray("S\0O\0F\0T\0W\0A\0R\0E\0", 16);
    EXPECT_TRUE(ReadFileBytes("zq.log").contains(key));
}

TEST_F(AppTest, ArgumentsNameTheProfileAndItsValuesAreWrittenAtExit)
{
    ASSERT_TRUE(start(Edition::Dos, {"my", "profile"}));
    // The two arguments are joined with a space into one profile name, here my profile.
    EXPECT_EQ(GetWizData()->m_strRegKey, "SOFTWARE\\*Vellumark* (custom)\\my profile\\");
    // Changed in memory only; finding it in the profile afterwards proves that exit() writes the
    // current values.
    GetWizData()->m_strBmpSavePath = "/pictures/";
    exit();
    EXPECT_EQ(profileValue({"my", "profile"}, "bmpsavepath").toString(), "/pictures/");
    EXPECT_EQ(profileValue({"my", "profile"}, "wizfont").toString(), "Ms Sans Serif");
    EXPECT_FALSE(profileValue({}, "wizpath").isValid()) << "the default profile stays untouched";
}

TEST_F(AppTest, ANewProfileAsksForLanguageAndFolderAndCancelEndsTheProgram)
{
    // The game is there but the profile is not, so the settings dialog is needed because of the
    // missing profile and not because of a missing game.
    fixtures::Installation(gameFolder(), Edition::Dos).write();
    seam.answerMessage(IDOK).answerModal(IDD_SETTINGS, [](QDialog&) { return IDCANCEL; });
    EXPECT_FALSE(launch({"new"}));
    EXPECT_TRUE(seam.messages()[0].startsWith("Language is not defined."));
    EXPECT_EQ(AppMainWindow(), nullptr);
    exit();
    EXPECT_FALSE(profileValue({"new"}, "wizpath").isValid());
    EXPECT_FALSE(profileValue({"new"}, "wizlang").isValid());
}

TEST_F(AppTest, TheFolderChosenInTheFirstSettingsDialogIsUsedAndKept)
{
    // Neither launch() nor the dialog is told the edition, so m_bGold must come from the files in
    // the chosen folder.
    fixtures::Installation(gameFolder(), Edition::Gold).write();
    const QString folder = gameFolder();
    seam.answerMessage(IDOK).answerModal(IDD_SETTINGS, [folder](QDialog& shown) {
        auto& settings = static_cast<Dialog&>(shown);
        EXPECT_EQ(settings.windowTitle(), "*Vellumark* Settings");
        settings.item<QLineEdit>(IDC_EDIT_WIZPATH)->setText(folder);
        settings.sendCommand(IDOK);
        return settings.result();
    });
    ASSERT_TRUE(launch());
    EXPECT_TRUE(GetWizData()->m_bGold);
    exit();
    EXPECT_EQ(profileValue({}, "wizpath").toString(), folder);
    EXPECT_EQ(profileValue({}, "wizlang").toInt(), 0);
}

TEST_F(AppTest, AnEmptyFolderCannotBeConfirmed)
{
    // The lambda runs inside launch(), so the answer queued after it is in place when OK raises
    // the message about the empty path. The dialog must survive that OK, as Cancel is sent to the
    // same dialog afterwards.
    seam.answerMessage(IDOK).answerModal(IDD_SETTINGS, [this](QDialog& shown) {
        auto& settings = static_cast<Dialog&>(shown);
        settings.sendCommand(IDOK);
        EXPECT_EQ(seam.messages().last(), "Please, specify Game Installation Path. Editor cannot continue without "
                                          "access to Game Installation Path.");
        settings.sendCommand(IDCANCEL);
        return settings.result();
    });
    seam.answerMessage(IDOK);
    EXPECT_FALSE(launch());
}

// A game folder whose scenario file is there but cannot be read: in its
// place a folder of that name, and (for a user whom permissions bind) a
// file that may not be read.
std::vector<std::function<void(const QString&)>> UnreadableScenarios()
{
    // A folder cannot be opened and read as a file, whoever runs the test, so this case needs no
    // permissions.
    std::vector<std::function<void(const QString&)>> spoilers{[](const QString& file) {
        QFile::remove(file);
        QDir().mkpath(file);
    }};
    // Root may read a file whatever its permission bits say, so for root the second case would not
    // fail and is left out.
    if (geteuid() != 0)
        spoilers.push_back([](const QString& file) { QFile::setPermissions(file, QFileDevice::WriteOwner); });
    return spoilers;
}

TEST_F(AppTest, AnUnreadableScenarioFileEndsTheStartUpWithAMessageAndChangesNothing)
{
    const QString scenario = path("game/scenario.dbs");
    for (const auto& spoil : UnreadableScenarios()) {
        // Written anew in each round, because the round before removed or locked the scenario
        // file.
        fixtures::Installation(gameFolder(), Edition::Dos).write();
        setProfile({}, gameFolder());
        spoil(scenario);
        // Both copies are taken after the file was spoiled and before the launch, so a difference
        // later can come only from the program.
        const QByteArray registryBefore = ReadFileBytes(path("config/quillmere/registry.ini"));
        const QByteArray newGame = ReadFileBytes(path("game/newgame.dbs"));
        // The settings come once more, are confirmed with the same folder, and the second failure ends it.
        seam.answerModal(IDD_SETTINGS, [](QDialog& dialog) {
            auto& settings = static_cast<Dialog&>(dialog);
            settings.sendCommand(IDOK);
            return settings.result();
        });
        seam.answerMessage(IDOK);
        EXPECT_FALSE(launch());
        EXPECT_EQ(AppMainWindow(), nullptr);
        ASSERT_EQ(seam.messages().size(), 1u);
        EXPECT_TRUE(seam.messages()[0].contains(gameFolder())) << "the message names the folder";
        exit();
        EXPECT_EQ(ReadFileBytes(path("config/quillmere/registry.ini")), registryBefore) << "nothing is written";
        EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), newGame);
        EXPECT_FALSE(QFile::exists(path("game/scenario.gld")));
        // Gives the rights back and removes the folder put in the file's place, so the next round
        // can write a plain scenario file there.
        QFile::setPermissions(scenario, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(scenario).removeRecursively();
    }
}

TEST_F(AppTest, ARegistryFileThatDoesNotParseLeavesTheDefaultsAndIsNotOverwritten)
{
    fixtures::Installation(gameFolder(), Edition::Dos).write();
    // A section without its closing bracket, bytes that are not valid UTF-8 and a string without
    // an end.
    const QByteArray garbage("[SOFTWARE\n\xff\xfe=\"unterminated\n[");
    WriteFileBytes(path("config/quillmere/registry.ini"), garbage);
    const QString folder = gameFolder();
    // The file is read as a profile that cannot be opened: nothing is read and
    // nothing asked about the language, so the settings come first.
    seam.answerModal(IDD_SETTINGS, [folder](QDialog& dialog) {
        auto& settings = static_cast<Dialog&>(dialog);
        EXPECT_EQ(settings.GetDlgItemText(IDC_EDIT_WIZPATH), "") << "no folder was read";
        settings.item<QLineEdit>(IDC_EDIT_WIZPATH)->setText(folder);
        settings.sendCommand(IDOK);
        return settings.result();
    });
    ASSERT_TRUE(launch());
    EXPECT_TRUE(seam.messages().isEmpty());
    ASSERT_TRUE(mainWindow());
    EXPECT_EQ(GetWizData()->m_nLanguage, 0);
    EXPECT_EQ(GetWizData()->getFontName(), "Ms Sans Serif");
    exit();
    // The program ran and ended normally, yet the file must be the same byte for byte, so a
    // damaged registry is not replaced by defaults.
    EXPECT_EQ(ReadFileBytes(path("config/quillmere/registry.ini")), garbage);
}

} // namespace
