// Loading the games against reading the bytes a start reads: a Wizardry VI
// folder against cat and against plain reads in the process, a Wizardry 8
// start with its string files against plain reads of the same ranges, and an
// archive directory against reading it into a map of lower-cased names.
#include "benchdata.h"

#include "gamedata/slf.h"

#include <QFile>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using benchgames::Game;

void BM_BaneInitialize(benchmark::State& state)
{
    if (!GamesReady(state))
        return;
    for (auto _ : state) {
        auto game = std::make_unique<StartedGame>(Game::Bane);
        if (!game->data().m_bInitialized)
            state.SkipWithError("the game did not load");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BaneInitialize)->Unit(benchmark::kMillisecond);

// cat of every file a start reads, into /dev/null.
void BM_BaneCat(benchmark::State& state)
{
    if (!GamesReady(state))
        return;
    std::vector<QByteArray> paths{"cat"};
    for (const benchgames::Range& range : benchgames::StartReads(Game::Bane))
        paths.push_back(QFile::encodeName(range.path));
    std::vector<char*> arguments;
    for (QByteArray& path : paths)
        arguments.push_back(path.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawnp(&child, "cat", &actions, nullptr, arguments.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError("cat failed");
    }
    posix_spawn_file_actions_destroy(&actions);
}
BENCHMARK(BM_BaneCat)->Unit(benchmark::kMillisecond);

void BM_BaneRead(benchmark::State& state)
{
    if (!GamesReady(state))
        return;
    const std::vector<benchgames::Range> reads = benchgames::StartReads(Game::Bane);
    std::vector<char> buffer;
    for (auto _ : state)
        ReadRanges(reads, buffer);
    state.SetBytesProcessed(state.iterations() * benchgames::TotalLength(reads));
}
BENCHMARK(BM_BaneRead)->Unit(benchmark::kMillisecond);

// The heap bytes in use, small and mapped blocks.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The start of the data and its string files; the counter holds the heap the
// loaded game keeps against the bytes it read.
void BM_W8Initialize(benchmark::State& state)
{
    if (!GamesReady(state))
        return;
    const double bytesRead = double(benchgames::TotalLength(benchgames::StartReads(Game::W8)));
    double heapPerByte = 0;
    for (auto _ : state) {
        const size_t heapBefore = HeapInUse();
        auto game = std::make_unique<StartedGame>(Game::W8);
        game->data().loadW8StringFiles();
        if (!game->data().m_bInitialized)
            state.SkipWithError("the game did not load");
        state.PauseTiming();
        heapPerByte = double(HeapInUse() - heapBefore) / bytesRead;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["heap_per_byte_read"] = heapPerByte;
}
BENCHMARK(BM_W8Initialize)->Unit(benchmark::kMillisecond);

void BM_W8Read(benchmark::State& state)
{
    if (!GamesReady(state))
        return;
    const std::vector<benchgames::Range> reads = benchgames::StartReads(Game::W8);
    std::vector<char> buffer;
    for (auto _ : state)
        ReadRanges(reads, buffer);
    state.SetBytesProcessed(state.iterations() * benchgames::TotalLength(reads));
}
BENCHMARK(BM_W8Read)->Unit(benchmark::kMillisecond);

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

// The directory's bytes read at once, each name lower-cased into the map.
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
            const QString name = QString::fromLatin1(entry, qstrnlen(entry, kSlfNameSize)).toLower();
            map.emplace(name, SlfEntry{int(place[0]), int(place[1]), 0, path, path, int(place[0]), int(place[1])});
        }
        if (map.size() != benchgames::kDirectoryEntries)
            state.SkipWithError("the directory did not load");
    }
}
BENCHMARK(BM_SlfDirectoryRead)->Unit(benchmark::kMicrosecond);

} // namespace
