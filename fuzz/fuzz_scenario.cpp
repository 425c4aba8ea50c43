// Edition detection and the scenario and new-game images: the input is split
// into a scenario file and a new-game file. Every record getter then walks its
// whole range and one past both ends, reading each record it gives and
// committing a copy of it back, so that a bound error shows.
#include "fuzzsupport.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/records.h"
#include "gamedata/wizardrydata.h"

#include <vector>

namespace {

volatile uint8_t g_sink;

// Reads every byte of a record and returns a copy of it; empty for null.
std::vector<uint8_t> Touch(const uint8_t* record, int size)
{
    if (!record)
        return {};
    std::vector<uint8_t> copy(record, record + size);
    for (const uint8_t byte : copy)
        g_sink = g_sink ^ byte;
    return copy;
}

void WalkRecords(CWizardryData& wiz, const QByteArray& lootName)
{
    for (int n = -1; n <= g_nItemCount; ++n) {
        const std::vector<uint8_t> item = Touch(wiz.getItemRecord(n), g_nItemSize);
        StoreItemRecord(n, item.data());
        SwapItemRecords(n, g_nItemCount - 1 - n);
    }
    for (int n = -1; n <= g_nMonsterCount; ++n)
        StoreMonsterRecord(n, Touch(wiz.getMonsterRecord(n), g_nMonsterSize).data());
    for (int n = -1; n <= g_nIncidentCount; ++n)
        StoreIncidentRecord(n, Touch(wiz.getIncidentRecord(n), g_nIncidentSize).data());
    for (int n = -1; n <= g_nLootCount; ++n)
        StoreLootRecord(n, Touch(wiz.getLootRecord(n), g_nLootSize).data());
    g_sink = uint8_t(wiz.findLootByName(lootName));
    const uint8_t command[4] = {1, 2, 3, 4};
    for (int block = -1; block <= g_nScriptCount; ++block) {
        for (int s = 0; s < 8; ++s)
            StoreScriptCommand(block, s, command);
    }
    const std::vector<uint8_t> bits(std::size_t(g_nEventIdCount / 8), 0xFF);
    for (int level = -1; level <= g_nLevelCount; ++level) {
        const std::vector<uint8_t> map = Touch(wiz.getLevelMapBlock(level), g_nMapBlockSize);
        const std::vector<uint8_t> events = Touch(wiz.getLevelEventBlock(level), g_nEventBlockSize);
        for (int n = -1; n <= g_nMonsterSetCount; ++n)
            Touch(wiz.getLevelMapEntry(level, n), 12);
        bool changed = true;
        if (!map.empty() && !events.empty())
            StoreMapLevel(level, map.data(), events.data(), changed);
        StoreLevelBitRow(level, bits.data());
    }
    for (int profession = -1; profession <= g_nProfessionCount; ++profession) {
        for (int level = 0; level <= 17; ++level)
            Touch(wiz.getClassExperience(profession, level), 4);
    }
    for (int n = -1; n <= g_nSpellCount; ++n)
        Touch(wiz.getSpellInfo(n), 6);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Prepare();
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype split = input.isEmpty() ? 0 : uint8_t(input[0]) * input.size() / 256;
    const QString folder = fuzz::FreshGameFolder();
    // Small inputs are stretched so that every edition's size can be reached.
    QByteArray scenario = input.left(split);
    if (!scenario.isEmpty())
        scenario = scenario.repeated(int(368320 / scenario.size()) + 1).left(188980 + (uint8_t(input[0]) << 10));
    fuzz::WriteGameFile(folder, input.size() % 2 ? "scenario.dbs" : "SCENARIO.GLD", scenario);
    fuzz::WriteGameFile(folder, "newgame.dbs", input.mid(split));

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    if (wiz.loadScenarioData()) {
        InitializeItemLayout();
        InitializeMonsterLayout();
        InitializeIncidentLayout();
        SetEditionConstants(wiz.m_bBane ? ConstantSet::Bane : ConstantSet::W7);
        wiz.loadNewGameDBData();
        WalkRecords(wiz, input.mid(1, 8));
    }
    g_pWizData = nullptr;
    return 0;
}
