#include "slfpacking.h"
#include "filefunctions.h"
#include "log.h"

#include "platform/gamefiles.h"

namespace {

// The entry's file below the folder; empty when its name would lead outside it.
QString EntryFilePath(const QString& name, const QString& folder)
{
    if (!IsSafeEntryName(name)) {
        WriteLog("\tRefused an entry whose name leads outside the extraction folder:");
        WriteLogW(name);
        return {};
    }
    return folder + QString(name).replace('/', '\\');
}

} // namespace

QString SlfExtractionFolder(const QString& root, const QString& archivePath)
{
    const qsizetype slash = std::max(archivePath.lastIndexOf('\\'), archivePath.lastIndexOf('/'));
    return JoinGamePath(root, archivePath.mid(slash + 1)) + '\\';
}

bool ExtractSlfEntry(const QString& archivePath, const QString& name, const SlfEntry& entry, const QString& folder,
                     QSet<QString>* madeFolders)
{
    const QString path = EntryFilePath(name, folder);
    if (path.isEmpty() || entry.offset < 0 || entry.length < 0)
        return false;
    const std::optional<QByteArray> bytes = ReadFilePart(archivePath, entry.offset, entry.length);
    if (!bytes || bytes->size() != entry.length)
        return false;
    CreatePathFolders(path, madeFolders);
    return WriteWholeFile(path, *bytes) == WriteResult::Ok;
}

SlfPacking PackSlfEntry(const QString& archivePath, const QString& name, const SlfEntry& entry, const QString& folder)
{
    const QString path = EntryFilePath(name, folder);
    if (path.isEmpty())
        return SlfPacking::Failed;
    if (GetFileLength(path) != entry.length)
        return SlfPacking::Skipped;
    // Read whole first: a file cut short, or grown, since it was measured is
    // never written. An entry of no bytes has none to write and is never packed.
    const std::optional<QByteArray> file = ReadWholeFile(path, entry.length);
    if (!file || file->size() != entry.length || entry.length == 0)
        return SlfPacking::Failed;
    const FilePart part{entry.offset, {reinterpret_cast<const uint8_t*>(file->constData()), size_t(file->size())}};
    return WriteFilePartInPlace(archivePath, part) ? SlfPacking::Packed : SlfPacking::Failed;
}
