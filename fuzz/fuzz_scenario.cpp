// Edition detection and the scenario and new-game images: the input is split
// into a scenario file and a new-game file.
#include "fuzzsupport.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"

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
    if (wiz.loadScenarioData())
        wiz.loadNewGameDBData();
    g_pWizData = nullptr;
    return 0;
}
