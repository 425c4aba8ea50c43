#include "gamefiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSaveFile>
#include <algorithm>
#include <mutex>
#include <optional>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::function<bool(const QString&)> g_writeFault;
std::function<bool(const QString&)> g_readFault;

// A folder's time of change in milliseconds since the epoch; nothing when
// there is no such folder. Read as the system keeps it: a conversion to local
// time would cost more than the lookup it guards.
std::optional<qint64> ChangeTime(const QString& folder)
{
#ifdef Q_OS_LINUX
    struct stat status {};
    if (stat(QFile::encodeName(folder).constData(), &status) != 0)
        return std::nullopt;
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
#else
    const QFileInfo info(folder);
    if (!info.exists())
        return std::nullopt;
    return info.lastModified().toMSecsSinceEpoch();
#endif
}

// A name case-folded, ASCII names (nearly all of a game's) without the Unicode tables.
QString Folded(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        if (c.unicode() >= 0x80)
            return name.toCaseFolded();
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

// Each folder's entries by their case-folded names, listed once and listed
// again when the folder has changed since: its time of change differs, or lay
// so close before the listing that a change within the clock's step could
// hide behind it.
class FolderListings {
public:
    // The entry of the folder whose name equals the name but for case, or an
    // empty string; nothing when there is no such folder.
    std::optional<QString> find(const QString& folder, const QString& name)
    {
        const std::optional<qint64> changed = ChangeTime(folder);
        if (!changed)
            return std::nullopt;
        const std::lock_guard lock(m_mutex);
        auto listing = m_listings.find(folder);
        if (listing == m_listings.end() || listing->changed != *changed || *changed > listing->listed - kClockStep)
            listing = m_listings.insert(folder, list(folder, *changed));
        // A name that is there as written is itself, even beside one in another case.
        return listing->entries.contains(name) ? name : listing->names.value(Folded(name));
    }

private:
    // Longer than the step of any file system's clock (two seconds on FAT).
    static constexpr qint64 kClockStep = 3000;

    struct Listing {
        qint64 changed;
        qint64 listed;
        QSet<QString> entries;
        // Of entries that differ only in case, the first listed.
        QHash<QString, QString> names;
    };

    static Listing list(const QString& folder, qint64 changed)
    {
        Listing listing{changed, QDateTime::currentMSecsSinceEpoch(), {}, {}};
        for (const QString& entry : EntryNames(folder)) {
            listing.entries.insert(entry);
            const QString key = Folded(entry);
            if (!listing.names.contains(key))
                listing.names.insert(key, entry);
        }
        return listing;
    }

    // The names only: a folder written to is listed again at the next lookup,
    // so a save lists it once per file.
    static QStringList EntryNames(const QString& folder)
    {
        QStringList names;
#ifdef Q_OS_LINUX
        if (DIR* entries = opendir(QFile::encodeName(folder).constData())) {
            while (const dirent* entry = readdir(entries))
                if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                    names.append(QFile::decodeName(entry->d_name));
            closedir(entries);
        }
#else
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (entries.hasNext())
            names.append(entries.nextFileInfo().fileName());
#endif
        return names;
    }

    std::mutex m_mutex;
    QHash<QString, Listing> m_listings;
};

FolderListings& Listings()
{
    static FolderListings listings;
    return listings;
}

QString FoundOr(const std::optional<QString>& found, const QString& name)
{
    return found && !found->isEmpty() ? *found : name;
}

// A path with "/" separators that does not exist as written, each of its
// parts matched without regard to case below the folders that do exist. The
// folder is looked at as written first: mostly it is the game folder or one
// of its folders, so that a lookup costs a look at one folder and its listing.
QString Resolve(const QString& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QString name = path.sliced(slash + 1);
    if (slash < 0)
        return FoundOr(Listings().find(QStringLiteral("."), name), name);
    QString folder = path.first(slash);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return (folder.isEmpty() || QFileInfo::exists(folder) ? folder : Resolve(folder)) + '/' + name;
    std::optional<QString> found = Listings().find(folder.isEmpty() ? QStringLiteral("/") : folder, name);
    if (!found && !folder.isEmpty()) {
        folder = Resolve(folder);
        found = Listings().find(folder, name);
    }
    return folder + '/' + FoundOr(found, name);
}

// A file opened for reading, read at offsets. Plain system calls where there
// are: a start opens some thirty files, and QFile's engine costs more than
// the reading of most of them.
class FileForReading {
public:
    explicit FileForReading(const QString& path) : m_path(path)
    {
#ifdef Q_OS_LINUX
        do
            m_file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        while (m_file < 0 && errno == EINTR);
        struct stat status {};
        if (m_file >= 0 && (fstat(m_file, &status) != 0 || S_ISDIR(status.st_mode))) {
            close(m_file);
            m_file = -1;
        }
        m_size = status.st_size;
#else
        m_file.setFileName(path);
        m_file.open(QIODevice::ReadOnly);
#endif
    }
#ifdef Q_OS_LINUX
    ~FileForReading()
    {
        if (m_file >= 0)
            close(m_file);
    }
#endif
    FileForReading(const FileForReading&) = delete;
    FileForReading& operator=(const FileForReading&) = delete;

    const QString& path() const { return m_path; }
#ifdef Q_OS_LINUX
    bool isOpen() const { return m_file >= 0; }
    qint64 size() const { return m_size; }
#else
    bool isOpen() const { return m_file.isOpen(); }
    qint64 size() const { return m_file.size(); }
#endif

    // Up to `length` bytes from `offset`, fewer only where the file ends; the
    // count read, or -1 when reading failed.
    qint64 read(qint64 offset, char* to, qint64 length)
    {
#ifdef Q_OS_LINUX
        qint64 done = 0;
        while (done < length) {
            const ssize_t count = pread(m_file, to + done, size_t(length - done), off_t(offset + done));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return -1;
            if (count == 0)
                break;
            done += count;
        }
        return done;
#else
        if (!m_file.seek(offset))
            return -1;
        return m_file.read(to, length);
#endif
    }

private:
    QString m_path;
#ifdef Q_OS_LINUX
    int m_file = -1;
    qint64 m_size = 0;
#else
    QFile m_file;
#endif
};

bool HasAnyWritePermission(const QString& path)
{
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return permissions & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther);
}

}  // namespace

