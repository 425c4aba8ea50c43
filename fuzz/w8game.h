#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// Wizardry 8 game folders made from a fuzzer's input: a run of files, each a
// byte that picks its path from the list below, the 32-bit length of its
// bytes (cut at the input's end) and the bytes. A path given twice keeps the
// last bytes.
namespace fuzz {

// Paths below the game folder: the archives, then loose files.
enum W8Path {
    kDataSlf,
    kPatch3,
    kPatch7,
    kMonstersSlf,
    kLevelsSlf,
    kSoundSlf,
    kItemsDbs,
    kSpellTablesDbs,
    kMonstersDbs,
    kItemTablesDbs,
    kMissileTablesDbs,
    kFactDbs,
    kLevelsDbs,
    kNpcDbs,
    kEncounterTablesDbs,
    kItemDescDbs,
    kSpellDescDbs,
    kStringData,
    kArnikaSts,
    kArnikaPvl,
    kCampSts,
    kCampPvl,
    kLooseItemPicture,
    kLooseMonsterScript,
    kLooseMonsterFile,
    kW8PathCount
};

using W8Files = std::vector<std::pair<W8Path, QByteArray>>;

// A fresh game folder with the input's files. With `namingArchives`, archives
// that name each database, string and level file the input gives, with no
// bytes of their own, come first, so that those loose files are the files the
// program loads; a file the input does not give is missing.
QString W8Folder(const QByteArray& input, bool namingArchives);

// The name a loose file has in the archive whose folder holds it.
QByteArray W8EntryName(W8Path path);

// The input that gives these files.
QByteArray W8Input(const W8Files& files);

// The files of the synthetic installation of the tests: its archives and its loose files.
W8Files W8InstallationFiles();
// Its databases and string files as loose files, and its level files.
W8Files W8DatabaseFiles();
W8Files W8LevelFiles();

} // namespace fuzz
