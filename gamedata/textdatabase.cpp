// The text database: its three files, the header look-ups, fetching and
// resizing the strings of a group, and writing the files back.
#include "textdatabase.h"
#include "filefunctions.h"
#include "gametext.h"
#include "globals.h"
#include "littleendian.h"
#include "recordtext.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/messagebox.h"
#include "resources/strings.h"

#include <algorithm>

namespace {

constexpr int kTextSpare = 4000; // room to grow before the buffer is enlarged
constexpr int kBlockSize = 1024;
// "msg.hdr": a 16-bit count of records of at most 7 bytes.
constexpr qint64 kMostTextHeaders = 2 + 0xFFFF * 7;

} // namespace

QString CWizardryData::textDatabaseName() const
{
    return m_bGold ? QStringLiteral("msg.gld") : QStringLiteral("msg.dbs");
}

// First id, offset and count take 5 bytes; the block number takes 2 with plain text, else 1.
int CWizardryData::textHeaderSize() const
{
    return hasPlainText() ? 7 : 6;
}

// The blocks a header can number, of 1024 bytes each: 65536 with a 16-bit number, 256 with an
// 8-bit one.
int CWizardryData::getTextDatabaseLimit() const
{
    return hasPlainText() ? 0x4000000 : 0x40000;
}

int CWizardryData::textDatabaseMost() const
{
    // The groups begin in blocks the headers can number, at most 65535 bytes
    // into one; the strings of a group run on for at most 256 strings.
    return getTextDatabaseLimit() + 0xFFFF + 256 * 256;
}

// Has to run before loadMsgDBData, which checks the database against the last header. Old headers
// are dropped first, and m_bTextHeadersRead stays false on failure, which keeps saveMsgHeadersData
// from writing.
bool CWizardryData::loadMsgHeadersData()
{
    m_textHeaders.clear();
    m_bTextHeadersRead = false;
    if (m_bW8)
        return false;
    const QString path = JoinGamePath(m_strWizPath, QStringLiteral("msg.hdr"));
    bool tooLong = false;
    // Taken before the read, so the stamp is not newer than the bytes it is noted for.
    const FileStamp stamp = GameFileStamp(path);
    const std::optional<QByteArray> file = ReadWholeFile(path, kMostTextHeaders, &tooLong);
    if (tooLong) {
        ReportTooLargeFile(path, kMostTextHeaders);
        return false;
    }
    if (!file)
        return ShowFileOpenError(19, path);
    // A file of 0 or 1 bytes counts no records and fails the length test below, which asks for the
    // 2 count bytes.
    const int count = file->size() >= 2 ? ReadU16(*file, 0) : 0;
    const int size = textHeaderSize();
    // A file cut short would be written back with records made up for what it lacks.
    if (file->size() < 2 + qsizetype(count) * size) {
        reportDamagedFile(NativePath(path));
        return false;
    }
    m_bTextHeadersRead = true;
    noteFileStamp(path, stamp);
    const QByteArrayView records = QByteArrayView(*file).sliced(2);
    m_textHeaders.resize(count);
    for (int i = 0; i < count; ++i) {
        const QByteArrayView record = QByteArrayView(records).sliced(qsizetype(i) * size, size);
        TextHeader& header = m_textHeaders[i];
        header.firstId = ReadU16(record, 0);
        header.offset = ReadU16(record, 2);
        // Stored as one less: 4 means five strings. 255 wraps to 0 here, and saveMsgHeadersData
        // turns 0 back into 255.
        header.count = (uint8_t(record[4]) + 1) & 0xFF;
        header.block = size == 7 ? ReadU16(record, 5) : uint8_t(record[5]);
    }
    return true;
}

bool CWizardryData::loadMsgDBData()
{
    m_pTextData.clear();
    m_nTextLength = 0;
    m_bTextRead = false;
    if (m_bW8)
        return false;
    const QString path = JoinGamePath(m_strWizPath, textDatabaseName());
    switch (loadImage(path, {textDatabaseMost(), 0, kTextSpare}, m_pTextData, m_nTextLength)) {
    case LoadResult::ReadFailed:
        return ShowFileOpenError(15, path);
    case LoadResult::NoMemory:
    case LoadResult::TooLarge:
        return false;
    case LoadResult::Loaded:
        break;
    }
    // Set before the test for length 0: an empty file counts as read though the load returns
    // false.
    m_bTextRead = true;
    if (m_nTextLength == 0)
        return false;
    // Bytes behind the last group are not part of the database. A last group
    // whose strings end past the file tells of a file cut short: neither file
    // of the pair is then loaded, so neither is written back.
    if (!m_textHeaders.empty() && m_textHeaders.back().firstId != 0) {
        const TextHeader& last = m_textHeaders.back();
        const std::optional<int> end = textStringsEnd(last.position(), last.count);
        if (!end) {
            reportDamagedFile(NativePath(path));
            m_pTextData.clear();
            m_nTextLength = 0;
            m_bTextRead = false;
            m_textHeaders.clear();
            m_bTextHeadersRead = false;
            return false;
        }
        // resizeTextBlock takes m_nTextLength as the end of the last group, so bytes behind that
        // group must not be counted.
        m_nTextLength = *end;
    }
    return true;
}

