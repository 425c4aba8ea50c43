#include "dialogtables.h"
#include "ids.h"

namespace {

// The Wizardry VI/VII record editors and viewers.
const std::vector<DialogTemplate> kDialogs{};

}  // namespace

std::span<const DialogTemplate> Editors67DialogTemplates()
{
    return kDialogs;
}
