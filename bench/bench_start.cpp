// Program start to first paint, as a process, against a Qt program that shows
// one window: on the Wizardry VI folder and on the grown Wizardry 8 one.
#include "benchdata.h"

namespace {

using benchgames::Game;

void RunToEnd(benchmark::State& state, const char* program, std::optional<Game> game)
{
    for (auto _ : state)
        if (!RunTool(program, {}, game)) {
            state.SkipWithError("the program failed");
            break;
        }
}

void BM_FirstPaint(benchmark::State& state, Game game)
{
    if (GamesReady(state))
        RunToEnd(state, "quill_first_paint", game);
}
BENCHMARK_CAPTURE(BM_FirstPaint, Bane, Game::Bane)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPaint, W8, Game::W8)->Unit(benchmark::kMillisecond);

void BM_MinimalWindow(benchmark::State& state)
{
    RunToEnd(state, "minimal_window", std::nullopt);
}
BENCHMARK(BM_MinimalWindow)->Unit(benchmark::kMillisecond);

} // namespace
