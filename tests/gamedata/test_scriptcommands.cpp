/*
 * Checks the sentences that FormatScriptCommand builds from four-byte script commands, once on
 * Wizardry VI data and once on Wizardry VII data. The fixture adds its own texts and NPC fields to
 * a demo installation, loads it, and the tests then pass operand bytes through Describe and
 * compare the result. The functions under test get no edition argument, so what they answer rests
 * on the data loaded beforehand. A table covers the fixed sentences; separate tests handle those
 * built from loaded names, the jump and return codes, and the small name helpers.
 */
#include "demo.h"
#include "gamedata/scriptcommands.h"
#include "gamedatatest.h"
#include "recordtables.h"

#include <QByteArray>

namespace {

using fixtures::Edition;
using fixtures::Table;

// Texts of one string each, every one a group of its own.
constexpr int kLongText = 9400;      // a line of more than 60 characters
// Commands carry a text id as two bytes, low byte first: 9402 is 0x24BA, so b0 is 0xBA and b1 is
// 0x24. The expected sentences spell out the hex form, so changing an id here means changing it
// there too.
constexpr int kQuestion = 9402;      // two answers, then the question
constexpr int kPlainQuestion = 9404; // no answer at all
constexpr int kEmptyAnswer = 9406;   // an answer without text

// The sentences keep the first 60 characters, which end in "THE TRO", and add three dots. Short
// questions get the dots as well, so dots alone do not show that a text was cut.
const char* const kLong = "THE RIVER RUNS DEEP BELOW THE OLD STONE BRIDGE WHERE THE TROLL WAITS FOR HIS TOLL.";

// The demo's Wizardry VI or VII with texts of every form a command shows and
// monster 5 standing for NPC 3.
class ScriptCommandTest : public GameDataTest, public ::testing::WithParamInterface<Edition> {
protected:
    // Everything must be put into the installation before load, because the commands are described
    // from the loaded data. A failed assertion here keeps the test body from running on data that
    // is not there.
    void SetUp() override
    {
        fixtures::Installation game(gameFolder(), GetParam());
        fixtures::AddDemoContent(game);
        game.text.groups.push_back({kLongText, {kLong}});
        // The letter before each answer gives the slot by its character code: A is 65 and B is 66,
        // hence "Jump to Slot 65" for YES. What follows the last slash is the question itself.
        game.text.groups.push_back({kQuestion, {"AYES/BNO/WILL YOU PAY THE TOLL?"}});
        game.text.groups.push_back({kPlainQuestion, {"WHO GOES THERE?"}});
        // The C is again a slot, 67, but no answer text follows it, so the sentence shows an empty
        // pair of quotes before the jump.
        game.text.groups.push_back({kEmptyAnswer, {"C/GO ON"}});
        const bool bane = GetParam() == Edition::Bane;
        // The same two fields sit six bytes further on in the Wizardry VII record. Codes 30 and 49
        // with operand 3 reach BEAR through them.
        fixtures::PutField(game, Table::Monsters, 5, bane ? 220 : 226, 1, 1);
        fixtures::PutField(game, Table::Monsters, 5, bane ? 218 : 224, 1, 3);
        load(game);
        ASSERT_TRUE(data->m_bInitialized);
        texts.LoadStringArrays();
    }

