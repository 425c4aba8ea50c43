// The Wizardry 8 file layer: archive directories, reads with the loose file
// first, and loose files written in place of archive entries.
#include "slf.h"
#include "codepage.h"
#include "filefunctions.h"
#include "littleendian.h"
#include "log.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"

#include <climits>

namespace {

// An entry for a file that only exists loose, below the folder of the archive.
SlfEntry TemporaryEntry(const QString& archive)
{
    // The offsets of -1 make readArchiveEntry give up once no loose file can be read, since there
    // is no archive copy to fall back on. The archive path serves only to find the folder.
    return SlfEntry{-1, -1, -1, archive, archive, -1, -1};
}

// Says which character of the text, on which line, the code page lacks.
void ReportCharacterNotInCodePage(const QString& shownPath, const QString& text, qsizetype at)
{
    const qsizetype lineStart = text.lastIndexOf('\n', at) + 1;
    const int line = int(text.left(at).count('\n')) + 1;
    // A character outside the 16-bit range takes two code units; both are taken, or the message
    // would show half a character.
    const QString character = text.mid(at, text[at].isHighSurrogate() ? 2 : 1);
    WriteLog("\tA text was not written: the code page lacks one of its characters.");
    AppMessageBox(FormatText(QStringLiteral("%s was not saved: the game's code page has no character for \"%s\" (line "
                                            "%i, column %i). Replace it and save again."),
                             shownPath, character, line, int(at - lineStart) + 1),
                  MB_ICONERROR);
}

} // namespace

