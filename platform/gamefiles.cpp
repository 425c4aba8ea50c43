#include "gamefiles.h"
#include "foldernames.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <algorithm>
#include <csignal>
#include <mutex>
#include <optional>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The longest file written in parts (WriteFileParts), which reads it whole:
// the picture files, the largest of them a few hundred kilobytes.
constexpr qint64 kLargestPatchedFile = qint64(16) << 20;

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

// Each folder's entries by their case-folded names, listed once and listed
// again when the folder has changed since: its time of change differs, or lay
// so close before the listing that a change within the clock's step could
// hide behind it. While folders are held, a folder looked at once in the hold
// is not looked at again.
class FolderListings {
public:
    // The entry of the folder whose name equals the name but for case, or an
    // empty string; nothing when there is no such folder.
    std::optional<QString> find(const QString& folder, const QString& name)
    {
        const std::lock_guard lock(m_mutex);
        if (m_holds > 0) {
            if (m_missing.value(folder) == m_hold)
                return std::nullopt;
            const auto held = m_listings.constFind(folder);
            if (held != m_listings.cend() && held->heldIn == m_hold)
                return lookUp(*held, name);
        }
        const std::optional<qint64> changed = ChangeTime(folder);
        if (!changed) {
            if (m_holds > 0)
                m_missing.insert(folder, m_hold);
            return std::nullopt;
        }
        auto listing = m_listings.find(folder);
        if (listing == m_listings.end() || listing->changed != *changed || *changed > listing->listed - kClockStep)
            listing = m_listings.emplace(folder, list(folder, *changed));
        if (m_holds > 0)
            listing->heldIn = m_hold;
        return lookUp(*listing, name);
    }

    bool holding()
    {
        const std::lock_guard lock(m_mutex);
        return m_holds > 0;
    }

    // While folders are held, what a path was found to be, and whether its
    // folder's listing holds it: a load reads hundreds of files of the same
    // few archives and folders.
    struct Resolution {
        QString path;
        bool listed;
    };
    std::optional<Resolution> resolved(const QString& path)
    {
        const std::lock_guard lock(m_mutex);
        if (m_holds == 0 || m_resolvedIn != m_hold)
            return std::nullopt;
        const auto found = m_resolved.constFind(path);
        return found == m_resolved.cend() ? std::nullopt : std::optional<Resolution>(*found);
    }

    void noteResolved(const QString& path, const Resolution& resolution)
    {
        const std::lock_guard lock(m_mutex);
        if (m_holds == 0)
            return;
        if (m_resolvedIn != m_hold) {
            m_resolved.clear();
            m_resolvedIn = m_hold;
        }
        m_resolved.insert(path, resolution);
    }

    void hold()
    {
        const std::lock_guard lock(m_mutex);
        if (m_holds++ == 0) {
            ++m_hold;
            m_missing.clear();
        }
    }

    void release()
    {
        const std::lock_guard lock(m_mutex);
        --m_holds;
    }

    // What the hold saw is looked at again.
    void lookAgain()
    {
        const std::lock_guard lock(m_mutex);
        if (m_holds > 0)
            ++m_hold;
    }

    // This program made the file of the name in the folder: a hold that saw
    // the folder keeps its listing with the name, so that a save of several
    // files lists the folder once; else what the hold saw is looked at again.
    void wrote(const QString& folder, const QString& name)
    {
        const std::lock_guard lock(m_mutex);
        if (m_holds == 0)
            return;
        const auto held = m_listings.find(folder);
        if (held == m_listings.end() || held->heldIn != m_hold || !held->complete) {
            ++m_hold;
            return;
        }
        held->names.add(name);
        m_resolved.clear(); // a path may now be found there
    }

private:
    // Longer than the step of any file system's clock (two seconds on FAT).
    static constexpr qint64 kClockStep = 3000;

    struct Listing {
        qint64 changed;
        qint64 listed;
        FolderNames names;
        // Whether the folder could be read; else it may still hold files that open.
        bool complete = true;
        // The hold that last looked at the folder.
        quint64 heldIn = 0;
    };

