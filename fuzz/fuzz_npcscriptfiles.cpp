// NPC scripts as files of a Wizardry 8 game: loaded by base name and kind and
// by file name, searched for what they name through every NPC, and copied to
// another base name. The game is the synthetic installation of the tests; the
// input gives the NPC "vi" its loose scripts: the 16-bit length of its "npc_"
// script and that script, the same for "rpc_", and the rest as "voc_". A
// script the input leaves empty is not there, and the archive's "npc_vi.nsf"
// is read in its place.
#include "fuzzsupport.h"
#include "w8game.h"

#include "editors8/npcscript.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "w8.h"

#include <memory>

namespace {

const char* const kPrefixes[] = {"npc_", "rpc_", "voc_"};

// The game's archives and loose files, written anew for each input, and the
// game data read from them once.
QString WriteGame(CWizardryData*& loaded)
{
    static const QByteArray game = fuzz::W8Input(fuzz::W8InstallationFiles());
    const QString folder = fuzz::W8Folder(game, false);
    static std::unique_ptr<CWizardryData> data;
    if (!data) {
        data = std::make_unique<CWizardryData>();
        g_pWizData = data.get();
        data->m_strWizPath = folder;
        data->loadScenarioData();
        SetEditionConstants(ConstantSet::W8);
    }
    loaded = data.get();
    return folder;
}

// Every block of a script that was taken, with each phrase's speech file.
void Walk(CNpcScript& script)
{
    for (int n = 0; n < script.getBlockCount(); ++n) {
        fuzz::Check(script.getBlock(n) != nullptr);
        for (int quote = 0; quote < int(script.phrases().size()); ++quote)
            script.getQuoteSoundPath(quote, quote % 3);
    }
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    const fixtures::NsfBlock talk{{"Hello", "Who goes?"},
                                  {{9, 2, 0, 0, 0, {}},
                                   {21, -15, 0, 0, 100, {{0, 100, "npc_guard"}}},
                                   {3, 4, 1, 2, 100, {{0, 100, "rpc_torin"}, {12, 0, {}}, {1, 0, {}}}}},
                                  100,
                                  100};
    const QByteArray named = fixtures::NsfFile({talk, {}, {{}, {{8}}, 100, 100}}, "vi", "TAIL");
    const QByteArray bare = fixtures::NsfFile({{}});
    const auto length = [](const QByteArray& script) {
        return QByteArray(1, char(script.size() & 0xFF)) + char(script.size() >> 8);
    };
    return {MakeSeed("three", length(named) + named + length(bare) + bare + named),
            MakeSeed("archived", QByteArray(4, 0))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    CWizardryData* wiz = nullptr;
    const QString folder = WriteGame(wiz);
    CTextHelper texts;
    g_pWizData = wiz;
    g_pTextHelper = &texts;
    SetEditionConstants(ConstantSet::W8);

    const QByteArray input = fuzz::Bytes(data, size);
    qsizetype at = 0;
    for (int kind = kNpcScriptNpc; kind <= kNpcScriptVoc; ++kind) {
        const QByteArray script = kind == kNpcScriptVoc ? input.mid(at) : input.mid(at + 2, fuzz::U16At(input, at));
        at += 2 + script.size();
        if (!script.isEmpty())
            fuzz::WriteGameFile(folder, QStringLiteral("data/npc scripts/%1vi.nsf").arg(kPrefixes[kind]), script);
    }

    std::vector<std::vector<uint8_t>> loaded(3);
    for (int kind = kNpcScriptNpc; kind <= kNpcScriptVoc; ++kind) {
        CNpcScript script;
        if (script.load(QStringLiteral("vi"), kind)) {
            loaded[size_t(kind)] = script.data();
            Walk(script);
        }
        CNpcScript byName;
        if (byName.loadByFileName(QString::fromLatin1(kPrefixes[kind]) + "vi"))
            fuzz::Check(byName.getKind() == kind && byName.data() == loaded[size_t(kind)]);
    }

    std::vector<NpcScriptHit> hits;
    for (int n = 0; n < g_nNpcCount; ++n)
        for (const int kind : {-1, 0, 7})
            FindEntityInNpcScripts(wiz->getNpcRecord(n), 1, kind, hits);
    SearchAllNpcScripts(1, 0, nullptr);

    // A copy holds the same bytes under the new name.
    CopyNpcScriptFiles(QStringLiteral("vi"), QStringLiteral("fz"));
    for (int kind = kNpcScriptNpc; kind <= kNpcScriptVoc; ++kind) {
        CNpcScript copy;
        if (!loaded[size_t(kind)].empty())
            fuzz::Check(copy.load(QStringLiteral("fz"), kind) && copy.data() == loaded[size_t(kind)]);
    }
    g_pWizData = nullptr;
    g_pTextHelper = nullptr;
    return 0;
}
