/*
 * Checks three repairs: the patch of the attribute bonus code in the game's program file, and the
 * two fixes for slay fields in item and monster records. The patch works on the file on disk, so
 * its tests compare the program's bytes before and after. The slay fixes work on the loaded
 * scenario, so theirs compare the whole image in memory. Each repair asks a question and then
 * reports in a second message, which is why answers are queued in pairs before the call.
 */
#include "filesizelimit.h"
#include "gamedatatest.h"

#include "programfiles.h"
#include "recordtables.h"

#include <QDir>
#include <QFile>

using fixtures::Edition;
using fixtures::Installation;
using fixtures::Table;

namespace {

const QString kDone = "Algorithm was successfully changed!";
const QString kAlready = "Algorithm was already patched, no further patching available!";
const QString kUnsupported = "Failed to change algorithm - unsupported version!";

class DataFixTest : public GameDataTest {
protected:
    // Loads the edition with the code in its program at the code's place.
    CWizardryData& loadWithCode(Edition edition, const QByteArray& code, int language = 0)
    {
        // One test loads several editions in turn into the same folder, and files of the previous
        // edition must not remain.
        QDir(gameFolder()).removeRecursively();
        const Installation game(gameFolder(), edition);
        game.write();
        fixtures::ProgramTables tables = fixtures::PatternProgramTables(edition);
        tables.bonusCode = code;
        // Written after the installation, so that the program with the wanted code is the one in
        // place when the data starts.
        fixtures::WriteProgramFiles(gameFolder(), edition, tables);
        setProfile(gameFolder());
        // The profile always names language 0. The language is set only after the start, so it
        // affects the choice of code to patch and not the loading.
        start().m_nLanguage = language;
        return *data;
    }

    QString programPath(Edition edition) const
    {
        return gameFolder() + (edition == Edition::Bane   ? "/wpcmk.ovr"
                               : edition == Edition::Gold ? "/wizard.exe"
                                                          : "/vpcmk.ovr");
    }

    // Answers Yes to the question and gives the message that follows.
    QString patch()
    {
        // Both answers must be waiting before the call, since the messages appear during it.
        // Messages pile up over the whole test, so the report is the last one and not the second.
        seam.answerMessage(IDYES).answerMessage(IDOK);
        data->patchAttributeBonusAlgorithm();
        return seam.messages().last();
    }
};

struct PatchCase {
    Edition edition;
    int language;
    const char* code; // the program's code; the patched form when `patched`
    bool patched;
    const char* expected;
};

TEST_F(DataFixTest, ThePatchChangesTheFourBytesOfTheEditionsCodeAndNothingElse)
{
    // Edition and language together decide which codes are tried, so a code that is valid
    // elsewhere counts as unsupported. The patched rows show that a second patch is recognised and
    // writes nothing.
    const PatchCase cases[] = {
        {Edition::Bane, 0, "Bane", false, "done"},
        {Edition::Bane, 1, "Bane German", false, "done"},
        {Edition::Bane, 0, "Bane German", false, "unsupported"}, // an English game holding the German code
        {Edition::Dos, 0, "DOS A", false, "done"},
        {Edition::Dos, 0, "DOS B", false, "done"},
        {Edition::Dos, 1, "DOS German", false, "done"},
        {Edition::Dos, 1, "DOS B", false, "done"}, // German tries DOS B second
        {Edition::Dos, 0, "DOS German", false, "unsupported"},
        {Edition::Gold, 0, "Gold A", false, "done"},
        {Edition::Gold, 0, "Gold B", false, "done"},
        {Edition::Gold, 0, "DOS A", false, "unsupported"},
        {Edition::Dos, 0, "DOS B", true, "already"},
        {Edition::Gold, 0, "Gold A", true, "already"},
        {Edition::Bane, 1, "Bane German", true, "already"},
    };
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(
            QString("%1 language %2%3").arg(c.code).arg(c.language).arg(c.patched ? " patched" : "").toStdString());
        const QByteArray code = c.patched ? fixtures::PatchedBonusCode(c.code) : fixtures::BonusCode(c.code);
        loadWithCode(c.edition, code, c.language);
        // Read after loading, so that any later difference comes from the patch.
        const QByteArray before = ReadFileBytes(programPath(c.edition));
        const QString said = patch();
        const QString expected = QString(c.expected) == "done"      ? kDone
                                 : QString(c.expected) == "already" ? kAlready
                                                                    : kUnsupported;
        EXPECT_EQ(said, expected);
        // Stays equal to the old bytes for the other two outcomes, which must leave the file
        // untouched.
        QByteArray after = before;
        if (expected == kDone)
            after.replace(c.edition == Edition::Gold ? fixtures::kGoldBonusCodeOffset : fixtures::kBonusCodeOffset,
                          code.size(), fixtures::PatchedBonusCode(c.code));
        EXPECT_EQ(ReadFileBytes(programPath(c.edition)), after);
    }
}

