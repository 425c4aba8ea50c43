// Program start to first paint, as a process, against a Qt program that shows
// one window: on the Wizardry VI folder and on the grown Wizardry 8 one.
#include "benchdata.h"

#include <QFile>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using benchgames::Game;

// Runs the program to its end, with the profile of the game when one is given.
void RunToEnd(benchmark::State& state, const char* program, std::optional<Game> game)
{
    QByteArray path = QByteArray(QUILL_BENCH_TOOLS) + '/' + program;
    char* arguments[] = {path.data(), nullptr};
    std::vector<QByteArray> variables{"QT_QPA_PLATFORM=offscreen"};
    if (game)
        variables.push_back("XDG_CONFIG_HOME=" + QFile::encodeName(benchgames::ConfigFolder(*game)));
    for (char** variable = environ; *variable; ++variable)
        if (!QByteArray(*variable).startsWith("QT_QPA_PLATFORM=") &&
            !QByteArray(*variable).startsWith("XDG_CONFIG_HOME="))
            variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (QByteArray& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, path.constData(), &actions, nullptr, arguments, environment.data()) != 0 ||
            waitpid(child, &status, 0) != child || status != 0)
            state.SkipWithError("the program failed");
    }
    posix_spawn_file_actions_destroy(&actions);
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
