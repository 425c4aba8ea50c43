#pragma once

#include "benchgames.h"

#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

// The game data of a bench installation, started as the program starts it:
// with the installation's settings profile and as the program's one game data.
class StartedGame {
public:
    explicit StartedGame(benchgames::Game game);
    ~StartedGame();
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    CWizardryData& data() { return *m_data; }

private:
    CTextHelper m_texts;
    std::unique_ptr<CWizardryData> m_data;
};

// False, and the benchmark skipped, while make_bench_games has not run.
bool GamesReady(benchmark::State& state);

// Runs a program of the bench folder to its end, on the offscreen platform and
// with the settings profile of the game when one is given; what it printed,
// or nothing when it failed.
std::optional<QByteArray> RunTool(const char* program, const std::vector<QByteArray>& arguments,
                                  std::optional<benchgames::Game> game = std::nullopt);

// The bytes of each range, read with plain system calls: the floor of a load.
void ReadRanges(const std::vector<benchgames::Range>& ranges, std::vector<char>& buffer);
// Writes a file as a careful program does: a temporary file beside it,
// flushed to the disk, renamed over the old one.
void WriteDurably(const QString& path, const QByteArray& bytes);