    // A name that is there as written is itself, even beside one in another case;
    // in a folder that could not be listed it may be there as written.
    static QString lookUp(const Listing& listing, const QString& name)
    {
        return listing.complete ? listing.names.find(name) : name;
    }

    // The names only: a folder written to is listed again at the next lookup,
    // so a save lists it once per file.
    static Listing list(const QString& folder, qint64 changed)
    {
        Listing listing{changed, QDateTime::currentMSecsSinceEpoch(), {}};
        listing.complete = listing.names.list(folder);
        return listing;
    }

    std::mutex m_mutex;
    QHash<QString, Listing> m_listings;
    int m_holds = 0;
    // The current hold; 0 is none.
    quint64 m_hold = 0;
    // Folders found missing, by the hold that looked for them.
    QHash<QString, quint64> m_missing;
    // The paths found by the hold m_resolvedIn.
    QHash<QString, Resolution> m_resolved;
    quint64 m_resolvedIn = 0;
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
// Listed tells whether the folder's listing holds the last part.
QString Resolve(const QString& path, bool* listed = nullptr)
{
    if (const std::optional<FolderListings::Resolution> known = Listings().resolved(path)) {
        if (listed)
            *listed = known->listed;
        return known->path;
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QString name = path.sliced(slash + 1);
    QString folder = slash < 0 ? QStringLiteral(".") : path.first(slash);
    if (slash >= 0 && (name == QLatin1String(".") || name == QLatin1String(".."))) {
        if (listed)
            *listed = true;
        return (folder.isEmpty() || QFileInfo::exists(folder) ? folder : Resolve(folder)) + '/' + name;
    }
    std::optional<QString> found = Listings().find(folder.isEmpty() ? QStringLiteral("/") : folder, name);
    if (!found && slash > 0) {
        folder = Resolve(folder);
        found = Listings().find(folder, name);
    }
    const bool inListing = found && !found->isEmpty();
    if (listed)
        *listed = inListing;
    QString resolved = slash < 0 ? FoundOr(found, name) : folder + '/' + FoundOr(found, name);
    // Dot parts are looked at on the disk, not in a listing.
    if (!path.startsWith('.') && !path.contains(QLatin1String("/.")))
        Listings().noteResolved(path, {resolved, inListing});
    return resolved;
}

// A file opened for reading, read at offsets. Plain system calls where there
// are: a start opens some thirty files, and QFile's engine costs more than
// the reading of most of them. Its length is looked at only when asked for:
// a read at an offset needs none.
class FileForReading {
public:
    explicit FileForReading(const QString& path) : m_path(path)
    {
#ifdef Q_OS_LINUX
        do
            m_file = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        while (m_file < 0 && errno == EINTR);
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

    const QString& path() const
    {
        return m_path;
    }
    // The file's length; -1 when it did not open or is a folder, which opens
    // on Linux but is no file to read, as QFile says.
    qint64 size() const
    {
#ifdef Q_OS_LINUX
        struct stat status {};
        return m_file >= 0 && fstat(m_file, &status) == 0 && !S_ISDIR(status.st_mode) ? status.st_size : -1;
#else
        return m_file.isOpen() ? m_file.size() : -1;
#endif
    }

    // Up to `length` bytes from `offset`, fewer only where the file ends; the
    // count read, or -1 when the file did not open or reading failed.
    qint64 read(qint64 offset, char* to, qint64 length)
    {
#ifdef Q_OS_LINUX
        if (m_file < 0)
            return -1;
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
        if (!m_file.isOpen() || !m_file.seek(offset))
            return -1;
        return m_file.read(to, length);
#endif
    }

private:
    QString m_path;
#ifdef Q_OS_LINUX
    int m_file = -1;
#else
    QFile m_file;
#endif
};

// A file that is there but may not be replaced: something else than a file,
// or one without any write permission. Looked at with one stat where there is.
bool IsUnwritable(const QString& path)
{
#ifdef Q_OS_LINUX
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return !S_ISREG(status.st_mode) || !(status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
#else
    const QFileInfo info(path);
    const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && (!info.isFile() || !(info.permissions() & write));
#endif
}

#ifdef Q_OS_LINUX
// Every byte, in as many calls as the system takes; false on any error.
bool WriteAll(int file, const char* bytes, qint64 size)
{
    while (size > 0) {
        const ssize_t count = write(file, bytes, size_t(std::min<qint64>(size, qint64(1) << 30)));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes += count;
        size -= count;
    }
    return true;
}

// A new file of a name of its own beside the path, made with the user's
// default permissions; -1 when none can be made.
int MakeTemporaryFile(const QByteArray& path, QByteArray& temporary)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        int file = -1;
        do
            file = open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        while (file < 0 && errno == EINTR);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

// The bytes go to a temporary file beside the file, which replaces it only
// once every write, the flush to the disk and the close succeeded: a full
// disk fails a write, or only the flush or the close where the system
// buffers, and each of them leaves the old file as it was.
WriteResult ReplaceFile(const QString& path, const QByteArray& data)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    const int file = MakeTemporaryFile(target, temporary);
    if (file < 0)
        return WriteResult::CannotOpen;
    // The file keeps its permissions; a new one has the user's default.
    struct stat old {};
    if (stat(target.constData(), &old) == 0)
        fchmod(file, old.st_mode & 07777);
    bool written = !(g_writeFault && g_writeFault(path)) && WriteAll(file, data.constData(), data.size());
    written = written && fdatasync(file) == 0;
    written = close(file) == 0 && written;
    if (!written || rename(temporary.constData(), target.constData()) != 0) {
        unlink(temporary.constData());
        return WriteResult::WriteFailed;
    }
    return WriteResult::Ok;
}
#else
WriteResult ReplaceFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return WriteResult::CannotOpen;
    // commit() renames even when the flush of what it buffered failed.
    if ((g_writeFault && g_writeFault(path)) || file.write(data) != data.size() || !file.flush()) {
        file.cancelWriting();
        return WriteResult::WriteFailed;
    }
    return file.commit() ? WriteResult::Ok : WriteResult::WriteFailed;
}
#endif

// The native path of a game path, and whether it may be there: false when
// its folder's listing lacks it.
QString LookUp(const QString& gamePath, bool* listed)
{
    QString path = QString(gamePath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    *listed = !path.isEmpty();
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
    return Resolve(path, listed);
}

// The native path of a file to read; nothing when, in a hold, its folder's
// listing lacks it, so that a file that is not there costs no system call.
std::optional<QString> PathToRead(const QString& gamePath)
{
    bool listed = false;
    QString path = LookUp(gamePath, &listed);
    if (!listed && Listings().holding())
        return std::nullopt;
    return path;
}

} // namespace

QString NativePath(const QString& gamePath)
{
    bool listed = false;
    return LookUp(gamePath, &listed);
}

std::optional<QByteArray> ReadWholeFile(const QString& gamePath, qint64 maxLength, bool* tooLong)
{
    if (tooLong)
        *tooLong = false;
    const std::optional<QString> path = PathToRead(gamePath);
    if (!path)
        return std::nullopt;
    FileForReading file(*path);
    const qint64 size = file.size();
    if (size < 0)
        return std::nullopt;
    if (size > maxLength) {
        if (tooLong)
            *tooLong = true;
        return std::nullopt;
    }
    QByteArray data(size, Qt::Uninitialized);
    qint64 count = file.read(0, data.data(), data.size());
    if (count < 0)
        return std::nullopt;
    data.truncate(qsizetype(count));
    // On to the end, where the file grew since it was opened, but never past the most it may hold.
    char more[4096];
    while ((count = file.read(data.size(), more, sizeof more)) > 0) {
        if (data.size() + count > maxLength) {
            if (tooLong)
                *tooLong = true;
            return std::nullopt;
        }
        data.append(more, qsizetype(count));
    }
    if (count < 0)
        return std::nullopt;
    if (g_readFault && g_readFault(file.path()))
        return std::nullopt;
    return data;
}

std::optional<QByteArray> ReadFilePart(const QString& gamePath, qint64 offset, qint64 length)
{
    const std::optional<QString> path = PathToRead(gamePath);
    if (!path)
        return std::nullopt;
    FileForReading file(*path);
    const qint64 size = file.size();
    if (offset < 0 || length < 0 || size < 0)
        return std::nullopt;
    if (offset >= size)
        return QByteArray();
    QByteArray data(std::min(length, size - offset), Qt::Uninitialized);
    const qint64 count = file.read(offset, data.data(), data.size());
    if (count < 0 || (g_readFault && g_readFault(file.path())))
        return std::nullopt;
    data.truncate(qsizetype(count));
    return data;
}

bool ReadFilePartInto(const QString& gamePath, qint64 offset, std::span<uint8_t> bytes)
{
    const std::optional<QString> path = PathToRead(gamePath);
    if (!path)
        return false;
    FileForReading file(*path);
    const auto size = qint64(bytes.size());
    if (offset < 0 || file.read(offset, reinterpret_cast<char*>(bytes.data()), size) != size)
        return false;
    return !(g_readFault && g_readFault(file.path()));
}

qint64 GameFileLength(const QString& gamePath)
{
    const std::optional<QString> path = PathToRead(gamePath);
    return path ? FileForReading(*path).size() : -1;
}

FileStamp GameFileStamp(const QString& gamePath)
{
    const std::optional<QString> found = PathToRead(gamePath);
    if (!found)
        return {};
    const QString& path = *found;
#ifdef Q_OS_LINUX
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISDIR(status.st_mode))
        return {};
    return {true, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified().toMSecsSinceEpoch() * 1000000};
#endif
}

WriteResult WriteWholeFile(const QString& gamePath, const QByteArray& data)
{
    const QString path = NativePath(gamePath);
    if (IsUnwritable(path))
        return WriteResult::CannotOpen;
    const WriteResult result = ReplaceFile(path, data);
    if (result != WriteResult::Ok) {
        FolderHold::lookAgain();
        return result;
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.first(slash);
    Listings().wrote(folder, path.sliced(slash + 1));
    return WriteResult::Ok;
}

bool WriteFileParts(const QString& gamePath, std::span<const FilePart> parts)
{
    // The file is written anew with the parts changed, so that a failure
    // part of the way leaves it as it was; a part that does not lie inside it
    // changes nothing.
    const QString path = NativePath(gamePath);
    if (!QFileInfo(path).isFile())
        return false;
    std::optional<QByteArray> file = ReadWholeFile(path, kLargestPatchedFile);
    if (!file || !PartsLieInside(parts, file->size()))
        return false;
    for (const FilePart& part : parts)
        std::ranges::copy(part.bytes, file->begin() + qsizetype(part.offset));
    return WriteWholeFile(path, *file) == WriteResult::Ok;
}

bool WriteFilePartInPlace(const QString& gamePath, const FilePart& part)
{
    const QString path = NativePath(gamePath);
    QFile file(path);
    // Opened for reading and writing, a file keeps its bytes and its length.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadWrite) || !PartsLieInside({&part, 1}, file.size()))
        return false;
    if (g_writeFault && g_writeFault(path))
        return false;
    const auto size = qint64(part.bytes.size());
    return file.seek(part.offset) && file.write(reinterpret_cast<const char*>(part.bytes.data()), size) == size &&
           file.flush();
}

void IgnoreFileSizeSignal()
{
#ifdef SIGXFSZ
    signal(SIGXFSZ, SIG_IGN);
#endif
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
    FolderHold::lookAgain();
}

FolderHold::FolderHold()
{
    Listings().hold();
}

FolderHold::~FolderHold()
{
    Listings().release();
}

void FolderHold::lookAgain()
{
    Listings().lookAgain();
}

void SetWriteFaultForTesting(std::function<bool(const QString&)> hook)
{
    g_writeFault = std::move(hook);
}

void SetReadFaultForTesting(std::function<bool(const QString&)> hook)
{
    g_readFault = std::move(hook);
}
