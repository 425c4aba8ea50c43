/*
 * Sets up what the benchmarks measure: game data started inside this process, helper programs run
 * as children, and plain file reads and writes to compare with. StartedGame publishes its two
 * objects through the globals g_pTextHelper and g_pWizData and withdraws them when it ends.
 * RunTool shares nothing with it but the choice of settings profile, which it hands to the child
 * through the environment.
 */
#include "benchdata.h"

#include "gamedata/globals.h"

#include <QFile>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

StartedGame::StartedGame(benchgames::Game game)
{
    // The profile is chosen before the game data exists, so settings read from here on come from
    // that game's folder.
    qputenv("XDG_CONFIG_HOME", benchgames::ConfigFolder(game).toLocal8Bit());
    g_pTextHelper = &m_texts;
    m_data = std::make_unique<CWizardryData>();
    // Both globals are set before Initialize runs, so code it calls can reach them.
    g_pWizData = m_data.get();
    m_data->Initialize();
}

StartedGame::~StartedGame()
{
    // A second StartedGame may have replaced the globals by now; each pointer is cleared only
    // while it still names this object's own member.
    if (g_pWizData == m_data.get())
        g_pWizData = nullptr;
    if (g_pTextHelper == &m_texts)
        g_pTextHelper = nullptr;
}

bool GamesReady(benchmark::State& state)
{
    if (benchgames::Ready())
        return true;
    state.SkipWithError("no bench installations: run build/bench/make_bench_games (scripts/bench does)");
    return false;
}

std::optional<QByteArray> RunTool(const char* program, const std::vector<QByteArray>& arguments,
                                  std::optional<benchgames::Game> game)
{
    QByteArray path = QByteArray(QUILL_BENCH_TOOLS) + '/' + program;
    std::vector<QByteArray> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must neither change nor go away before the
    // spawn.
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> variables{"QT_QPA_PLATFORM=offscreen"};
    if (game)
        variables.push_back("XDG_CONFIG_HOME=" + QFile::encodeName(benchgames::ConfigFolder(*game)));
    // Inherited values of the two variables are dropped, so the child sees one value of each.
    // Without a game, XDG_CONFIG_HOME is therefore unset in the child.
    for (char** variable = environ; *variable; ++variable)
        if (!QByteArray(*variable).startsWith("QT_QPA_PLATFORM=") &&
            !QByteArray(*variable).startsWith("XDG_CONFIG_HOME="))
            variables.emplace_back(*variable);
    std::vector<char*> environment;
    for (QByteArray& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);

    int ends[2];
    // Both pipe ends close when the child starts its program; the copy that dup2 puts on its
    // standard output stays open.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const bool started = posix_spawn(&child, path.constData(), &actions, nullptr, argv.data(), environment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(ends[1]);
    QByteArray output;
    char buffer[4096];
    for (ssize_t count; started && (count = read(ends[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, count);
    close(ends[0]);
    int status = 0;
    // The pipe is drained before this wait, as a child blocked on a full pipe would not exit. A
    // status other than 0 covers an error code as well as death by a signal.
    if (!started || waitpid(child, &status, 0) != child || status != 0)
        return std::nullopt;
    return output;
}

void ReadRanges(const std::vector<benchgames::Range>& ranges, std::vector<char>& buffer)
{
    for (const benchgames::Range& range : ranges) {
        buffer.resize(size_t(range.length));
        const int file = open(QFile::encodeName(range.path).constData(), O_RDONLY);
        // A failed open ends here too: pread on -1 returns -1, which differs from the wanted size.
        if (pread(file, buffer.data(), buffer.size(), range.offset) != qint64(buffer.size()))
            std::abort();
        close(file);
        benchmark::DoNotOptimize(buffer.data());
    }
}

void WriteDurably(const QString& path, const QByteArray& bytes)
{
    const QByteArray temporary = QFile::encodeName(path + ".new");
    const int file = open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The data is flushed before the rename, so the final name does not come to stand for bytes
    // still unwritten.
    if (write(file, bytes.constData(), size_t(bytes.size())) != bytes.size() || fdatasync(file) != 0)
        std::abort();
    close(file);
    if (rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        std::abort();
}