    bool bane() const { return GetParam() == Edition::Bane; }
};

// Lays out a command as it is stored, with the three operands first and the code last. The casts
// keep the low eight bits of each argument, so larger or negative values must be split by the
// caller.
QString Describe(int code, int b0, int b1, int b2)
{
    const uint8_t bytes[] = {uint8_t(b0), uint8_t(b1), uint8_t(b2), uint8_t(code)};
    return FormatScriptCommand(bytes);
}

// Operands are read by code. b0 and b1 often form one word: 0x2C and 0x01 make 300, which code 12
// shows as 3000 gold. In Wizardry VII's code 41 the word is signed, so 0xF6 and 0xFF give -10. Its
// picture commands split b0 instead: 0x12 is row 1, "Second", and position 2, "Right".
struct Case {
    int code, b0, b1, b2;
    const char* bane; // null: as Wizardry VII
    const char* w7;   // null: as Wizardry VI
};

// Item 3 is "SWORD=FIRE", monster 5 "BEAR", incident 1 "MERCHANT GRIMM".
const Case kCases[] = {
    {0, 0, 0, 0, "Return", nullptr},
    {1, kLongText & 0xFF, kLongText >> 8, 1,
     "Display Text: 0x24B8 'THE RIVER RUNS DEEP BELOW THE OLD STONE BRIDGE WHERE THE TRO...'; Wait for button "
     "pressed.",
     nullptr},
    {1, kLongText & 0xFF, kLongText >> 8, 7,
     "Display Text: 0x24B8 'THE RIVER RUNS DEEP BELOW THE OLD STONE BRIDGE WHERE THE TRO...'; .", nullptr},
    {2, 0, 0, 0, "Party Attacked by 'Incident Monster'.", nullptr},
    {2, 5, 9, 9, "Party Attacked by BEAR {id 5}.", nullptr},
    {3, 0, 0, 0, "Incident Subject Leaves with notification.", nullptr},
    {3, 0, 0, 1, "Incident Subject Leaves.", nullptr},
    {4, 0x12, 6, 7, "Add Picture: Picture ID: 7, Position: 2, Picture Group: 2.",
     "Add Picture: Picture ID: 7, Row: Second, Position: Right, Picture Group: 6."},
    {4, 0x30, 4, 0, "Remove Picture: Position: 0, Picture Group: 0.",
     "Remove Picture: Row: , Position: Middle, Picture Group: 4."},
    {5, 0, 0, 30, "Delay 30.", "Slide Show Delay 30."},
    {6, kQuestion & 0xFF, kQuestion >> 8, 1,
     "Question Text: 0x24BA 'WILL YOU PAY THE TOLL?...' 'YES' Jump to Slot 65, 'NO' Jump to Slot 66, Other answers "
     "allowed.",
     nullptr},
    {6, kPlainQuestion & 0xFF, kPlainQuestion >> 8, 0,
     "Question Text: 0x24BC 'WHO GOES THERE?...' Other answers not allowed.", nullptr},
    {6, kEmptyAnswer & 0xFF, kEmptyAnswer >> 8, 0,
     "Question Text: 0x24BE 'GO ON...' '' Jump to Slot 67, Other answers not allowed.", nullptr},
    {7, 1, 2, 3, "07 (007)", nullptr},
    {8, 0, 0, 0, "Return Party to Previous Cell.", nullptr},
    {9, 3, 0, 0, "Generate Item for the Party: SWORD of FIRE {id 3}; Option: Do not notify.", nullptr},
    {9, 3, 0, 1, "Generate Item for the Party: SWORD of FIRE {id 3}; Option: Notify.", nullptr},
    {9, 3, 0, 2, "Generate Item for the Party: SWORD of FIRE {id 3}; Option: ?Unknown.", nullptr},
    {10, 3, 0, 5, "Take Away Item from the Party: SWORD of FIRE {id 3}.", nullptr},
    {11, 0x2C, 0x01, 10, "Generate Gold for the Party: 3000 gp.", nullptr},
    {12, 0x2C, 0x01, 4, "Take Away 3000 Party gold. Jump to Incident Script Slot 4 if Party has no enough money.",
     nullptr},
    {12, 0, 0, 4, "Take Away 1/4 (25%) Party gold.", nullptr},
    {12, 0, 0, 3, "Take Away 1/3 (33.3333%) Party gold.", nullptr},
    {12, 0, 0, 0, "Take Away all Party gold.", nullptr},
    {13, 0, 0, 0, "0D (013)", nullptr},
    {14, 0, 0, 0, "0E (014)", nullptr},
    {15, 12, 0, 0x10, "Activate Event [12] on current map.", nullptr},
    {15, 12, 0, 0x01, "Deactivate Event [12] on current map.", nullptr},
    {16, 4, 0, 1, "Temporary Set Internal Flag 4.", nullptr},
    {16, 4, 0, 0, "Temporary Reset Internal Flag 4.", nullptr},
    {17, 6, 0, 2, "Set Internal Flag 6.", nullptr},
    {18, 0, 0, 0, "12 (018)", nullptr},
    {19, 0, 0, 0, "13 (019)", nullptr},
    {20, 2, 0, 0, "Check Internal Flag 2: Return if set, Continue otherwise.", nullptr},
    {21, 2, 0, 0, "Check Internal Flag 2: Continue if set, Return otherwise.", nullptr},
    {22, 3, 0, 0, "Check Item SWORD of FIRE {id 3} Presence: Continue if present, Return otherwise.", nullptr},
    {23, 3, 0, 0, "Check Item SWORD of FIRE {id 3} Presence: Return if present, Continue otherwise.", nullptr},
    {24, 75, 0, 0, "Chance to Continue is 75%, Return otherwise.", nullptr},
    {25, 9, 0, 3, "Check Event [9] Activated: Jump to Slot 3 if Activated, Continue otherwise.", nullptr},
    {26, 9, 0, 3, "Check Event [9] Activated: Continue if Activated, Jump to Slot 3 otherwise.", nullptr},
    {27, 1, 0, 5, "Check Internal Flag 1: Continue if set, Jump to Slot 5 otherwise.", nullptr},
    {28, 1, 0, 5, "Check Internal Flag 1: Jump to Slot 5 if set, Continue otherwise.", nullptr},
    {29, 40, 0, 6, "Chance to Jump to Slot 6 is 40%, Continue otherwise.", nullptr},
    {30, 3, 0, 2, "Everybody gets hypnotized", nullptr}, // Wizardry VII below
    {31, 2, 0, 7,
     "Everybody going to get bitten: Jump to Slot 2 if no Silver Cross equipped, Jump to Slot 7 otherwise.",
     nullptr}, // Wizardry VII below
    {32, 0, 0, 0, "Increase ??? Attribute to all Party Members.", nullptr},
    {32, 9, 0, 0, "Increase Random Attribute to all Party Members.", nullptr},
    {33, 0, 0, 0, "21 (033)", nullptr},
    {34, 0, 0, 11, "Jump to Slot 11.", nullptr},
    {35, kLongText & 0xFF, kLongText >> 8, 3,
     "Display Random Text: 0x24B8 'THE RIVER RUNS DEEP BELOW THE OLD STONE BRIDGE WHERE THE TRO...'; Random is 3.",
     "23 (035)"},
    {36, 2, 0, 0, "Turn Party: to SOUTH", "Take Picture Out: Row: First, Position: Right, Picture Group: 0."},
    {36, 0x11, 2, 9, "Turn Party: to ",
     "Bring Picture In: Picture ID: 9, Row: Second, Position: Left, Picture Group: 2."},
    {37, 2, 0, 1, "Moves Party: by 2 cell(s) to EAST", "25 (037)"},
    {38, 0, 0, 0, "26 (038)", nullptr},
    {39, 0, 0, 0, "27 (039)", nullptr},
    {40, 9, 9, 9, "Teleporter (unique) to Quadrant 0 (1,2) on Map {13} 'Lower Level of the Temple of Ramm'",
     "Teleporter (unique) to Quadrant 2 (3,0) on Map {19} 'Munkharama and Land of Dreams'"},
    {41, kLongText & 0xFF, kLongText >> 8, 2,
     "Ending & Text: 0x24B8 'THE RIVER RUNS DEEP BELOW THE OLD STONE BRIDGE WHERE THE TRO...'; Ending is 2.",
     "Check if Alliance Attitude Not Less than 9400: Continue if so, Jump to Slot 2 otherwise."},
    {41, 0xF6, 0xFF, 4, nullptr,
     "Check if Alliance Attitude Not Less than -10: Continue if so, Jump to Slot 4 otherwise."},
    {42, 0, 0, 0, "2A (042)", nullptr},
    {43, 0x21, 5, 3, "Play Slide Show number 3, Position: 1, Picture Group: 1.",
     "Play Slide Show number 3, Row: Third, Position: Left, Picture Group: 5."},
    {44, 0, 0, 8, "Initiate Slide Show number 8.", nullptr},
    {45, 0, 0, 0, "Force Rumors.", nullptr},
    {46, 0x2A, 0x01, 7, "Assign Script Block [298] to Script Slot 7.", nullptr},
    {47, 0, 0, 0, "2F (047)", nullptr},
    {48, 1, 0, 3, "Set Internal Flag 3 of the Incident MERCHANT GRIMM {id 1}.", nullptr},
    {48, 1, 1, 3, "Reset Internal Flag 3 of the Incident MERCHANT GRIMM {id 1}.", nullptr},
    {49, 3, 0, 0, "Check NPC BEAR {id 5} condition: Return if Alive, Continue otherwise.", nullptr},
    {49, 3, 0, 1, "Check NPC BEAR {id 5} condition: Return if Dead, Continue otherwise.", nullptr},
    {50, 0, 0, 0, "32 (050)", nullptr},
    {255, 0, 0, 0, "FF (255)", nullptr},
};

TEST_P(ScriptCommandTest, EveryCodeIsDescribedFromItsBytes)
{
    for (const Case& c : kCases) {
        // A null w7 falls back to the Wizardry VI sentence, which is how most rows state one text
        // for both editions.
        const char* expected = bane() ? (c.bane ? c.bane : c.w7) : (c.w7 ? c.w7 : c.bane);
        // A row without a Wizardry VI sentence is not run there. The one with -10 needs this,
        // since Wizardry VI reads the word of code 41 as a text id.
        if (bane() && !c.bane)
            continue;
        // In Wizardry VII these two codes mean something else, and their sentences are checked in
        // a test of their own below.
        if (!bane() && (c.code == 30 || c.code == 31))
            continue;
        EXPECT_EQ(Describe(c.code, c.b0, c.b1, c.b2), QString::fromLatin1(expected))
            << c.code << " " << c.b0 << " " << c.b1 << " " << c.b2;
    }
}

TEST_P(ScriptCommandTest, WizardryVIIWakesNpcsAndModifiesAttitudes)
{
    if (bane())
        GTEST_SKIP() << "Wizardry VI hypnotizes and bites";
    EXPECT_EQ(Describe(30, 3, 0, 2), "Wake NPC BEAR {id 5} and place it at '" + texts.getPlaceName(2) + "'.");
    // An NPC number that no monster carries leaves the name empty, which is why two spaces follow
    // "NPC".
    EXPECT_EQ(Describe(30, 4, 0, 2), "Wake NPC  and place it at '" + texts.getPlaceName(2) + "'.") << "no NPC 4";
    // A b2 of 0 leaves out the minimum; otherwise b2 less 100 is shown, so 110 gives 10 and 1
    // gives -99. The word 0 takes the same bracket form as a negative one.
    const struct {
        int word, b2;
        const char* text;
    } attitudes[] = {
        {-5, 0, "Modifies Alliance Attitude: by random number in range (-5, 0]"},
        {10, 110, "Modifies Alliance Attitude: by random number in range [0, 10), Miminimum is 10."},
        {0, 1, "Modifies Alliance Attitude: by random number in range (0, 0], Miminimum is -99."},
    };
    // The shift binds before the mask: -5 becomes 0xFB in b0 and 0xFF in b1.
    for (const auto& a : attitudes)
        EXPECT_EQ(Describe(31, a.word & 0xFF, a.word >> 8 & 0xFF, a.b2), a.text) << a.word;
}

TEST_P(ScriptCommandTest, AttributesAreNamedFromOne)
{
    EXPECT_EQ(Describe(32, 1, 0, 0), "Increase " + texts.getAttributeName(0) + " Attribute to all Party Members.");
    EXPECT_EQ(Describe(32, 8, 0, 0), "Increase " + texts.getAttributeName(7) + " Attribute to all Party Members.");
    // With empty names the comparisons above could match without showing any attribute.
    EXPECT_FALSE(texts.getAttributeName(0).isEmpty());
}

TEST_P(ScriptCommandTest, JumpsAndReturnsByEdition)
{
    for (int code = 0; code < 256; ++code) {
        // Codes 6 and 12 also mention a slot in their sentences but do not count as jumps. Code 41
        // does so in Wizardry VII alone, as in Wizardry VI it shows an ending text.
        const bool jump = (code >= 25 && code <= 29) || code == 34 || (code == 41 && !bane());
        // Code 49 can return too, going by its sentence, yet it is not among these.
        const bool ret = code == 0 || (code >= 20 && code <= 24);
        EXPECT_EQ(IsScriptJump(code), jump) << code;
        EXPECT_EQ(IsScriptReturn(code), ret) << code;
    }
}

TEST_P(ScriptCommandTest, PictureAndDelayNames)
{
    EXPECT_EQ(GetPictureRowName(2), "Third");
    EXPECT_EQ(GetPictureRowName(3), "");
    // Wizardry VI shows the position as its bare number, whatever it is, while Wizardry VII has
    // names and gives nothing for 4.
    EXPECT_EQ(GetPicturePositionName(4), bane() ? "4" : "");
    EXPECT_EQ(GetPicturePositionName(0), bane() ? "0" : "Middle");
    EXPECT_EQ(GetTextDelayName(2), "Delay");
    // A delay outside the known range gives an empty name, even when negative. The table row with
    // delay 7 therefore ends in "; .".
    EXPECT_EQ(GetTextDelayName(-1), "");
}

INSTANTIATE_TEST_SUITE_P(Editions, ScriptCommandTest, ::testing::Values(Edition::Bane, Edition::Dos));

} // namespace
