/*
 * Checks the reading, editing and saving of NPC conversation scripts against files built by the
 * fixtures. A test loads the game and then a script; getBlock() selects the block that phrases()
 * and commands() describe, and the insert and delete calls rewrite the bytes in place. Results are
 * mostly compared as whole files, so a count, value or length that no longer fits shows up at
 * once. Refused edits must leave the bytes unchanged, and refused files must leave no data. Saves
 * go to a loose file, which later loads prefer to the archive.
 */
#include "gamedata/littleendian.h"
#include "npcscripttest.h"

#include <QFile>
#include <QFileInfo>

namespace {

using fixtures::U16;
using fixtures::U32;

TEST_F(NpcScriptTest, AnUneditedScriptIsSavedByteForByteAsALooseFileInAFolderItMakes)
{
    load(game);
    // The archive alone holds the script at first, so the file found after save() is the one it
    // wrote.
    ASSERT_FALSE(QFileInfo::exists(loosePath("npc_guard")));
    CNpcScript script;
    ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
    EXPECT_EQ(script.getFileName(), "npc_guard");
    EXPECT_EQ(script.getBlockCount(), 6);
    EXPECT_TRUE(script.save()) << "scripts usually live only in the archive: the folder is made";
    EXPECT_EQ(ReadFileBytes(loosePath("npc_guard")), guard.bytes());
    EXPECT_FALSE(script.isChanged());

    // The loose file is read in place of the archive's from then on.
    ASSERT_TRUE(script.insertPhrase(1, -1, "Hi"));
    ASSERT_TRUE(script.save());
    CNpcScript again;
    // The lower-case name finds the same script, as the file name is built in lower case.
    ASSERT_TRUE(again.load("guard", kNpcScriptNpc));
    EXPECT_EQ(Bytes(again.data()), Bytes(script.data()));

    // The object still holds the guard here; a failed load has to drop that data and not leave it
    // under the new name. The empty refusal separates an absent script from a damaged one.
    EXPECT_FALSE(again.load("Nobody", kNpcScriptNpc));
    EXPECT_EQ(again.getFileName(), "npc_nobody") << "a script that is nowhere keeps its names";
    EXPECT_TRUE(again.refusal().isEmpty());
    EXPECT_EQ(again.getBlockCount(), 0);
    EXPECT_FALSE(again.save()) << "nothing loaded, nothing written";
}

TEST_F(NpcScriptTest, BlocksAreReadAsTheGameReadsThem)
{
    load(game);
    CNpcScript script;
    ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
    ASSERT_TRUE(script.getBlock(0));
    EXPECT_EQ(script.phrases(), (QStringList{"Hello", "Who goes?"}));
    ASSERT_EQ(script.commands().size(), 3u);
    // Every check on jump comes before getBlock(2), which makes commands() describe another block.
    const NpcScriptCommand& jump = script.commands()[2];
    EXPECT_EQ(jump.type, 3);
    EXPECT_EQ(jump.id, 4);
    EXPECT_EQ(jump.flag, 1);
    EXPECT_EQ(jump.param, 2);
    EXPECT_EQ(jump.conditionCount, 5);
    EXPECT_EQ(jump.value, 100);
    ASSERT_EQ(jump.conditions.size(), 5u);
    EXPECT_EQ(jump.conditions[0].text, "rpc_torin");
    EXPECT_EQ(jump.conditions[3].value1, 12);
    EXPECT_EQ(jump.conditions[3].value2, 5);
    EXPECT_EQ(jump.conditions[3].text, "") << "a second value of 5 without a text is what the file says";

    ASSERT_TRUE(script.getBlock(2));
    EXPECT_TRUE(script.phrases().isEmpty()) << "phrase value 100 with a phrase count of 0";
    ASSERT_EQ(script.commands().size(), 1u);
    EXPECT_EQ(script.commands()[0].type, 7);
    // Block 5 has phrase value 0 and so no count byte, while blocks 0 and 2 have one; its command
    // is found only if each layout before it was measured correctly.
    ASSERT_TRUE(script.getBlock(5));
    EXPECT_EQ(script.commands()[0].type, 8);

    // The game takes the phrase count from byte 12, present only with a phrase
    // value, and the command count from 16 bits at 9.
    NsfBlock many;
    many.phrases = {"not written"}; // byte 0 says 1; without a phrase value no phrase follows
    // 300 does not fit a byte: a count cut to 8 bits would read 300 - 256 = 44 commands.
    for (int i = 0; i < 300; ++i)
        many.commands.append({quint8(i % 2 ? 14 : 20), i, 0, 0, 0, {}});
    putScript("voc_guard", NsfFile({many, {{"Last"}, {}, 7, 0}}));
    load(game);
    ASSERT_TRUE(script.load("Guard", kNpcScriptVoc));
    ASSERT_TRUE(script.getBlock(0));
    EXPECT_TRUE(script.phrases().isEmpty());
    ASSERT_EQ(script.commands().size(), 300u);
    EXPECT_EQ(script.commands()[299].id, 299);
    // Reaching the second block proves that all 300 commands were stepped over. Its phrase value
    // of 7 shows that 100 is not required for phrases to follow.
    ASSERT_TRUE(script.getBlock(1));
    EXPECT_EQ(script.phrases(), QStringList{"Last"});
}

TEST_F(NpcScriptTest, BlocksAreWalkedForwardAndFromTheFirstWhenAskedBehind)
{
    load(game);
    CNpcScript walked, fresh;
    ASSERT_TRUE(walked.load("Guard", kNpcScriptNpc));
    ASSERT_TRUE(fresh.load("Guard", kNpcScriptNpc));
    ASSERT_TRUE(walked.getBlock(5));
    // The walk has already reached block 5, so block 2 lies behind it and has to be found from the
    // start again.
    const uint8_t* second = walked.getBlock(2);
    // The two scripts own separate buffers, so offsets are compared and not pointers.
    EXPECT_EQ(second - walked.data().data(), fresh.getBlock(2) - fresh.data().data());
    EXPECT_EQ(walked.commands()[0].type, 7);
    // Block 2 begins behind the header, its name and blocks 0 and 1.
    const NsfBlock& first = guard.blocks[0];
    // 14 bytes of header, 2 of name length and 18 of name put block 0 at byte 34; the 12 at the
    // end are the empty block 1, which is a bare head.
    EXPECT_EQ(second - walked.data().data(), 14 + 2 + guard.name.size() + fixtures::NsfBlockBytes(first).size() + 12);
    // The valid numbers are 0 to 5. 65536 would turn into block 0 if it were cut to 16 bits.
    for (const int n : {6, -1, 65536})
        EXPECT_FALSE(walked.getBlock(n)) << n;
}

TEST_F(NpcScriptTest, AFileNameGivesItsKindOnlyByAPrefixInLowerCase)
{
    load(game);
    const struct {
        QString fileName;
        int kind;
        QString name;
    } cases[] = {
        {"RPC_Guard", kNpcScriptNpc, "npc_guard"},
        {"rpc_Guard", kNpcScriptRpc, "rpc_guard"},
        {"voc_Guard", kNpcScriptVoc, "voc_guard"},
        {"xyz_Guard", kNpcScriptNpc, "npc_guard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        CNpcScript script;
        // The archive holds the guard's script under npc_ alone, so the other kinds fail to load,
        // yet kind and file name are set all the same.
        EXPECT_EQ(script.loadByFileName(c.fileName), c.kind == kNpcScriptNpc);
        EXPECT_EQ(script.getKind(), c.kind);
        EXPECT_EQ(script.getFileName(), c.name);
    }
}

TEST_F(NpcScriptTest, PhrasesGoInAndOutWithTheCountsAndValueThatAnnounceThem)
{
    load(game);
    CNpcScript script;
    ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
    const QByteArray before = Bytes(script.data());

    // The first phrase of a block brings the count byte: 1 + 2 + 2 L bytes.
    ASSERT_TRUE(script.insertPhrase(1, -1, "Hi"));
    // "Hi" takes 4 bytes at two per character, so the file grows by 1 + 2 + 4 = 7.
    EXPECT_EQ(Bytes(script.data()).size(), before.size() + 1 + 2 + 4);
    GuardScript expected = guard;
    expected.blocks[1] = {{"Hi"}, {}, 100, 0};
    EXPECT_EQ(Bytes(script.data()), expected.bytes()) << "phrase value 100, count and its copy 1";
    EXPECT_TRUE(script.isChanged());
    EXPECT_EQ(script.phrases(), QStringList{"Hi"});
    // The last argument asks for the reset: once no phrase is left, the phrase value returns to 0
    // and the count byte is removed.
    ASSERT_TRUE(script.deletePhrase(1, 0, true));
    EXPECT_EQ(Bytes(script.data()), before) << "the count byte goes with the last phrase, the value is 0 again";

    // The index names the phrase to insert behind, and -1 puts the new one first; "Halt" therefore
    // lands between the two greetings.
    ASSERT_TRUE(script.insertPhrase(0, 0, "Halt"));
    ASSERT_TRUE(script.insertPhrase(2, -1, "Now"));
    expected = guard;
    expected.blocks[0].phrases = {"Hello", "Halt", "Who goes?"};
    expected.blocks[2].phrases = {"Now"};
    EXPECT_EQ(Bytes(script.data()), expected.bytes()) << "a block with a count of 0 keeps its count byte";
    ASSERT_TRUE(script.deletePhrase(0, 1, true));
    // Block 2 started with value 100 and a count of 0, so a reset here would remove a byte the
    // original file has.
    ASSERT_TRUE(script.deletePhrase(2, 0, false));
    EXPECT_EQ(Bytes(script.data()), before) << "without the reset the value and count byte stay";

    // What the game cannot read is refused and leaves the script as it was.
    EXPECT_TRUE(script.insertPhrase(3, -1, QString(1999, 'x')));
    // Without the reset, block 3 keeps value 100 and a count byte of 0. The script now differs
    // from its first state, so a new reference is taken.
    ASSERT_TRUE(script.deletePhrase(3, 0, false));
    const QByteArray kept = Bytes(script.data());
    EXPECT_FALSE(script.insertPhrase(3, -1, QString(2000, 'x')))
        << "the game's phrase buffer holds 2000 units with the terminator";
    // Block 3 is empty, so there is no phrase 1 to insert behind; -2 lies below the lowest index,
    // and block 6 is one past the last.
    EXPECT_FALSE(script.insertPhrase(3, 1, "x"));
    EXPECT_FALSE(script.insertPhrase(3, -2, "x"));
    EXPECT_FALSE(script.insertPhrase(6, -1, "x"));
    EXPECT_FALSE(script.deletePhrase(0, 2, true));
    EXPECT_FALSE(script.deletePhrase(1, 0, true));
    EXPECT_EQ(Bytes(script.data()), kept);

    NsfBlock full;
    full.phraseValue = 100;
    // 255 is the most a byte can count; one more phrase would wrap the count to 0.
    for (int i = 0; i < 255; ++i)
        full.phrases << QString::number(i);
    putScript("voc_guard", NsfFile({full}));
    load(game);
    ASSERT_TRUE(script.load("Guard", kNpcScriptVoc));
    EXPECT_FALSE(script.insertPhrase(0, 254, "one more")) << "the count is a byte";
    EXPECT_FALSE(script.isChanged());
}

TEST_F(NpcScriptTest, CommandsAreWrittenWithTheRulesTheGameReadsThemBy)
{
    load(game);
    CNpcScript script;
    ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
    const QByteArray before = Bytes(script.data());

    NpcScriptCommand added;
    added.type = 25;
    added.id = 9;
    // The second values given are deliberately wrong: the insert sets 100 for a condition with a
    // text and 0 for one without, so 0 becomes 100 and 7 becomes 0.
    added.conditions = {{1, 0, "abc"}, {2, 7, ""}};
    ASSERT_TRUE(script.insertCommand(1, -1, added));
    // 18 bytes of command head, 8 + 2 + 3 for the condition with its text length and "abc", and 8
    // for the one without a text: 39 in all. Condition texts take one byte per character, unlike
    // phrases.
    EXPECT_EQ(Bytes(script.data()).size(), before.size() + 18 + (8 + 2 + 3) + 8);
    GuardScript expected = guard;
    expected.blocks[1] = {{}, {{25, 9, 0, 0, 100, {{1, 100, "abc"}, {2, 0, {}}}}}, 0, 100};
    EXPECT_EQ(Bytes(script.data()), expected.bytes());
    EXPECT_EQ(added.value, 100);
    EXPECT_EQ(added.conditionCount, 2);
    EXPECT_EQ(added.conditions[0].value2, 100) << "the caller's command holds what was written";
    EXPECT_EQ(added.conditions[1].value2, 0);
    ASSERT_TRUE(script.deleteCommand(1, 0, true));
    EXPECT_EQ(Bytes(script.data()), before) << "the command value is 0 again";

    NpcScriptCommand plain;
    plain.type = 16;
    plain.id = 500;
    // Must come out as 0, because a command without conditions carries no value.
    plain.value = 5;
    ASSERT_TRUE(script.insertCommand(0, -1, plain));
    // The insert before made four commands, 0 to 3, so 3 places this one behind the last.
    ASSERT_TRUE(script.insertCommand(0, 3, plain));
    expected = guard;
    expected.blocks[0].commands.prepend({16, 500, 0, 0, 0, {}});
    expected.blocks[0].commands.append({16, 500, 0, 0, 0, {}});
    EXPECT_EQ(Bytes(script.data()), expected.bytes()) << "first, last, and a value without conditions is 0";
    // The last goes before the first; deleting command 0 first would move the last one down to
    // index 3.
    ASSERT_TRUE(script.deleteCommand(0, 4, true));
    ASSERT_TRUE(script.deleteCommand(0, 0, true));
    EXPECT_EQ(Bytes(script.data()), before);

    NpcScriptCommand crowded;
    crowded.type = 4;
    // 256 is one more than a byte can count.
    crowded.conditions.resize(256);
    EXPECT_FALSE(script.insertCommand(0, -1, crowded)) << "the condition count is a byte";
    NpcScriptCommand longText;
    longText.type = 25;
    // 0x8000 is 32768, one above the largest positive signed 16-bit length.
    longText.conditions = {{0, 0, QString(0x8000, 'x')}};
    EXPECT_FALSE(script.insertCommand(0, -1, longText)) << "a text length is 16-bit";
    // Block 0 is back to three commands, so index 3 is out of range for inserting and deleting
    // alike.
    EXPECT_FALSE(script.insertCommand(0, 3, plain));
    EXPECT_FALSE(script.insertCommand(6, -1, plain));
    EXPECT_FALSE(script.deleteCommand(0, 3, true));
    EXPECT_FALSE(script.deleteCommand(1, 0, true));
    EXPECT_EQ(Bytes(script.data()), before);
}

TEST_F(NpcScriptTest, DamagedScriptsAreRefusedWithWhatIsWrong)
{
    const QByteArray one = NsfFile({{{"Hi"}, {{25, 0, 0, 0, 100, {{0, 100, "text"}}}}, 100, 100}});
    // Takes the bytes by value and swaps equal lengths, so the sound file stays as it is and
    // offsets behind the change do not move.
    auto with = [](QByteArray bytes, int at, const QByteArray& replacement) {
        return bytes.replace(at, replacement.size(), replacement);
    };
    // Without a name, block 0 starts at 14. Its 12-byte head and count byte put the phrase length
    // at 27; 2 + 4 bytes of phrase, 18 of command head and 8 of condition put the text length at
    // 59. The text ends the file at byte 65.
    const int phraseLength = 14 + 13, textLength = phraseLength + 2 + 4 + 18 + 8;
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"an empty file", "", "header"},
        {"a short header", one.left(13), "header"},
        {"more blocks than the file holds", with(one, 4, U16(2)), "block 1: its head"},
        {"a block head cut short", one.left(14 + 11), "block 0: its head"},
        {"a phrase count cut short", one.left(14 + 12), "phrase count"},
        {"a phrase past the end", with(one, phraseLength, U16(300)), "phrase 0"},
        {"a negative phrase length", with(one, phraseLength, U16(0xFFFF)), "phrase 0"},
        {"a command head cut short", one.left(textLength - 10), "command 0"},
        {"a condition text past the end", with(one, textLength, U16(5)), "command 0"},
        {"a negative condition text length", with(one, textLength, U16(0x8000)), "command 0"},
        {"more commands than the block holds", with(one, 14 + 9, U16(2)), "command 1"},
        {"a name past the end", with(one, 6, U32(1)), "name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNpcScript script;
        // Refusal covers the whole file: nothing readable is kept, so later reads and edits find
        // no block.
        EXPECT_FALSE(script.setData(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end())));
        EXPECT_TRUE(script.refusal().contains(c.says)) << script.refusal().toStdString();
        EXPECT_TRUE(script.data().empty());
        EXPECT_EQ(script.getBlockCount(), 0);
        EXPECT_FALSE(script.getBlock(0));
        EXPECT_FALSE(script.insertPhrase(0, -1, "x"));
    }
    CNpcScript script;
    // The undamaged bytes pass, so the failures above come from the changes made to them.
    EXPECT_TRUE(script.setData(std::vector<uint8_t>(one.begin(), one.end())));
    EXPECT_TRUE(script.refusal().isEmpty());

