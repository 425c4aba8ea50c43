/*
 * Turns the 4-byte commands of incident scripts into readable lines and tells which codes return
 * or jump. FormatScriptCommand unpacks the bytes into a Command, and Describe words them by code
 * and edition. A code that Describe has no wording for falls back to its name in the table, and
 * failing that to its number. Nothing is cached here: texts, items, monsters and places are looked
 * up in the loaded game data on each call, so that data must be loaded first and the result holds
 * for that edition only.
 */
#include "scriptcommands.h"
#include "edition.h"
#include "globals.h"
#include "mapnames.h"
#include "monsterformat.h"
#include "recordlayouts.h"
#include "recordtext.h"
#include "texthelper.h"
#include "wizardrydata.h"

#include "platform/format.h"
#include "resources/strings.h"

#include <algorithm>

namespace {

// The bane column is Wizardry VI. A row can share its name between the editions (1, "Text"),
// rename it for Wizardry VII (5, "Slide Show Delay") or have no name there at all (35, "Random
// Text").
struct CommandName {
    int code;
    const char* bane;
    const char* w7 = nullptr; // null: the Wizardry VI name
    bool noneOnW7 = false;
};

// Rows are found by comparing codes, not by index, so gaps such as 7 or 13 need no filler. A code
// without a row is shown as a number.
const CommandName kCommandNames[] = {
    {0, "Return"},
    {1, "Text"},
    {2, "Attack Party"},
    {3, "Leave Incident (End)"},
    {4, "Add/Remove Picture"},
    {5, "Delay", "Slide Show Delay"},
    {6, "Question"},
    {8, "Move Party To Previous Cell"},
    {9, "Give Item"},
    {10, "Take Away Item"},
    {11, "Give Gold"},
    {12, "Take Away Gold"},
    {15, "Activate/Deactivate Event"},
    {16, "Set/Reset Internal Flag Temporary"},
    {17, "Set/Reset Internal Flag"},
    {20, "Check Internal Flag: 1 - Return/0 - Continue"},
    {21, "Check Internal Flag: 1 - Continue/0 - Return"},
    {22, "Check Item Presence: Continue/Return"},
    {23, "Check Item Presence: Return/Continue"},
    {24, "Chance to Continue, otherwise Return"},
    {25, "Check Event Activated: Jump/Continue"},
    {26, "Check Event Activated: Continue/Jump"},
    {27, "Check Internal Flag: 1 - Continue/0 - Jump"},
    {28, "Check Internal Flag: 1 - Jump/0 - Continue"},
    {29, "Chance to Jump, otherwise Continue"},
    {30, "Everybody gets hypnotized", "Wake NPC"},
    {31, "Everybody gets bitten", "Modify Alliance Attitude"},
    {32, "Increase Attribute"},
    {34, "Jump To Script Slot"},
    {35, "Random Text", nullptr, true},
    {36, "Turn Party", "Bring Picture In/Take Picture Out"},
    {37, "Move Party", nullptr, true},
    {40, "Teleporter (unique)"},
    {41, "Ending & Text", "Check Alliance Attitude: Continue/Jump"},
    {43, "Play Slide Show"},
    {44, "Initiate Slide Show"},
    {45, "Force Rumors"},
    {46, "Assign Script Block to Script Slot"},
    {48, "Set/Reset another Incident's Internal Flag"},
    {49, "Check NPC's Condition: Return/Continue"},
};

// Null means that the edition has no name for the code. noneOnW7 is tested before the fallback, or
// code 37 would show its Wizardry VI name "Move Party" in Wizardry VII.
const char* NameOf(const CommandName& command, bool bane)
{
    if (bane)
        return command.bane;
    if (command.noneOnW7)
        return nullptr;
    return command.w7 ? command.w7 : command.bane;
}

constexpr int kTextLine = 127;    // "%s: 0x%.4X '%s...'"
constexpr int kMapLabel = 122;    // "Map {%.2i} '%s'"
constexpr int kTextOption = 0x40; // the display form of the text database
constexpr int kExcerpt = 60;      // characters of a text a line shows
constexpr int kBanePictureGroupBase = 4;

// A command's bytes as its description reads them.
struct Command {
    // The pointer must lead to a whole command of four bytes, which is not checked. Three
    // parameters and the code already fill those bytes, so word overlaps parameters: each
    // description must pick the reading that suits its code.
    explicit Command(const uint8_t* bytes)
        : b0(ReadField(bytes, ScriptCommandLayout::param1)), b1(ReadField(bytes, ScriptCommandLayout::param2)),
          b2(ReadField(bytes, ScriptCommandLayout::param3)), word(ReadField(bytes, ScriptCommandLayout::number)),
          code(ReadField(bytes, ScriptCommandLayout::code))
    {
    }
    // Attitude values can be negative: a word of 0xFFFB reads as -5 here.
    int signedWord() const { return int16_t(word); }
    // One byte holds both places. For b0 = 0x12 the row is 1, "Second", and the position is 2,
    // "Right" in Wizardry VII and plain "2" in Wizardry VI.
    QString row() const { return GetPictureRowName(b0 >> 4); }
    QString position() const { return GetPicturePositionName(b0 & 15); }

