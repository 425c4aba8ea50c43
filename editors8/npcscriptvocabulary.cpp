// The names and one-line descriptions of NPC scripts as the script page shows them.
#include "npcscriptvocabulary.h"

#include "gamedata/codepage.h"
#include "gamedata/globals.h"
#include "gamedata/npcrecord.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"

#include "platform/format.h"
#include "platform/menu.h"

#include <cstdlib>
#include <map>

namespace {

// The position of a string is the faction's index: GetFactionIndex returns it and FactionName
// hands it to the text helper for the display name. A new or moved entry therefore shifts the
// indexes of those behind it. Scripts carry these identifiers as text, so the spelling has to stay
// as it is, even where it looks wrong.
const char* const kFactions[kFactionCount] = {
    "UNALIGNED",
    "FACTION_PARTY",
    "FACTION_DARK_SAVANT",
    "FACTION_COSMIC_LORDS",
    "FACTION_UMPANI",
    "FACTION_TRANG",
    "FACTION_MOOK",
    "FACTION_RATTKIN_COMMON",
    "FACTION_RATTKIN_MAFIA",
    "FACTION_BROTHERHOOD",
    "FACTION_HIGARDI_BANK",
    "FACTION_HIGARDI_HLL",
    "FACTION_HIGARDI_COMMON",
    "FACTION_TRYNNIE",
    "FACTION_MAD_MARTEN",
    "FACTION_RAPAX_COMMON",
    "FACTION_RAPAX_TEMPLAR",
    "FACTION_RAPAX_ARMY",
    "FACTION_KINGS_ASSASINS",
};

using NameTable = std::map<int, const char*>;

// Keyed by block number with gaps, since a number missing here still gets a label from
// NumberedName: block 4 shows as "[4] <Script Block>".
const NameTable kNpcBlocks = {
    {0, "First Greeting"},
    {1, "Subsequent Greeting"},
    {2, "Neutral Greeting"},
    {3, "Failed Friendly Offer Quote"},
    {6, "Failed Threat Quote"},
    {11, "Reqruit Attempt Reject Quote"},
    {12, "Reqruit Attempt No Place Quote"},
    {13, "Reqruit Attempt Agreed Quote"},
    {16, "Gift Taken Quote"},
    {18, "Extort Quote"},
    {20, "Cheap Gift Offered or Insufficient Money to by an Item"},
    {23, "Caught Thief Quote"},
    {24, "Attack Quote"},
    {30, "Classified Info Request Quote"},
    {31, "Repeat Phrase Quote"},
    {35, "Unrecognized Question Quote 1"},
    {36, "Unrecognized Question Quote 2"},
    {92, "Farewell Quote"},
};

// The same block number means something else in each kind of script: block 1 is "Level Up" here
// but "Subsequent Greeting" in kNpcBlocks. GetScriptBlockName picks the table by kind.
const NameTable kRpcBlocks = {
    {0, "Joining Party"},
    {1, "Level Up"},
    {2, "Big Damage"},
    {3, "Great Damage"},
    {4, "Low Stamina"},
    {5, "Poisoned"},
    {6, "Diseased"},
    {7, "Blinded"},
    {8, "Overloaded"},
    {9, "Paralized"},
    {10, "Same Ailment Received"},
    {12, "Resurrected"},
    {16, "Spell Backfired"},
    {17, "Hit by Backfire"},
    {18, "Male PC Died"},
    {19, "Female PC Died"},
    {21, "Fight Troubles"},
    {23, "Found Hidden Item 1"},
    {24, "Found Hidden Item 2"},
    {25, "Trapped Container"},
    {26, "Found Something Hidden"},
    {27, "Bad Place"},
    {28, "Healing Demand"},
    {29, "Easy Fight"},
    {30, "Difficult Fight"},
    {31, "Tough Fight"},
    {32, "Nothing to Attack"},
    {33, "More Enemies"},
    {34, "Enemy Missed"},
    {35, "Victory"},
    {36, "Savant Died"},
    {37, "Killed Enemy"},
    {38, "NPC in Sight"},
    {39, "No Ammo Left"},
    {40, "PC Is Missing"},
    {55, "Received Great Item"},
    {56, "Instakilled Enemy"},
    {67, "Spotted Monster 1"},
    {68, "Spotted Monster 2"},
    {69, "Dismissed"},
    {70, "Entered Arnika"},
    {71, "Entered Trynton"},
    {72, "Entered Martin's Bluff"},
    {73, "Entered Sea Caves"},
    {74, "Entered Gigas"},
    {75, "Entered Rapax Rift"},
    {76, "Entered Rapax Castle"},
    {77, "Entered Bayjin"},
    {78, "Entered Ascension Peak"},
    {79, "Entered Cosmic Circle"},
    {80, "Entered Swamp"},
    {81, "Entered Rapax Camp"},
    {82, "Leave Voluntarily"},
    {83, "Dismissed in Bad Place"},
    {84, "Ailment Gone"},
    {85, "All Ailments Gone"},
    {86, "Realized in Bad Place"},
    {87, "Complain in Bad Place 1"},
    {88, "Complain in Bad Place 2"},
    {109, "Favourive Item Seized"},
    {114, "Refuse to Go to a Bad Place"},
};

// Empty on purpose of lookup: it keeps a table in place for kind 2, so that each block of such a
// script is shown with its number and the general name.
const NameTable kVocBlocks = {};

// Keyed by sound slot, not by script block; GetSeparateSoundName reads it without regard to a
// script kind.
const NameTable kSeparateSounds = {
    {500, "Insane Laugh"},
    {501, "Ailment Received 1"},
    {502, "Ailment Received 2"},
    {503, "Gratitude"},
    {504, "Farewell to NPC"},
    {505, "Got Order"},
    {506, "RPC Ready"},
    {507, "Pain Cry 1"},
    {508, "Pain Cry 2"},
    {509, "Pain Cry 3"},
    {510, "Silenced Mumbling"},
    {511, "Lock Comment"},
    {512, "Trap Comment"},
    {513, "Nothing Found Comment 1"},
    {514, "Nothing Found Comment 2"},
    {515, "Failure Expression"},
    {516, "Awe Expression"},
    {517, "Ouch Cry 1"},
    {518, "Ouch Cry 2"},
    {521, "Attack Cry 1"},
    {522, "Attack Cry 2"},
    {523, "Attack Cry 3"},
    {524, "Comment on Missed Enemy 1"},
    {525, "Comment on Missed Enemy 2"},
    {526, "Comment on Missed Enemy 3"},
    {527, "Spell Casting 1"},
    {528, "Spell Casting 2"},
    {529, "Target is Too Far Comment"},
    {530, "Target is Locked Comment"},
};

// "[12] <name>", or "[12] <Script Block>" for a number without one.
QString NumberedName(const NameTable& table, int number)
{
    // find leaves the table as it is when the number is missing, and the tables are const, so
    // operator[] could not be used here.
    const auto found = table.find(number);
    return FormatText(QStringLiteral("[%i] <%s>"), number,
                      QString::fromUtf8(found != table.end() ? found->second : "Script Block"));
}

// The command dialogs: fields, phrases, and block jumps.
constexpr int kNoDialog = 0, kUnsupported = -1, kFieldDialog = 245, kPhraseDialog = 246, kJumpDialog = 248;

// What the editor knows of one command type: its texts and the dialog that edits it. A null name
// marks a type without an entry of its own, which CommandOf reports as null.
struct CommandType {
    const char* name;
    // Types that share a group text appear as one entry in the add menu; 9 and 10 both read
    // "Take/Give an Item" there.
    const char* group; // null: the long name
    // One of the dialog constants above. kNoDialog (0) is a known command with nothing to edit,
    // while kUnsupported (-1) is a type the editor has no dialog for.
    int dialog;
};

constexpr int kCommandTypes = 29;
// Indexed directly by command type, hence the unused entry 0 and the placeholder at 12. Removing a
// placeholder would give each later type the name and dialog of its neighbour.
const CommandType kCommands[kCommandTypes + 1] = {
    {nullptr, nullptr, kUnsupported},
    {"Came from Script Block", nullptr, kJumpDialog},
    {"Go to Script Block", nullptr, kJumpDialog},
    {"Fact Conditional Jump", nullptr, kJumpDialog},
    {"Detect Phrase(s) Match", nullptr, kPhraseDialog},
    {"Action Fork", nullptr, kPhraseDialog},
    {"Action Choice Jump", nullptr, kPhraseDialog},
    {"Accomplish/Unmake a Fact", nullptr, kFieldDialog},
    {"NPC Takes Leave", nullptr, kNoDialog},
    {"Give an Item to the Party", "Take/Give an Item", kFieldDialog},
    {"Take an Item from the Party", "Take/Give an Item", kFieldDialog},
    {"Detect Item Giving (Accept)", "Detect Item Giving", kFieldDialog},
    {nullptr, nullptr, kUnsupported},
    {"Remove RPC from the Party", nullptr, kFieldDialog},
    {"NPC Attacks", nullptr, kNoDialog},
    {"Detect Item Giving (Reject)", "Detect Item Giving", kFieldDialog},
    {"Give a Gold Reward", nullptr, kFieldDialog},
    {"Give an Experience Reward", nullptr, kFieldDialog},
    {"Extort a Money Sum", nullptr, kFieldDialog},
    {"Query a Phrase", nullptr, kPhraseDialog},
    {"RPC Takes Leave", nullptr, kNoDialog},
    {"Change NPC Attitude", nullptr, kFieldDialog},
    {"Change Faction Attitude", nullptr, kFieldDialog},
    {"Resist Extortion Jump", nullptr, kFieldDialog},
    {"Command 24", nullptr, kFieldDialog},
    {"Add Phrase to Known People Phrases Database", "Add Phrase to Known Phrases Database", kFieldDialog},
    {"Add Phrase to Known Item Phrases Database", "Add Phrase to Known Phrases Database", kFieldDialog},
    {"Add Phrase to Known Place Phrases Database", "Add Phrase to Known Phrases Database", kFieldDialog},
    {"Add Phrase to Known Misc Phrases Database", "Add Phrase to Known Phrases Database", kFieldDialog},
    {"Suppress Repeat Phrase Irritation", nullptr, kNoDialog},
};

// The one guarded way into kCommands. It returns null for 0, for 12, whose name is null, and for
// anything outside 1 to 29, so callers need only a null check before they use the name.
const CommandType* CommandOf(int type)
{
    return type >= 1 && type <= kCommandTypes && kCommands[type].name ? &kCommands[type] : nullptr;
}

// The add menu in its order; 0 stands for a separator.
constexpr int kAddMenuOrder[] = {1,  2, 3, 0,  4,  11, 0,  5,  19, 6,  18, 23, 0, 7,  0,  8,
                                 14, 0, 9, 16, 17, 0,  21, 22, 0,  13, 0,  20, 0, 25, 29, 24};

// The name is a fixed field of 50 bytes that starts 4 bytes into the fact record. A fact without a
// record gives an empty name, which the descriptions then show as ''.
QString FactName(int fact)
{
    constexpr int kNameOffset = 4, kNameBytes = 50;
    const uint8_t* record = GetWizData()->getFactRecord(fact);
    return record ? AnsiToString(reinterpret_cast<const char*>(record + kNameOffset), kNameBytes) : QString();
}

// What this text means depends on the command: a script name for types 1 to 3, an NPC's script
// name for 13 and 21, a faction identifier for 22, and the phrase itself for 25 to 28. The empty
// check is needed because front() on an empty vector is undefined.
QString FirstText(const NpcScriptCommand& command)
{
    return command.conditions.empty() ? QString() : command.conditions.front().text;
}

QString ItemLabel(int item)
{
    return GetRecordLabel(item, kRecordItem);
}

// The NPC whose script the first condition names ("npc_guard"), as "Guard {id 7}".
QString NpcLabel(const NpcScriptCommand& command)
{
    const uint8_t* npc = FindNpcByScriptName(FirstText(command), true);
    // A script name that matches no NPC gives an empty label instead of passing null on to
    // GetNpcLabel.
    return npc ? GetNpcLabel(npc) : QString();
}

// The condition texts as "'one'   'two'".
QString QuotedTexts(const NpcScriptCommand& command)
{
    QStringList texts;
    for (const NpcScriptCondition& condition : command.conditions)
        texts << condition.text;
    // The separator closes one quote and opens the next, and the outer quotes complete the first
    // and last text. With no conditions the result is therefore '' and not an empty string; type 6
    // checks for that case before it calls this.
    return '\'' + texts.join(QStringLiteral("'   '")) + '\'';
}

// The sign of the id chooses the verb and its size is the amount: an id of -5 for an NPC reads
// "Decreases Attitude by 5 of NPC:" and then the name in quotes.
QString AttitudeChange(const NpcScriptCommand& command, const char* target, const QString& name)
{
    // The amount is widened to long long before it is printed, as the absolute value of the lowest
    // 32-bit id, 2147483648, does not fit an int32_t. The %lld and the cast have to stay together.
    return FormatText(QStringLiteral("%s Attitude by %lld of %s:    '%s'"),
                      QString::fromUtf8(command.id > 0 ? "Increases" : "Decreases"),
                      static_cast<long long>(std::llabs(command.id)), QString::fromUtf8(target), name);
}

// Goes from the identifier in the script to an index and from there to the name for display. An
// unknown identifier stops at -1, so the text helper is never asked for a negative index.
QString FactionName(const QString& identifier)
{
    const int index = GetFactionIndex(identifier);
    return index < 0 ? QString() : GetTextHelper()->getMonsterFactionName(index);
}

} // namespace