QString NativePath(const QString& gamePath)
{
    QString path = QString(gamePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return path;
    // Empty parts are dropped, as the system drops them, unless the path is there as written. A path
    // without them needs no look of its own: its folder's listing holds its name as written.
    if (path.contains(QLatin1String("//")) || (path.size() > 1 && path.endsWith('/'))) {
        if (QFileInfo::exists(path))
            return path;
        const QStringList parts = path.split('/', Qt::SkipEmptyParts);
        path = (path.startsWith('/') ? QStringLiteral("/") : QString()) + parts.join('/');
    }
    return Resolve(path);
}

std::optional<QByteArray> ReadWholeFile(const QString& gamePath)
{
    FileForReading file(NativePath(gamePath));
    if (!file.isOpen())
        return std::nullopt;
    QByteArray data(file.size(), Qt::Uninitialized);
    qint64 count = file.read(0, data.data(), data.size());
    if (count < 0)
        return std::nullopt;
    data.truncate(qsizetype(count));
    // On to the end, where the file grew since it was opened.
    char more[4096];
    while ((count = file.read(data.size(), more, sizeof more)) > 0)
        data.append(more, qsizetype(count));
    if (count < 0)
        return std::nullopt;
    if (g_readFault && g_readFault(file.path()))
        return std::nullopt;
    return data;
}

std::optional<QByteArray> ReadFilePart(const QString& gamePath, qint64 offset, qint64 length)
{
    FileForReading file(NativePath(gamePath));
    if (offset < 0 || length < 0 || !file.isOpen())
        return std::nullopt;
    if (offset >= file.size())
        return QByteArray();
    QByteArray data(std::min(length, file.size() - offset), Qt::Uninitialized);
    const qint64 count = file.read(offset, data.data(), data.size());
    if (count < 0 || (g_readFault && g_readFault(file.path())))
        return std::nullopt;
    data.truncate(qsizetype(count));
    return data;
}

bool ReadFilePartInto(const QString& gamePath, qint64 offset, std::span<uint8_t> bytes)
{
    FileForReading file(NativePath(gamePath));
    const auto size = qint64(bytes.size());
    if (offset < 0 || !file.isOpen() || file.read(offset, reinterpret_cast<char*>(bytes.data()), size) != size)
        return false;
    return !(g_readFault && g_readFault(file.path()));
}

qint64 GameFileLength(const QString& gamePath)
{
    const FileForReading file(NativePath(gamePath));
    return file.isOpen() ? file.size() : -1;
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