    // The header now promises a second block where the file ends, at byte 65, which is the
    // position the message must give.
    putScript("npc_guard", with(one, 4, U16(2)));
    load(game);
    EXPECT_FALSE(script.load("Guard", kNpcScriptNpc));
    EXPECT_EQ(script.refusal(), "The NPC script npc scripts/npc_guard.nsf is damaged and cannot be read: block 1: its "
                                "head runs past the end of the "
                                "file (at byte 65).");
}

TEST_F(NpcScriptTest, ASpeechFileIsNamedByScriptBlockAndPhrase)
{
    load(game);
    CNpcScript script;
    ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
    // Phrase 0 has no letter, 1 gives "a", 2 "b" and 3 "c". The block number is padded to three
    // digits and a longer one is kept whole.
    EXPECT_EQ(script.getQuoteSoundPath(5, 1), "npcs\\npc_guard\\npc_guard_005a.mp3");
    EXPECT_EQ(script.getQuoteSoundPath(5, 0), "npcs\\npc_guard\\npc_guard_005.mp3");
    EXPECT_EQ(script.getQuoteSoundPath(1234, 3), "npcs\\npc_guard\\npc_guard_1234c.mp3");
    // No such script exists, so the result is not checked; the load still sets the kind and name
    // the path is made from.
    script.load("Guard", kNpcScriptRpc);
    EXPECT_EQ(script.getQuoteSoundPath(12, 2), "pcs\\rpc_guard\\rpc_guard_012b.mp3");
}

