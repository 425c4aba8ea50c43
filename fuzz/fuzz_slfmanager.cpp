// The SLF manager on an archive the user chose: its directory is read, every
// entry is extracted below the extraction folder and packed back. Whatever
// the names and offsets, no file is written outside the extraction folder,
// and the archive keeps its length.
#include "fuzzsupport.h"

#include "gamedata/slfpacking.h"
#include "gamedata/wizardrydata.h"
#include "platform/gamefiles.h"
#include "w8.h"

#include <QSet>

namespace {

// Every file below the folder, by its path.
void CollectFiles(const QString& folder, QStringList& files)
{
    for (const FolderEntry& entry : FolderEntries(folder)) {
        const QString path = folder + '/' + entry.name;
        if (entry.folder)
            CollectFiles(path, files);
        else
            files << path;
    }
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    using fixtures::SlfFile;
    const std::vector<SlfFile> files{
        {"databases\\items.dbs", "ITEMS 0123456789"},
        {"fonts\\font.sti", "STCI"},
        {"empty.txt", ""},
        {"..\\..\\escaped.txt", "parent"},
        {"c:\\drive.txt", "drive"},
        {"/abs.txt", "absolute"},
        {"old.txt", "old", 1},
        {"sub\\..\\..\\x.txt", "inner"},
    };
    return {MakeSeed("archive", fixtures::SlfArchive(files))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QString folder = fuzz::FreshGameFolder();
    const QByteArray archive = fuzz::Bytes(data, size);
    fuzz::WriteGameFile(folder, QStringLiteral("chosen.slf"), archive);
    const QString archivePath = folder + QStringLiteral("/chosen.slf");

    CWizardryData wiz;
    SlfMap directory;
    wiz.readSlfDirectory(archivePath, directory, false, true);
    const QString extraction = SlfExtractionFolder(folder + QStringLiteral("\\UNPACKED_DATA"), archivePath);
    QSet<QString> madeFolders;
    for (const auto& [name, entry] : directory)
        ExtractSlfEntry(archivePath, name, entry, extraction, &madeFolders);
    for (const auto& [name, entry] : directory)
        PackSlfEntry(archivePath, name, entry, extraction);

    fuzz::Check(GameFileLength(archivePath) == archive.size());
    QStringList files;
    CollectFiles(QStringLiteral("/fuzz"), files);
    QString extracted = NativePath(extraction);
    if (!extracted.endsWith('/'))
        extracted += '/';
    for (const QString& file : files)
        fuzz::Check(file == NativePath(archivePath) || file.startsWith(extracted));
    return 0;
}
