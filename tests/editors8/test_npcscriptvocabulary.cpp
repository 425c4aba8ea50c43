/*
 * Pins the exact wording the script editor shows: names of blocks, sounds, factions and commands,
 * the Add menu, and the one-line descriptions of commands and their conditions. The name tests
 * need no game data and call the lookups directly. The description tests use a fixture that writes
 * a small fact database and string file, loads them, and so lets ids in a command turn into
 * readable names. Ids that lead to no name are covered as well, and mostly give an empty name
 * rather than an error.
 */
#include "editors8/npcscriptvocabulary.h"
#include "gamedata/stringroles.h"
#include "npcscripttest.h"
#include "platform/menu.h"

namespace {

// The guard's folder with facts named at 4 and the faction names at their
// default strings (1441 on).
class VocabularyTest : public NpcScriptTest {
protected:
    // The files must be written before load, and the string arrays are filled after it; without
    // them faction names could not be looked up.
    VocabularyTest()
    {
        QByteArray facts;
        for (const char* name : {"FACT_ZERO", "MET_GUARD", "", "GATE_OPEN"}) {
            // Each fact is a 472 byte record, and its number is its place in the list: "MET_GUARD"
            // is 1, the unnamed one 2 and "GATE_OPEN" 3.
            QByteArray fact(472, '\x5A');
            // Replaces exactly as many bytes as it writes, so the record keeps its size:
            // "GATE_OPEN" has 9 letters and takes 10 bytes with its terminating zero. Otherwise
            // the records after it would shift.
            fact.replace(4, int(qstrlen(name)) + 1, QByteArray(name) + '\0');
            facts += fact;
        }
        game.file(game.patch7, "Databases\\Fact.dbs") = fixtures::PlainDatabase(4, facts);
        // 1441 empty strings fill places 0 to 1440, so "No Faction" lands at 1441 and "The Party",
        // faction 1, at 1442.
        QStringList strings(1441, QString());
        strings << "No Faction"
                << "The Party";
        game.file(game.data, "strings\\stringdata.dat") = fixtures::StringDataFile(strings);
        load(game);
        texts.LoadStringArrays();
    }
    // The role table is global, so it is put back to its defaults for the tests that run
    // afterwards.
    ~VocabularyTest() override { W8StringRoleTable = kDefaultW8StringRoles; }
};

TEST(NpcScriptNames, BlocksAndSoundSlotsAreNamedByNumberAndKind)
{
    // The same number is named by the kind of script: 92 is the farewell in an npc_ script but a
    // plain block in an rpc_ one. A number without a special name gets the plain one, and an
    // unknown kind gives an empty string.
    const struct {
        int block, kind;
        const char* name;
    } blocks[] = {
        {0, kNpcScriptNpc, "[0] <First Greeting>"},
        {92, kNpcScriptNpc, "[92] <Farewell Quote>"},
        {4, kNpcScriptNpc, "[4] <Script Block>"},
        {92, kNpcScriptRpc, "[92] <Script Block>"},
        {114, kNpcScriptRpc, "[114] <Refuse to Go to a Bad Place>"},
        {72, kNpcScriptRpc, "[72] <Entered Martin's Bluff>"},
        {0, kNpcScriptVoc, "[0] <Script Block>"},
        {0, 3, ""},
        {0, -1, ""},
    };
    for (const auto& c : blocks)
        EXPECT_EQ(GetScriptBlockName(c.block, c.kind), c.name) << c.block << " " << c.kind;
    EXPECT_EQ(GetSeparateSoundName(500), "[500] <Insane Laugh>");
    // A sound slot without a name of its own falls back to the same plain text as a block.
    EXPECT_EQ(GetSeparateSoundName(519), "[519] <Script Block>");
    EXPECT_EQ(GetSeparateSoundName(530), "[530] <Target is Locked Comment>");

    EXPECT_EQ(GetFactionIndex("FACTION_PARTY"), 1);
    EXPECT_EQ(GetFactionIndex("FACTION_KINGS_ASSASINS"), 18);
    // Faction keys are matched by exact case, and a miss gives -1 because 0 is a real faction.
    EXPECT_EQ(GetFactionIndex("faction_party"), -1);
    EXPECT_EQ(GetFactionName(0), "UNALIGNED");
    // 18 is the last faction, so 19 is the first index past the end and gives an empty name.
    EXPECT_EQ(GetFactionName(19), "");
    EXPECT_TRUE(IsReservedPhrase("Blank"));
    EXPECT_TRUE(IsReservedPhrase("classified"));
    // The whole phrase has to match; starting with a reserved word is not enough.
    EXPECT_FALSE(IsReservedPhrase("Blanket"));
}

TEST(NpcScriptNames, CommandTypesHaveLongAndGroupedNames)
{
    // The second argument chooses the grouped name, used where one entry stands for several types:
    // 9 is "Give an Item to the Party" alone but "Take/Give an Item" as a group.
    EXPECT_EQ(GetNpcCommandName(9, false), "Give an Item to the Party");
    EXPECT_EQ(GetNpcCommandName(9, true), "Take/Give an Item");
    EXPECT_EQ(GetNpcCommandName(15, true), "Detect Item Giving");
    EXPECT_EQ(GetNpcCommandName(27, true), "Add Phrase to Known Phrases Database");
    EXPECT_EQ(GetNpcCommandName(2, true), "Go to Script Block");
    // Types without a name fall back to their number, whichever form is asked for.
    EXPECT_EQ(GetNpcCommandName(12, false), "Command 12");
    EXPECT_EQ(GetNpcCommandName(30, true), "Command 30");
    EXPECT_EQ(GetNpcCommandName(24, false), "Command 24");
    // Types with no name, such as 12 and 255, show their conditions too, so that nothing in an
    // unknown command stays hidden.
    for (const int type : {3, 4, 12, 19, 0, 30, 255})
        EXPECT_TRUE(ShowsConditionRows(type)) << type;
    for (const int type : {1, 2, 5, 6, 21, 29})
        EXPECT_FALSE(ShowsConditionRows(type)) << type;
}

TEST(NpcScriptNames, TheAddMenuReplacesItsPlaceholderWithTheTypesInGroups)
{
    // The placeholder's id is the base for the whole menu: an entry's id is this number plus its
    // command type, so type 9 gets 32850.
    MenuItem submenu = Popup("Add", {Command(32841, "dummy")});
    BuildAddCommandMenu(submenu);
    int items = 0, separators = 0;
    QList<int> ids;
    for (const MenuItem& item : submenu.children) {
        if (item.isSeparator()) {
            ++separators;
            // A separator is noted as 0, which no command entry uses. A placeholder left behind
            // would also give 0, but it would raise the item count to 24.
            ids << 0;
        } else {
            ++items;
            ids << item.id - 32841;
        }
    }
    EXPECT_EQ(items, 23);
    EXPECT_EQ(separators, 9);
    // Type 10 has no entry because the one for 9 covers both; the same goes for 15, which shares
    // the entry for 11.
    EXPECT_EQ(ids, (QList<int>{1,  2, 3, 0,  4,  11, 0,  5,  19, 6,  18, 23, 0, 7,  0,  8,
                               14, 0, 9, 16, 17, 0,  21, 22, 0,  13, 0,  20, 0, 25, 29, 24}));
    EXPECT_EQ(submenu.children[0].text, "Add 'Came from Script Block' command...");
    EXPECT_EQ(submenu.children.back().text, "Add 'Command 24' command...");
    // Index 18 counts the separators too: it is the entry for type 9, and its text uses the
    // grouped name.
    EXPECT_EQ(submenu.children[18].text, "Add 'Take/Give an Item' command...");
}

TEST_F(VocabularyTest, EveryCommandTypeHasItsOneLineDescription)
{
    using C = NpcScriptCondition;
    const struct {
        // The fields are type, id, flag, param, number of conditions, value and the conditions.
        // The number is given by hand and has to agree with the list, since an odd one makes a
        // type 3 command take its first condition as the target script.
        NpcScriptCommand command;
        // Some wordings turn on one value. For type 6, param 1 is a phrase from the set, 2 a wrong
        // phrase and 3 the listed phrases. For types 21 and 22 only an id above 0 increases the
        // attitude, so 0 reads as "Decreases Attitude by 0". NPC names are matched by case:
        // "npc_Guard" finds the guard, "npc_guard" nothing.
        const char* text;
    } cases[] = {
        {{1, 3, 0, 0, 0, 0, {}}, "Came from Script Block 3"},
        {{1, 3, 0, 0, 1, 0, {C{0, 100, "rpc_torin"}}}, "Came from Script Block 3 of NPC script 'rpc_torin'"},
        {{2, 5, 2, -1, 0, 0, {}}, "Go to Script Block 5    Flag: 2    Param: -1"},
        {{2, 5, 2, -1, 1, 0, {C{0, 100, "voc_x"}}},
         "Go to Script Block 5 of NPC script 'voc_x'    Flag: 2    Param: -1"},
        {{3, 4, 1, 2, 3, 100, {C{0, 100, "rpc_torin"}, C{1, 0, {}}, C{1, 0, {}}}},
         "Fact Conditional Jump to Script Block 4 of NPC script 'rpc_torin'    Flag: 1    Param: 2"},
        {{3, 4, 1, 2, 2, 100, {C{1, 0, {}}, C{1, 0, {}}}},
         "Fact Conditional Jump to Script Block 4    Flag: 1    Param: 2"},
        {{4, 0, 0, 0, 2, 100, {C{0, 100, "a"}, C{0, 101, "b"}}}, "Detect Phrase(s) Match  (2 phrases)"},
        {{5, 0, 0, 0, 0, 0, {}}, "Action Fork with 0 actions:    ''"},
        {{5, 0, 0, 0, 2, 100, {C{0, 100, "ask"}, C{0, 101, "go"}}}, "Action Fork with 2 actions:    'ask'   'go'"},
        {{6, 4, 1, 2, 0, 0, {}}, "Jump to Script Block 4 when selected:    Wrong Phrase"},
        {{6, 4, 1, 1, 0, 0, {}}, "Jump to Script Block 4 when selected:    a Phrase from the Set"},
        {{6, 4, 1, 3, 2, 100, {C{0, 100, "x"}, C{0, 101, "y"}}}, "Jump to Script Block 4 when selected:    'x'   'y'"},
        {{7, 3, 1, 0, 0, 0, {}}, "Accomplish the Fact:    'GATE_OPEN'"},
        {{7, 1, 0, 0, 0, 0, {}}, "Unmake the Fact:    'MET_GUARD'"},
        {{7, 40, 0, 0, 0, 0, {}}, "Unmake the Fact:    ''"},
        {{8, 0, 0, 0, 0, 0, {}}, "NPC Takes Leave"},
        {{29, 0, 0, 0, 0, 0, {}}, "Suppress Repeat Phrase Irritation"},
        {{9, 2, 0, 0, 0, 0, {}}, "Give Item to the Party:    'Item 2 {id 2}'"},
        {{10, 0, 0, 0, 0, 0, {}}, "Take Item from the Party:    'Item 0 {id 0}'"},
        {{11, 4, 0, 0, 0, 0, {}}, "Detect Item Giving and Accept It:    'Item 4 {id 4}'"},
        {{15, 77, 0, 0, 0, 0, {}}, "Detect Item Giving and Reject It:    ''"},
        {{13, 0, 0, 0, 1, 100, {C{0, 100, "rpc_Torin"}}}, "Remove Rpc from the Party:    'Torin {id 1}'"},
        {{16, 1000, 0, 0, 0, 0, {}}, "Give Gold Pieces to the Party:    1000"},
        {{17, 250, 0, 0, 0, 0, {}}, "Grant Experience to Each Party Member:    250"},
        {{18, 30, 0, 0, 0, 0, {}}, "Extort Gold from the Party:    30"},
        {{19, 0, 0, 0, 1, 100, {C{0, 100, "q"}}}, "Query a Phrase (1 phrases) '"},
        {{21, -15, 0, 0, 1, 100, {C{0, 100, "npc_Guard"}}}, "Decreases Attitude by 15 of NPC:    'Guard {id 7}'"},
        {{21, 20, 0, 0, 1, 100, {C{0, 100, "npc_guard"}}}, "Increases Attitude by 20 of NPC:    ''"},
        {{22, 5, 0, 0, 1, 100, {C{0, 100, "FACTION_PARTY"}}}, "Increases Attitude by 5 of Faction:    'The Party'"},
        {{22, 0, 0, 0, 1, 100, {C{0, 100, "PARTY"}}}, "Decreases Attitude by 0 of Faction:    ''"},
        {{23, 9, 0, 0, 0, 0, {}}, "Jump to Script Block 9 if Refused to Obey Extortion"},
        {{24, 12, 0, 0, 0, 0, {}}, "Command 24     Number is 12"},
        {{25, 0, 0, 0, 1, 100, {C{0, 100, "tower"}}}, "Add Phrase to Known People Phrases Database:    'tower'"},
        {{28, 0, 0, 0, 0, 0, {}}, "Add Phrase to Known Misc Phrases Database:    ''"},
        {{12, 1, 2, 3, 0, 4, {}}, "Command 12    ID: 1    Flag: 2    Param: 3    Value: 4"},
        {{40, -1, 0, 0, 0, 0, {}}, "Command 40    ID: -1    Flag: 0    Param: 0    Value: 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeNpcCommand(c.command), c.text);
}

TEST_F(VocabularyTest, ConditionRowsShowTheirTextsAndFactTests)
{
    const NpcScriptCommand phrases{4, 0, 0, 0, 1, 100, {{3, 100, "password"}}};
    // A known phrase type hides the condition's numbers, while the unknown type 12 below shows
    // them as Value1 and Value2.
    EXPECT_EQ(DescribeNpcCondition(phrases.conditions[0], phrases), "'password'");
    const NpcScriptCommand unknown{12, 0, 0, 0, 1, 100, {{3, 100, "x"}}};
    EXPECT_EQ(DescribeNpcCondition(unknown.conditions[0], unknown), "'x'    Value1: 3    Value2: 100");

    // The target script first (odd count), then a pair per fact test.
    const NpcScriptCommand jump{
        3, 4, 1, 2, 5, 100, {{0, 100, "rpc_torin"}, {1, 0, {}}, {1, 0, {}}, {3, 8, {}}, {0, 9, {}}}};
    // After the script name is skipped, the first condition of a pair holds the fact and the
    // second its wanted state. {3, 8} and {0, 9} thus read as fact 3, "GATE_OPEN", with 0 for
    // unmade, and 8 and 9 are shown as the two extra values.
    EXPECT_EQ(DescribeFactCondition(jump),
              (QStringList{"If Fact 'MET_GUARD' is Accomplished    Value2: 0   2nd Value2: 0",
                           "If Fact 'GATE_OPEN' is Unmade    Value2: 8   2nd Value2: 9"}));
    NpcScriptCommand even = jump;
    // Four conditions remain, so pairing has to start at the first one and give the same two rows.
    // Skipping one here would pair the wrong halves.
    even.conditions.erase(even.conditions.begin());
    EXPECT_EQ(DescribeFactCondition(even).size(), 2);
    EXPECT_EQ(DescribeFactCondition(even)[0], "If Fact 'MET_GUARD' is Accomplished    Value2: 0   2nd Value2: 0");
}

} // namespace
