#pragma once

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The files whose characters the save-file viewer shows, as far as it reads
// them: Wizardry VI and VII save files, Wizardry VII guild files and the
// game's character file ("pcfile.dbs", "pcfile.gld"). They are only read.
// Each reader takes the file's bytes and keeps the characters it finds as
// records of the save-file layout (SaveFileLayout).

enum class SaveFileKind : int {
    None = 0,
    Save = 1,  // string 30 "Save File"
    Guild = 2, // string 31 "Guild File"; the character file too
};

// The records and deleted-flags the viewer holds at most.
inline constexpr int kMaxSaveSlots = 256;
// No save, guild or character file is larger; a larger file is refused unread.
inline constexpr qsizetype kMaxSaveFileBytes = 1 << 20;

// A character of the file and the slot it stood in.
struct SaveCharacter {
    int slot = 0;
    // The stored record, zero-filled up to the layout's last field when the
    // file's records are shorter.
    std::vector<uint8_t> record;
};

struct SaveFileContents {
    SaveFileKind kind = SaveFileKind::None;
    int recordSize = 0;                         // as the file stores them
    int recordCount = 0;                        // the records the file counts
    std::array<uint8_t, kMaxSaveSlots> flags{}; // 0: the slot's character was deleted
    std::vector<SaveCharacter> characters;      // in file order, empty slots left out
    // What the file lacks: records shorter than the layout, records it
    // counts beyond the slots kept, and the slot it ends inside (-1 for none).
    bool recordsShort = false;
    bool slotsDropped = false;
    int endsInSlot = -1;

    SaveFileContents() { flags.fill(1); }
};

// The position of the save signature (22, 255, 255, 0) that a further byte
// follows; -1 for none. A partial match is looked at again from its next byte.
qsizetype FindSaveSignature(QByteArrayView file);
// Wizardry VII: a save file, recognised by its signature, else a guild file;
// nothing for a file that is neither.
std::optional<SaveFileContents> ReadSaveOrGuildFile(QByteArrayView file);
// Wizardry VI: a save file; nothing when its party count cannot be read or lies outside 1-6.
std::optional<SaveFileContents> ReadBaneSaveFile(QByteArrayView file);
// The game's character file; nothing when its head or flags are cut short.
std::optional<SaveFileContents> ReadCharacterFile(QByteArrayView file);
