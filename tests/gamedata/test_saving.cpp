/*
 * Loads a small installation from disk, changes its data in memory, saves and then compares the
 * files byte for byte with what they should hold. A save goes through the scenario, the new-game
 * file, the text database and the text headers in that order and stops at the first one that
 * fails, so the tests also check which files were already written and which were not reached.
 * Message boxes are replaced by a seam: a test queues the answers before the call that shows the
 * boxes and reads the texts afterwards. Faults in reading and writing are injected through hooks
 * that outlive a test, so the fixtures clear them in TearDown.
 */
#include "filesizelimit.h"
#include "gamedata/editionconstants.h"
#include "gamedata/records.h"
#include "gamedatatest.h"
#include "platform/gamefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using fixtures::Edition;
using fixtures::Installation;

// One byte of the scenario and new-game images changed, as the editors' commits change them.
void ChangeImages(CWizardryData& wiz)
{
    // Works on a copy and stores it through StoreRecord, as writing to the loaded record directly
    // would bypass the mark that makes a save necessary.
    std::vector<uint8_t> item(wiz.getItemRecord(0), wiz.getItemRecord(0) + g_nItemSize);
    // Inverting a byte changes it whatever its value was, so the written file is sure to differ
    // from the installed one.
    item[g_nItemSize - 1] ^= 0xFF;
    StoreRecord(kRecordItem, 0, item.data());
    // Without a row for this level only the item is changed. A row holds one bit for each event
    // id, hence the division by 8.
    if (const uint8_t* row = wiz.getLevelBitRow(0)) {
        std::vector<uint8_t> bits(row, row + g_nEventIdCount / 8);
        bits[0] ^= 0xFF;
        StoreLevelBitRow(0, bits.data());
    }
}

class SavingTest : public GameDataTest {
protected:
    // The files must be on disk and the profile must name their folder before start() loads them.
    // The images are changed last, so each test begins with unsaved data in both.
    void SetUp() override
    {
        installation.write();
        setProfile(gameFolder());
        start();
        ASSERT_TRUE(data->m_bInitialized);
        ChangeImages(*data);
    }
    void TearDown() override
    {
        // Cleared before the base class cleans up, so that no injected fault can reach later work
        // or the next test.
        SetWriteFaultForTesting({});
        GameDataTest::TearDown();
    }

    // The base class is constructed before this member, so gameFolder() can already be called
    // here.
    Installation installation{gameFolder(), Edition::Dos};
};

TEST_F(SavingTest, AReadOnlyNewGameFileStopsTheSaveAfterTheScenario)
{
    QFile::setPermissions(path("game/newgame.dbs"), QFileDevice::ReadOwner);
    // Queued ahead of the save, because the box appears while saveAllData is still running.
    seam.answerMessage(IDOK);
    EXPECT_FALSE(data->saveAllData());
    EXPECT_EQ(seam.messages(), QStringList{"Cannot open Newgame Database File to write down the data!"});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
    // A failed save is not undone across files: what was written before the failure stays on disk.
    EXPECT_NE(ReadFileBytes(path("game/scenario.dbs")), installation.scenario) << "the scenario was written";
    EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), installation.newGame);
    // Stays modified, so that the save can be repeated once the file is writable.
    EXPECT_TRUE(data->isModified());
}

TEST_F(SavingTest, AFailedWriteIsReportedAndLeavesTheFileAsItWas)
{
    // The hook is given the path about to be written and returns true to make that write fail.
    SetWriteFaultForTesting([](const QString& file) { return file.endsWith("scenario.dbs"); });
    seam.answerMessage(IDOK);
    EXPECT_FALSE(data->saveAllData());
    EXPECT_EQ(seam.messages(), QStringList{"Error occured while writing data into Scenario File. Scenario File was "
                                           "left as it was: nothing of this save reached it."});
    EXPECT_EQ(ReadFileBytes(path("game/scenario.dbs")), installation.scenario);
    // This file has a pending change as well, so its unchanged bytes prove that the save never
    // came to it.
    EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), installation.newGame) << "the save stopped there";
    EXPECT_TRUE(data->isModified());
}

