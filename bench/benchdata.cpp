#include "benchdata.h"

#include "gamedata/globals.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

StartedGame::StartedGame(benchgames::Game game)
{
    qputenv("XDG_CONFIG_HOME", benchgames::ConfigFolder(game).toLocal8Bit());
    g_pTextHelper = &m_texts;
    m_data = std::make_unique<CWizardryData>();
    g_pWizData = m_data.get();
    m_data->Initialize();
}

StartedGame::~StartedGame()
{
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

void ReadRanges(const std::vector<benchgames::Range>& ranges, std::vector<char>& buffer)
{
    for (const benchgames::Range& range : ranges) {
        buffer.resize(size_t(range.length));
        const int file = open(QFile::encodeName(range.path).constData(), O_RDONLY);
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
    if (write(file, bytes.constData(), size_t(bytes.size())) != bytes.size() || fdatasync(file) != 0)
        std::abort();
    close(file);
    if (rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        std::abort();
}
