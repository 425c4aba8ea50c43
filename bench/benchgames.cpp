/*
 * Builds a fixed set of game installations below one root folder and tells which byte ranges a
 * start of each one reads. WriteMissing writes the games that have no stamp file; Write clears the
 * folder, fills it, adds the settings profile and sets the stamp last. Ready checks those stamps
 * without looking into the folders. StartReads works on a finished installation, so it belongs
 * after a successful Ready.
 */
#include "benchgames.h"

#include "installation.h"
#include "namegroups.h"
#include "programfiles.h"
#include "w8.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QtEndian>
#include <algorithm>
#include <map>

namespace benchgames {
namespace {

// The file count WriteBane fills a folder up to.
constexpr int kBaneFiles = 183;
// StartReads leaves out files by these two prefixes and compares case, so they must stay in
// capitals like the names UpperCaseNames produces.
const QString kFillerPrefix = QStringLiteral("FILL");
const QString kExtraPrefix = QStringLiteral("EXTRA");

QString Root()
{
    return QStringLiteral(QUILL_BENCH_GAMES);
}

} // namespace

// The name is part of the folder and stamp paths and is what GameNamed accepts. Changing one makes
// WriteMissing write that game again under the new name.
QString GameName(Game game)
{
    switch (game) {
    case Game::Bane:
        return QStringLiteral("bane");
    case Game::BaneCrowded:
        return QStringLiteral("bane-crowded");
    case Game::W8:
        return QStringLiteral("w8");
    case Game::BaneSave:
        return QStringLiteral("bane-save");
    case Game::W8Save:
        return QStringLiteral("w8-save");
    }
    return {};
}

namespace {

// The stamp lies beside the game's folder, so it does not show up among the game's files. Deleting
// it makes WriteMissing rebuild the game.
QString StampPath(Game game)
{
    return Root() + '/' + GameName(game) + ".done";
}

void WriteProfile(Game game)
{
    // QSettings writes its file at the latest when registry goes out of scope, which is before
    // Write sets the stamp.
    QSettings registry(ConfigFolder(game) + "/quillmere/registry.ini", QSettings::IniFormat);
    registry.setValue(QStringLiteral("SOFTWARE/*Vellumark* (default)/wizpath"), GameFolder(game));
    registry.setValue(QStringLiteral("SOFTWARE/*Vellumark* (default)/wizlang"), 0);
}

// Installed folders of the game spell every name in capitals.
void UpperCaseNames(const QString& folder)
{
    // The list of names is complete before the first rename, so renaming does not disturb the
    // loop.
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        dir.rename(name, name.toUpper());
}

void WriteBane(const QString& folder)
{
    using fixtures::Edition;
    fixtures::Installation game(folder, Edition::Bane);
    game.text.groups = fixtures::NameGroups(Edition::Bane);
    game.write();
    fixtures::WriteProgramFiles(folder, Edition::Bane, fixtures::PatternProgramTables(Edition::Bane));
    // Fillers are numbered from the count of files already there. With 100 files the first is
    // FILL100.DAT of 2048 + 97 * 100 = 11748 bytes and the last FILL182.DAT, 183 files in all.
    // With 183 or more files nothing is added.
    const auto count = QDir(folder).entryList(QDir::Files).size();
    for (qsizetype n = count; n < kBaneFiles; ++n)
        fixtures::WriteFile(folder, QStringLiteral("%1%2.DAT").arg(kFillerPrefix).arg(n, 3, 10, QLatin1Char('0')),
                            fixtures::PatternBytes(int(2048 + 97 * n), int(n)));
    UpperCaseNames(folder);
}

// Any game not named here is written and read as Wizardry 8.
bool IsBane(Game game)
{
    return game == Game::Bane || game == Game::BaneCrowded || game == Game::BaneSave;
}

// Empty files, as many as a folder of downloads or saves may gather.
void Crowd(const QString& folder)
{
    // The names run from EXTRA00000.DAT to EXTRA19999.DAT. Each temporary QFile closes its file as
    // it is destroyed, so the loop does not pile up open handles.
    for (int n = 0; n < kExtraFiles; ++n)
        QFile(QStringLiteral("%1/%2%3.DAT").arg(folder, kExtraPrefix).arg(n, 5, 10, QLatin1Char('0')))
            .open(QIODevice::WriteOnly);
}

QStringList Texts(int count, const QString& stem)
{
    QStringList texts;
    // Lengths vary in a cycle of twelve: text 13 of "A blade" is "A blade 13 " written twice, as 1
    // + 13 % 12 = 2.
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("%1 %2 ").arg(stem).arg(i).repeated(1 + i % 12);
    return texts;
}

// Archive entries that no start reads, all of one content.
void Fill(std::vector<fixtures::SlfFile>& archive, int count, const QString& name, int size, int seed)
{
    const QByteArray bytes = fixtures::PatternBytes(size, seed);
    for (int i = 0; i < count; ++i)
        archive.push_back({name.arg(i, 4, 10, QLatin1Char('0')).toLatin1(), bytes});
}

// The databases and texts of a whole game; grown, the archives of its size too.
void WriteW8(const QString& folder, bool grown)
{
    using fixtures::NamedRecords;
    using fixtures::PlainDatabase;
    fixtures::W8Installation game(folder);
    game.file(game.data, "databases\\items.dbs") = PlainDatabase(600, NamedRecords(600, 260, "Item", true, 10));
    game.file(game.data, "databases\\itemdesc.dbs") = fixtures::DescriptionFile(Texts(600, "A blade"));
    game.file(game.data, "databases\\spelldesc.dbs") = fixtures::DescriptionFile(Texts(300, "A flame"));
    game.file(game.data, "strings\\stringdata.dat") = fixtures::StringDataFile(Texts(12000, "Arnika"));
    game.loose[0].second = PlainDatabase(400, NamedRecords(400, 640, "Monster", true, 35));
    // The fillers add 1940 entries of 6 + 288 + 190 + 42 = 526 million bytes. The 300 item
    // pictures match ReadAtStart, so their 6 million bytes count among the ranges of StartReads;
    // the portraits, sounds and maps do not.
    if (grown) {
        Fill(game.data, 300, QStringLiteral("items\\filler%1.sti"), 20000, 1);
        Fill(game.data, 1200, QStringLiteral("portraits\\p%1.sti"), 240000, 2);
        Fill(game.sound, 380, QStringLiteral("speech\\s%1.wav"), 500000, 3);
        Fill(game.levels, 60, QStringLiteral("fill\\l%1.map"), 700000, 4);
    }
    game.write();
}

void WriteDirectoryArchive()
{
    std::vector<fixtures::SlfFile> files;
    // Four bytes of content per entry leave the directory as nearly the whole of the file.
    for (int i = 0; i < kDirectoryEntries; ++i)
        files.push_back({QStringLiteral("Portraits\\Large\\Portrait%1.STI").arg(i).toLatin1(), "STCI"});
    fixtures::WriteFile(Root(), QStringLiteral("directory.slf"), fixtures::SlfArchive(files));
}

void Write(Game game)
{
    const QString folder = GameFolder(game);
    // What an interrupted run left behind goes first, so that old files do not mix with the new
    // ones or shift the filler count.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    if (IsBane(game))
        WriteBane(folder);
    else
        WriteW8(folder, game == Game::W8);
    if (game == Game::BaneCrowded)
        Crowd(folder);
    WriteProfile(game);
    // The stamp comes last: a run that is cut short leaves none, and the next WriteMissing starts
    // this game over.
    QFile(StampPath(game)).open(QIODevice::WriteOnly);
}

// A new Game value must be added here too, or GameNamed does not know it, WriteMissing does not
// write it and Ready does not ask for it.
constexpr Game kGames[] = {Game::Bane, Game::BaneCrowded, Game::W8, Game::BaneSave, Game::W8Save};

// The directory of an archive and the ranges of its live entries, by lower-cased name.
void ReadArchive(const QString& path, std::vector<Range>& reads, std::map<QString, Range>& entries)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray head = file.read(516);
    const qint64 count = qFromLittleEndian<quint32>(head.constData() + 512);
    // The directory is the last 280 * count bytes of the file: with 2 entries in a file of 10000
    // bytes it starts at 9440.
    const qint64 start = file.size() - 280 * count;
    reads.push_back({path, 512, 4});
    reads.push_back({path, start, 280 * count});
    file.seek(start);
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray entry = file.read(280);
        // A byte other than 0 at offset 264 marks an entry that is not live.
        if (entry[264] != 0)
            continue;
        const QString name = QString::fromLatin1(entry.constData()).toLower();
        // A name already present is overwritten, so the archive read last wins. The entry holds
        // its offset at 256 and its length at 260.
        entries[name] = {path, qFromLittleEndian<quint32>(entry.constData() + 256),
                         qFromLittleEndian<quint32>(entry.constData() + 260)};
    }
}

