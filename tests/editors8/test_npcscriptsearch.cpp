/*
 * Checks two services that work on an NPC's script files: finding the commands that use an item or
 * a fact, and copying the scripts under a new NPC name. The fixture gives the guard an npc_ and an
 * rpc_ script and gives Torin one script of his own, so a search of one NPC can be told from a
 * search of all. Copies are checked both as files in the loose folder and as names in the loaded
 * data's set of scripts. Failures must be reported in a message box and must not register the file
 * that failed.
 */
#include "gamedata/npcrecord.h"
#include "npcscripttest.h"

#include <QFileInfo>

namespace {

// The guard's rpc_ script: an item taken in block 1, another refused.
QByteArray GuardRpcScript()
{
    // Block 0 is left empty on purpose, so a hit in this script must report block 1 and cannot
    // pass by a default of 0.
    return NsfFile({{}, {{}, {{10, 2, 0, 0, 0, {}}, {15, 4, 0, 0, 0, {}}}, 0, 100}});
}

class NpcScriptSearchTest : public NpcScriptTest {
protected:
    // The script files go in before load. Tests that change a file later call load again before
    // they rely on it.
    void SetUp() override
    {
        putScript("rpc_guard", GuardRpcScript());
        putScript("npc_torin", NsfFile({{{}, {{9, 3, 0, 0, 0, {}}}, 0, 100}}));
        load(game);
    }

    // Record 0 is the guard, so Torin's script must not turn up here. Kind 0 looks for items and
    // kind 7 for facts, and an id of -1 matches every id of that kind.
    std::vector<NpcScriptHit> find(int entityId, int kind)
    {
        std::vector<NpcScriptHit> hits;
        FindEntityInNpcScripts(data->getNpcRecord(0), entityId, kind, hits);
        return hits;
    }
};

// A hit as (script kind, block, command type, entity).
std::vector<std::array<int, 4>> Found(const std::vector<NpcScriptHit>& hits)
{
    // Reducing each hit to four numbers lets a whole result be compared at once, order and
    // duplicates included.
    std::vector<std::array<int, 4>> found;
    for (const NpcScriptHit& hit : hits)
        found.push_back({hit.scriptKind, hit.block, hit.commandType, hit.entityId});
    return found;
}

TEST_F(NpcScriptSearchTest, ItemsAndFactsAreFoundInEveryScriptOfTheNpc)
{
    using Hits = std::vector<std::array<int, 4>>;
    // Script kind 0 is the npc_ file and 1 the rpc_ file. Item 2 is given by a type 9 command in
    // the first and taken by a type 10 command in the second.
    EXPECT_EQ(Found(find(2, 0)), (Hits{{0, 0, 9, 2}, {1, 1, 10, 2}}));
    EXPECT_EQ(Found(find(-1, 0)), (Hits{{0, 0, 9, 2}, {1, 1, 10, 2}, {1, 1, 15, 4}}));
    EXPECT_EQ(Found(find(3, 0)), Hits{}) << "item 3 is only in another NPC's script";
    // Fact 12 is tested twice by one command, behind the name of the script it jumps to.
    EXPECT_EQ(Found(find(12, 7)), (Hits{{0, 0, 3, 12}, {0, 0, 3, 12}}));
    // Fact 3 is the id of a type 7 command itself, not one of a command's conditions.
    EXPECT_EQ(Found(find(3, 7)), (Hits{{0, 2, 7, 3}}));
    EXPECT_EQ(Found(find(-1, 7)), (Hits{{0, 0, 3, 12}, {0, 0, 3, 12}, {0, 2, 7, 3}}));
    EXPECT_EQ(Found(find(2, 5)), Hits{}) << "only items and facts are searched";

    const NpcScriptHit hit = find(2, 0)[0];
    EXPECT_EQ(hit.npcLabel, "Guard {id 7}");
    EXPECT_EQ(hit.npcId, 7);

    // An odd count of conditions skips the first; an even one tests from the first.
    guard.blocks[0].commands[2].conditions.removeFirst();
    putScript("npc_guard", guard.bytes());
    load(game);
    // The removed condition was the script name. With an even count left, the same two tests must
    // still be found, with none skipped.
    EXPECT_EQ(Found(find(12, 7)), (Hits{{0, 0, 3, 12}, {0, 0, 3, 12}}));
    EXPECT_EQ(Found(find(1, 7)), Hits{});
}

TEST_F(NpcScriptSearchTest, TheSearchOfAllScriptsShowsItsHitsOrSaysThereAreNone)
{
    ScriptedScriptWindows windows;
    SearchAllNpcScripts(3, 0, nullptr);
    EXPECT_EQ(windows.shownTimes, 1);
    EXPECT_EQ(windows.shownEntity, 3);
    EXPECT_EQ(windows.shownKind, 0);
    ASSERT_EQ(windows.shownHits.size(), 1u);
    EXPECT_EQ(windows.shownHits[0].npcLabel, "Torin {id 1}");

    SearchAllNpcScripts(-1, 0, nullptr);
    // The three item hits of the guard and the one of Torin make four.
    EXPECT_EQ(windows.shownHits.size(), 4u);

    seam.answerMessage(IDOK);
    SearchAllNpcScripts(99, 7, nullptr);
    EXPECT_EQ(seam.messages(), QStringList{"This item is not encountered in any NPC script."});
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONINFORMATION));
    // Still 2 after three searches: an empty result shows the message in place of the list.
    EXPECT_EQ(windows.shownTimes, 2);
}

