#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The installations the benchmarks load, written once by make_bench_games
// below the build folder: a Wizardry VI folder of real size with upper-case
// names, the same crowded by kExtraFiles files no start reads, a Wizardry 8
// folder grown to about 2000 archive entries and 500 MB, a copy of each kind
// to save into, and one archive of 2000 entries.
namespace benchgames {

enum class Game { Bane, BaneCrowded, W8, BaneSave, W8Save };
inline constexpr int kExtraFiles = 20000;

// "bane", "bane-crowded", "w8", "bane-save", "w8-save".
QString GameName(Game game);
std::optional<Game> GameNamed(const QString& name);
QString GameFolder(Game game);
// XDG_CONFIG_HOME of a settings profile whose default game is that folder.
QString ConfigFolder(Game game);
QString DirectoryArchive();
inline constexpr int kDirectoryEntries = 2000;

// Writes every installation that is not there yet.
void WriteMissing();
// True when make_bench_games wrote everything.
bool Ready();

// A byte range of a file, as a plain reader would read it.
struct Range {
    QString path;
    qint64 offset;
    qint64 length;
};
// What a start of the game reads: every file of the Wizardry VI folder but
// the ones that only fill or crowd it; for Wizardry 8 the archive directories,
// then the databases, text and level files, item pictures and condition
// icons, loose where a loose copy exists.
std::vector<Range> StartReads(Game game);
qint64 TotalLength(const std::vector<Range>& ranges);

} // namespace benchgames