TEST_F(SavingTest, ASaveOnAFullDiskLeavesEveryFileAsItWas)
{
    // Adds the texts to what is pending, so the text files checked below would have been due too.
    data->markModified(GameFile::Text);
    // The save runs under the size limit in a child, and the result comes back as text. That is
    // why the return value and the messages are joined into one string inside the lambda.
    const ChildOutcome outcome = RunWithFileSizeLimit(1000, [&] {
        seam.answerMessage(IDOK);
        const bool saved = data->saveAllData();
        return (saved ? "saved\n" : "failed\n") + seam.messages().join('\n');
    });
    ASSERT_TRUE(outcome.exited) << outcome.said.toStdString();
    EXPECT_EQ(outcome.said, "failed\nError occured while writing data into Scenario File. Scenario File was left as it "
                            "was: nothing of this save reached it.");
    EXPECT_EQ(ReadFileBytes(path("game/scenario.dbs")), installation.scenario);
    EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), installation.newGame);
    EXPECT_EQ(ReadFileBytes(path("game/msg.dbs")), installation.text.database());
    EXPECT_EQ(ReadFileBytes(path("game/msg.hdr")), installation.text.headers());
    // Counts the files of the installation, six and one more if it has a palette. A leftover from
    // the failed write would raise the number.
    EXPECT_EQ(QDir(gameFolder()).entryList(QDir::Files).size(), installation.palette.isEmpty() ? 6 : 7)
        << "no temporary file is left";
}

TEST_F(SavingTest, TheTextFilesWrittenOnAFullDiskStayAsTheyWere)
{
    const ChildOutcome outcome = RunWithFileSizeLimit(1, [&] {
        // Two answers, because the two writers are called directly here: the first failure does
        // not stop the second, as it would in saveAllData, and each shows its own box.
        seam.answerMessage(IDOK).answerMessage(IDOK);
        const bool database = data->saveMsgDBData();
        const bool headers = data->saveMsgHeadersData();
        return QStringLiteral("%1 %2\n").arg(database).arg(headers) + seam.messages().join('\n');
    });
    ASSERT_TRUE(outcome.exited) << outcome.said.toStdString();
    EXPECT_EQ(outcome.said, "0 0\nError occured while writing data into Msg Database File. Msg Database File was left "
                            "as it was: nothing of this save reached it.\nError occured while writing data into Msg "
                            "Headers File. Msg Headers File was left as it was: nothing of this save reached it.");
    EXPECT_EQ(ReadFileBytes(path("game/msg.dbs")), installation.text.database());
    EXPECT_EQ(ReadFileBytes(path("game/msg.hdr")), installation.text.headers());
}

// Another program writes msg.dbs while the game is loaded; the user changed only an item.
struct OutsideEditCase {
    const char* name;
    bool sameSize; // the same length, only the time of change differs
    // The button pressed when the save asks about the file: IDYES replaces it, IDNO keeps it.
    int answer;
};

class OutsideEditTest : public SavingTest, public ::testing::WithParamInterface<OutsideEditCase> {};

TEST_P(OutsideEditTest, ASaveAsksBeforeItReplacesAFileChangedSinceItWasLoaded)
{
    const OutsideEditCase& c = GetParam();
    const QString database = path("game/msg.dbs");
    QByteArray outside = installation.text.database();
    // Flipping one bit keeps the length, so the size alone cannot give this change away.
    if (c.sameSize)
        outside[10] = char(outside[10] ^ 1);
    else
        outside += "more";
    WriteFileBytes(database, outside);
    QFile file(database);
    // setFileTime works only on an open file, and ReadWrite opens it without emptying it.
    file.open(QIODevice::ReadWrite);
    // The file was written moments after loading and could carry the very same time. Setting it a
    // minute back makes the times differ for certain, and shows that an older time counts as a
    // change too.
    file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    file.close();

    // The first answer is for the question about the file, the second for the closing message.
    seam.answerMessage(c.answer).answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    ASSERT_EQ(seam.asked().size(), 2u);
    EXPECT_EQ(seam.asked()[0].text, database + " was changed by another program since it was loaded.\n\nReplace it "
                                               "with the data in memory? No keeps the file as it is now.");
    // The second button is the default, so pressing Enter without reading keeps the other
    // program's file.
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_NE(ReadFileBytes(path("game/scenario.dbs")), installation.scenario) << "the other files are saved";
    if (c.answer == IDYES) {
        // The texts were not edited, so memory still holds them as installed, and the other
        // program's change is gone.
        EXPECT_EQ(ReadFileBytes(database), installation.text.database());
        EXPECT_EQ(seam.messages()[1], "Scenario data has been saved successfully!");
        EXPECT_FALSE(data->isModified());
    } else {
        EXPECT_EQ(ReadFileBytes(database), outside);
        EXPECT_EQ(seam.messages()[1],
                  "Scenario data has been saved, but for the files that you kept as another program changed them.");
        // The kept file differs from the data in memory, so the data still count as unsaved.
        EXPECT_TRUE(data->isModified());
    }
    // What this save wrote is what the next one compares with: it asks again only about a file it kept.
    data->markModified(GameFile::Items);
    // After a Yes the second save shows its closing message only, 2 + 1 = 3 boxes. After a No it
    // first asks about the kept file again, 2 + 2 = 4.
    if (c.answer == IDNO)
        seam.answerMessage(IDNO);
    seam.answerMessage(IDOK);
    data->saveAllData();
    EXPECT_EQ(seam.asked().size(), c.answer == IDYES ? 3u : 4u);
}

