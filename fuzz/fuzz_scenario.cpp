// Edition detection and the scenario and new-game images. The input is a flag
// byte (bits 0-1: Wizardry VI, VII DOS, VII Gold, VI under the Gold names; bit
// 2: names in capitals), a size step, the 16-bit length of a piece of the
// scenario file, that piece, then the new-game file. The piece is repeated up
// to the size the step gives within the edition's range. Every record getter
// then walks its whole range and one past both ends, reading each record it
// gives and committing a copy of it back, so that a bound error shows; last
// the images are saved and must be on disk as they are in memory.
#include "fuzzsupport.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/records.h"
#include "gamedata/wizardrydata.h"
#include "installation.h"
#include "platform/gamefiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

enum { kBane, kDos, kGold, kBaneGoldNames };

// Sizes that make each edition: Wizardry VI above 188979 and below 368320 bytes,
// Wizardry VII from 368320, past the 400000 bytes that are read.
int ScenarioSize(bool bane, int step)
{
    return bane ? 188980 + step * 700 : 368320 + step * 160;
}

// The record copied into the buffer, or null for none: the copy reads every
// byte in one checked block move, and a buffer kept for the whole walk saves
// an allocation per record.
const uint8_t* Copy(std::vector<uint8_t>& buffer, const uint8_t* record, int size)
{
    if (!record)
        return nullptr;
    buffer.assign(record, record + size);
    return buffer.data();
}

// The piece repeated to the length, written once into a buffer kept for the
// whole run: a fresh image of some 400 kB per input costs more in page faults
// than the walk. No file shares it any more when the next input comes.
const QByteArray& Repeated(const QByteArray& piece, int length)
{
    static QByteArray image;
    image.resize(length);
    // The piece, then what is filled doubled: a few block moves even for a piece of one byte.
    std::memcpy(image.data(), piece.constData(), size_t(std::min<qsizetype>(piece.size(), length)));
    for (qsizetype filled = piece.size(); filled < length; filled *= 2)
        std::memcpy(image.data() + filled, image.constData(), size_t(std::min(filled, length - filled)));
    return image;
}

void WalkRecords(CWizardryData& wiz, const QByteArray& lootName)
{
    std::vector<uint8_t> record;
    for (int n = -1; n <= g_nItemCount; ++n) {
        StoreRecord(kRecordItem, n, Copy(record, wiz.getItemRecord(n), g_nItemSize));
        if (n <= g_nItemCount - 1 - n) // each pair once
            SwapItemRecords(n, g_nItemCount - 1 - n);
    }
    for (int n = -1; n <= g_nMonsterCount; ++n)
        StoreRecord(kRecordMonster, n, Copy(record, wiz.getMonsterRecord(n), g_nMonsterSize));
    for (int n = -1; n <= g_nIncidentCount; ++n)
        StoreRecord(kRecordIncident, n, Copy(record, wiz.getIncidentRecord(n), g_nIncidentSize));
    for (int n = -1; n <= g_nLootCount; ++n)
        StoreRecord(kRecordLoot, n, Copy(record, wiz.getLootRecord(n), g_nLootSize));
    fuzz::Check(wiz.findLootByName(lootName) < g_nLootCount);
    const uint8_t command[4] = {1, 2, 3, 4};
    // The first and the last command of the first and the last block and one
    // past each end: the script table lies below the smallest scenario of
    // either edition, so the blocks and commands between are stored alike.
    for (const int block : {-1, 0, g_nScriptCount - 1, g_nScriptCount})
        for (const int s : {-1, 0, 7, 8})
            StoreScriptCommand(block, s, command);
    const std::vector<uint8_t> bits(std::size_t(g_nEventIdCount / 8), 0xFF);
    std::vector<uint8_t> mapBlock;
    std::vector<uint8_t> eventBlock;
    for (int level = -1; level <= g_nLevelCount; ++level) {
        const uint8_t* map = Copy(mapBlock, wiz.getLevelMapBlock(level), g_nMapBlockSize);
        const uint8_t* events = Copy(eventBlock, wiz.getLevelEventBlock(level), g_nEventBlockSize);
        for (int n = -1; n <= g_nMonsterSetCount; ++n)
            Copy(record, wiz.getLevelMapEntry(level, n), 12);
        bool changed = true;
        if (map && events)
            StoreMapLevel(level, map, events, changed);
        StoreLevelBitRow(level, bits.data());
    }
    for (int profession = -1; profession <= g_nProfessionCount; ++profession)
        for (int level = 0; level <= 17; ++level)
            Copy(record, wiz.getClassExperience(profession, level), 4);
    for (int n = -1; n <= g_nSpellCount; ++n)
        Copy(record, wiz.getSpellInfo(n), 6);
}