// The databases, texts and level files, the item pictures and the condition icons.
bool ReadAtStart(const QString& name)
{
    // Names arrive in lower case and with backslashes from ReadArchive; the comparisons here rely
    // on both.
    for (const char* extension : {".dbs", ".dat", ".sts", ".pvl"})
        if (name.endsWith(QLatin1String(extension)))
            return true;
    return name.endsWith(QLatin1String(".sti")) &&
           (name.startsWith(QLatin1String("items\\")) || name.startsWith(QLatin1String("icons\\conditions\\")));
}

} // namespace

std::optional<Game> GameNamed(const QString& name)
{
    for (const Game game : kGames)
        if (GameName(game) == name)
            return game;
    return std::nullopt;
}

QString GameFolder(Game game)
{
    return Root() + '/' + GameName(game) + "/game";
}

QString ConfigFolder(Game game)
{
    return Root() + '/' + GameName(game) + "/config";
}

QString DirectoryArchive()
{
    return Root() + "/directory.slf";
}

// Finished installations stay untouched, so repeated calls are cheap. The directory archive has no
// stamp; its own presence counts as done.
void WriteMissing()
{
    for (const Game game : kGames)
        if (!QFile::exists(StampPath(game)))
            Write(game);
    if (!QFile::exists(DirectoryArchive()))
        WriteDirectoryArchive();
}