INSTANTIATE_TEST_SUITE_P(Answers, OutsideEditTest,
                         ::testing::Values(OutsideEditCase{"LongerKept", false, IDNO},
                                           OutsideEditCase{"LongerReplaced", false, IDYES},
                                           OutsideEditCase{"SameSizeKept", true, IDNO}),
                         [](const auto& param) { return std::string(param.param.name); });

struct SaveEditionCase {
    const char* name;
    Edition edition;
    bool goldNames = false; // Wizardry VI under the Gold file names
};

class SaveEveryFileTest : public GameDataTest, public ::testing::WithParamInterface<SaveEditionCase> {};

TEST_P(SaveEveryFileTest, ASaveWithoutEditsWritesEveryFileAsItWas)
{
    const Installation installation(gameFolder(), GetParam().edition);
    installation.write();
    const QString folder = gameFolder() + '/';
    // Takes the name by value because replace() changes the string in place. Only .dbs names are
    // affected; the headers and the font keep theirs.
    const auto name = [&](QString file) { return GetParam().goldNames ? file.replace(".dbs", ".gld") : file; };
    // Renamed before loading, so that both the load and the save have to work with the .gld names.
    if (GetParam().goldNames)
        for (const QString& file :
             {installation.scenarioName(), installation.newGameName(), installation.text.databaseName})
            QFile::rename(folder + file, folder + name(file));
    setProfile(gameFolder());
    start();
    ASSERT_TRUE(data->m_bInitialized);

    // With nothing changed the save says so and still returns true: having nothing to do is not a
    // failure.
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    EXPECT_EQ(seam.messages(), QStringList{"Nothing to save!"});

    // Marks the items as changed without touching a byte. The save then really writes, and any
    // difference in the files comes from the writing itself.
    data->markModified(GameFile::Items);
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    // The list still holds the message of the first save, so the newest one is at its end.
    EXPECT_EQ(seam.messages().last(), "Scenario data has been saved successfully!");
    EXPECT_EQ(ReadFileBytes(folder + name(installation.scenarioName())), installation.scenario);
    EXPECT_EQ(ReadFileBytes(folder + name(installation.newGameName())), installation.newGame);
    EXPECT_EQ(ReadFileBytes(folder + name(installation.text.databaseName)), installation.text.database());
    EXPECT_EQ(ReadFileBytes(folder + "msg.hdr"), installation.text.headers());
    EXPECT_EQ(ReadFileBytes(folder + "misc.hdr"), installation.text.tree());
    EXPECT_EQ(ReadFileBytes(folder + installation.messageFontName()), installation.messageFont);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), installation.palette.isEmpty() ? 6 : 7)
        << "no file was added";
    EXPECT_FALSE(data->isModified());
}

