// The texts the editors make of record fields and codes: a loot record's
// entries and trap, the attack effects of items, monster attacks and
// missiles, the item usage powers, the incident-script command names and the
// attack actions. The input's first byte picks the edition (Wizardry VI, VII
// DOS, VII Gold, 8); the rest is one record, cut or padded with zeros to the
// size of each kind, which each of them is read from.
#include "fuzzsupport.h"

#include "gamedata/attacktexts.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemusage.h"
#include "gamedata/lootinfo.h"
#include "gamedata/recordkinds.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/scriptcommands.h"
#include "gamedata/texthelper.h"
#include "gamedata/w8databases.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"

#include <array>
#include <memory>

namespace {

// A game data of an edition with its texts, loaded once from the synthetic
// installation of the tests; its records are what the inputs change.
struct Game {
    CWizardryData data;
    CTextHelper texts;
};

void UseLayouts(const Game& game)
{
    InitializeSaveFileLayout();
    InitializeGlobalSkillsLayout();
    InitializeItemLayout();
    InitializeMonsterLayout();
    InitializeIncidentLayout();
    InitializeLootLayout();
    SetEditionConstants(game.data.m_bBane ? ConstantSet::Bane : game.data.m_bW8 ? ConstantSet::W8 : ConstantSet::W7);
    // Wizardry 8 takes its record sizes from its databases: the least they may derive.
    if (game.data.m_bW8) {
        g_nItemSize = W8ItemRecordExtent();
        g_nMonsterSize = W8MonsterRecordExtent();
    }
}

Game& GameOf(int edition)
{
    static std::array<std::unique_ptr<Game>, 4> games;
    std::unique_ptr<Game>& game = games[size_t(edition)];
    if (!game) {
        game = std::make_unique<Game>();
        g_pWizData = &game->data;
        g_pTextHelper = &game->texts;
        if (edition == 3) {
            game->data.m_bW8 = true;
        } else {
            const fixtures::Installation files{QString(), fixtures::Edition(edition)};
            const QString folder = fuzz::FreshGameFolder();
            fuzz::WriteGameFile(folder, files.scenarioName(), files.scenario);
            fuzz::WriteGameFile(folder, files.text.databaseName, files.text.database());
            fuzz::WriteGameFile(folder, "msg.hdr", files.text.headers());
            fuzz::WriteGameFile(folder, "misc.hdr", files.text.tree());
            game->data.m_strWizPath = folder;
            game->data.loadScenarioData();
        }
        UseLayouts(*game);
        game->data.loadMsgHeadersData();
        game->data.loadMsgDBData();
        game->data.loadMiscInfo();
        game->texts.LoadStringArrays();
    }
    g_pWizData = &game->data;
    g_pTextHelper = &game->texts;
    UseLayouts(*game);
    return *game;
}

// The input's record at a kind's size, in a buffer of just that size, so that
// a field read past the record shows.
std::vector<uint8_t> RecordOfSize(const QByteArray& record, int size)
{
    std::vector<uint8_t> bytes(size_t(std::max(size, 0)), 0);
    std::copy_n(record.constData(), std::min<qsizetype>(record.size(), qsizetype(bytes.size())), bytes.data());
    return bytes;
}

qsizetype Length(const QString& text)
{
    return text.size();
}

void FormatEffects(const std::vector<uint8_t>& record, int owner, qsizetype& length)
{
    if (record.empty())
        return;
    for (int effect = 0; effect < g_nAttackEffectCount; ++effect) {
        int icon = -1;
        length += Length(FormatAttackEffect(effect, record.data(), owner, &icon));
    }
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    std::vector<Seed> seeds;
    const char* const names[] = {"bane", "dos", "gold", "w8"};
    for (int edition = 0; edition < 4; ++edition) {
        // A record whose every byte differs, so that every effect has a chance and every code a value.
        QByteArray record;
        for (int i = 0; i < 800; ++i)
            record += char((i * 37 + edition) % 251);
        seeds.push_back(MakeSeed(names[edition], QByteArray(1, char(edition)) + record));
    }
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.isEmpty())
        return 0;
    Game& game = GameOf(uint8_t(input[0]) % 4);
    const QByteArray record = input.mid(1);
    qsizetype length = 0;

    const std::vector<uint8_t> item = RecordOfSize(record, g_nItemSize);
    FormatEffects(item, kEffectOwnerItem, length);
    if (!item.empty()) {
        length += Length(FormatItemInvokePower(item.data(), true));
        length += Length(FormatItemInvokePower(item.data(), false));
    }
    const std::vector<uint8_t> monster = RecordOfSize(record, g_nMonsterSize);
    for (int attack = kEffectOwnerAttack1; attack <= kEffectOwnerAttack3; ++attack)
        FormatEffects(monster, attack, length);
    if (game.data.m_bW8)
        FormatEffects(RecordOfSize(record, kMissileRecordSize), kEffectOwnerMissile, length);

    // The loot record the input gives, stored over the first one, then read back.
    if (const uint8_t* first = game.data.getLootRecord(0)) {
        const std::vector<uint8_t> loot = RecordOfSize(record, g_nLootSize);
        StoreRecord(kRecordLoot, 0, loot.data());
        const LootInfo info = GetLootInfo(0);
        fuzz::Check(info.trapLevel == loot[size_t(g_nLootSize - 2)] && game.data.getLootRecord(0) == first);
    }

    // Codes as the records hold them: a byte, a signed byte and one past.
    const int code = record.isEmpty() ? 0 : uint8_t(record[0]);
    for (const int c : {code, int(int8_t(code)), code + 256, -1}) {
        length += Length(GetScriptCommandName(c));
        length += Length(GetAttackActionName(c));
        length += Length(GetItemUsageText(c, c % 2 == 0));
        length += Length(GetSaveSheetLabel(MapSaveSheetIndex(c)));
        length += Length(GetSaveSheetLabel(c % 16));
    }
    fuzz::Check(length >= 0);
    game.data.markModified(GameFile::Loot); // stays modified: nothing is saved
    g_pWizData = nullptr;
    g_pTextHelper = nullptr;
    return 0;
}
