/*
 * Checks the reading of NPC records and the two searches over them, by script name and for the
 * first recruitable NPC. Each test writes its own NPC database, loads the game and compares the
 * record pointers the searches return with those of getNpcRecord.
 */
#include "gamedata/npcrecord.h"
#include "w8test.h"

namespace {

using fixtures::NpcFields;
using fixtures::NpcRecordWith;

class NpcRecordTest : public W8Test {
protected:
    // The NPCs by index; the trade entries vary so that each record has another size.
    void loadNpcs(const QList<NpcFields>& npcs)
    {
        QByteArray records;
        // Even indexes get two trade entries and odd ones none, so a record cannot be found by
        // multiplying its index by a fixed size.
        for (int i = 0; i < npcs.size(); ++i)
            records += NpcRecordWith(npcs[i], quint32(i % 2 ? 0 : 2), 90 + i);
        game.file(game.data, "databases\\npc.dbs") = fixtures::PlainDatabase(quint32(npcs.size()), records);
        load(game);
    }
};

TEST_F(NpcRecordTest, TheFieldsAreReadWhereTheGameWritesThem)
{
    loadNpcs({{"Guard", "Guard", 7, false, true}, {"Vi Domina", "VI", 12, true, false}});
    const uint8_t* guard = data->getNpcRecord(0);
    const uint8_t* vi = data->getNpcRecord(1);
    EXPECT_EQ(GetNpcName(vi), "Vi Domina");
    EXPECT_EQ(GetNpcScriptName(vi), "VI");
    EXPECT_EQ(ReadField(vi, NpcLayout::npcId), 12);
    EXPECT_EQ(GetNpcLabel(guard), "Guard {id 7}") << "labelled with its own number, not its index";
    EXPECT_TRUE(IsW8NpcRecruitable(guard));
    EXPECT_FALSE(IsW8NpcTrader(guard));
    EXPECT_FALSE(IsW8NpcRecruitable(vi));
    EXPECT_TRUE(IsW8NpcTrader(vi));
}

TEST_F(NpcRecordTest, AScriptNameFindsTheNpcOfThatExactNameAndCase)
{
    loadNpcs({{"Big", "TORIN", 0}, {"Small", "Torin", 1}, {"Other", "Torinson", 2}, {"None", "", 3}});
    // With skipFirst the first four characters are dropped before the comparison. "rpc_Torin"
    // looks for "Torin", "rpc_" looks for an empty name and finds NPC 3, and a bare "Torin" is cut
    // to "n" and finds nothing.
    const struct {
        QString name;
        bool skipFirst;
        int npc; // -1: none
    } cases[] = {
        {"rpc_Torin", true, 1},    {"npc_TORIN", true, 0},  {"Torin", false, 1},
        {"rpc_Tor", true, -1},     {"rpc_torin", true, -1}, {"Torin", true, -1},
        {"rpc_Torinson", true, 2}, {"rpc_", true, 3},       {"rpc_" + QString(40, 'T'), true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const uint8_t* found = FindNpcByScriptName(c.name, c.skipFirst);
        EXPECT_EQ(found, c.npc < 0 ? nullptr : data->getNpcRecord(c.npc));
    }
}

TEST_F(NpcRecordTest, TheFirstRpcIsTheFirstRecruitableNpcInIndexOrder)
{
    // The last two flags are trader and recruitable, so C at index 2 comes before D, and B is
    // passed over as a mere trader.
    loadNpcs({{"A", "a", 0}, {"B", "b", 1, true, false}, {"C", "c", 2, false, true}, {"D", "d", 3, false, true}});
    EXPECT_EQ(FindFirstRpc(), data->getNpcRecord(2));
    loadNpcs({{"A", "a", 0}, {"B", "b", 1, true, false}});
    EXPECT_EQ(FindFirstRpc(), nullptr);
}

} // namespace
