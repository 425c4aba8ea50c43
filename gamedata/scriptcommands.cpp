#include "scriptcommands.h"
#include "edition.h"
#include "globals.h"
#include "wizardrydata.h"

#include "platform/format.h"

namespace {

struct CommandName {
    int code;
    const char* bane;
    const char* w7 = nullptr; // null: the Wizardry VI name
    bool noneOnW7 = false;
};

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

const char* NameOf(const CommandName& command, bool bane)
{
    if (bane)
        return command.bane;
    if (command.noneOnW7)
        return nullptr;
    return command.w7 ? command.w7 : command.bane;
}

} // namespace

QString GetScriptCommandName(int code)
{
    const bool bane = IsBane();
    for (const CommandName& command : kCommandNames)
        if (command.code == code)
            if (const char* name = NameOf(command, bane))
                return QString::fromLatin1(name);
    return FormatText("%.2X (%.3i)", code, code);
}
