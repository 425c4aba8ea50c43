/*
 * Drives the script editor's add and modify calls for commands and quotes against a guard's script
 * held in memory. Scripted windows stand in for the dialogs: they record what each dialog was
 * given, and a callback edits the command or text, then returns true to accept or false to cancel.
 * The result is checked by comparing the script's bytes with a copy of the guard's script changed
 * by hand, so a stray edit elsewhere shows up too. Refusals come back as a command of type 0 or an
 * empty string and must leave the bytes alone.
 */
#include "gamedata/w8databases.h"
#include "npcscripttest.h"

namespace {

using Mode = NpcScriptWindows::Mode;

class NpcScriptCommandTest : public NpcScriptTest {
protected:
    // The data has to be loaded before the script, and the snapshot is taken last, so that it
    // holds the script as loaded, before a test edits it.
    void SetUp() override
    {
        load(game);
        ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
        before = Bytes(script.data());
    }

    CNpcScript script;
    QByteArray before;
    // This object is not passed to the calls under test, yet it sees the dialogs they open. It
    // must therefore exist before such a call, and it keeps its callbacks and records from one
    // call to the next until a test replaces or clears them.
    ScriptedScriptWindows windows;
};

TEST_F(NpcScriptCommandTest, ANewCommandStartsFromItsTypesDefaultsInItsDialog)
{
    const struct {
        int type;
        int dialog;
        int flag, param;
        // Null and empty differ here: {} makes a null string and means no condition is expected,
        // while "" is not null and expects one condition with empty text, as for type 26.
        QString condition; // the one condition made, if any
    } cases[] = {
        {1, 248, 1, 0, {}},           {3, 248, 1, 0, {}},  {4, 246, 0, 0, {}},           {6, 246, 1, 1, {}},
        {7, 245, 0, 0, {}},           {23, 245, 0, 0, {}}, {22, 245, 0, 0, "UNALIGNED"}, {13, 245, 0, 0, "rpc_Torin"},
        {21, 245, 0, 0, "npc_Guard"}, {26, 245, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this the records of earlier cases would add up and the size check below would
        // fail from the second case on.
        windows.asked.clear();
        // Position -1 puts the command at the front of block 1, so the block grows by one with
        // each case and the newest is at index 0.
        const NpcScriptCommand added = script.addCommand(1, -1, c.type);
        ASSERT_EQ(windows.asked.size(), 1u);
        const ScriptedScriptWindows::Asked& asked = windows.asked[0];
        EXPECT_EQ(asked.dialogId, c.dialog);
        EXPECT_EQ(asked.mode, Mode::Add);
        EXPECT_EQ(asked.blockCount, 6);
        EXPECT_EQ(asked.kind, kNpcScriptNpc);
        EXPECT_EQ(asked.command.type, c.type);
        EXPECT_EQ(asked.command.flag, c.flag);
        EXPECT_EQ(asked.command.param, c.param);
        ASSERT_EQ(asked.command.conditions.size(), c.condition.isNull() ? 0u : 1u);
        if (!c.condition.isNull()) {
            EXPECT_EQ(asked.command.conditions[0].text, c.condition);
        }
        EXPECT_EQ(added.type, c.type);
        // Selects block 1 again, so that commands() below is read for the block that was just
        // changed.
        ASSERT_TRUE(script.getBlock(1));
        EXPECT_EQ(script.commands()[0].type, c.type) << "inserted first";
    }
}

TEST_F(NpcScriptCommandTest, ACommandIsAddedAsItsDialogLeftIt)
{
    // The call asks for type 9 but the callback leaves type 10, which proves that the stored
    // command comes from the dialog's result and not from the type asked for.
    windows.onCommand = [](NpcScriptCommand& command) {
        command.type = 10; // the dialog switches within its group
        command.id = 3;
        return true;
    };
    // The second argument is the index to insert after: 0 puts the new command at index 1, which
    // is where the expected script gets it.
    const NpcScriptCommand added = script.addCommand(0, 0, 9);
    EXPECT_EQ(added.type, 10);
    GuardScript expected = guard;
    expected.blocks[0].commands.insert(1, {10, 3, 0, 0, 0, {}});
    EXPECT_EQ(Bytes(script.data()), expected.bytes());

    // Without parameters it goes in at once.
    windows.asked.clear();
    EXPECT_EQ(script.addCommand(4, -1, 29).type, 29);
    EXPECT_TRUE(windows.asked.empty());
    ASSERT_TRUE(script.getBlock(4));
    EXPECT_EQ(script.commands()[0].type, 29);
}

TEST_F(NpcScriptCommandTest, NothingIsAddedWhenCancelledUnsupportedOrWithoutItsNpc)
{
    // Cancelling makes no message box, which is why no answer is queued here, unlike for the
    // refusals below.
    windows.onCommand = [](NpcScriptCommand&) { return false; };
    EXPECT_EQ(script.addCommand(0, -1, 16).type, 0);
    // For these types a message box replaces the dialog. Its answer has to be queued before the
    // call that shows it, so one is queued on each pass.
    for (const int type : {12, 0, 30}) {
        seam.answerMessage(IDOK);
        EXPECT_EQ(script.addCommand(0, -1, type).type, 0) << type;
    }
    EXPECT_EQ(seam.messages(), QStringList(3, "Addition of commands of selected type is not implemented."));
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONERROR));