    int b0, b1, b2, word, code;
};

QString Text(int textId)
{
    return GetWizData()->getTextBlockDisplay(textId, kTextOption);
}

// The text is passed in apart from its id so that DescribeQuestion can show the question without
// its answers, while the id still leads to the whole text.
QString TextLine(const QString& label, int textId, const QString& text)
{
    return FormatText(LoadResString(kTextLine), label, textId, text.left(kExcerpt));
}

QString TextLine(const char* label, int textId)
{
    return TextLine(QString::fromLatin1(label), textId, Text(textId));
}

QString Item(int n)
{
    return GetRecordLabel(n, kRecordItem);
}

// Each piece of the text that ends with a "/" is an answer: its first
// character is the slot it jumps to, by its code; the rest is the question.
QString DescribeQuestion(const Command& c)
{
    const QString text = Text(c.word);
    QString answers;
    qsizetype p = 0;
    // Take the character of code 2, "YES/", the character of code 3, "NO/" and then "Who goes?".
    // The first slash is at 4, which gives 'YES' to slot 2 and moves p to 5; the next is at 8,
    // which gives 'NO' to slot 3 and moves p to 9. The question is what remains from there.
    for (qsizetype slash = text.indexOf(u'/', p); slash >= 0; slash = text.indexOf(u'/', p)) {
        // When a slash stands right at p, the length would be -1, which mid takes as "up to the
        // end". The lower bound of 0 makes it an empty answer instead.
        answers += FormatText(" '%s' Jump to Slot %i,", text.mid(p + 1, std::max<qsizetype>(slash - p - 1, 0)),
                              int(text[p].unicode()));
        p = slash + 1;
    }
    answers += c.b2 != 0 ? " Other answers allowed." : " Other answers not allowed.";
    // Without a slash p is still 0, so the whole text is shown as the question and no answers are
    // listed.
    return TextLine(QStringLiteral("Question Text"), c.word, text.mid(p)) + answers;
}

// word is tested first because it decides what b2 means. A word of 25 takes 250 gold, with b2 as
// the slot to jump to when the party has less. With word 0, b2 is a divisor: 4 gives "1/4 (25%)".
// Both 0 take everything.
QString DescribeGoldTaken(const Command& c)
{
    if (c.word != 0)
        return FormatText("Take Away %i Party gold. Jump to Incident Script Slot %i if Party has no enough money.",
                          c.word * 10, c.b2);
    if (c.b2 != 0)
        return FormatText("Take Away 1/%i (%g%%) Party gold.", c.b2, 100.0 / c.b2);
    return QStringLiteral("Take Away all Party gold.");
}

// The sign of the word picks the side of zero: 5 gives "[0, 5)" and -5 gives "(-5, 0]". The
// minimum is stored with 100 added, so b2 = 40 reads as -60, while b2 = 0 leaves the minimum out.
QString DescribeAttitudeChange(const Command& c)
{
    const int range = c.signedWord();
    return FormatText("Modifies Alliance Attitude: by random number in range %s%s",
                      FormatText(range > 0 ? "[0, %i)" : "(%i, 0]", range),
                      c.b2 != 0 ? FormatText(", Miminimum is %i.", c.b2 - 100) : QString());
}

// Scripts count attributes from 1 and the text helper from 0, so 1 to 8 become 0 to 7. The values
// outside that range never reach the helper.
QString DescribeAttribute(int attribute)
{
    if (attribute == 0)
        return QStringLiteral("???");
    if (attribute > 8)
        return QStringLiteral("Random");
    return GetTextHelper()->getAttributeName(attribute - 1);
}

// The destination is fixed for each edition and does not come from the command, which is why no
// Command is passed: map 13 at (1,2) in Wizardry VI, map 19 at (3,0) in Wizardry VII.
QString DescribeTeleporter(bool bane)
{
    const int quadrant = bane ? 0 : 2, x = bane ? 1 : 3, y = bane ? 2 : 0, map = bane ? 13 : 19;
    return FormatText("Teleporter (unique) to Quadrant %i (%i,%i) on %s", quadrant, x, y,
                      FormatText(LoadResString(kMapLabel), map, GetMapName(map)));
}

// Wizardry VI counts its picture groups from 4.
QString DescribePicture(const Command& c, bool bane, const char* add, const char* remove)
{
    // In both editions a picture id of 0 in b2 means removal. The Wizardry VI lines have no row,
    // and a group byte of 6 is shown there as group 2.
    if (bane) {
        const int group = c.b1 - kBanePictureGroupBase;
        return c.b2 != 0
                   ? FormatText("%s: Picture ID: %i, Position: %s, Picture Group: %i.", add, c.b2, c.position(), group)
                   : FormatText("%s: Position: %s, Picture Group: %i.", remove, c.position(), group);
    }
    return c.b2 != 0 ? FormatText("%s: Picture ID: %i, Row: %s, Position: %s, Picture Group: %i.", add, c.b2, c.row(),
                                  c.position(), c.b1)
                     : FormatText("%s: Row: %s, Position: %s, Picture Group: %i.", remove, c.row(), c.position(), c.b1);
}

// The same byte changes its role from code to code, so b2 may be a slot, a picture, a delay or a
// switch. A case whose code has no meaning in the edition breaks out to the name lookup at the
// end: code 37 in Wizardry VII has no name either and comes out as "25 (037)".
QString Describe(const Command& c, bool bane)
{
    switch (c.code) {
    case 1:
        return TextLine("Display Text", c.word) + FormatText("; %s.", GetTextDelayName(c.b2));
    case 2:
        // Monster 0 is no record number here but stands for the incident's own monster.
        return FormatText("Party Attacked by %s.",
                          c.b0 == 0 ? QStringLiteral("'Incident Monster'") : GetRecordLabel(c.b0, kRecordMonster));
    case 3:
        return FormatText("Incident Subject Leaves%s.", c.b2 == 0 ? " with notification" : "");
    case 4:
        return DescribePicture(c, bane, "Add Picture", "Remove Picture");
    case 5:
        return FormatText(bane ? "Delay %i." : "Slide Show Delay %i.", c.b2);
    case 6:
        return DescribeQuestion(c);
    case 8:
        return QStringLiteral("Return Party to Previous Cell.");
    case 9: {
        const char* option = c.b2 == 0 ? "Do not notify" : c.b2 == 1 ? "Notify" : "?Unknown";
        return FormatText("Generate Item for the Party: %s; Option: %s.", Item(c.word), option);
    }
    case 10:
        return FormatText("Take Away Item from the Party: %s.", Item(c.word));
    case 11:
        // The amount is a product of both fields: a word of 50 with b2 = 4 gives 200 gp.
        return FormatText("Generate Gold for the Party: %i gp.", c.word * c.b2);
    case 12:
        return DescribeGoldTaken(c);
    case 15:
        // Only the low four bits of b2 count, so 0x10 still reads as "Activate".
        return FormatText("%s Event [%i] on current map.", (c.b2 & 15) != 0 ? "Deactivate" : "Activate", c.b0);
    case 16:
        return FormatText("Temporary %s Internal Flag %i.", c.b2 != 0 ? "Set" : "Reset", c.b0);
    case 17:
        return FormatText("%s Internal Flag %i.", c.b2 != 0 ? "Set" : "Reset", c.b0);
    case 20:
        return FormatText("Check Internal Flag %i: Return if set, Continue otherwise.", c.b0);
    case 21:
        return FormatText("Check Internal Flag %i: Continue if set, Return otherwise.", c.b0);
    case 22:
        return FormatText("Check Item %s Presence: Continue if present, Return otherwise.", Item(c.word));
    case 23:
        return FormatText("Check Item %s Presence: Return if present, Continue otherwise.", Item(c.word));
    case 24:
        return FormatText("Chance to Continue is %i%%, Return otherwise.", c.b0);
    case 25:
        return FormatText("Check Event [%i] Activated: Jump to Slot %i if Activated, Continue otherwise.", c.b0, c.b2);
    case 26:
        return FormatText("Check Event [%i] Activated: Continue if Activated, Jump to Slot %i otherwise.", c.b0, c.b2);
    case 27:
        return FormatText("Check Internal Flag %i: Continue if set, Jump to Slot %i otherwise.", c.b0, c.b2);
    case 28:
        return FormatText("Check Internal Flag %i: Jump to Slot %i if set, Continue otherwise.", c.b0, c.b2);
    case 29:
        return FormatText("Chance to Jump to Slot %i is %i%%, Continue otherwise.", c.b2, c.b0);
    case 30:
        // Codes 30 and 31 mean unrelated things in the two editions. Wizardry VI has no parameters
        // to show for 30, so its table name is enough.
        if (bane)
            break;
        return FormatText("Wake NPC %s and place it at '%s'.", FindNpcMonsterName(c.b0),
                          GetTextHelper()->getPlaceName(c.b2));
    case 31:
        if (!bane)
            return DescribeAttitudeChange(c);
        return FormatText("Everybody going to get bitten: Jump to Slot %i if no Silver Cross equipped, Jump to Slot "
                          "%i otherwise.",
                          c.b0, c.b2);
    case 32:
        return FormatText("Increase %s Attribute to all Party Members.", DescribeAttribute(c.b0));
    case 34:
        return FormatText("Jump to Slot %i.", c.b2);
    case 35:
        if (!bane)
            break;
        return TextLine("Display Random Text", c.word) + FormatText("; Random is %i.", c.b2);
    case 36:
        // Wizardry VII uses code 36 for pictures with the byte layout of code 4, hence the shared
        // function with other verbs. In Wizardry VI, b0 is a direction.
        if (!bane)
            return DescribePicture(c, false, "Bring Picture In", "Take Picture Out");
        return FormatText("Turn Party: to %s", GetDirectionName(c.b0));
    case 37:
        if (!bane)
            break;
        return FormatText("Moves Party: by %i cell(s) to %s", c.b0, GetDirectionName(c.b2));
    case 40:
        return DescribeTeleporter(bane);
    case 41:
        // The edition has to be settled before the word is read: in Wizardry VI it is a text id,
        // in Wizardry VII a signed attitude limit with b2 as the slot.
        if (bane)
            return TextLine("Ending & Text", c.word) + FormatText("; Ending is %i.", c.b2);
        return FormatText("Check if Alliance Attitude Not Less than %i: Continue if so, Jump to Slot %i otherwise.",
                          c.signedWord(), c.b2);
    case 43:
        // As with code 4, Wizardry VI leaves out the row and takes 4 off the group.
        if (bane)
            return FormatText("Play Slide Show number %i, Position: %s, Picture Group: %i.", c.b2, c.position(),
                              c.b1 - kBanePictureGroupBase);
        return FormatText("Play Slide Show number %i, Row: %s, Position: %s, Picture Group: %i.", c.b2, c.row(),
                          c.position(), c.b1);
    case 44:
        return FormatText("Initiate Slide Show number %i.", c.b2);
    case 45:
        return QStringLiteral("Force Rumors.");
    case 46:
        return FormatText("Assign Script Block [%i] to Script Slot %i.", c.word, c.b2);
    case 48:
        return FormatText("%s Internal Flag %i of the Incident %s.", c.b1 != 0 ? "Reset" : "Set", c.b2,
                          GetRecordLabel(c.b0, kRecordIncident));
    case 49:
        return FormatText("Check NPC %s condition: Return if %s, Continue otherwise.", FindNpcMonsterName(c.b0),
                          c.b2 != 0 ? "Dead" : "Alive");
    default:
        break;
    }
    return GetScriptCommandName(c.code);
}

} // namespace

