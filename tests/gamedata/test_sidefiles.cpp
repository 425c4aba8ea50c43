#include "gamedata/editionconstants.h"
#include "gamedata/records.h"
#include "gamedatatest.h"

namespace {

using fixtures::Edition;
using fixtures::Installation;

struct CutFile {
    const char* test;
    Edition edition;
    const char* file;
    // The files written from the same data, left as they were too.
    QStringList partners;
};

class CutSideFileTest : public GameDataTest, public ::testing::WithParamInterface<CutFile> {};

// A text database or new-game file cut in half is named at start-up, and a
// save leaves it and its partner as they were instead of writing back what
// the program would make up for the missing half.
TEST_P(CutSideFileTest, IsNamedAndNeverWrittenBack)
{
    const CutFile& c = GetParam();
    Installation game(gameFolder(), c.edition);
    game.write();
    const QString cut = path("game/") + c.file;
    QByteArray bytes = ReadFileBytes(cut);
    bytes.truncate(bytes.size() / 2);
    WriteFileBytes(cut, bytes);
    std::map<QString, QByteArray> before;
    for (const QString& file : c.partners + QStringList{c.file})
        before[file] = ReadFileBytes(path("game/") + file);
    setProfile(gameFolder());
    seam.answerMessage(IDOK);
    start();
    ASSERT_TRUE(data->m_bInitialized);
    EXPECT_EQ(seam.messages(), QStringList{"The game file " + cut + " is damaged and was not loaded."});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));

    std::vector<uint8_t> item(data->getItemRecord(0), data->getItemRecord(0) + g_nItemSize);
    item[1] ^= 0x20;
    StoreRecord(kRecordItem, 0, item.data());
    data->markModified(GameFile::Text);
    seam.answerMessage(IDOK);
    EXPECT_TRUE(data->saveAllData());
    EXPECT_NE(ReadFileBytes(path("game/") + game.scenarioName()), game.scenario) << "the rest is saved";
    for (const auto& [file, kept] : before)
        EXPECT_EQ(ReadFileBytes(path("game/") + file), kept) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, CutSideFileTest,
                         ::testing::Values(CutFile{"DosTextHeaders", Edition::Dos, "msg.hdr", {"msg.dbs"}},
                                           CutFile{"DosTextDatabase", Edition::Dos, "msg.dbs", {"msg.hdr"}},
                                           CutFile{"GoldTextDatabase", Edition::Gold, "msg.gld", {"msg.hdr"}},
                                           CutFile{"DosNewGame", Edition::Dos, "newgame.dbs", {}},
                                           CutFile{"BaneNewGame", Edition::Bane, "newgame.dbs", {}}),
                         [](const auto& param) { return std::string(param.param.test); });

} // namespace
