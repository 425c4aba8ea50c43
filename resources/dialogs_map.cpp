#include "dialogtables.h"
#include "ids.h"

namespace {

// The Wizardry VI/VII map editor and its event dialogs.
const std::vector<DialogTemplate> kDialogs{};

}  // namespace

std::span<const DialogTemplate> MapDialogTemplates()
{
    return kDialogs;
}