// The file on disk holds exactly the bytes of the image that were read.
void CheckSaved(const QString& path, const std::vector<uint8_t>& image, int length)
{
    const std::optional<QByteArray> file = ReadWholeFile(path, length);
    fuzz::Check(file && file->size() == length &&
                std::equal(file->begin(), file->end(), reinterpret_cast<const char*>(image.data())));
}

QByteArray ScenarioSeed(fixtures::Edition edition, int flags, int piece)
{
    const fixtures::Installation game(QString(), edition);
    const QByteArray part = game.scenario.left(piece);
    const int step = edition == fixtures::Edition::Bane ? 200 : 10;
    return QByteArray(1, char(flags)) + char(step) + char(part.size() & 0xFF) + char(part.size() >> 8) + part +
           game.newGame;
}

} // namespace

std::vector<fuzz::Seed> fuzz::Seeds()
{
    return {MakeSeed("bane", ScenarioSeed(fixtures::Edition::Bane, kBane, 8192)),
            MakeSeed("dos", ScenarioSeed(fixtures::Edition::Dos, kDos, 32768)),
            MakeSeed("gold", ScenarioSeed(fixtures::Edition::Gold, kGold | 4, 32768)),
            MakeSeed("bane-gold-names", ScenarioSeed(fixtures::Edition::Bane, kBaneGoldNames, 8192))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Run run;
    const QByteArray input = fuzz::Bytes(data, size);
    if (input.size() < 4)
        return 0;
    const int edition = uint8_t(input[0]) & 3;
    const bool gold = edition == kGold || edition == kBaneGoldNames;
    const bool capitals = input[0] & 4;
    const QByteArray piece = input.mid(4, fuzz::U16At(input, 2));
    const QByteArray newGame = input.mid(4 + piece.size());
    const bool bane = edition == kBane || edition == kBaneGoldNames;
    const QByteArray scenario = piece.isEmpty() ? QByteArray() : Repeated(piece, ScenarioSize(bane, uint8_t(input[1])));
    const QString folder = fuzz::FreshGameFolder();
    const auto name = [&](const char* stem) {
        const QString file = QString::fromLatin1(stem) + (gold ? ".gld" : ".dbs");
        return capitals ? file.toUpper() : file;
    };
    fuzz::WriteGameFile(folder, name("scenario"), scenario);
    fuzz::WriteGameFile(folder, name("newgame"), newGame);

    // One game data for the whole run, as the program keeps one and loads into
    // it again when the first folder held no game: each load clears what the
    // last one read, and the images keep their room instead of a fresh 400 kB
    // image per input, whose page faults cost more than the walk. When the
    // folder holds no game the program closes, and its game data goes with it.
    static auto wiz = std::make_unique<CWizardryData>();
    g_pWizData = wiz.get();
    wiz->m_strWizPath = folder;
    if (wiz->loadScenarioData()) {
        InitializeItemLayout();
        InitializeMonsterLayout();
        InitializeIncidentLayout();
        InitializeLootLayout();
        SetEditionConstants(wiz->m_bBane ? ConstantSet::Bane : ConstantSet::W7);
        wiz->loadNewGameDBData();
        WalkRecords(*wiz, input.mid(4, 8));
        wiz->markModified(GameFile::Items); // all four files are written whatever changed
        if (wiz->saveAllData()) {
            CheckSaved(folder + "/" + name("scenario"), wiz->getScenarioImage(), wiz->getScenarioLength());
            if (wiz->getNewGameLength() > 0)
                CheckSaved(folder + "/" + name("newgame"), wiz->getNewGameImage(), wiz->getNewGameLength());
        }
    } else {
        wiz = std::make_unique<CWizardryData>(); // the next start's, made in this input so it is no leak
    }
    g_pWizData = nullptr;
    return 0;
}
