/*
 * Turns a fuzzer's input into a Wizardry 8 game folder, and fixture files into such inputs. An
 * input is a row of records: a path byte, a four-byte length and the file's bytes. W8Input packs
 * them, and W8Folder unpacks them and writes the files in the order given. The path byte indexes
 * kPaths, which both directions and the three seed functions share.
 */
#include "w8game.h"
#include "fuzzsupport.h"
#include "w8.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <set>

namespace fuzz {

namespace {

// Indexed by W8Path, so the order must follow that enum. The loops below also need items.dbs to
// stringdata.dat, and arnika2.sts to camp.pvl, to stay unbroken runs.
const std::array<const char*, kW8PathCount> kPaths = {
    "data/data.slf",
    "patches/patch.003",
    "patches/patch.007",
    "data/monsters/monsters.slf",
    "levels/levels.slf",
    "data/sound/sound.slf",
    "data/databases/items.dbs",
    "data/databases/spelltables.dbs",
    "data/databases/monsters.dbs",
    "data/databases/itemtables.dbs",
    "data/databases/missiletables.dbs",
    "data/databases/fact.dbs",
    "data/databases/levels.dbs",
    "data/databases/npc.dbs",
    "data/databases/encountertables.dbs",
    "data/databases/itemdesc.dbs",
    "data/databases/spelldesc.dbs",
    "data/strings/stringdata.dat",
    "levels/arnika/arnika2.sts",
    "levels/arnika/arnika2.pvl",
    "levels/camp/camp.sts",
    "levels/camp/camp.pvl",
    "data/items/loose.sti",
    "data/monsters/scripts/loose.msf",
    "data/monsters/loose.mls",
};

// The folders of the data archive whose files loading the game reads or names.
const char* const kLoadedFolders[] = {"databases\\", "strings\\",  "items\\",       "items3d\\",
                                      "spells\\",    "missiles\\", "npc scripts\\", "icons\\conditions\\"};

} // namespace

QByteArray W8EntryName(W8Path path)
{
    const QByteArray file = kPaths[path];
    // "data/monsters/" comes before its own prefix "data/": "data/monsters/scripts/loose.msf" must
    // give "scripts\loose.msf", not "monsters\scripts\loose.msf".
    for (const QByteArray folder : {"levels/", "data/monsters/", "data/"})
        if (file.startsWith(folder))
            return file.mid(folder.size()).replace('/', '\\');
    return file;
}

QString W8Folder(const QByteArray& input, bool namingArchives)
{
    W8Files files;
    // A tail too short for the five header bytes is ignored.
    for (qsizetype at = 0; at + 5 <= input.size();) {
        const auto path = W8Path(uint8_t(input[at]) % kW8PathCount);
        const quint32 length = qFromLittleEndian<quint32>(input.constData() + at + 1);
        // A length past the end takes what is left: in a 12-byte input, a first record claiming
        // 0xFFFFFFFF bytes is held to 12, and mid() returns the 7 that remain. The step below adds
        // the bytes taken, not those claimed, so it stays within the input.
        const QByteArray bytes = input.mid(at + 5, qsizetype(std::min<quint64>(length, quint64(input.size()))));
        files.emplace_back(path, bytes);
        at += 5 + bytes.size();
    }
    if (namingArchives) {
        std::set<W8Path> given;
        for (const auto& file : files)
            given.insert(file.first);
        // Also one file the input does not give, picked by the input's length,
        // which the archive then holds with no bytes.
        const auto naming = [&given, &input](W8Path first, W8Path last) {
            std::vector<W8Path> named, missing;
            for (int path = first; path <= last; ++path)
                (given.contains(W8Path(path)) ? named : missing).push_back(W8Path(path));
            // With three files missing, an input of 100 bytes adds the one at index 1. The test
            // keeps the remainder from dividing by zero.
            if (!missing.empty())
                named.push_back(missing[size_t(input.size()) % missing.size()]);
            std::vector<fixtures::SlfFile> entries;
            for (const W8Path path : named)
                entries.push_back({W8EntryName(path), {}});
            return fixtures::SlfArchive(entries);
        };
        // In front, so that an archive the input itself gives for the same path is written later.
        files.insert(files.begin(),
                     {{kDataSlf, naming(kItemsDbs, kStringData)}, {kLevelsSlf, naming(kArnikaSts, kCampPvl)}});
    }
    const QString folder = FreshGameFolder();
    for (const auto& [path, bytes] : files)
        WriteGameFile(folder, QString::fromLatin1(kPaths[path]), bytes);
    return folder;
}

QByteArray W8Input(const W8Files& files)
{
    QByteArray input;
    for (const auto& [path, bytes] : files) {
        input += char(path);
        const quint32 length = quint32(bytes.size());
        input += QByteArray(reinterpret_cast<const char*>(&length), 4);
        input += bytes;
    }
    return input;
}

W8Files W8InstallationFiles()
{
    fixtures::W8Installation game({});
    // Only the files that loading the game reads or names, so that the input
    // fits the longest the fuzzer tries; the pictures of the windows are left
    // to the picture reader's fuzzer.
    std::erase_if(game.data, [](const fixtures::SlfFile& file) {
        // Entry names mix upper and lower case, while the folders above are in lower case.
        const QByteArray name = file.name.toLower();
        return std::ranges::none_of(kLoadedFolders, [&name](const char* folder) { return name.startsWith(folder); });
    });
    return {{kDataSlf, fixtures::SlfArchive(game.data)},
            {kPatch3, fixtures::SlfArchive(game.patch3)},
            {kPatch7, fixtures::SlfArchive(game.patch7)},
            {kMonstersSlf, fixtures::SlfArchive(game.monsters)},
            {kLevelsSlf, fixtures::SlfArchive(game.levels)},
            {kSoundSlf, fixtures::SlfArchive(game.sound)},
            {kMonstersDbs, game.loose[0].second},
            {kLooseItemPicture, "STCI"},
            {kLooseMonsterScript, "msf"}};
}

W8Files W8DatabaseFiles()
{
    fixtures::W8Installation game({});
    W8Files files;
    for (int path = kItemsDbs; path <= kStringData; ++path) {
        const QByteArray name = W8EntryName(W8Path(path));
        // A database the archive lacks adds no record, rather than an empty one.
        for (const fixtures::SlfFile& file : game.data)
            if (file.name.toLower() == name)
                files.emplace_back(W8Path(path), file.bytes);
    }
    // Appended after the data archive's files, so W8Folder writes the loose and patched copies
    // last.
    files.emplace_back(kMonstersDbs, game.loose[0].second);
    files.emplace_back(kFactDbs, game.file(game.patch7, "Databases\\Fact.dbs"));
    return files;
}

W8Files W8LevelFiles()
{
    fixtures::W8Installation game({});
    // The two tables must stay first: the level fuzzer leaves the first two files loose and
    // archives the rest.
    W8Files files{{kLevelsDbs, game.file(game.data, "databases\\levels.dbs")},
                  {kItemTablesDbs, game.file(game.data, "databases\\itemtables.dbs")}};
    for (int path = kArnikaSts; path <= kCampPvl; ++path)
        files.emplace_back(W8Path(path), game.file(game.levels, W8EntryName(W8Path(path))));
    return files;
}

} // namespace fuzz
