#pragma once

#include <QString>
#include <cstdint>

// Wizardry VI/VII incident scripts are made of 4-byte commands
// (ScriptCommandLayout): three parameter bytes, then the command code (0-49
// are known). Eight make a block of the scenario's script table; an incident
// names blocks through its script slots.

// The command codes the editors treat apart.
enum ScriptCommandCode : int {
    kScriptReturn = 0,
    kScriptCheckFlagReturn = 20, // codes 20-24 return or continue
    kScriptChanceContinue = 24,
    kScriptCheckEventJump = 25, // codes 25-29 jump or continue
    kScriptChanceJump = 29,
    kScriptJump = 34,
    kScriptCheckAttitudeJump = 41, // Wizardry VII; Wizardry VI's "Ending & Text"
};

// The command's name in the loaded edition; a code without one gives its
// number, "2F (047)".
QString GetScriptCommandName(int code);

// The one-line description of a command with its parameters, as the script
// block list shows it; a code without a description gives its name.
QString FormatScriptCommand(const uint8_t* command);

// Whether the command ends the running slot, and whether it jumps to the
// slot in its third byte, in the loaded edition.
bool IsScriptReturn(int code);
bool IsScriptJump(int code);

// Picture commands keep the row in the high four bits of byte 0 and the
// position in the low four.
QString GetPictureRowName(int row);
// Wizardry VI: the number itself; Wizardry VII: "Middle", "Left", "Right".
QString GetPicturePositionName(int position);
QString GetTextDelayName(int kind);