INSTANTIATE_TEST_SUITE_P(Editions, SaveEveryFileTest,
                         ::testing::Values(SaveEditionCase{"Bane", Edition::Bane}, SaveEditionCase{"Dos", Edition::Dos},
                                           SaveEditionCase{"Gold", Edition::Gold},
                                           SaveEditionCase{"BaneGoldNames", Edition::Bane, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// A record and a text changed as the editors change them.
class EditedSaveTest : public GameDataTest {
protected:
    void SetUp() override
    {
        load(installation);
        ASSERT_TRUE(data->m_bInitialized);
        // Where item 5 starts in the scenario file: five whole records behind the first one.
        item = g_nItemOffset + 5 * g_nItemSize;
        StoreRecord(kRecordItem, 5, std::vector<uint8_t>(size_t(g_nItemSize), 0xA5).data());

        // The change is made twice, here in the model that produces the expected files and below
        // in the loaded data.
        edited.groups[2].strings = {"A string that grew longer"};
        const QByteArray records = edited.record(edited.groups[2].strings[0]);
        // The block has to get its new length before the longer record is stored in it.
        ASSERT_TRUE(data->resizeTextBlock(200, int(records.size())));
        StoreTextBlock(200, records);
    }
    void TearDown() override
    {
        SetWriteFaultForTesting({});
        GameDataTest::TearDown();
    }

    const Installation installation{gameFolder(), Edition::Dos};
    // Starts as a copy of the installed texts and must therefore be declared after installation,
    // as members are initialized in the order of declaration.
    fixtures::TextDatabase edited = installation.text;
    int item = 0;
};

TEST_F(EditedSaveTest, OnlyTheEditedBytesAndTheMovedHeadersChange)
{
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    QByteArray scenario = installation.scenario;
    // Replaces as many bytes as it inserts, so nothing behind the item moves and the comparison
    // covers the rest of the file as well.
    scenario.replace(item, g_nItemSize, QByteArray(g_nItemSize, char(0xA5)));
    EXPECT_EQ(ReadFileBytes(path("game/scenario.dbs")), scenario);
    EXPECT_EQ(ReadFileBytes(path("game/newgame.dbs")), installation.newGame);
    EXPECT_EQ(ReadFileBytes(path("game/msg.dbs")), edited.database());
    EXPECT_EQ(ReadFileBytes(path("game/msg.hdr")), edited.headers());
    // Guards the line before it: if the longer text had moved nothing, old headers left on disk
    // would pass as correct.
    EXPECT_NE(edited.headers(), installation.text.headers()) << "the groups behind the edit moved";
}

struct TextFailureCase {
    const char* name;
    const char* file;
    bool readOnly; // else the disk is full
    const char* message;
};

class FailedTextSaveTest : public EditedSaveTest, public ::testing::WithParamInterface<TextFailureCase> {};

TEST_P(FailedTextSaveTest, StopsAtTheFileAndLeavesItAsItWas)
{
    const TextFailureCase& c = GetParam();
    const QString failing = path(QString("game/") + c.file);
    // Either the file cannot be opened or the write to it fails, which gives two different
    // messages. The hook compares QFileInfo objects, so it matches the file even if its path is
    // spelled differently.
    if (c.readOnly)
        QFile::setPermissions(failing, QFileDevice::ReadOwner);
    else
        SetWriteFaultForTesting([&failing](const QString& file) { return QFileInfo(file) == QFileInfo(failing); });
    const QByteArray before = ReadFileBytes(failing);
    seam.answerMessage(IDOK);
    EXPECT_FALSE(data->saveAllData());
    EXPECT_EQ(seam.messages(), QStringList{c.message});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));
    EXPECT_EQ(ReadFileBytes(failing), before);
    EXPECT_NE(ReadFileBytes(path("game/scenario.dbs")), installation.scenario) << "written before";
    // The headers are written after the database. When they fail, the new database is already on
    // disk beside the old headers; when the database fails, the headers are not reached.
    if (QString(c.file) == "msg.hdr") {
        EXPECT_EQ(ReadFileBytes(path("game/msg.dbs")), edited.database()) << "written before";
    } else {
        EXPECT_EQ(ReadFileBytes(path("game/msg.hdr")), installation.text.headers()) << "not reached";
    }
    EXPECT_TRUE(data->isModified());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedTextSaveTest,
    ::testing::Values(
        TextFailureCase{"ReadOnlyDatabase", "msg.dbs", true, "Cannot open Msg Database File to write down the data!"},
        TextFailureCase{"FullDiskDatabase", "msg.dbs", false,
                        "Error occured while writing data into Msg Database File. Msg Database File was left as it "
                        "was: nothing of this save reached it."},
        TextFailureCase{"ReadOnlyHeaders", "msg.hdr", true, "Cannot open Msg Headers File to write down the data!"},
        TextFailureCase{"FullDiskHeaders", "msg.hdr", false,
                        "Error occured while writing data into Msg Headers File. Msg Headers File was left as it "
                        "was: nothing of this save reached it."}),
    [](const auto& param) { return std::string(param.param.name); });

// A file that could not be read at start holds nothing to write back: the save
// leaves it as it is, or absent, and writes every other file.
struct UnreadFileCase {
    const char* name;
    const char* file;
    bool present;            // there but unreadable; else missing
    // Null when start-up stays silent; the test then neither queues an answer nor expects a
    // message.
    const char* loadMessage; // the second line of what start-up said, or nothing
};

// GoogleTest finds this by argument type and prints the case by name. Without it the struct would
// be shown as raw bytes, pointers included.
void PrintTo(const UnreadFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnreadFileSaveTest : public GameDataTest, public ::testing::WithParamInterface<UnreadFileCase> {
protected:
    // The test lifts the fault itself, but a failed assertion can leave it before that point.
    void TearDown() override
    {
        SetReadFaultForTesting({});
        GameDataTest::TearDown();
    }
};

TEST_P(UnreadFileSaveTest, IsNotWrittenAndTheOthersAre)
{
    const UnreadFileCase& c = GetParam();
    const Installation installation(gameFolder(), Edition::Dos);
    installation.write();
    // A file that is there is spelled in capitals, as installed games often are.
    const QString unread = path("game/" + (c.present ? QString(c.file).toUpper() : QString(c.file)));
    QFile::rename(path(QString("game/") + c.file), unread);
    const QByteArray before = ReadFileBytes(unread);
    // Names the file by the capital spelling it now has on disk. A missing file is removed
    // instead, and then needs no fault.
    if (c.present)
        SetReadFaultForTesting([&unread](const QString& file) { return QFileInfo(file) == QFileInfo(unread); });
    else
        QFile::remove(unread);
    setProfile(gameFolder());
    if (c.loadMessage)
        seam.answerMessage(IDOK);
    start();
    ASSERT_TRUE(data->m_bInitialized);
    // From here on the file could be read and written again. The save must leave it alone because
    // nothing was loaded from it, not because it is still blocked.
    SetReadFaultForTesting({});
    QStringList messages;
    if (c.loadMessage)
        messages << "Error while opening file " + unread + '\n' + c.loadMessage +
                        "\nMake sure you supplied the correct path to Wizardry installation folder.";
    EXPECT_EQ(seam.messages(), messages);

    // What was read is replaced on disk, so the save shows each file it wrote; it asks before each.
    const std::pair<QString, QByteArray> written[] = {{"scenario.dbs", installation.scenario},
                                                      {"newgame.dbs", installation.newGame},
                                                      {"msg.dbs", installation.text.database()},
                                                      {"msg.hdr", installation.text.headers()}};
    for (const auto& [name, bytes] : written)
        if (name != c.file) {
            // Without this the files would already hold most of the expected bytes, and a save
            // that skipped one would go unnoticed.
            WriteFileBytes(path("game/" + name), "replaced");
            seam.answerMessage(IDYES);
            messages << path("game/" + name) +
                            " was changed by another program since it was loaded.\n\nReplace it with the data in "
                            "memory? No keeps the file as it is now.";
        }
    std::vector<uint8_t> item(data->getItemRecord(0), data->getItemRecord(0) + g_nItemSize);
    // One byte of item 0 makes the data modified, so that the save has something to write.
    item[0] ^= 0xFF;
    StoreRecord(kRecordItem, 0, item.data());
    // Queued last, behind one Yes for each replaced file, since the closing message comes after
    // the questions.
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    EXPECT_EQ(seam.messages(), messages << "Scenario data has been saved successfully!");
    // The file that was not loaded does not keep the data modified, unlike a file the user chose
    // to keep.
    EXPECT_FALSE(data->isModified());

    for (const auto& [name, bytes] : written) {
        if (name == c.file)
            continue;
        QByteArray expected = bytes;
        // Item 0 starts at g_nItemOffset, so its first byte is the one place where the scenario
        // differs from the installed file.
        if (name == "scenario.dbs")
            expected[g_nItemOffset] = char(expected[g_nItemOffset] ^ 0xFF);
        EXPECT_EQ(ReadFileBytes(path("game/" + name)), expected) << name.toStdString();
    }
    if (c.present) {
        // One case must keep its bytes under the capital name; in the other the save must not
        // create the missing file.
        EXPECT_EQ(ReadFileBytes(unread), before);
    } else {
        EXPECT_FALSE(QFileInfo::exists(unread));
    }
}

// The unreadable new-game file is the one case that start-up passes over in silence; its missing
// counterpart is reported.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadFileSaveTest,
    ::testing::Values(UnreadFileCase{"MissingNewGame", "newgame.dbs", false, "Main information cannot be accessed!"},
                      UnreadFileCase{"UnreadableNewGame", "newgame.dbs", true, nullptr},
                      UnreadFileCase{"MissingDatabase", "msg.dbs", false, "Main information cannot be accessed!"},
                      UnreadFileCase{"UnreadableDatabase", "msg.dbs", true, "Main information cannot be accessed!"},
                      UnreadFileCase{"MissingHeaders", "msg.hdr", false, "Texts and names cannot be retrieved!"},
                      UnreadFileCase{"UnreadableHeaders", "msg.hdr", true, "Texts and names cannot be retrieved!"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
