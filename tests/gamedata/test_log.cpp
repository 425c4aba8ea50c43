/*
 * Runs the game data loader with logging switched on and compares the text of zq.log with the
 * messages expected from each step. Logging depends on the file: StartLog turns it on when zq.log
 * already exists and otherwise leaves the disk alone. A test therefore prepares the file first,
 * calls StartLog second and loads last, then reads the log back as lines or raw bytes. The switch
 * is a global flag, which the fixture clears after each test.
 */
#include "gamedata/log.h"
#include "gamedatatest.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using fixtures::Edition;
using fixtures::Installation;

class LogTest : public GameDataTest {
protected:
    // The flag outlives the fixture object, so a test that left it set would make later tests in
    // the same process log as well.
    ~LogTest() override { g_bLogEnabled = false; }
};

QStringList LogLines()
{
    // Latin-1 turns each byte into one character, so nothing is lost in decoding. A log that ends
    // with a line break gives an empty string as the last element.
    return QString::fromLatin1(ReadFileBytes("zq.log")).split("\r\n");
}

TEST_F(LogTest, WithoutALogFileNothingIsLoggedOrCreated)
{
    StartLog();
    load(Installation(gameFolder(), Edition::Dos));
    EXPECT_FALSE(QFile::exists("zq.log"));
}

TEST_F(LogTest, AnExistingLogIsEmptiedAndGetsEveryStepInOrder)
{
    WriteFileBytes("zq.log", "an old run\r\n");
    StartLog();
    load(Installation(gameFolder(), Edition::Dos));
    const QStringList lines = LogLines();
    const QStringList expected{
        "Starting log file...",
        "entering CWizardryData::CWizardryData()...",
        "leaving CWizardryData::CWizardryData()...",
        "entering CWizardryData::Initialize()...",
        "m_hbrBlack != NULL",
        "readInfo() returned.",
        "CDlgSettings returned OK",
        "calling loadScenarioData() for the first time....",
        "entering CWizardryData::loadScenarioData()...",
        "trying to open file...",
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_TRUE(lines.contains("scenario data is smaller then 368320! assuming BANE!") == false);
    const QStringList tail{"succeeded to open file.",
                           "just loaded scenario data",
                           "leaving CWizardryData::loadScenarioData()",
                           "loadScenarioData() returned TRUE",
                           "InitializeSaveFileLayout() returned.",
                           "InitializeGlobalSkillsLayout() returned.",
                           "InitializeItemLayout() returned.",
                           "InitializeMonsterLayout() returned.",
                           "InitializeIncidentLayout() returned.",
                           "Initialize W7 constants...",
                           "calling loadNewGameDBData()...",
                           "entering loadNewGameDBData()..."};
    // The search skips the line between "trying to open file..." and this one, which holds the
    // path. The assertion below also catches -1, the result when the line is missing.
    const int at = int(lines.indexOf("succeeded to open file."));
    ASSERT_GT(at, 0);
    EXPECT_EQ(lines.mid(at, tail.size()), tail);
    QStringList calls = lines.filter(QRegularExpression("^calling "));
    // Drops the earlier "calling loadScenarioData()..." line so that the list starts at the first
    // loader. If that loader is missing, find returns the end, the list becomes empty and the
    // comparison fails.
    calls.erase(calls.begin(), std::find(calls.begin(), calls.end(), "calling loadNewGameDBData()..."));
    const QStringList loaders{
        "calling loadNewGameDBData()...", "calling loadPalette()...",     "calling loadMsgHeadersData()...",
        "calling loadMsgDBData()...",     "calling loadMessageFont()...", "calling loadSpellInfo()...",
        "calling loadGameInfo()...",      "calling loadMiscInfo()...",    "calling loadItemSkills()..."};
    EXPECT_EQ(calls, loaders);
    // The last element is the empty string after the final line break, so size - 3 and size - 2
    // are the last two messages.
    EXPECT_EQ(
        lines.mid(lines.size() - 3, 2),
        (QStringList{"calling loadItemSkills()...", "leaving CWizardryData::Initialize(): m_bInitialized is TRUE"}));
    const int palette = int(lines.indexOf("calling loadPalette()..."));
    EXPECT_EQ(lines.mid(palette + 1, 2), (QStringList{"entering loadPalette()...", "trying to open file..."}));
    // Counting from the "calling" line: +1 entering, +2 trying to open, +3 the path, +4 success.
    EXPECT_EQ(lines[palette + 4], "succeeded to open file.") << "after the path";
    EXPECT_EQ(lines.last(), "");

    // Detail bitmaps are loaded on demand, after load() has finished, so the log has to be read
    // again to see the new line.
    data->getMapDetailBitmap(2, 0);
    EXPECT_EQ(LogLines().filter("calling ").last(), "calling loadMapDetailBitmaps()...") << "at its first use";
}

TEST_F(LogTest, WideEntriesAreRawUtf16WithLineFeedsWidened)
{
    WriteFileBytes("zq.log", "");
    StartLog();
    WriteLogW(QString::fromUtf8("\xC3\x84\n")); // Ä and a line feed
    // The length is explicit because the text contains zero bytes. It adds up as 20 characters and
    // CR LF (22), C4 00 for the letter (24), 0D 0A 00 for the widened line feed (27) and a
    // single-byte CR LF that ends the entry (29).
    EXPECT_EQ(ReadFileBytes("zq.log"), QByteArray("Starting log file...\r\n\xC4\x00\r\n\x00\r\n", 29));
}

} // namespace