TEST_F(DataFixTest, ThePatchChangesOnlyTheFirstPlaceThatHoldsTheCode)
{
    // The data is loaded with no code, and the program is replaced afterwards. The patch must
    // therefore read the file when it is called and search for the code, which now starts at byte
    // 1.
    loadWithCode(Edition::Dos, {});
    const QByteArray code = fixtures::BonusCode("DOS A");
    const QByteArray twice = "x" + code + "yz" + code;
    WriteFileBytes(programPath(Edition::Dos), twice);
    EXPECT_EQ(patch(), kDone);
    EXPECT_EQ(ReadFileBytes(programPath(Edition::Dos)), "x" + fixtures::PatchedBonusCode("DOS A") + "yz" + code);
}

TEST_F(DataFixTest, AProgramThatCannotBePatchedIsLeftAsItWas)
{
    loadWithCode(Edition::Dos, fixtures::BonusCode("DOS A"));
    const QString program = programPath(Edition::Dos);
    const QByteArray whole = ReadFileBytes(program);

    // A refusal brings no report, so one answer is enough.
    seam.answerMessage(IDNO);
    data->patchAttributeBonusAlgorithm();
    EXPECT_EQ(ReadFileBytes(program), whole) << "No changes nothing";

    // Only the first 20 bytes of the code are present, which must not count as a match.
    const QByteArray shortFile = fixtures::BonusCode("DOS A").left(20);
    WriteFileBytes(program, shortFile);
    EXPECT_EQ(patch(), kUnsupported);
    EXPECT_EQ(ReadFileBytes(program), shortFile);

    WriteFileBytes(program, whole);
    // The code is present but the file cannot be written, and that gives the same message as an
    // unknown version.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(patch(), kUnsupported);
    EXPECT_EQ(ReadFileBytes(program), whole);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner);

    QFile::remove(program);
    EXPECT_EQ(patch(), kUnsupported);
}

TEST_F(DataFixTest, APatchWhoseWriteFailsLeavesTheProgramByteForByte)
{
    loadWithCode(Edition::Dos, fixtures::BonusCode("DOS A"));
    const QString program = programPath(Edition::Dos);
    const QByteArray whole = ReadFileBytes(program);
    // The limit holds in a child process, so the report comes back in the outcome and not through
    // this process's seam. The files are shared, and the checks below see what the child left.
    const ChildOutcome outcome = RunWithFileSizeLimit(1000, [&] { return patch(); });
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.said, kUnsupported);
    EXPECT_EQ(ReadFileBytes(program), whole);
    EXPECT_FALSE(QDir(gameFolder()).entryList(QDir::Files).join(' ').contains("vpcmk.ovr.")) << "no temporary file";
}

