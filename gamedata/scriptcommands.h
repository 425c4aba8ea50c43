#pragma once

#include <QString>

// Wizardry VI/VII incident scripts are made of 4-byte commands: three
// parameter bytes, then the command code (0-49 are known).

// The command's name in the loaded edition; a code without one gives its
// number, "2F (047)".
QString GetScriptCommandName(int code);