bool Ready()
{
    return std::ranges::all_of(kGames, [](Game game) { return QFile::exists(StampPath(game)); }) &&
           QFile::exists(DirectoryArchive());
}

std::vector<Range> StartReads(Game game)
{
    const QString folder = GameFolder(game);
    std::vector<Range> reads;
    if (IsBane(game)) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            if (!file.fileName().startsWith(kFillerPrefix) && !file.fileName().startsWith(kExtraPrefix))
                reads.push_back({file.filePath(), 0, file.size()});
        return reads;
    }
    // The newest patch overrides the data archive; the other archives hold names of their own.
    std::map<QString, Range> entries;
    // The order matters: the patch must follow data.slf for its entries to replace those of the
    // same name.
    for (const char* archive : {"Data/data.slf", "Patches/patch.007", "Data/Monsters/Monsters.slf", "Levels/levels.slf",
                                "Data/Sound/SOUND.SLF"})
        ReadArchive(folder + '/' + archive, reads, entries);
    const QString looseDatabase = folder + "/Data/Databases/MONSTERS.DBS";
    // The key equals the lower-cased archive name, so the loose file takes the place of an
    // archived copy and the database is counted once.
    entries["databases\\monsters.dbs"] = {looseDatabase, 0, QFileInfo(looseDatabase).size()};
    // The map yields the ranges in the order of their names, not of their offsets in the archives.
    for (const auto& [name, range] : entries)
        if (ReadAtStart(name))
            reads.push_back(range);
    return reads;
}

qint64 TotalLength(const std::vector<Range>& ranges)
{
    qint64 total = 0;
    for (const Range& range : ranges)
        total += range.length;
    return total;
}

} // namespace benchgames
