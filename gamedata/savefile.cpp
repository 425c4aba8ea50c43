#include "savefile.h"

#include "editionconstants.h"
#include "littleendian.h"
#include "recordlayouts.h"

#include <algorithm>

namespace {

constexpr char kSignature[] = {22, char(255), char(255), 0};
// The records begin this far behind the signature's first byte: the
// signature, one further byte, then bytes the viewer skips.
constexpr qsizetype kSignatureToRecords = 104;
constexpr int kSaveRecords = 6;

// A guild file begins as the character file does: records of 584 bytes, 16
// of them, from byte 24; the 16 flag bytes follow the head.
constexpr char kGuildHead[] = {0x48, 0x02, 0x10, 0x00, 0x18, 0x00, 0x00, 0x00};
constexpr qsizetype kGuildFlags = 8;
constexpr int kGuildRecords = 16;
constexpr qsizetype kGuildRecordsAt = 24;
constexpr int kW7RecordSize = 584;

// The head of the character file: record size, record count, first record.
constexpr qsizetype kCharacterFileHead = 8;

constexpr int kMaxBaneParty = 6;
// Wizardry VI: the party count follows a head and, per level, an event
// block, a row of event-state bits and a map block.
constexpr qsizetype kBaneHead = 318;

qsizetype BanePartyCountAt()
{
    return qsizetype(g_nEventBlockSize + g_nEventIdCount / 8 + g_nMapBlockSize) * g_nLevelCount + kBaneHead;
}

const uint8_t* Bytes(QByteArrayView file, qsizetype at)
{
    return reinterpret_cast<const uint8_t*>(file.data()) + at;
}

// Records of the file's size from `at`, one per slot, until the count or the
// end of the file; a record cut short ends the reading, unkept. The kept
// records take the layout's size at least, the bytes past the stored ones 0.
void ReadRecords(QByteArrayView file, qsizetype at, SaveFileContents& contents)
{
    const int extent = SaveRecordExtent();
    contents.recordsShort = contents.recordSize < extent;
    contents.slotsDropped = contents.recordCount > kMaxSaveSlots;
    const int kept = std::min(contents.recordCount, kMaxSaveSlots);
    for (int slot = 0; slot < kept; ++slot, at += contents.recordSize) {
        if (file.size() - at < contents.recordSize) {
            contents.endsInSlot = slot;
            return;
        }
        if (contents.recordSize == 0 || file[at] == 0)
            continue;
        SaveCharacter character{slot, std::vector<uint8_t>(std::size_t(std::max(contents.recordSize, extent)))};
        std::copy_n(Bytes(file, at), contents.recordSize, character.record.begin());
        contents.characters.push_back(std::move(character));
    }
}

} // namespace

qsizetype FindSaveSignature(QByteArrayView file)
{
    const QByteArrayView signature(kSignature, sizeof kSignature);
    const qsizetype at = file.indexOf(signature);
    // The byte after the signature must be there too.
    if (at < 0 || at + signature.size() >= file.size())
        return -1;
    return at;
}

std::optional<SaveFileContents> ReadSaveOrGuildFile(QByteArrayView file)
{
    SaveFileContents contents;
    contents.recordSize = kW7RecordSize;
    if (const qsizetype signature = FindSaveSignature(file); signature >= 0) {
        contents.kind = SaveFileKind::Save;
        contents.recordCount = kSaveRecords;
        ReadRecords(file, signature + kSignatureToRecords, contents);
        return contents;
    }
    if (!file.startsWith(QByteArrayView(kGuildHead, sizeof kGuildHead)))
        return std::nullopt;
    contents.kind = SaveFileKind::Guild;
    contents.recordCount = kGuildRecords;
    const QByteArrayView flags =
        file.sliced(kGuildFlags).first(std::min<qsizetype>(kGuildRecords, file.size() - kGuildFlags));
    std::copy(flags.begin(), flags.end(), contents.flags.begin());
    ReadRecords(file, kGuildRecordsAt, contents);
    return contents;
}

std::optional<SaveFileContents> ReadBaneSaveFile(QByteArrayView file)
{
    const qsizetype countAt = BanePartyCountAt();
    if (file.size() < countAt + 2)
        return std::nullopt;
    const int count = ReadU16(file, countAt);
    if (count < 1 || count > kMaxBaneParty)
        return std::nullopt;
    SaveFileContents contents;
    contents.kind = SaveFileKind::Save;
    contents.recordCount = count;
    contents.recordSize = int((file.size() - countAt - 2) / count);
    ReadRecords(file, countAt + 2, contents);
    return contents;
}

std::optional<SaveFileContents> ReadCharacterFile(QByteArrayView file)
{
    if (file.size() < kCharacterFileHead)
        return std::nullopt;
    SaveFileContents contents;
    contents.recordSize = ReadU16(file, 0);
    contents.recordCount = ReadU16(file, 2);
    const qsizetype first = ReadU32(file.data() + 4);
    if (file.size() - kCharacterFileHead < contents.recordCount)
        return std::nullopt;
    std::copy_n(Bytes(file, kCharacterFileHead), std::min(contents.recordCount, kMaxSaveSlots), contents.flags.begin());
    contents.kind = SaveFileKind::Guild;
    ReadRecords(file, first, contents);
    return contents;
}
