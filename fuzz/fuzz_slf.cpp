// The SLF directory reader: the input is "data\\data.slf"; every entry it
// gives is then read.
#include "fuzzsupport.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Prepare();
    const QString folder = fuzz::FreshGameFolder();
    fuzz::WriteGameFile(folder, "data/data.slf", fuzz::Bytes(data, size));

    CWizardryData wiz;
    g_pWizData = &wiz;
    wiz.m_strWizPath = folder;
    if (wiz.loadScenarioData()) {
        std::vector<uint8_t> buffer;
        for (const auto& [name, entry] : wiz.m_mapDataSlf)
            wiz.readArchiveFile(name, buffer);
    }
    g_pWizData = nullptr;
    return 0;
}