// A row without a name in this edition does not end the search. Code 35 in Wizardry VII runs
// through the rest of the table and comes out as "23 (035)".
QString GetScriptCommandName(int code)
{
    const bool bane = IsBane();
    for (const CommandName& command : kCommandNames)
        if (command.code == code)
            if (const char* name = NameOf(command, bane))
                return QString::fromLatin1(name);
    return FormatText("%.2X (%.3i)", code, code);
}

QString FormatScriptCommand(const uint8_t* command)
{
    return Describe(Command(command), IsBane());
}

// Codes 20 to 24 return on one outcome only, so true means that the slot may end here, not that
// the commands after it are never reached.
bool IsScriptReturn(int code)
{
    return code == kScriptReturn || (code >= kScriptCheckFlagReturn && code <= kScriptChanceContinue);
}

// Code 41 depends on the edition because in Wizardry VI its third byte is the number of an ending,
// not a slot.
bool IsScriptJump(int code)
{
    return (code >= kScriptCheckEventJump && code <= kScriptChanceJump) || code == kScriptJump ||
           (code == kScriptCheckAttitudeJump && !IsBane());
}

// The row comes from four bits and can be as high as 15. Rows past the third give an empty string,
// which leaves a gap in the description.
QString GetPictureRowName(int row)
{
    static const char* const kRows[] = {"First", "Second", "Third"};
    return row >= 0 && row < 3 ? QString::fromLatin1(kRows[row]) : QString();
}

// Wizardry VI returns before the range test, so each of its values shows as a number. In Wizardry
// VII only 0 to 2 have names and the rest give an empty string.
QString GetPicturePositionName(int position)
{
    static const char* const kPositions[] = {"Middle", "Left", "Right"};
    if (IsBane())
        return QString::number(position);
    return position >= 0 && position < 3 ? QString::fromLatin1(kPositions[position]) : QString();
}

// The kind is a whole byte of the command, so the range test guards the array; values above 2 give
// an empty string.
QString GetTextDelayName(int kind)
{
    static const char* const kKinds[] = {"No Delay", "Wait for button pressed", "Delay"};
    return kind >= 0 && kind < 3 ? QString::fromLatin1(kKinds[kind]) : QString();
}