TEST_F(NpcScriptTest, ABaseNameWithAFolderLeadsNoReadOrWriteAnywhere)
{
    // A valid script where each of the names would lead.
    WriteFileBytes(path("outside.nsf"), guard.bytes());
    WriteFileBytes(path("game/Data/npc scripts/npc_a/b.nsf"), guard.bytes());
    load(game);
    // Both separators are tried, and ".." alone, which has no separator but is refused in the same
    // way.
    const char* names[] = {"x/../../../../outside", "x\\..\\..\\..\\..\\outside", "a/b", "a\\b", ".."};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CNpcScript script;
        EXPECT_FALSE(script.load(name, kNpcScriptNpc));
        EXPECT_TRUE(script.refusal().contains("holds a folder"));
        EXPECT_TRUE(script.data().empty());
        EXPECT_TRUE(script.getQuoteSoundPath(5, 1).isEmpty());

        // A good script is loaded first so that save() has something to write and fails because of
        // the name.
        ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
        // The new target name tells a file written by save() from the one the test planted.
        script.setBaseName(QString(name).replace("outside", "written"));
        EXPECT_FALSE(script.save());
        EXPECT_TRUE(script.getLooseFilePath().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(path("written.nsf")));
    // The folder a save would have had to make on its way through "npc_x/..".
    EXPECT_FALSE(QFileInfo::exists(path("game/Data/npc scripts/npc_x")));
}