    const uint8_t* npc = data->getNpcRecord(1);
    // Works on a copy of the record, sized by the record itself, and hands it back through
    // updateNpcRecord. Clearing byte 87 is enough to make type 13 find no NPC to offer.
    std::vector<uint8_t> notRecruitable(npc, npc + GetNpcRecordSize(npc));
    notRecruitable[87] = 0;
    data->updateNpcRecord(1, notRecruitable.data());
    windows.asked.clear();
    EXPECT_EQ(script.addCommand(0, -1, 13).type, 0) << "no RPC: no question at all";
    EXPECT_TRUE(windows.asked.empty());

    windows.onCommand = [](NpcScriptCommand& command) {
        // The dialog accepts here, so the refusal comes from the later insertion: 300 conditions
        // are more than a command can be stored with.
        command.conditions.resize(300);
        return true;
    };
    seam.answerMessage(IDOK);
    EXPECT_EQ(script.addCommand(0, -1, 5).type, 0);
    EXPECT_EQ(seam.messages().last(), "Failed to add the command.");
    // One check covers all the refusals above: neither the bytes nor the changed flag may show a
    // trace of them.
    EXPECT_EQ(Bytes(script.data()), before);
    EXPECT_FALSE(script.isChanged());
}

TEST_F(NpcScriptCommandTest, AModifiedCommandKeepsItsPlace)
{
    windows.onCommand = [](NpcScriptCommand& command) {
        command.id = -40;
        return true;
    };
    // Command 1 of block 0 is the guard's type 21 command. Only its id is edited, so only that
    // field may differ in the expected bytes.
    const NpcScriptCommand changed = script.modifyCommand(0, 1);
    EXPECT_EQ(changed.type, 21);
    EXPECT_EQ(changed.id, -40);
    ASSERT_EQ(windows.asked.size(), 1u);
    EXPECT_EQ(windows.asked[0].dialogId, 245);
    EXPECT_EQ(windows.asked[0].mode, Mode::Modify);
    EXPECT_EQ(windows.asked[0].command.conditions[0].text, "npc_guard");
    GuardScript expected = guard;
    expected.blocks[0].commands[1].id = -40;
    EXPECT_EQ(Bytes(script.data()), expected.bytes());

    // A dialog result the file cannot hold leaves the old command where it was.
    windows.onCommand = [](NpcScriptCommand& command) {
        // 256 conditions are already too many. The refusal must come without losing the old
        // command, even though the dialog accepted.
        command.conditions.resize(256);
        return true;
    };
    EXPECT_EQ(script.modifyCommand(0, 2).type, 0);
    windows.onCommand = [](NpcScriptCommand&) { return false; };
    EXPECT_EQ(script.modifyCommand(0, 0).type, 0);
    // Index 3 is just past the block's three commands, and block 7 below is past the script's six
    // blocks.
    EXPECT_EQ(script.modifyCommand(0, 3).type, 0);
    EXPECT_EQ(script.modifyCommand(7, 0).type, 0);
    EXPECT_EQ(Bytes(script.data()), expected.bytes());
}

