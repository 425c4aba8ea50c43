#pragma once

#include "platform/dialogtemplate.h"

#include <span>

// The dialog templates of each subsystem, one file each (dialogs_<subsystem>.cpp);
// DialogResource finds them by id. A new dialog goes into its subsystem's table.
std::span<const DialogTemplate> AppDialogTemplates();
std::span<const DialogTemplate> UiDialogTemplates();
std::span<const DialogTemplate> Editors67DialogTemplates();
std::span<const DialogTemplate> MapDialogTemplates();
std::span<const DialogTemplate> Editors8DialogTemplates();