// Wizardry VII offsets: item type 56, slays 67; the monster's attack slays 85, 103 and 121; none is 50.
TEST_F(DataFixTest, TheSlayingFixesSetOnlyZeroSlaysOfWeaponsAndAttacksAndASecondRunChangesNothing)
{
    Installation game(gameFolder(), Edition::Dos);
    fixtures::FillRecords(game);
    const int items = fixtures::PlaceOf(Edition::Dos, Table::Items).count;
    const int monsters = fixtures::PlaceOf(Edition::Dos, Table::Monsters).count;
    for (int n = 0; n < items; ++n) {
        // The first 40 items hold each type twice, all with slay 0. Later items slay 7 and must
        // keep it, whatever their type.
        fixtures::PutField(game, Table::Items, n, 56, 1, n % 20);         // types 0 to 19
        fixtures::PutField(game, Table::Items, n, 67, 1, n < 40 ? 0 : 7); // the first 40 slay type 0
    }
    // Every attack starts with a slay that is not zero, so only the three fields cleared below may
    // change.
    for (int n = 0; n < monsters; ++n)
        for (int at : {85, 103, 121})
            fixtures::PutField(game, Table::Monsters, n, at, 1, 3);
    fixtures::PutField(game, Table::Monsters, 2, 103, 1, 0);
    fixtures::PutField(game, Table::Monsters, 5, 85, 1, 0);
    fixtures::PutField(game, Table::Monsters, 5, 121, 1, 0);
    load(game);
    // The question about the items quotes a profession name, so the name tables are needed.
    texts.LoadStringArrays();
    const std::vector<uint8_t> before = data->getScenarioImage();

    std::vector<uint8_t> expected = before;
    int weapons = 0;
    for (int n = 0; n < 40; ++n) {
        // Types 0 to 5 and 12 to 16 are the weapons, 11 types with two items each, so 22 items are
        // expected to change.
        if (n % 20 <= 5 || (n % 20 >= 12 && n % 20 <= 16)) {
            expected[size_t(fixtures::RecordOffset(Edition::Dos, Table::Items, n) + 67)] = 50;
            ++weapons;
        }
    }
    // Three fields change but in only two monsters. The report counts monsters, hence the 2 below.
    for (auto [n, at] : {std::pair{2, 103}, {5, 85}, {5, 121}})
        expected[size_t(fixtures::RecordOffset(Edition::Dos, Table::Monsters, n) + at)] = 50;

    // The item fix gives messages 0 and 1 and the monster fix 2 and 3. The second run continues
    // with 4 to 7.
    seam.answerMessage(IDYES).answerMessage(IDOK).answerMessage(IDYES).answerMessage(IDOK);
    data->fixSlayingWeaponsBug();
    data->fixMonstersSlayingBug();
    EXPECT_TRUE(seam.messages()[0].contains("'" + texts.getProfessionName(0) + "' type"));
    EXPECT_TRUE(seam.messages()[1].startsWith(QString("Bug fix is done. %1 item(s) affected.").arg(weapons)));
    EXPECT_TRUE(seam.messages()[3].startsWith("Bug fix is done. 2 monsters(s) affected."));
    // Comparing the whole image shows that no byte outside the slay fields was touched.
    EXPECT_EQ(data->getScenarioImage(), expected);
    EXPECT_TRUE(data->isModified());

    // The first run replaced each affected 0 with 50, so the second finds nothing to change and
    // says so.
    seam.answerMessage(IDYES).answerMessage(IDOK).answerMessage(IDYES).answerMessage(IDOK);
    data->fixSlayingWeaponsBug();
    data->fixMonstersSlayingBug();
    EXPECT_EQ(seam.messages()[5], "Apparently, the bug was already fixed. None data modified.");
    EXPECT_EQ(seam.messages()[7], "Apparently, the bug was already fixed. None data modified.");
    EXPECT_EQ(data->getScenarioImage(), expected);

    seam.answerMessage(IDNO);
    data->fixSlayingWeaponsBug();
    // The single No was used up, and the refused fix asked for nothing more.
    EXPECT_TRUE(seam.allAnswered());
}

} // namespace
