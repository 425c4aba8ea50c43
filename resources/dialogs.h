#pragma once

#include "platform/dialogtemplate.h"

#include <vector>

// The template of a dialog resource; every id the program uses has one.
const DialogTemplate& DialogResource(int id);
// Every template of the program, subsystem by subsystem.
std::vector<const DialogTemplate*> AllDialogResources();
