#pragma once

#include <QLatin1StringView>
#include <QString>
#include <map>

// One file of a Wizardry 8 SLF archive. The game names its files by archive
// name ("databases\\items.dbs"); a loose file of that name beside the archive
// wins over the archive's copy at every read.
struct SlfEntry {
    // Where the data last read came from: its archive offset, 0 after a read
    // of the loose file, -1 in a temporary entry that only a loose file fills.
    int offset = 0;
    // Bytes of the data last read; the database layer keeps it equal to the
    // length of the loaded image when it grows one.
    int length = 0;
    int recordCount = 0;
    // Archive paths relative to the game folder, beginning with a backslash:
    // the one whose directory gave the entry, and the one whose folder holds
    // the loose file (a patch archive only overrides what it reads).
    QString readArchive;
    QString homeArchive;
    // The data's place in readArchive as its directory gives it. Reads of the
    // loose file never change it, so the archive's copy is still found when
    // a loose file read before has gone.
    int archiveOffset = 0;
    int archiveLength = 0;
};

// Entry names, lower-cased, to their entries, in 16-bit code order.
using SlfMap = std::map<QString, SlfEntry>;

// The game's archives, relative to the game folder.
inline constexpr QLatin1StringView kDataSlf{"\\data\\data.slf"};
inline constexpr QLatin1StringView kMonstersSlf{"\\data\\monsters\\monsters.slf"};
inline constexpr QLatin1StringView kLevelsSlf{"\\levels\\levels.slf"};
inline constexpr QLatin1StringView kSoundSlf{"\\data\\sound\\sound.slf"};

// The directory of an archive: the entry count at byte 512 and the entries at
// the end of the file.
inline constexpr int kSlfCountOffset = 512;
inline constexpr int kSlfEntrySize = 280;
inline constexpr int kSlfNameSize = 256;
// An entry's state byte: 0 live; 1 an old copy, 0xFE and 0xFF deleted, which
// the game skips, so that a live entry of the same name behind them counts.
inline constexpr int kSlfStateOffset = 264;

// An archive name as the user is shown it, with "/" separators like the paths on disk.
QString ArchiveNameShown(const QString& name);

// True when a name may be used below the game folder: not empty, terminated
// within its directory field, not rooted, without a drive and without "..".
bool IsSafeEntryName(const QString& name);