TEST_F(NpcScriptCommandTest, CommandsWithoutParametersOrOfAnUnknownTypeAreNotModified)
{
    NpcScriptCommand unknown;
    unknown.type = 12;
    // addCommand refuses type 12, so the command is inserted directly, at the front of block 4.
    // The comparison bytes are taken afterwards because they have to include it.
    ASSERT_TRUE(script.insertCommand(4, -1, unknown));
    const QByteArray withUnknown = Bytes(script.data());
    // Two answers are queued for two calls: block 5 starts with a command that has no parameters,
    // and block 4 now starts with the unknown one. The messages are checked in that order.
    seam.answerMessage(IDOK).answerMessage(IDOK);
    EXPECT_EQ(script.modifyCommand(5, 0).type, 0);
    EXPECT_EQ(script.modifyCommand(4, 0).type, 0);
    EXPECT_EQ(seam.messages(),
              (QStringList{"Commands of this type cannot be modified because of absence of any parameters.",
                           "Modification of commands of selected type is not implemented."}));
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_ICONINFORMATION));
    EXPECT_EQ(seam.asked()[1].style, unsigned(MB_ICONERROR));
    EXPECT_TRUE(windows.asked.empty());
    EXPECT_EQ(Bytes(script.data()), withUnknown);
}

TEST_F(NpcScriptCommandTest, QuotesAreAskedForAndWrittenInTheirPlace)
{
    windows.onQuote = [](QString& text) {
        EXPECT_TRUE(text.isEmpty());
        text = "Halt";
        return true;
    };
    // As with commands, the index is the one to insert after, so "Halt" lands at index 1, between
    // the first phrase and "Who goes?".
    EXPECT_EQ(script.addQuote(0, 0), "Halt");
    windows.onQuote = [](QString& text) {
        // The callback is given the old text when a quote is modified. Only a quote reading "Bye"
        // becomes "Farewell", so the two results show that each call passed the right phrase.
        text = text == "Bye" ? "Farewell" : "Hail";
        return true;
    };
    EXPECT_EQ(script.modifyQuote(0, 0), "Hail");
    EXPECT_EQ(script.modifyQuote(3, 0), "Farewell") << "the only phrase of its block";
    GuardScript expected = guard;
    expected.blocks[0].phrases = {"Hail", "Halt", "Who goes?"};
    expected.blocks[3].phrases = {"Farewell"};
    EXPECT_EQ(Bytes(script.data()), expected.bytes());

    windows.onQuote = [](QString& text) {
        text = QString(2000, 'x');
        return true;
    };
    EXPECT_EQ(script.modifyQuote(3, 0), "") << "a phrase the game could not hold keeps the old one";
    EXPECT_EQ(script.addQuote(3, 0), "");
    // From here the dialog is cancelled, so a valid index such as 1 gives an empty string just as
    // index 3, past the three phrases, does.
    windows.onQuote = [](QString&) { return false; };
    EXPECT_EQ(script.addQuote(0, -1), "");
    EXPECT_EQ(script.modifyQuote(0, 1), "");
    EXPECT_EQ(script.modifyQuote(0, 3), "");
    EXPECT_EQ(Bytes(script.data()), expected.bytes());
}

} // namespace