TEST_F(NpcScriptTest, AFailedSaveSaysSoAndKeepsTheScriptInMemory)
{
    load(game);
    CNpcScript script;
    ASSERT_TRUE(script.load("Guard", kNpcScriptNpc));
    // Puts a loose file on disk and clears the changed state, so the failed save that follows must
    // set it again without any edit.
    ASSERT_TRUE(script.save());
    const QByteArray saved = ReadFileBytes(loosePath("npc_guard"));

    SetWriteFaultForTesting([](const QString&) { return true; });
    EXPECT_FALSE(script.save());
    // The fault is removed before the checks, so it cannot reach later saves.
    SetWriteFaultForTesting({});
    EXPECT_TRUE(script.isChanged()) << "a write that failed leaves the script to be saved";
    EXPECT_EQ(ReadFileBytes(loosePath("npc_guard")), saved);

    ASSERT_TRUE(script.save());
    QFile::setPermissions(loosePath("npc_guard"), QFileDevice::ReadOwner);
    // The edit makes memory differ from the disk, so the last comparison would notice a write that
    // got through.
    ASSERT_TRUE(script.insertPhrase(1, -1, "Hi"));
    EXPECT_FALSE(script.save()) << "a file that cannot be opened for writing";
    EXPECT_TRUE(script.isChanged());
    EXPECT_EQ(ReadFileBytes(loosePath("npc_guard")), saved);
}

} // namespace
