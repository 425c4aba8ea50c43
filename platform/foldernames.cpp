/*
 * Keeps a folder's names so that a lookup tries the exact spelling first and then the earliest
 * entry that differs only in case. Names are split on arrival: ASCII ones go as raw bytes into one
 * buffer with a hash table over it, the rest into Qt containers keyed by Unicode folding. Listing
 * appends everything and then builds the table, while a later addition updates it at once. Because
 * a name of one kind can fold to one of the other, a lookup weighs both and picks by listing
 * order.
 */
#include "foldernames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>

#ifdef Q_OS_LINUX
#include <dirent.h>
#endif

namespace {

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass for
// ASCII.
bool IsAscii(const char* name, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) >= 0x80)
            return false;
    return true;
}

bool IsAscii(const QString& name)
{
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// FNV-1a over the folded bytes.
uint32_t FoldedHash(const char* name, std::size_t length)
{
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(FoldAscii(name[i]))) * 16777619u;
    return hash;
}

bool FoldedEqual(const char* a, const char* b, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// An ASCII name's bytes.
using AsciiBytes = QVarLengthArray<char, 256>;

// The name must be ASCII, since each UTF-16 unit is cut to one byte.
AsciiBytes BytesOf(const QString& name)
{
    AsciiBytes bytes(name.size());
    for (qsizetype i = 0; i < name.size(); ++i)
        bytes[i] = char(name[i].unicode());
    return bytes;
}

} // namespace

QString Folded(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        // One character beyond ASCII sends the whole original name through Unicode folding,
        // dropping the partly folded copy.
        if (c.unicode() >= 0x80)
            return name.toCaseFolded();
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

bool FolderNames::list(const QString& folder)
{
#ifdef Q_OS_LINUX
    DIR* entries = opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return false;
    // The next readdir may overwrite the entry, so addNative copies the name before the loop goes
    // on.
    while (const dirent* entry = readdir(entries))
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            addNative(entry->d_name);
    closedir(entries);
#else
    if (!QFileInfo(folder).isReadable())
        return false;
    // Hidden and system entries have to be asked for, as Qt leaves them out otherwise.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        addNative(QFile::encodeName(entries.nextFileInfo().fileName()).constData());
#endif
    // Hashed once all are read, as a folder's count is not known before.
    index();
    return true;
}

void FolderNames::addNative(const char* name)
{
    const std::size_t length = std::strlen(name);
    if (IsAscii(name, length))
        addAscii(name, length);
    else
        addOther(QFile::decodeName(name));
}

void FolderNames::add(const QString& name)
{
    // Only the exact spelling stops here: with "Map.txt" listed, "map.txt" is still added.
    if (find(name) == name)
        return;
    if (!IsAscii(name)) {
        addOther(name);
        return;
    }
    const AsciiBytes bytes = BytesOf(name);
    addAscii(bytes.data(), std::size_t(bytes.size()));
    // At most half the slots are taken, so that a probe meets an empty one soon.
    if (m_slots.size() >= 2 * m_ascii.size())
        place(int32_t(m_ascii.size() - 1));
    else
        index();
}

// Stores the name without hashing it; until place or index runs, no lookup finds it.
void FolderNames::addAscii(const char* name, std::size_t length)
{
    m_ascii.push_back({uint32_t(m_bytes.size()), FoldedHash(name, length), -1, uint16_t(length)});
    m_bytes.append(name, length);
}

void FolderNames::index()
{
    // A power of two lets a mask stand in for the modulo. Five names ask for 20 slots and get 32,
    // which serve up to 16 names; the 17th brings a rebuild with 128.
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(16, 4 * m_ascii.size())), -1);
    // Old links must go first: with 0 still linked to 2, placing 2 again would link it to itself
    // and the chain would never end.
    for (AsciiName& name : m_ascii)
        name.next = -1;
    for (std::size_t i = 0; i < m_ascii.size(); ++i)
        place(int32_t(i));
}

void FolderNames::place(int32_t index)
{
    AsciiName& name = m_ascii[std::size_t(index)];
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = name.hash & mask;; slot = (slot + 1) & mask) {
        int32_t& first = m_slots[slot];
        if (first < 0) {
            first = index;
            return;
        }
        const AsciiName& found = m_ascii[std::size_t(first)];
        if (found.hash == name.hash && found.length == name.length &&
            FoldedEqual(m_bytes.data() + found.at, m_bytes.data() + name.at, name.length)) {
            // Appending at the tail keeps a chain in listing order, provided that indices are
            // placed in ascending order.
            int32_t last = first;
            while (m_ascii[std::size_t(last)].next >= 0)
                last = m_ascii[std::size_t(last)].next;
            m_ascii[std::size_t(last)].next = index;
            return;
        }
    }
}

// Each spelling is kept for exact matches, but only the first of a folding is kept for inexact
// ones.
void FolderNames::addOther(const QString& name)
{
    m_others.insert(name);
    const QString folded = Folded(name);
    if (!m_othersByFolding.contains(folded))
        m_othersByFolding.insert(folded, {name, int32_t(m_ascii.size())});
}

int32_t FolderNames::firstFolding(const char* name, std::size_t length) const
{
    // Without slots the mask would wrap round and the probe would read outside the table.
    if (m_slots.empty())
        return -1;
    const uint32_t hash = FoldedHash(name, length);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask; m_slots[slot] >= 0; slot = (slot + 1) & mask) {
        const AsciiName& found = m_ascii[std::size_t(m_slots[slot])];
        if (found.hash == hash && found.length == length && FoldedEqual(m_bytes.data() + found.at, name, length))
            return m_slots[slot];
    }
    return -1;
}

bool FolderNames::isName(int32_t index, const char* name, std::size_t length) const
{
    const AsciiName& listed = m_ascii[std::size_t(index)];
    return listed.length == length && std::memcmp(m_bytes.data() + listed.at, name, length) == 0;
}

QString FolderNames::firstListed(int32_t ascii, const QString& folded) const
{
    const auto other = m_othersByFolding.constFind(folded);
    // On equal numbers the other name came first. If "a", the Kelvin sign and "k" are listed, the
    // sign has one ASCII name before it and "k" has index 1, so looking up "K" gives the sign.
    if (other != m_othersByFolding.cend() && (ascii < 0 || other->asciiBefore <= ascii))
        return other->name;
    if (ascii < 0)
        return {};
    const AsciiName& first = m_ascii[std::size_t(ascii)];
    return QString::fromLatin1(m_bytes.data() + first.at, first.length);
}

QString FolderNames::find(const QString& name) const
{
    if (IsAscii(name)) {
        const AsciiBytes bytes = BytesOf(name);
        const auto length = std::size_t(bytes.size());
        const int32_t first = firstFolding(bytes.data(), length);
        // The chain holds every listed spelling of this folding, so an exact match is found even
        // when it is not the first.
        for (int32_t i = first; i >= 0; i = m_ascii[std::size_t(i)].next)
            if (isName(i, bytes.data(), length))
                return name;
        return firstListed(first, m_othersByFolding.isEmpty() ? QString() : Folded(name));
    }
    if (m_others.contains(name))
        return name;
    // Unicode folding may make an ASCII name of it.
    const QString folded = Folded(name);
    int32_t first = -1;
    if (IsAscii(folded)) {
        const AsciiBytes bytes = BytesOf(folded);
        first = firstFolding(bytes.data(), std::size_t(bytes.size()));
    }
    return firstListed(first, folded);
}