TEST_F(NpcScriptSearchTest, CopiedScriptsAreWrittenUnderTheNewNameEvenWithoutALooseFolder)
{
    ASSERT_FALSE(QFileInfo::exists(path("game/Data/npc scripts")));
    EXPECT_TRUE(CopyNpcScriptFiles("Guard", "Warden"));
    EXPECT_EQ(ReadFileBytes(loosePath("npc_warden")), guard.bytes());
    EXPECT_EQ(ReadFileBytes(loosePath("rpc_warden")), GuardRpcScript());
    EXPECT_FALSE(QFileInfo::exists(loosePath("voc_warden"))) << "a kind the NPC lacks is skipped";
    // The set holds names in lower case, although the copy was asked for as "Warden".
    EXPECT_TRUE(data->m_setNpcScripts.count("npc_warden"));
    EXPECT_TRUE(data->m_setNpcScripts.count("rpc_warden"));
    EXPECT_FALSE(data->m_setNpcScripts.count("voc_warden"));
}

TEST_F(NpcScriptSearchTest, ACopyThatFailsIsReportedAndItsNameNotAdded)
{
    const QString rpcPath = loosePath("rpc_keeper");
    // The fault hits only the rpc_ file, so the npc_ copy succeeds. It is lifted again below so
    // that later copies can be written.
    SetWriteFaultForTesting([rpcPath](const QString& file) { return file == rpcPath; });
    seam.answerMessage(IDOK);
    EXPECT_FALSE(CopyNpcScriptFiles("Guard", "Keeper"));
    SetWriteFaultForTesting({});
    EXPECT_EQ(seam.messages(), QStringList{"The scripts of \"Guard\" were not copied to \"Keeper\":\n" + rpcPath +
                                           " could not be written."});
    // A failed copy is not rolled back: the call returns false, yet the npc_ file written before
    // the fault stays registered.
    EXPECT_TRUE(data->m_setNpcScripts.count("npc_keeper"));
    EXPECT_FALSE(data->m_setNpcScripts.count("rpc_keeper"));
    EXPECT_FALSE(QFileInfo::exists(rpcPath));

    // A damaged script is not copied, and says why.
    putScript("voc_guard", "damaged");
    load(game);
    seam.answerMessage(IDOK);
    EXPECT_FALSE(CopyNpcScriptFiles("Guard", "Porter"));
    EXPECT_TRUE(seam.messages().last().contains("The NPC script npc scripts/voc_guard.nsf is damaged"));
    // The damaged voc_ script does not stop the sound npc_ script from being copied.
    EXPECT_TRUE(QFileInfo::exists(loosePath("npc_porter")));

    seam.answerMessage(IDOK);
    EXPECT_FALSE(CopyNpcScriptFiles("Guard", "../../Porter"));
    EXPECT_EQ(seam.messages().last(),
              "The scripts of \"Guard\" were not copied to \"../../Porter\":\nThe script name \"../../Porter\" holds a "
              "folder.");
    // The refused name must not leave a file outside the scripts folder either.
    EXPECT_FALSE(QFileInfo::exists(path("npc_porter.nsf")));
}

TEST_F(NpcScriptSearchTest, ANewNpcGetsCopiesOfItsSourcesScripts)
{
    // The copier has to be installed before addNpc, which then copies the scripts by itself.
    // Record 0, the guard, is the source.
    InstallNpcScriptCopier();
    ASSERT_TRUE(data->addNpc(0, "Gatekeeper"));
    EXPECT_EQ(ReadFileBytes(loosePath("npc_gatekeeper")), guard.bytes());
    EXPECT_EQ(ReadFileBytes(loosePath("rpc_gatekeeper")), GuardRpcScript());
}

} // namespace