bool CWizardryData::loadMiscInfo()
{
    // Dropped first, so the tree of a game loaded before cannot decode this one's strings.
    m_huffmanTree = HuffmanTree();
    if (m_bW8)
        return false;
    // Nodes are numbered by signed 16-bit values: no more can be reached.
    const std::optional<QByteArray> file =
        ReadFilePart(JoinGamePath(m_strWizPath, QStringLiteral("misc.hdr")), 0, 2 * 0x8000);
    if (!file || file->isEmpty())
        return false;
    m_huffmanTree = HuffmanTree(*file);
    return true;
}

bool CWizardryData::saveMsgDBData()
{
    if (!m_bTextRead)
        return true;
    return saveImage(JoinGamePath(m_strWizPath, textDatabaseName()), m_pTextData, m_nTextLength, "Msg Database File");
}

bool CWizardryData::saveMsgHeadersData()
{
    if (!m_bTextHeadersRead)
        return true;
    const bool wide = textHeaderSize() == 7;
    QByteArray file;
    file.reserve(2 + qsizetype(m_textHeaders.size()) * textHeaderSize());
    AppendU16(file, int(m_textHeaders.size()));
    for (const TextHeader& header : m_textHeaders) {
        AppendU16(file, header.firstId);
        AppendU16(file, header.offset);
        file.append(char((header.count - 1) & 0xFF));
        if (wide)
            AppendU16(file, header.block);
        else
            file.append(char(header.block));
    }
    return saveFile(JoinGamePath(m_strWizPath, QStringLiteral("msg.hdr")), file, "Msg Headers File");
}

// Binary search for the last header whose firstId is not above id; the headers must be in rising
// order. With first ids 10, 20 and 50, id 25 gives header 1 and distance 5. The distance may lie
// past the group's strings, so fetchTextBlock compares it with the count.
int CWizardryData::findTextHeader(int id, int& distance) const
{
    distance = 0;
    id &= 0xFFFF;
    int lo = 0;
    int hi = int(m_textHeaders.size());
    while (hi != lo) {
        const int mid = (lo + hi) / 2;
        const int first = m_textHeaders[mid].firstId;
        if (first == id)
            return mid;
        // One header is left. Without this test lo = mid would change nothing and the loop would
        // not end.
        if (hi == lo + 1) {
            if (id < first)
                return -1;
            distance = id - first;
            return mid;
        }
        if (first < id)
            lo = mid;
        else
            hi = mid;
    }
    // Reached only when there are no headers.
    return -1;
}

TextHeader CWizardryData::getTextHeader(int n) const
{
    return n >= 0 && n < int(m_textHeaders.size()) ? m_textHeaders[n] : TextHeader{};
}

void CWizardryData::setTextHeader(int n, int block, int offset)
{
    if (n < 0 || n >= int(m_textHeaders.size()))
        return;
    // Cut to the width saveMsgHeadersData writes, so memory and file agree.
    m_textHeaders[n].block = block & (textHeaderSize() == 7 ? 0xFFFF : 0xFF);
    m_textHeaders[n].offset = offset;
}

// Follows count strings, each a length byte and that many bytes: a 3 at position 100 leads to 104.
// Gives nothing when a string starts or ends outside the used bytes; ending exactly at
// m_nTextLength is allowed.
std::optional<int> CWizardryData::textStringsEnd(int position, int count) const
{
    for (; count > 0; --count) {
        if (position < 0 || position >= m_nTextLength)
            return std::nullopt;
        position += m_pTextData[position] + 1;
    }
    return position <= m_nTextLength ? std::optional<int>(position) : std::nullopt;
}

// Unlike textStringsEnd it does not fail: it stops at the end of the data and may return a
// position past it, which fetchTextBlock tests for.
int CWizardryData::skipTextStrings(int position, int count) const
{
    for (; count > 0 && position >= 0 && position < m_nTextLength; --count)
        position += m_pTextData[position] + 1;
    return position;
}

