// Loading the games against reading the bytes a start reads. A start and its
// floor each run as the first in a fresh process (first_start): in the
// process of the benchmarks a second start would find the program's pictures
// decoded, its image lists cut and the game folder listed by the first. A
// Wizardry VI folder, the same crowded by extra files against listing them,
// a Wizardry 8 start with its string files against plain reads of the same
// ranges, and an archive directory against reading it into a map of names.
#include "benchdata.h"

#include "gamedata/slf.h"

#include <QFile>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using benchgames::Game;

// Fresh processes are slow to make; the figure is the time of what each does.
constexpr int kFirstStarts = 30;

// first_start doing what it is told on the game, timed by itself.
void RunFirstStart(benchmark::State& state, const char* what, Game game)
{
    if (!GamesReady(state))
        return;
    double heapPerByte = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> output = RunTool("first_start", {what, benchgames::GameName(game).toLatin1()});
        const QList<QByteArray> figures = output ? output->trimmed().split(' ') : QList<QByteArray>();
        if (figures.size() != 2) {
            state.SkipWithError("first_start failed");
            break;
        }
        state.SetIterationTime(figures[0].toDouble() * 1e-9);
        heapPerByte = figures[1].toDouble();
    }
    if (heapPerByte > 0)
        state.counters["heap_per_byte_read"] = heapPerByte;
}

// Initialize, and for Wizardry 8 its string files; the counter holds the heap
// the loaded game keeps against the bytes the start reads.
void BM_Initialize(benchmark::State& state, Game game)
{
    RunFirstStart(state, "initialize", game);
    if (game == Game::BaneCrowded)
        state.counters["extra_files"] = benchgames::kExtraFiles;
}
BENCHMARK_CAPTURE(BM_Initialize, Bane, Game::Bane)
    ->UseManualTime()
    ->Iterations(kFirstStarts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Initialize, BaneCrowded, Game::BaneCrowded)
    ->UseManualTime()
    ->Iterations(kFirstStarts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Initialize, W8, Game::W8)
    ->UseManualTime()
    ->Iterations(kFirstStarts)
    ->Unit(benchmark::kMillisecond);

// The ranges a start reads, with plain system calls.
void BM_Read(benchmark::State& state, Game game)
{
    RunFirstStart(state, "read", game);
    state.SetBytesProcessed(state.iterations() * benchgames::TotalLength(benchgames::StartReads(game)));
}
BENCHMARK_CAPTURE(BM_Read, Bane, Game::Bane)->UseManualTime()->Iterations(kFirstStarts)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Read, W8, Game::W8)->UseManualTime()->Iterations(kFirstStarts)->Unit(benchmark::kMillisecond);

// The names of a folder read with readdir, the floor of any listing of it;
// nothing of it is kept between runs, so it runs here.
void BM_ListFolder(benchmark::State& state, Game game)
{
    if (!GamesReady(state))
        return;
    const QByteArray folder = QFile::encodeName(benchgames::GameFolder(game));
    int entries = 0;
    for (auto _ : state) {
        DIR* listing = opendir(folder.constData());
        entries = 0;
        while (const dirent* entry = readdir(listing)) {
            benchmark::DoNotOptimize(entry->d_name[0]);
            ++entries;
        }
        closedir(listing);
    }
    state.counters["entries"] = entries;
}
BENCHMARK_CAPTURE(BM_ListFolder, BaneCrowded, Game::BaneCrowded)->Unit(benchmark::kMillisecond);

// The directory of one archive, in this process: a start reads five, and
// what it keeps between them, the listing of their folder, it keeps here.
void BM_SlfDirectory(benchmark::State& state)
{
    if (!GamesReady(state))
        return;
    CWizardryData data;
    const QString path = benchgames::DirectoryArchive();
    for (auto _ : state) {
        SlfMap map;
        data.readSlfDirectory(path, map, false, true);
        if (map.size() != benchgames::kDirectoryEntries)
            state.SkipWithError("the directory did not load");
    }
}
BENCHMARK(BM_SlfDirectory)->Unit(benchmark::kMicrosecond);

// The directory's bytes read at once, each name with its ASCII letters
// lower-cased, as the games' names are, into the map.
void BM_SlfDirectoryRead(benchmark::State& state)
{
    if (!GamesReady(state))
        return;
    const QString path = benchgames::DirectoryArchive();
    const QByteArray nativePath = QFile::encodeName(path);
    std::vector<char> directory;
    for (auto _ : state) {
        SlfMap map;
        const int file = open(nativePath.constData(), O_RDONLY);
        const off_t end = lseek(file, 0, SEEK_END);
        quint32 count = 0;
        pread(file, &count, 4, kSlfCountOffset);
        directory.resize(size_t(count) * kSlfEntrySize);
        pread(file, directory.data(), directory.size(), end - off_t(directory.size()));
        close(file);
        for (quint32 i = 0; i < count; ++i) {
            const char* entry = directory.data() + size_t(i) * kSlfEntrySize;
            quint32 place[2];
            std::memcpy(place, entry + kSlfNameSize, sizeof place);
            QString name = QString::fromLatin1(entry, qstrnlen(entry, kSlfNameSize));
            for (QChar& c : name)
                if (c >= u'A' && c <= u'Z')
                    c = QChar(c.unicode() + ('a' - 'A'));
            map.emplace(std::move(name),
                        SlfEntry{int(place[0]), int(place[1]), 0, path, path, int(place[0]), int(place[1])});
        }
        if (map.size() != benchgames::kDirectoryEntries)
            state.SkipWithError("the directory did not load");
    }
}
BENCHMARK(BM_SlfDirectoryRead)->Unit(benchmark::kMicrosecond);

} // namespace
