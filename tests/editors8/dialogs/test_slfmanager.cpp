/*
 * Runs the SLF archive manager against small archives written into a sandbox folder and compares
 * the files on disk before and after. open() writes an archive and browses to it, run() sends a
 * command and gives back its report, and the selection in the list decides which entries the
 * command handles. Extracting writes entries below UNPACKED_DATA in a folder named after the
 * archive, and packing copies files from there back over their entries. Entry lengths are fixed,
 * so the tests can work out where each entry's data must change.
 */
#include "demo.h"
#include "editors8/dlgslfmanager.h"
#include "platform/gamefiles.h"
#include "resources/ids_editors8.h"
#include "ui/extlistctrl.h"
#include "uitest.h"
#include "w8.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProgressBar>
#include <set>

namespace {

using fixtures::SlfArchive;
using fixtures::SlfFile;

constexpr int kHeaderSize = 532; // the fixture archive's data begins here

class SlfManagerTest : public UiTest {
protected:
    // The game path is set before a manager exists, because the first chooser's folder and the
    // extraction path both come from it.
    SlfManagerTest() { wiz.setWizPath(gameFolder()); }
    ~SlfManagerTest() override { delete manager; }

    // Writes the archive, opens the manager and browses to the archive.
    void open(const std::vector<SlfFile>& files)
    {
        // Kept so that offsetOf() can work out where the data of each entry lies.
        archiveFiles = files;
        WriteFileBytes(archive, SlfArchive(files));
        manager = new CDlgSlfManager;
        manager->Create();
        // The chooser's answer is queued before the browse command that asks for it.
        seam.answerFile(archive);
        manager->sendCommand(IDC_SLF_BROWSE);
    }
    CExtListCtrl* list() const { return manager->item<CExtListCtrl>(IDC_SLF_ENTRIES); }
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list()->getItemCount(); ++row)
            texts << list()->getItemText(row, column);
        return texts;
    }
    void selectAll() { list()->selectAll(); }
    void select(const QString& name)
    {
        // Adds to the selection and clears nothing, so a test wanting only this entry calls
        // clearSelection() first. The name must be as the list shows it, in lower case.
        for (int row = 0; row < list()->getItemCount(); ++row)
            if (list()->getItemText(row, 0) == name)
                list()->setItemSelected(row, true);
    }
    // Runs the command and gives its report.
    QString run(int command)
    {
        // Queues one OK, so the command is expected to show one message. Messages pile up over a
        // test, hence the last one is the report.
        seam.answerMessage(IDOK);
        manager->sendCommand(command);
        return seam.messages().back();
    }
    QString extracted(const QString& name) const { return path("game/UNPACKED_DATA/test.slf/" + name); }
    // Where the fixture archive holds file n: its data follows the header in file order.
    qsizetype offsetOf(int n) const
    {
        // Old and deleted entries take up room too, so all earlier files count. In kFiles, file 1
        // follows 13 bytes of readme and starts at 532 + 13 = 545.
        qsizetype offset = kHeaderSize;
        for (int i = 0; i < n; ++i)
            offset += archiveFiles[size_t(i)].bytes.size();
        return offset;
    }
    // Every file below the sandbox.
    std::set<QString> allFiles() const
    {
        std::set<QString> found;
        // Hidden files are included so that nothing written by a command goes unnoticed.
        for (QDirIterator it(path(""), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            found.insert(it.next());
        return found;
    }

    QString archive = path("game/Data/test.slf");
    std::vector<SlfFile> archiveFiles;
    CDlgSlfManager* manager = nullptr;
};

// Entries named as a hostile archive names them, to lead out of the extraction folder.
std::vector<SlfFile> HostileFiles(const QString& outside)
{
    // Four ways for a name to lead elsewhere: leading parent steps, a drive letter, an absolute
    // path from the caller, and parent steps that come after an ordinary folder.
    return {
        {"..\\..\\..\\escaped.txt", "parent"},
        {"c:\\escaped.txt", "drive"},
        {QDir::toNativeSeparators(outside).toLatin1(), "absolute"},
        {"sub\\..\\..\\..\\escaped2.txt", "inner parent"},
    };
}

// The third value is the entry's state: 1 marks an old copy and 0xFF a deleted entry, and neither
// is listed. The four others are live, one of them empty.
const std::vector<SlfFile> kFiles = {
    {"Readme.txt", "read me first"},        {"databases\\items.dbs", "ITEMS 0123456789"},
    {"fonts\\font.sti", "STCI font bytes"}, {"empty.txt", ""},
    {"old.txt", "an old copy", 1},          {"deleted.txt", "deleted", 0xFF},
};

TEST_F(SlfManagerTest, TheLiveEntriesAreListedByName)
{
    open(kFiles);
    EXPECT_EQ(seam.asked()[0].text, "Select SLF file");
    EXPECT_EQ(seam.asked()[0].file.defaultExtension, "slf");
    EXPECT_EQ(seam.asked()[0].file.initialFolder, gameFolder());
    EXPECT_EQ(manager->GetDlgItemText(IDC_SLF_PATH), archive);
    EXPECT_EQ(column(0), QStringList({"databases\\items.dbs", "empty.txt", "fonts\\font.sti", "readme.txt"}))
        << "sorted by name; no old or deleted entry";
    EXPECT_EQ(column(1), QStringList({"dbs", "txt", "sti", "txt"}));
    // The row order differs from the file order: items.dbs is shown first but is file 1, so its
    // offset is 545, or 0x00000221.
    EXPECT_EQ(column(2)[0], QString::asprintf("0x%.8X", int(offsetOf(1))));
    EXPECT_EQ(column(3), QStringList({"16", "0", "15", "13"}));
    EXPECT_EQ(manager->GetDlgItemText(IDC_SLF_FILE_COUNT), "4");
    EXPECT_EQ(manager->GetDlgItemText(IDC_SLF_EXTRACT_PATH), gameFolder() + "/UNPACKED_DATA");

    // The next chooser starts where this archive lies; a file that is no archive lists nothing.
    WriteFileBytes(path("other/not.slf"), QByteArray(600, 'x'));
    // The file's 600 bytes are more than the 532 of a fixture header, so it is not turned down
    // merely for being short.
    seam.answerFile(path("other/not.slf")).answerMessage(IDOK);
    manager->sendCommand(IDC_SLF_BROWSE);
    EXPECT_EQ(seam.asked()[1].file.initialFolder, path("game/Data"));
    EXPECT_EQ(seam.messages(), QStringList{"Probably selected file is not a SLF!"});
    EXPECT_EQ(list()->getItemCount(), 0);
    EXPECT_EQ(manager->GetDlgItemText(IDC_SLF_FILE_COUNT), "4") << "the count keeps its old value";
}

TEST_F(SlfManagerTest, ExtractingWritesEachEntryBelowTheArchivesFolderAgainAndAgain)
{
    open(kFiles);
    selectAll();
    EXPECT_EQ(run(IDC_SLF_EXTRACT), "All selected files were successfully extracted!");
    EXPECT_EQ(ReadFileBytes(extracted("databases/items.dbs")), "ITEMS 0123456789");
    EXPECT_EQ(ReadFileBytes(extracted("fonts/font.sti")), "STCI font bytes");
    EXPECT_EQ(ReadFileBytes(extracted("readme.txt")), "read me first");
    // Existence is checked first, because ReadFileBytes() gives an empty result for a missing file
    // as well.
    ASSERT_TRUE(QFile::exists(extracted("empty.txt")));
    EXPECT_EQ(ReadFileBytes(extracted("empty.txt")), "");
    EXPECT_FALSE(QFile::exists(extracted("old.txt")));

    WriteFileBytes(extracted("readme.txt"), "edited");
    list()->clearSelection();
    select("readme.txt");
    EXPECT_EQ(run(IDC_SLF_EXTRACT), "All selected files were successfully extracted!");
    EXPECT_EQ(ReadFileBytes(extracted("readme.txt")), "read me first") << "an earlier copy is overwritten";
    EXPECT_EQ(manager->item<QProgressBar>(IDC_SLF_PROGRESS)->value(), 0);
    EXPECT_EQ(manager->GetDlgItemText(IDC_SLF_STATUS), "");
}

TEST_F(SlfManagerTest, PackingWritesOnlyTheChangedEntryOfTheSameLength)
{
    open(kFiles);
    selectAll();
    run(IDC_SLF_EXTRACT);
    const QByteArray before = ReadFileBytes(archive);
    WriteFileBytes(extracted("databases/items.dbs"), "ITEMS 9876543210");
    WriteFileBytes(extracted("fonts/font.sti"), "STCI font bytes!"); // one byte longer
    QFile::remove(extracted("readme.txt"));
    // Of the four selected, items.dbs keeps its 16 bytes and is packed. The font has 16 bytes
    // where its entry has 15, and the readme is gone, which makes the two that are reported.
    EXPECT_EQ(run(IDC_SLF_PACK_UP), "1 out of 4 selected file(s) were successfully packed up!\n2 files were not "
                                    "packed up because of either size mismatch or file absence")
        << "the empty entry is neither packed nor skipped";
    QByteArray expected = before;
    expected.replace(offsetOf(1), 16, "ITEMS 9876543210");
    EXPECT_EQ(ReadFileBytes(archive), expected);

    list()->clearSelection();
    select("databases\\items.dbs");
    EXPECT_EQ(run(IDC_SLF_PACK_UP), "All selected files were successfully packed up!");
    // Joins the entry already selected. The empty one counts among the selected but not among the
    // packed, and since nothing was skipped the report has no second sentence.
    select("empty.txt");
    EXPECT_EQ(run(IDC_SLF_PACK_UP), "1 out of 2 selected file(s) were successfully packed up!");
    EXPECT_EQ(ReadFileBytes(archive), expected);
}

TEST_F(SlfManagerTest, NamesLeadingOutOfTheExtractionFolderAreNeitherExtractedNorPacked)
{
    const QString outside = path("outside/escaped.txt");
    std::vector<SlfFile> files = HostileFiles(outside);
    files.push_back({"good.txt", "good"});
    open(files);
    ASSERT_EQ(list()->getItemCount(), 5);
    // Taken after open(), which itself writes the archive, so any further file comes from
    // extracting.
    const std::set<QString> before = allFiles();
    selectAll();
    EXPECT_EQ(run(IDC_SLF_EXTRACT), "1 out of 5 selected file(s) were successfully extracted!");
    std::set<QString> expected = before;
    expected.insert(extracted("good.txt"));
    EXPECT_EQ(allFiles(), expected) << "nothing is written outside the extraction folder";

    // Files of the right length where the names lead are never packed into the archive.
    for (const QString& escaped : {path("escaped.txt"), path("game/escaped.txt"), path("game/escaped2.txt"), outside})
        WriteFileBytes(escaped, "XXXXXX");
    const QByteArray archiveBefore = ReadFileBytes(archive);
    // The one file packed is good.txt, whose extracted copy is unchanged, so the archive must stay
    // the same byte for byte.
    EXPECT_EQ(run(IDC_SLF_PACK_UP), "1 out of 5 selected file(s) were successfully packed up!");
    EXPECT_EQ(ReadFileBytes(archive), archiveBefore);
}

TEST_F(SlfManagerTest, NothingIsWrittenFromAReadThatFailed)
{
    open(kFiles);
    selectAll();
    run(IDC_SLF_EXTRACT);
    const QByteArray before = ReadFileBytes(archive);
    WriteFileBytes(extracted("databases/items.dbs"), "ITEMS 9876543210");
    // Has the 13 bytes of the original, so it can be packed. It shows that one failed read does
    // not stop the files after it.
    WriteFileBytes(extracted("readme.txt"), "READ ME FIRST");
    // Set only after the setup, which needs its own reads to succeed. The fault applies to the one
    // path that the function picks out.
    SetReadFaultForTesting(
        [](const QString& file) { return file.endsWith("UNPACKED_DATA/test.slf/databases/items.dbs"); });
    list()->clearSelection();
    select("databases\\items.dbs");
    select("readme.txt");
    EXPECT_EQ(run(IDC_SLF_PACK_UP), "1 out of 2 selected file(s) were successfully packed up!");
    QByteArray expected = before;
    expected.replace(offsetOf(0), 13, "READ ME FIRST");
    EXPECT_EQ(ReadFileBytes(archive), expected) << "the file that could not be read is not packed";

    // An archive that cannot be read gives no file.
    SetReadFaultForTesting([](const QString& file) { return file.endsWith("Data/test.slf"); });
    // With the earlier copy removed, the file could exist again only if the extraction had written
    // it.
    QFile::remove(extracted("readme.txt"));
    EXPECT_EQ(run(IDC_SLF_EXTRACT), "0 out of 2 selected file(s) were successfully extracted!");
    EXPECT_FALSE(QFile::exists(extracted("readme.txt")));
    // Clears the fault, so that it does not carry over into later tests.
    SetReadFaultForTesting({});
}

TEST_F(SlfManagerTest, WithoutAnArchiveOrASelectionNothingIsDone)
{
    manager = new CDlgSlfManager;
    manager->Create();
    EXPECT_EQ(run(IDC_SLF_EXTRACT), "Cannot open SLF file!");
    EXPECT_EQ(run(IDC_SLF_PACK_UP), "Cannot open SLF file!");
    // open() assigns a new manager to the same pointer, so the first one is deleted here.
    delete manager;
    open(kFiles);
    const QByteArray before = ReadFileBytes(archive);
    EXPECT_EQ(run(IDC_SLF_EXTRACT), "No files selected!");
    EXPECT_EQ(run(IDC_SLF_PACK_UP), "No files selected!");
    EXPECT_FALSE(QFile::exists(path("game/UNPACKED_DATA")));
    // The list still holds the entries after the archive is gone, so the command has a selection
    // and fails only when it opens the file.
    QFile::remove(archive);
    selectAll();
    EXPECT_EQ(run(IDC_SLF_EXTRACT), "Cannot open SLF file!");
    EXPECT_EQ(ReadFileBytes(archive), "") << "a missing archive is not made";
    EXPECT_FALSE(QFile::exists(archive));
}

TEST_F(SlfManagerTest, TheDemoArchiveIsShownWhole)
{
    // Uses the demo installation's own archive, so open() is not called, as it would write a
    // fixture archive and browse to that one.
    fixtures::WriteDemoInstallation(gameFolder(), fixtures::DemoEdition::W8);
    manager = new CDlgSlfManager;
    manager->Create();
    seam.answerFile(path("game/Data/data.slf"));
    manager->sendCommand(IDC_SLF_BROWSE);
    ASSERT_GT(list()->getItemCount(), 20);
    select("databases\\items.dbs");
    select("strings\\stringdata.dat");
    QDir().mkpath(QStringLiteral(QUILL_SCREENSHOTS));
    manager->grab().save(QStringLiteral(QUILL_SCREENSHOTS "/slf-manager.png"));
}

} // namespace