// Gives the strings from id on as length byte and characters, whichever way the edition stores
// them. The id may name a string inside a group.
std::optional<QByteArray> CWizardryData::fetchTextBlock(int id, int flags) const
{
    int distance = 0;
    const int n = findTextHeader(id, distance);
    if (n < 0 || distance >= m_textHeaders[n].count)
        return std::nullopt;
    int count = m_textHeaders[n].count;
    // Groups whose ids run on are joined: with 5 strings from id 10 and 3 from id 15, id 12 gives
    // 8 - 2 = 6 strings. They are read in one run, so the groups must follow each other in the
    // database too.
    if (!(flags & kTextFlagOwnGroup))
        for (size_t j = n + 1; j < m_textHeaders.size() &&
                               m_textHeaders[j].firstId == m_textHeaders[j - 1].firstId + m_textHeaders[j - 1].count;
             ++j)
            count += m_textHeaders[j].count;
    count -= distance;
    if (flags & kTextFlagOneString)
        count = 1;

    // Only whole strings inside the database are taken.
    QByteArray records;
    int at = skipTextStrings(m_textHeaders[n].position(), distance);
    for (; count > 0 && at >= 0 && at < m_nTextLength; --count) {
        const int size = m_pTextData[at] + 1;
        if (at + size > m_nTextLength)
            break;
        records.append(reinterpret_cast<const char*>(&m_pTextData[at]), size);
        at += size;
    }
    if (hasPlainText())
        return records;
    return DecodeTextBlock(m_huffmanTree, records);
}

// Makes the group that starts at id newLength bytes long by moving what follows; StoreTextBlock
// can then fill it. The group reaches to the next header's position, or to the end of the used
// bytes for the last.
bool CWizardryData::resizeTextBlock(int id, int newLength)
{
    int distance = 0;
    const int n = findTextHeader(id, distance);
    const bool last = n + 1 == int(m_textHeaders.size());
    const int start = n >= 0 ? m_textHeaders[n].position() : 0;
    const int end = n < 0 ? 0 : last ? m_nTextLength : m_textHeaders[n + 1].position();
    // Groups out of order or past the end would move bytes that are not there.
    if (n < 0 || distance != 0 || start > end || end > m_nTextLength) {
        AppMessageBox(LoadResString(57347), MB_ICONINFORMATION);
        return false;
    }
    const int change = newLength - (end - start);
    const qint64 excess = qint64(m_nTextLength) + change - getTextDatabaseLimit();
    if (excess > 0) {
        AppMessageBox(FormatText(LoadResString(57346), int(excess)), MB_ICONINFORMATION);
        return false;
    }
    const int used = m_nTextLength + change;
    if (used > int(m_pTextData.size()))
        m_pTextData.resize(used + kTextSpare);
    if (!last) {
        // Taken after the resize, which may move the buffer.
        const auto tail = m_pTextData.begin() + end;
        const auto usedEnd = m_pTextData.begin() + m_nTextLength;
        // Source and target overlap: growing must copy from the back and shrinking from the front,
        // or bytes would be overwritten before they are moved.
        if (change > 0)
            std::copy_backward(tail, usedEnd, usedEnd + change);
        else
            std::copy(tail, usedEnd, tail + change);
        for (int j = n + 1; j < int(m_textHeaders.size()); ++j) {
            const TextHeader& header = m_textHeaders[j];
            // A group at offset 100 moved by -200 gets -100: the shift gives -1 and the mask 924,
            // so it lands at 924 in the block before.
            const int moved = header.offset + change;
            // The shift rounds towards minus infinity, so a group moved back
            // across a block boundary lands in the block before.
            setTextHeader(j, header.block + (moved >> 10), moved & (kBlockSize - 1));
        }
    }
    m_nTextLength = used;
    markModified(GameFile::Text);
    return true;
}

// Writes over the group in place, so resizeTextBlock must have given it the length of bytes first.
// An unknown id, or one inside a group, changes nothing.
void StoreTextBlock(int id, const QByteArray& bytes)
{
    CWizardryData& wiz = *GetWizData();
    int distance = 0;
    const int n = wiz.findTextHeader(id, distance);
    if (n < 0 || distance != 0)
        return;
    const int position = wiz.getTextHeader(n).position();
    if (position >= 0 && position + bytes.size() <= wiz.getTextLength())
        wiz.commitBytes(wiz.getTextImage().data() + position, reinterpret_cast<const uint8_t*>(bytes.constData()),
                        int(bytes.size()), GameFile::Text);
}

bool CWizardryData::getTextBlockStrings(QStringList& strings, int id, bool lower, bool display) const
{
    const std::optional<QByteArray> block = fetchTextBlock(id, 0);
    // An id without a block still returns true and adds no strings.
    if (!block)
        return true;
    for (qsizetype at = 0; at < block->size();) {
        const int length = uint8_t(block->at(at));
        QByteArray text = block->mid(at + 1, length);
        at += length + 1;
        // Works on game codes, so it has to come before GameTextToString.
        if (lower)
            CapitalizeGameWords(text, m_nLanguage);
        strings << (display ? DisplayForm(GameTextToString(text)) : GameTextToString(text));
    }
    return true;
}
