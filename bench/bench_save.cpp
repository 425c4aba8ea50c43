// Saving against writing the same bytes as a careful program does (a
// temporary file, flushed to the disk and renamed over the old one): every
// file of a Wizardry VI save, and a Wizardry 8 save of 11 loose files.
#include "benchdata.h"

#include "platform/gamefiles.h"

#include <QFile>

namespace {

using benchgames::Game;

constexpr GameFile kW8LooseFiles[] = {
    GameFile::Items,
    GameFile::Monsters,
    GameFile::Loot,
    GameFile::Npcs,
    GameFile::ItemDescriptions,
    GameFile::SpellDescriptions,
    GameFile::EncounterTables,
    GameFile::Strings,
    GameFile::SpellTables,
    GameFile::Missiles,
    GameFile::Facts,
};

void MarkSaved(CWizardryData& data, Game game)
{
    if (game == Game::W8Save)
        for (const GameFile file : kW8LooseFiles)
            data.markModified(file);
    else
        data.markModified(GameFile::Items);
}

// The files one save writes, with what it wrote into them.
std::vector<std::pair<QString, QByteArray>> SavedFiles(CWizardryData& data, Game game)
{
    QStringList paths;
    SetWriteFaultForTesting([&paths](const QString& path) {
        paths << path;
        return false;
    });
    MarkSaved(data, game);
    data.saveAllData();
    SetWriteFaultForTesting({});
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& path : paths) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.emplace_back(path, file.readAll());
    }
    return files;
}

void BM_Save(benchmark::State& state, Game game)
{
    if (!GamesReady(state))
        return;
    StartedGame started(game);
    for (auto _ : state) {
        MarkSaved(started.data(), game);
        if (!started.data().saveAllData())
            state.SkipWithError("the save failed");
    }
}
BENCHMARK_CAPTURE(BM_Save, Bane, Game::BaneSave)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, W8Loose, Game::W8Save)->Unit(benchmark::kMillisecond);

void BM_SaveWrite(benchmark::State& state, Game game)
{
    if (!GamesReady(state))
        return;
    std::vector<std::pair<QString, QByteArray>> files;
    {
        StartedGame started(game);
        files = SavedFiles(started.data(), game);
    }
    for (auto _ : state)
        for (const auto& [path, bytes] : files)
            WriteDurably(path, bytes);
    state.counters["files"] = double(files.size());
}
BENCHMARK_CAPTURE(BM_SaveWrite, Bane, Game::BaneSave)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveWrite, W8Loose, Game::W8Save)->Unit(benchmark::kMillisecond);

} // namespace
