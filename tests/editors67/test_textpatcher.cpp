#include "editors67/textpatcher.h"
#include "synthetic_patterns.h"
#include "uitest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <span>

namespace {

// Filler lies on both sides of the table, so comparing whole files also catches a write outside
// it.
constexpr qsizetype kPatchAt = 5000;

// A program file of filler bytes with the table at kPatchAt.
QByteArray ProgramFile(std::span<const uint8_t> table)
{
    QByteArray file(12000, '\0');
    // The filler runs from 1 to 251 and is never zero: byte 0 is 1, byte 1 is 8, byte 36 is 252 %
    // 251 + 1 = 2. As 7 and 251 share no factor, it repeats only after 251 bytes.
    for (qsizetype i = 0; i < file.size(); ++i)
        file[i] = char(i * 7 % 251 + 1);
    // This overwrites filler and inserts nothing, so the file stays 12000 bytes long; a table may
    // be at most 7000 bytes.
    std::copy(table.begin(), table.end(), file.begin() + kPatchAt);
    return file;
}

QByteArray Bytes(std::span<const uint8_t> table)
{
    return QByteArray(reinterpret_cast<const char*>(table.data()), qsizetype(table.size()));
}

class TextPatcherTest : public UiTest {
protected:
    // A game folder holding the program file of the edition.
    void setGame(const QString& folder, bool gold, const QByteArray& program)
    {
        QDir().mkpath(folder);
        wiz.setWizPath(folder);
        wiz.m_bGold = gold;
        // The path is set even when an empty program means that no file is written.
        programPath = folder + (gold ? "/wizard.exe" : "/ds.exe");
        if (!program.isEmpty())
            WriteFileBytes(programPath, program);
    }

    QString programPath;
};

TEST_F(TextPatcherTest, ThePatcherBesideTheProgramPatchesTheGameProgram)
{
    // A quote and a blank in the folder's name stay inside the one argument.
    setGame(path("game \"x\" y"), false, ProgramFile(kDosPatternA));
    seam.answerProgram(RUNESHIM_SYNTHETIC).answerMessage(IDOK);
    EXPECT_TRUE(RunTextPatcher(nullptr));

    ASSERT_EQ(seam.started().size(), 1u);
    EXPECT_EQ(seam.started()[0].program, QCoreApplication::applicationDirPath() + "/runeshim");
    EXPECT_EQ(seam.started()[0].arguments, (QStringList{programPath, "/o"}));
    const QString folder = seam.started()[0].workingFolder;
    EXPECT_FALSE(folder.isEmpty()) << "a folder of its own";
    EXPECT_NE(QDir(folder).absolutePath(), QDir::currentPath());
    EXPECT_FALSE(QDir(folder).exists()) << "gone with its report once the report is read";
    EXPECT_FALSE(QFile::exists("runeshim_report")) << "nothing left in the current folder";
    EXPECT_EQ(seam.messages(), QStringList{"Executable was successfully patched!"});
    EXPECT_EQ(seam.asked().back().style & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
    // The whole file is compared, which shows that the filler around the table was left alone.
    EXPECT_EQ(ReadFileBytes(programPath), ProgramFile(kDosReplacementA));
}

TEST_F(TextPatcherTest, GoldIsPatchedWithItsOwnRoutine)
{
    setGame(path("game"), true, ProgramFile(kGoldPattern));
    seam.answerProgram(RUNESHIM_SYNTHETIC).answerMessage(IDOK);
    EXPECT_TRUE(RunTextPatcher(nullptr));
    EXPECT_EQ(seam.started()[0].arguments, (QStringList{programPath, "/g", "/o"}));
    // Only the table's own range is compared here.
    EXPECT_EQ(ReadFileBytes(programPath).mid(kPatchAt, qsizetype(kGoldReplacement.size())), Bytes(kGoldReplacement));
}

TEST_F(TextPatcherTest, EachReportHasItsMessage)
{
    // A null message stands for the one that names programPath, which is known only after setGame
    // has run. /bin/true exits with success but writes no report, so that case shows that a good
    // exit status alone does not count as a patch.
    const struct {
        const char* name;
        const char* standIn;
        bool program;
        const char* message;
        unsigned icon;
        bool patched;
    } cases[] = {
        // The shipped patcher lacks the game's tables, and says so.
        {"shipped", RUNESHIM_SHIPPED, true, nullptr, MB_ICONWARNING, false},
        {"no program file", RUNESHIM_SYNTHETIC, false,
         "Error occured during the patching... Try to patch executable file manually using Text Patcher.", MB_ICONERROR,
         false},
        {"no report", "/bin/true", true,
         "Unexpected error occured during the patch process. ry to patch executable file manually using Text "
         "Patcher.",
         MB_ICONERROR, false},
        {"no patcher", "/nonexistent/runeshim", true,
         "Text Patcher not found. Please make sure that Text Patcher executable lies in one directory with Editor "
         "and named 'Runeshim.exe'.",
         MB_ICONERROR, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the program file of the case before would still be there for "no program
        // file".
        QDir(path("game")).removeRecursively();
        setGame(path("game"), false, c.program ? ProgramFile(kDosPatternA) : QByteArray());
        WriteFileBytes("runeshim_report", QByteArray(1, '\1')); // the user's, or from an old run: never read
        seam.answerProgram(c.standIn).answerMessage(IDOK);
        EXPECT_EQ(RunTextPatcher(nullptr), c.patched);
        EXPECT_EQ(seam.messages().last(),
                  c.message ? QString(c.message)
                            : "This build of Runeshim has no patterns for the game's program, so it cannot patch " +
                                  programPath + ". Nothing was changed.");
        EXPECT_EQ(seam.asked().back().style & MB_ICONMASK, c.icon);
        // A failed run must leave the program byte for byte as it was; without a program there is
        // nothing to read back.
        if (c.program) {
            EXPECT_EQ(ReadFileBytes(programPath), ProgramFile(kDosPatternA));
        }
    }
}

} // namespace
