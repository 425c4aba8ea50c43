#include "gamefiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <mutex>

namespace {

std::function<bool(const QString&)> g_writeFault;
std::function<bool(const QString&)> g_readFault;

// Each folder's entries by their case-folded names, listed once and listed
// again when the folder has changed since: its time of change differs, or lay
// so close before the listing that a change within the clock's step could
// hide behind it.
class FolderListings {
public:
    // The entry of the folder whose name equals the name but for case, or an empty string.
    QString find(const QString& folder, const QString& name)
    {
        const QString path = folder.isEmpty() ? QStringLiteral("/") : folder;
        const qint64 changed = QFileInfo(path).lastModified().toMSecsSinceEpoch();
        const std::lock_guard lock(m_mutex);
        auto listing = m_listings.find(path);
        if (listing == m_listings.end() || listing->changed != changed
            || changed > listing->listed - kClockStep)
            listing = m_listings.insert(path, {changed, QDateTime::currentMSecsSinceEpoch(), list(path)});
        return listing->names.value(name.toCaseFolded());
    }

private:
    // Longer than the step of any file system's clock (two seconds on FAT).
    static constexpr qint64 kClockStep = 3000;

    struct Listing {
        qint64 changed;
        qint64 listed;
        QHash<QString, QString> names;
    };

    // Of entries that differ only in case, the first listed.
    static QHash<QString, QString> list(const QString& folder)
    {
        QHash<QString, QString> names;
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            const QString entry = entries.nextFileInfo().fileName();
            const QString key = entry.toCaseFolded();
            if (!names.contains(key))
                names.insert(key, entry);
        }
        return names;
    }

    std::mutex m_mutex;
    QHash<QString, Listing> m_listings;
};

QString FindIgnoringCase(const QString& folder, const QString& name)
{
    static FolderListings listings;
    return listings.find(folder, name);
}

bool HasAnyWritePermission(const QString& path)
{
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return permissions & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

}  // namespace

QString NativePath(const QString& gamePath)
{
    QString path = QString(gamePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const bool absolute = path.startsWith('/');
    const QStringList parts = path.split('/', Qt::SkipEmptyParts);
    QString resolved = absolute ? QString() : QStringLiteral(".");
    // The folders that exist as written need no matching: mostly the whole
    // game folder, so that only the names below it are looked for.
    qsizetype known = std::max<qsizetype>(parts.size() - 1, 0);
    while (known > 0 && !QFileInfo::exists(resolved + '/' + parts.first(known).join('/')))
        --known;
    if (known > 0)
        resolved += '/' + parts.first(known).join('/');
    bool matching = true;
    for (const QString& part : parts.sliced(known)) {
        QString name = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")
            && !QFileInfo::exists(resolved + '/' + part)) {
            const QString found = FindIgnoringCase(resolved, part);
            if (found.isEmpty())
                matching = false;
            else
                name = found;
        }
        resolved += '/' + name;
    }
    return absolute ? resolved : resolved.mid(2);
}

std::optional<QByteArray> ReadWholeFile(const QString& gamePath)
{
    QFile file(NativePath(gamePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError || (g_readFault && g_readFault(file.fileName())))
        return std::nullopt;
    return data;
}

std::optional<QByteArray> ReadFilePart(const QString& gamePath, qint64 offset, qint64 length)
{
    QFile file(NativePath(gamePath));
    if (offset < 0 || length < 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (offset >= file.size())
        return QByteArray();
    QByteArray data = file.seek(offset) ? file.read(std::min(length, file.size() - offset)) : QByteArray();
    if (file.error() != QFileDevice::NoError || (g_readFault && g_readFault(file.fileName())))
        return std::nullopt;
    return data;
}

bool ReadFilePartInto(const QString& gamePath, qint64 offset, std::span<uint8_t> bytes)
{
    QFile file(NativePath(gamePath));
    const auto size = qint64(bytes.size());
    if (offset < 0 || !file.open(QIODevice::ReadOnly) || !file.seek(offset)
        || file.read(reinterpret_cast<char*>(bytes.data()), size) != size)
        return false;
    return !(g_readFault && g_readFault(file.fileName()));
}

qint64 GameFileLength(const QString& gamePath)
{
    QFile file(NativePath(gamePath));
    return file.open(QIODevice::ReadOnly) ? file.size() : -1;
}

WriteResult WriteWholeFile(const QString& gamePath, const QByteArray& data)
{
    const QString path = NativePath(gamePath);
    if (QFileInfo::exists(path) && (!QFileInfo(path).isFile() || !HasAnyWritePermission(path)))
        return WriteResult::CannotOpen;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::CannotOpen;
    if (g_writeFault && g_writeFault(path)) {
        file.cancelWriting();
        return WriteResult::WriteFailed;
    }
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return WriteResult::WriteFailed;
    }
    return file.commit() ? WriteResult::Ok : WriteResult::WriteFailed;
}

bool WriteFileParts(const QString& gamePath, std::span<const FilePart> parts)
{
    const QString path = NativePath(gamePath);
    if (!QFileInfo(path).isFile())
        return false;  // opening for update would create it
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (const FilePart& part : parts) {
        const auto size = qint64(part.bytes.size());
        if (!file.seek(part.offset) || file.write(reinterpret_cast<const char*>(part.bytes.data()), size) != size)
            return false;
    }
    return file.flush();
}

std::vector<FolderEntry> FolderEntries(const QString& gamePath)
{
    std::vector<FolderEntry> entries;
    QDirIterator found(NativePath(gamePath), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (found.hasNext()) {
        const QFileInfo entry = found.nextFileInfo();
        if (!(entry.isDir() && entry.isSymLink()))
            entries.push_back({entry.fileName(), entry.isDir()});
    }
    return entries;
}

void MakeFolder(const QString& gamePath)
{
    QDir().mkdir(NativePath(gamePath));
}

void SetWriteFaultForTesting(std::function<bool(const QString&)> hook)
{
    g_writeFault = std::move(hook);
}

void SetReadFaultForTesting(std::function<bool(const QString&)> hook)
{
    g_readFault = std::move(hook);
}
