// The game files in memory, for the fuzzers: the same functions as
// gamefiles.cpp, with no system call, so that an input costs what the code
// under test does. Paths are absolute, with "/" separators once resolved.
#include "memoryfiles.h"
#include "gamefiles.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <set>

namespace {

// Files and folders by their paths as written; both are also found by their
// paths lower-cased, the way NativePath matches a name in another case.
std::map<QString, QByteArray> g_files;
// Each file's count of writes, its time of change in memory.
std::map<QString, qint64> g_writes;
std::set<QString> g_folders;
std::map<QString, QString, std::less<>> g_lowerCase;
std::function<bool(const QString&)> g_writeFault;
std::function<bool(const QString&)> g_readFault;

QString Parent(const QString& path)
{
    return path.left(std::max<qsizetype>(path.lastIndexOf('/'), 0));
}

bool IsFolder(const QString& path)
{
    return path.isEmpty() || g_folders.contains(path);
}

// Calls add for each key of the map that lies below the folder.
template <typename Map, typename Add> void ForEachBelow(const Map& map, const QString& folder, Add add)
{
    const auto end = map.lower_bound(folder + QChar('/' + 1));
    for (auto entry = map.lower_bound(folder + '/'); entry != end; ++entry) {
        if constexpr (requires { entry->first; })
            add(entry->first);
        else
            add(*entry);
    }
}

const QByteArray* Find(const QString& gamePath)
{
    const auto found = g_files.find(NativePath(gamePath));
    if (found == g_files.end() || (g_readFault && g_readFault(found->first)))
        return nullptr;
    return &found->second;
}

void Add(const QString& path)
{
    g_lowerCase.emplace(path.toLower(), path);
}

} // namespace

void ClearMemoryFiles()
{
    g_files.clear();
    g_writes.clear();
    g_folders.clear();
    g_lowerCase.clear();
}

QString NativePath(const QString& gamePath)
{
    QString path = QString(gamePath).replace('\\', '/');
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    if (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    if (g_files.contains(path) || IsFolder(path))
        return path;
    // The longest leading part that exists in some case, then the rest as
    // written. Lower-cased once where that keeps every character in place.
    const QString lower = path.toLower();
    const bool inPlace = lower.size() == path.size();
    for (qsizetype end = path.size(); end > 0; end = path.lastIndexOf('/', end - 1)) {
        const auto found =
            inPlace ? g_lowerCase.find(QStringView(lower).first(end)) : g_lowerCase.find(path.left(end).toLower());
        if (found != g_lowerCase.end())
            return found->second + path.mid(end);
    }
    return path;
}

std::optional<QByteArray> ReadWholeFile(const QString& gamePath, qint64 maxLength, bool* tooLong)
{
    const QByteArray* file = Find(gamePath);
    if (tooLong)
        *tooLong = file && file->size() > maxLength;
    return file && file->size() <= maxLength ? std::optional<QByteArray>(*file) : std::nullopt;
}

std::optional<QByteArray> ReadFilePart(const QString& gamePath, qint64 offset, qint64 length)
{
    const QByteArray* file = Find(gamePath);
    if (!file || offset < 0 || length < 0)
        return std::nullopt;
    return offset >= file->size() ? QByteArray() : file->mid(offset, std::min(length, file->size() - offset));
}

bool ReadFilePartInto(const QString& gamePath, qint64 offset, std::span<uint8_t> bytes)
{
    const QByteArray* file = Find(gamePath);
    if (!file || offset < 0 || offset + qint64(bytes.size()) > file->size())
        return false;
    // Bytes to bytes of one type: a block move, not a conversion per char.
    std::copy_n(reinterpret_cast<const uint8_t*>(file->constData()) + offset, bytes.size(), bytes.begin());
    return true;
}

qint64 GameFileLength(const QString& gamePath)
{
    const auto found = g_files.find(NativePath(gamePath));
    return found == g_files.end() ? -1 : found->second.size();
}

FileStamp GameFileStamp(const QString& gamePath)
{
    const QString path = NativePath(gamePath);
    const auto found = g_files.find(path);
    return found == g_files.end() ? FileStamp{} : FileStamp{true, found->second.size(), g_writes[path]};
}

WriteResult WriteWholeFile(const QString& gamePath, const QByteArray& data)
{
    const QString path = NativePath(gamePath);
    if (!IsFolder(Parent(path)) || IsFolder(path))
        return WriteResult::CannotOpen;
    if (g_writeFault && g_writeFault(path))
        return WriteResult::WriteFailed;
    // A copy, as a disk keeps one: a caller may hand over its own buffer
    // without one, and a check of the saved bytes must not read that buffer.
    // A file written before keeps its room, so a save costs no allocation.
    QByteArray& file = g_files[path];
    if (!file.isDetached())
        file = QByteArray();
    file.resize(data.size());
    std::copy_n(data.constData(), data.size(), file.data());
    ++g_writes[path];
    Add(path);
    return WriteResult::Ok;
}

bool WriteFileParts(const QString& gamePath, std::span<const FilePart> parts)
{
    const auto found = g_files.find(NativePath(gamePath));
    if (found == g_files.end())
        return false;
    QByteArray& file = found->second;
    if (!PartsLieInside(parts, file.size()))
        return false;
    for (const FilePart& part : parts)
        std::copy(part.bytes.begin(), part.bytes.end(), reinterpret_cast<uint8_t*>(file.data()) + part.offset);
    ++g_writes[found->first];
    return true;
}

bool WriteFilePartInPlace(const QString& gamePath, const FilePart& part)
{
    const auto found = g_files.find(NativePath(gamePath));
    if (found == g_files.end() || !PartsLieInside({&part, 1}, found->second.size()) ||
        (g_writeFault && g_writeFault(found->first)))
        return false;
    std::ranges::copy(part.bytes, reinterpret_cast<uint8_t*>(found->second.data()) + part.offset);
    ++g_writes[found->first];
    return true;
}

std::vector<FolderEntry> FolderEntries(const QString& gamePath)
{
    const QString folder = NativePath(gamePath);
    std::map<QString, bool> children;
    const auto add = [&](const QString& path, bool isFolder) {
        const QString name = path.mid(folder.size() + 1).section('/', 0, 0);
        children[name] = children[name] || isFolder || path.size() > folder.size() + 1 + name.size();
    };
    ForEachBelow(g_files, folder, [&](const QString& path) { add(path, false); });
    ForEachBelow(g_folders, folder, [&](const QString& path) { add(path, true); });
    std::vector<FolderEntry> entries;
    for (const auto& [name, isFolder] : children)
        entries.push_back({name, isFolder});
    return entries;
}

void MakeFolder(const QString& gamePath)
{
    const QString path = NativePath(gamePath);
    if (IsFolder(Parent(path)) && !g_files.contains(path) && g_folders.insert(path).second)
        Add(path);
}

// Lookups in memory cost nothing to hold.
FolderHold::FolderHold() = default;
FolderHold::~FolderHold() = default;
void FolderHold::lookAgain() {}

void SetWriteFaultForTesting(std::function<bool(const QString&)> hook)
{
    g_writeFault = std::move(hook);
}

void SetReadFaultForTesting(std::function<bool(const QString&)> hook)
{
    g_readFault = std::move(hook);
}
