// NPC scripts (.nsf): the input is a script file. A script that is taken is
// walked block by block with every command described, then edited in every
// block; each edit must leave a script that is taken again.
#include "fuzzsupport.h"

#include "editors8/npcscript.h"
#include "editors8/npcscriptvocabulary.h"
#include "gamedata/globals.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "w8.h"

#include <cstdlib>

namespace {

void RequireWhole(const CNpcScript& script)
{
    CNpcScript again;
    if (!again.setData(script.data()))
        std::abort();
}

void Describe(CNpcScript& script)
{
    qsizetype length = 0;
    for (int n = 0; n < script.getBlockCount(); ++n) {
        // A script that was taken has every block it counts.
        if (!script.getBlock(n))
            std::abort();
        for (const NpcScriptCommand& command : script.commands()) {
            length += DescribeNpcCommand(command).size();
            if (ShowsConditionRows(command.type))
                for (const NpcScriptCondition& condition : command.conditions)
                    length += DescribeNpcCondition(condition, command).size();
            length += DescribeFactCondition(command).size();
        }
        length += GetScriptBlockName(n, script.getKind()).size();
    }
    if (length < 0)
        std::abort();
}

void Edit(CNpcScript& script)
{
    NpcScriptCommand command;
    command.type = 21;
    command.conditions = {{0, 0, QStringLiteral("npc_fuzz")}, {1, 7, QString()}};
    for (int n = 0; n < script.getBlockCount(); ++n) {
        script.insertPhrase(n, -1, QStringLiteral("fuzz"));
        RequireWhole(script);
        script.insertCommand(n, int(script.commands().size()) - 1, command);
        RequireWhole(script);
        script.deletePhrase(n, 0, n % 2 == 0);
        RequireWhole(script);
        script.deleteCommand(n, 0, n % 2 == 1);
        RequireWhole(script);
    }
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    // A named script with phrases, commands and conditions of every form, and a bare one.
    const fixtures::NsfBlock talk{{"Hello", "Who goes?"},
                                  {{9, 2, 0, 0, 0, {}},
                                   {21, -15, 0, 0, 100, {{0, 100, "npc_guard"}}},
                                   {3, 4, 1, 2, 100, {{0, 100, "rpc_torin"}, {12, 0, {}}, {1, 0, {}}}}},
                                  100,
                                  100};
    return {MakeSeed("named", fixtures::NsfFile({talk, {}, {{}, {{8}}, 100, 100}}, "guard", "TAIL")),
            MakeSeed("bare", fixtures::NsfFile({{}}))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    CNpcScript script;
    script.setBaseName(QStringLiteral("fuzz"));
    if (!script.setData(std::vector<uint8_t>(data, data + size)))
        return 0;
    CWizardryData wiz;
    wiz.m_bW8 = true;
    CTextHelper texts;
    g_pWizData = &wiz;
    g_pTextHelper = &texts;
    Describe(script);
    Edit(script);
    g_pWizData = nullptr;
    g_pTextHelper = nullptr;
    return 0;
}
