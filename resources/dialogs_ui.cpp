#include "dialogtables.h"
#include "ids.h"

namespace {

using K = ControlKind;

// The dialogs of the dialog framework: pickers and small input dialogs.
const std::vector<DialogTemplate> kDialogs{
    // Modify number.
    {
        IDD_MODIFY_NUMBER,
        "Modify number",
        176,
        50,
        {
            {-1, K::Label, "&Number:", 7, 9, 32, 8},
            {IDC_EDIT_NUMBER, K::Edit, "", 42, 7, 127, 14},
            {1, K::DefPushButton, "OK", 65, 29, 50, 14},
            {2, K::PushButton, "Cancel", 119, 29, 50, 14},
        },
    },
};

}  // namespace

std::span<const DialogTemplate> UiDialogTemplates()
{
    return kDialogs;
}
