#include "dialogtables.h"
#include "ids.h"

namespace {

// The Wizardry 8 editors.
const std::vector<DialogTemplate> kDialogs{};

}  // namespace

std::span<const DialogTemplate> Editors8DialogTemplates()
{
    return kDialogs;
}