QString ArchiveNameShown(const QString& name)
{
    return QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool IsSafeEntryName(const QString& name)
{
    // A name of 255 characters is the longest accepted, because the 256-byte field must also hold
    // its terminating zero.
    if (name.isEmpty() || name.size() >= kSlfNameSize || name.contains(QChar(0)) || name.contains(':'))
        return false;
    if (name.startsWith('\\') || name.startsWith('/'))
        return false;
    // No part between separators may be "..".
    qsizetype start = 0;
    // The loop runs one step past the last character so that the final part is checked too: in
    // "a\.." the ".." is only seen at the end of the name. Whole parts are compared, so "a..b"
    // passes.
    for (qsizetype at = 0; at <= name.size(); ++at)
        if (at == name.size() || name[at] == '\\' || name[at] == '/') {
            if (QStringView(name).sliced(start, at - start) == u"..")
                return false;
            start = at + 1;
        }
    return true;
}

// Adds the live entries of one archive to the map, which is not cleared first. False means only
// that the file's length could not be had; a damaged archive still gives true. With override, an
// entry replaces one of the same name already in the map. With absolute, the path is used as it
// stands and damage goes to the log alone, without a message to the user.
bool CWizardryData::readSlfDirectory(const QString& archivePath, SlfMap& map, bool override, bool absolute)
{
    WriteLog("\tTrying to open file:");
    WriteLogW(archivePath);
    const QString path = absolute ? archivePath : m_strWizPath + archivePath;
    const qint64 fileLength = GetFileLength(path);
    if (fileLength < 0)
        return false;

    const std::optional<QByteArray> countBytes = ReadFilePart(path, kSlfCountOffset, 4);
    const qint64 count = countBytes && countBytes->size() == 4 ? ReadU32(countBytes->constData()) : 0;
    // Worked in 64 bits, as a damaged count times 280 can exceed 32. A file of 10000 bytes with 3
    // entries has its directory at 10000 - 840 = 9160.
    const qint64 start = fileLength - kSlfEntrySize * count;
    // The directory ends the file and may not reach back over the count. A
    // game archive without one would leave its files missing unannounced.
    const std::optional<QByteArray> directory =
        count > 0 && start >= kSlfCountOffset + 4 ? ReadFilePart(path, start, kSlfEntrySize * count) : QByteArray();
    // A count of 0 that was really read passes here as an archive without entries. The count bytes
    // are tested again because a failed read also leaves count at 0, and the empty directory would
    // then seem to fit. A count too large for the file leaves the directory empty, which fails the
    // size test.
    if (!countBytes || countBytes->size() != 4 || !directory || directory->size() != kSlfEntrySize * count) {
        WriteLog("\tThe directory does not fit the archive; no entry was read.");
        if (!absolute)
            reportDamagedFile(NativePath(path));
        return true;
    }
    // An archive cut short still has a directory at its end, but the data
    // it names lies past it: such an archive is damaged as well.
    int cut = 0;
    for (qsizetype at = 0; at + kSlfEntrySize <= directory->size(); at += kSlfEntrySize) {
        const char* entry = directory->constData() + at;
        if (entry[kSlfStateOffset] != 0)
            continue;
        QString name = LowerCaseAscii(AnsiToString(entry, kSlfNameSize));
        const qint64 offset = ReadU32(entry + kSlfNameSize);
        const qint64 length = ReadU32(entry + kSlfNameSize + 4);
        // Both values are stored as int below, so their sum is held to INT_MAX as well. Data that
        // ends exactly at the end of the file is accepted.
        if (offset + length > fileLength || offset + length > INT_MAX) {
            WriteLog("\tAn entry whose data lies past the end of the archive was skipped:");
            WriteLogW(name);
            ++cut;
            continue;
        }
        SlfEntry value{int(offset), int(length), 0, archivePath, archivePath, int(offset), int(length)};
        // try_emplace leaves an existing entry alone, so without override the first live entry of
        // a name wins. The value is copied in, not moved, as the override branch still needs it.
        const auto [found, added] = map.try_emplace(std::move(name), value);
        if (!added && override) {
            // The bytes now come from the patch, but the loose file stays beside the first
            // archive: an entry of \data\data.slf overridden by a patch is still looked for loose
            // below \data, not below \patches. A name that only the patch holds has the patch as
            // its home.
            value.homeArchive = found->second.homeArchive;
            found->second = std::move(value);
        }
    }
    if (cut > 0 && !absolute) {
        WriteLog("\tThe archive is damaged.");
        AppMessageBox(FormatText(QStringLiteral("The game file %s is damaged: %i of the files it holds lie past its "
                                                "end and were not loaded."),
                                 NativePath(path), cut),
                      MB_ICONERROR);
    }
    WriteLog("\tFile opened successfully.");
    return true;
}

bool CWizardryData::openW8Archives()
{
    // Must come before the patches, which override the entries this puts in the map. It is also
    // the only archive whose absence makes the whole call fail.
    if (!readSlfDirectory(kDataSlf, m_mapDataSlf, false, false))
        return false;
    // Only the newest patch archive counts: each holds every patch before it.
    for (int n = 10; n >= 0; --n)
        if (readSlfDirectory(FormatText(QStringLiteral("\\patches\\patch.%.3i"), n), m_mapDataSlf, true, false))
            break;
    readSlfDirectory(kMonstersSlf, m_mapMonstersSlf, false, false);
    readSlfDirectory(kLevelsSlf, m_mapLevelsSlf, false, false);
    readSlfDirectory(kSoundSlf, m_mapSoundSlf, false, false);
    return true;
}

SlfEntry* CWizardryData::lookupArchiveEntry(const QString& name)
{
    const QString key = LowerCaseAscii(name);
    // The order decides when two archives hold the same name: the data map, with its patches,
    // wins. The pointer returned leads into the map, so what a read changes in the entry is seen
    // by later lookups.
    for (SlfMap* map : {&m_mapDataSlf, &m_mapLevelsSlf, &m_mapMonstersSlf, &m_mapSoundSlf}) {
        const auto found = map->find(key);
        if (found != map->end())
            return &found->second;
    }
    return nullptr;
}

QString CWizardryData::buildSiblingPath(const QString& path, const QString& name)
{
    // Puts the name in place of the archive's file name: \data\data.slf with databases\items.dbs
    // gives \data\databases\items.dbs.
    return path.left(path.lastIndexOf('\\')) + '\\' + name;
}

QString CWizardryData::getLooseFilePath(const QString& homeArchive, const QString& name, bool noTest) const
{
    if (!IsSafeEntryName(name)) {
        WriteLog("Refused a file name that leads outside the game folder:");
        WriteLogW(name);
        return {};
    }
    const QString path = m_strWizPath + buildSiblingPath(homeArchive, name);
    // With noTest the path comes back even when no file is there, as a save needs it. An unsafe
    // name gives an empty path either way.
    if (!noTest && GameFileLength(path) < 0)
        return {};
    return path;
}

bool CWizardryData::readArchiveEntry(const QString& name, SlfEntry& entry, std::vector<uint8_t>& bytes)
{
    // A loose file that cannot be read is no loose file. One longer than an
    // entry's length can be is refused, and its archive entry is not read in
    // its place: a save would write that over the loose file.
    const QString loosePath = getLooseFilePath(entry.homeArchive, name, true);
    // Taken before the bytes are read, so that a change made by another program during the read is
    // not recorded as already known.
    const FileStamp stamp = loosePath.isEmpty() ? FileStamp{} : GameFileStamp(loosePath);
    const qint64 looseLength = stamp.exists ? stamp.size : -1;
    // A loose file that is not there is what a save that makes one replaces.
    if (!loosePath.isEmpty())
        noteFileStamp(loosePath, stamp);
    if (looseLength > INT_MAX) {
        ReportTooLargeFile(loosePath, INT_MAX);
        bytes.clear();
        return false;
    }
    // An empty loose file counts as well: length 0 gives an empty buffer and still wins over the
    // archive.
    if (looseLength >= 0) {
        bytes.resize(size_t(looseLength));
        if (ReadFilePartInto(loosePath, 0, bytes)) {
            entry.offset = 0;
            entry.length = int(looseLength);
            return true;
        }
    }
    WriteLog("No external database, will open from data file.");
    // A temporary entry has length -1, which as size_t would ask for an enormous buffer.
    bytes.resize(size_t(std::max(entry.archiveLength, 0)));
    if (entry.archiveOffset < 0 || !ReadFilePartInto(m_strWizPath + entry.readArchive, entry.archiveOffset, bytes)) {
        bytes.clear();
        return false;
    }
    // An earlier read of a loose file may have left offset 0 and that file's length here.
    entry.offset = entry.archiveOffset;
    entry.length = entry.archiveLength;
    return true;
}

SlfEntry* CWizardryData::readArchiveFile(const QString& name, std::vector<uint8_t>& buffer,
                                         const QString& fallbackArchive)
{
    buffer.clear();
    SlfEntry* entry = lookupArchiveEntry(name);
    if (!entry && !fallbackArchive.isEmpty()) {
        // One member serves all such reads, so the entry returned holds only until the next read
        // that falls back.
        m_tempEntry = TemporaryEntry(fallbackArchive);
        entry = &m_tempEntry;
    }
    if (!entry)
        return nullptr;
    return readArchiveEntry(name, *entry, buffer) ? entry : nullptr;
}

bool CWizardryData::saveArchiveFile(const QString& name, std::span<const uint8_t> data, int length)
{
    const SlfEntry* entry = lookupArchiveEntry(name);
    // A negative length stands for the length of the data last read, as the entry keeps it.
    const qsizetype bytes = length >= 0 ? length : entry ? entry->length : 0;
    // More bytes than the data holds are never written: the write fails as any other.
    std::optional<QByteArray> contents;
    if (bytes >= 0 && bytes <= qsizetype(data.size()))
        contents = QByteArray(reinterpret_cast<const char*>(data.data()), bytes);
    // Missing contents are passed on too, so that writeLooseFile puts the failure in the save log.
    return writeLooseFile(name, contents, QStringLiteral("Successfully modified: %s\r\n"));
}

bool CWizardryData::writeLooseFile(const QString& name, const std::optional<QByteArray>& bytes,
                                   const QString& successLine)
{
    const SlfEntry* entry = lookupArchiveEntry(name);
    if (!entry) {
        reportNoArchive(ArchiveNameShown(name));
        return false;
    }
    const QString path = getLooseFilePath(entry->homeArchive, name, true);
    if (path.isEmpty()) {
        m_strSaveLog +=
            FormatText(QStringLiteral("Refused to modify %s: the name leads outside the game folder\r\n"), name);
        return false;
    }
    if (bytes && !mayReplace(path)) {
        m_strSaveLog += FormatText(QStringLiteral("Kept as another program changed it: %s\r\n"), NativePath(path));
        return false;
    }
    CreatePathFolders(path, nullptr);
    const bool written = bytes && WriteWholeFile(path, *bytes) == WriteResult::Ok;
    // The file now on disk is this program's own, so its new stamp replaces the one noted at the
    // read.
    if (written)
        noteFileStamp(path, GameFileStamp(path));
    m_strSaveLog += FormatText(written ? successLine : QStringLiteral("Failed to modify: %s\r\n"), NativePath(path));
    return written;
}

void CWizardryData::reportNoArchive(const QString& shownName)
{
    m_strSaveLog += FormatText(QStringLiteral("Failed to modify: %s (no archive holds this file)\r\n"), shownName);
}

QString CWizardryData::describeArchiveFile(const QString& name)
{
    const SlfEntry* entry = lookupArchiveEntry(name);
    if (!entry)
        return ArchiveNameShown(name);
    // Tested for existence here, so the description names the loose file only when there is one.
    const QString loosePath = getLooseFilePath(entry->homeArchive, name, false);
    if (!loosePath.isEmpty())
        return NativePath(loosePath);
    return ArchiveNameShown(name) + QStringLiteral(" in ") + NativePath(m_strWizPath + entry->readArchive);
}

bool CWizardryData::writeArchiveTextFile(const QString& name, const QString& fallbackArchive, const QString& text,
                                         bool askOverwrite)
{
    SlfEntry* entry = lookupArchiveEntry(name);
    if (!entry) {
        if (fallbackArchive.isEmpty())
            return false;
        // Kept apart from m_tempEntry, so that writing a text does not overwrite an entry that
        // readArchiveFile handed out.
        m_textEntry = TemporaryEntry(fallbackArchive);
        entry = &m_textEntry;
    }
    const QString path = getLooseFilePath(entry->homeArchive, name, true);
    if (path.isEmpty())
        return false;
    // The file holds one byte a character: a character the game's code page
    // lacks would be lost, so the text is not written at all.
    const CodePage page = CodePageOfLanguage(m_nLanguage);
    if (const qsizetype at = FirstCharacterNotInCodePage(text, page); at >= 0) {
        ReportCharacterNotInCodePage(NativePath(path), text, at);
        return false;
    }
    CreatePathFolders(path, nullptr);
    // Any answer but Yes leaves the file as it is, and the second button, No, is the default.
    if (askOverwrite && GameFileLength(path) >= 0 &&
        AppMessageBox(QStringLiteral("File already exists, overwrite?"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES)
        return false;
    const QByteArray bytes = StringToAnsi(text, page);
    entry->length = int(bytes.size());
    return WriteWholeFile(path, bytes) == WriteResult::Ok;
}

void CWizardryData::scanLooseFiles(const QString& archivePath, const QString& subfolder, const QString& extension,
                                   std::set<QString>& names) const
{
    // The subfolder takes the place of the archive's file name, so the scan covers the folder
    // where getLooseFilePath places loose files for that archive.
    const QString base = m_strWizPath + buildSiblingPath(archivePath, subfolder);
    ScanFolder(int(base.size()), base, extension, names);
}