// The comparison is exact, including case, and covers the whole identifier. Returns -1 when
// nothing matches, which callers must test before using the result as an index.
int GetFactionIndex(const QString& identifier)
{
    for (int i = 0; i < kFactionCount; ++i)
        if (identifier == QLatin1StringView(kFactions[i]))
            return i;
    return -1;
}

// The inverse of GetFactionIndex: it gives the identifier as scripts spell it, not the display
// name that FactionName fetches. An index out of range gives an empty string.
QString GetFactionName(int index)
{
    return index >= 0 && index < kFactionCount ? QString::fromLatin1(kFactions[index]) : QString();
}

QString GetScriptBlockName(int block, int kind)
{
    // The order has to follow NpcScriptKind: 0 npc, 1 rpc, 2 voc. Any other kind gives an empty
    // string rather than a numbered label.
    const NameTable* tables[] = {&kNpcBlocks, &kRpcBlocks, &kVocBlocks};
    return kind >= 0 && kind < 3 ? NumberedName(*tables[kind], block) : QString();
}

QString GetSeparateSoundName(int slot)
{
    return NumberedName(kSeparateSounds, slot);
}

// The whole phrase has to equal a reserved one, whatever its case; a longer phrase that merely
// contains one is not reserved.
bool IsReservedPhrase(const QString& phrase)
{
    for (const char* reserved : kReservedPhrases)
        if (phrase.compare(QLatin1StringView(reserved), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// With grouped set, the shared menu text is used where the type has one, so type 15 gives "Detect
// Item Giving" instead of "Detect Item Giving (Reject)". Types without an entry still get a usable
// name, such as "Command 12".
QString GetNpcCommandName(int type, bool grouped)
{
    const CommandType* command = CommandOf(type);
    if (!command)
        return FormatText(QStringLiteral("Command %i"), type);
    return QString::fromUtf8(grouped && command->group ? command->group : command->name);
}

// An unknown type yields kUnsupported, never 0, so that callers can tell it from a known command
// that simply has no dialog. DescribeNpcCommand and ShowsConditionRows rely on this difference.
int GetNpcCommandDialog(int type)
{
    const CommandType* command = CommandOf(type);
    return command ? command->dialog : kUnsupported;
}

// Builds the one-line text of a command. How id, flag, param and the first condition text are read
// depends on the type, so each case picks out its own fields.
QString DescribeNpcCommand(const NpcScriptCommand& command)
{
    const QString name = GetNpcCommandName(command.type, false);
    const QString first = FirstText(command);
    const int conditions = int(command.conditions.size());
    switch (command.type) {
    // For types 1 and 2 a condition, when there is one, names another script; without it the block
    // number alone is shown.
    case 1:
        return conditions
                   ? FormatText(QStringLiteral("Came from Script Block %i of NPC script '%s'"), command.id, first)
                   : FormatText(QStringLiteral("Came from Script Block %i"), command.id);
    case 2:
        return conditions
                   ? FormatText(QStringLiteral("Go to Script Block %i of NPC script '%s'    Flag: %i    Param: %i"),
                                command.id, first, command.flag, command.param)
                   : FormatText(QStringLiteral("Go to Script Block %i    Flag: %i    Param: %i"), command.id,
                                command.flag, command.param);
    // Tests the text and not the count of conditions, because this type also keeps its fact tests
    // there: a jump with tests but no script name has conditions whose first text is empty.
    case 3:
        return !first.isEmpty()
                   ? FormatText(
                         QStringLiteral(
                             "Fact Conditional Jump to Script Block %i of NPC script '%s'    Flag: %i    Param: %i"),
                         command.id, first, command.flag, command.param)
                   : FormatText(QStringLiteral("Fact Conditional Jump to Script Block %i    Flag: %i    Param: %i"),
                                command.id, command.flag, command.param);
    case 4:
        return FormatText(QStringLiteral("%s  (%i phrases)"), name, conditions);
    case 5:
        return FormatText(QStringLiteral("%s with %i actions:    "), name, conditions) + QuotedTexts(command);
    case 6: {
        // The condition texts win when there are any. Only without them does param decide: 1
        // stands for a phrase from the set, any other value for a wrong phrase.
        const QString selected = conditions           ? QuotedTexts(command)
                                 : command.param == 1 ? QStringLiteral("a Phrase from the Set")
                                                      : QStringLiteral("Wrong Phrase");
        return FormatText(QStringLiteral("Jump to Script Block %i when selected:    "), command.id) + selected;
    }
    // The id is the fact and the flag the direction: any value but 0 accomplishes it, 0 unmakes
    // it.
    case 7:
        return FormatText(QStringLiteral("%s the Fact:    '%s'"),
                          QString::fromUtf8(command.flag ? "Accomplish" : "Unmake"), FactName(command.id));
    case 9:
        return FormatText(QStringLiteral("Give Item to the Party:    '%s'"), ItemLabel(command.id));
    case 10:
        return FormatText(QStringLiteral("Take Item from the Party:    '%s'"), ItemLabel(command.id));
    case 11:
        return FormatText(QStringLiteral("Detect Item Giving and Accept It:    '%s'"), ItemLabel(command.id));
    case 13:
        return FormatText(QStringLiteral("Remove Rpc from the Party:    '%s'"), NpcLabel(command));
    case 15:
        return FormatText(QStringLiteral("Detect Item Giving and Reject It:    '%s'"), ItemLabel(command.id));
    case 16:
        return FormatText(QStringLiteral("Give Gold Pieces to the Party:    %i"), command.id);
    case 17:
        return FormatText(QStringLiteral("Grant Experience to Each Party Member:    %i"), command.id);
    case 18:
        return FormatText(QStringLiteral("Extort Gold from the Party:    %i"), command.id);
    case 19:
        return FormatText(QStringLiteral("%s (%i phrases) '"), name, conditions);
    case 21:
        return AttitudeChange(command, "NPC", NpcLabel(command));
    case 22:
        return AttitudeChange(command, "Faction", FactionName(first));
    case 23:
        return FormatText(QStringLiteral("Jump to Script Block %i if Refused to Obey Extortion"), command.id);
    case 24:
        return FormatText(QStringLiteral("Command 24     Number is %i"), command.id);
    case 25:
    case 26:
    case 27:
    case 28: {
        // Indexed by type - 25, so the order must follow the types: 25 gives "People" and 28 gives
        // "Misc".
        const char* const databases[] = {"People", "Items", "Places", "Misc"};
        return FormatText(QStringLiteral("Add Phrase to Known %s Phrases Database:    '%s'"),
                          QString::fromUtf8(databases[command.type - 25]), first);
    }
    // Reached by two groups. Types 8, 14, 20 and 29 are known but have no dialog, so the name says
    // it all. Types without an entry, such as 12, show their raw fields so that nothing in them
    // stays hidden.
    default:
        if (GetNpcCommandDialog(command.type) == kNoDialog)
            return name;
        return FormatText(QStringLiteral("%s    ID: %i    Flag: %i    Param: %i    Value: %i"), name, command.id,
                          command.flag, command.param, command.value);
    }
}

// True for types whose conditions are worth a row each, and for unsupported types, whose
// conditions are shown raw. Types 5 and 6 are left out, as their own line already quotes the
// texts.
bool ShowsConditionRows(int type)
{
    return type == 3 || type == 4 || type == 19 || GetNpcCommandDialog(type) == kUnsupported;
}

QString DescribeNpcCondition(const NpcScriptCondition& condition, const NpcScriptCommand& command)
{
    // For these two types a condition is a phrase, so its values are left out; other types show
    // both numbers as stored.
    if (command.type == 4 || command.type == 19)
        return FormatText(QStringLiteral("'%s'"), condition.text);
    return FormatText(QStringLiteral("'%s'    Value1: %i    Value2: %i"), condition.text, condition.value1,
                      condition.value2);
}

// Two conditions in a row make one test: value1 of the first is the fact, value1 of the second the
// state wanted, where anything but 0 means accomplished.
QStringList DescribeFactCondition(const NpcScriptCommand& command)
{
    QStringList rows;
    // With 5 conditions the loop starts at 1 and reads the pairs 1-2 and 3-4; with 4 it starts at
    // 0 and reads 0-1 and 2-3. A single condition is just the script name and gives no row.
    // Comparing i + 1 with the size, rather than i with size - 1, avoids an unsigned wrap when the
    // list is empty.
    const std::vector<NpcScriptCondition>& tests = command.conditions;
    // An odd count begins with the name of the script jumped to.
    for (size_t i = tests.size() % 2; i + 1 < tests.size(); i += 2)
        rows << FormatText(
            QStringLiteral("If Fact '%s' is %s    Value2: %i   2nd Value2: %i"), FactName(tests[i].value1),
            QString::fromUtf8(tests[i + 1].value1 ? "Accomplished" : "Unmade"), tests[i].value2, tests[i + 1].value2);
    return rows;
}

// Drops the first entry the submenu already has, then appends the commands in the order of
// kAddMenuOrder. Any further entries stay in front, and each call appends the whole list again.
void BuildAddCommandMenu(MenuItem& submenu)
{
    if (!submenu.children.empty())
        submenu.children.erase(submenu.children.begin());
    // Types 10, 15, 26, 27 and 28 are not in the order list, because 9, 11 and 25 stand for them
    // under the shared group names.
    for (const int type : kAddMenuOrder) {
        if (type == 0) {
            submenu.children.push_back(Separator());
            continue;
        }
        // The menu id carries the type: the entry for type 9 has the id kAddNpcCommandBase + 9.
        // The grouped name is asked for so that the entry fits all the types it stands for.
        submenu.children.push_back({FormatText(QStringLiteral("Add '%s' command..."), GetNpcCommandName(type, true)),
                                    kAddNpcCommandBase + type});
    }
}
