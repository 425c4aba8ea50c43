#include "dialogtables.h"
#include "ids.h"

namespace {

using K = ControlKind;

// The dialogs of the dialog framework: pickers and small input dialogs.
const std::vector<DialogTemplate> kDialogs{
    // Modify die roll.
    {
        IDD_DIE_ROLL,
        "Modify die roll",
        160,
        80,
        {
            {-1, K::Label, "&Rolls:", 7, 9, 36, 8},
            {IDC_EDIT_ROLLS, K::Edit, "", 46, 7, 50, 14},
            {IDC_SPIN_ROLLS, K::UpDown, "", 96, 7, 10, 14},
            {-1, K::Label, "&Dice:", 7, 27, 36, 8},
            {IDC_EDIT_DICE, K::Edit, "", 46, 25, 50, 14},
            {IDC_SPIN_DICE, K::UpDown, "", 96, 25, 10, 14},
            {-1, K::Label, "&Modifier:", 7, 45, 36, 8},
            {IDC_EDIT_MODIFIER, K::Edit, "", 46, 43, 50, 14},
            {IDC_SPIN_MODIFIER, K::UpDown, "", 96, 43, 10, 14},
            {-1, K::Label, "Result:", 7, 63, 36, 8},
            {IDC_EDIT_DIE_RESULT, K::Edit, "", 46, 61, 107, 14, CS_READONLY},
            {1, K::DefPushButton, "OK", 113, 7, 40, 14},
            {2, K::PushButton, "Cancel", 113, 25, 40, 14},
        },
    },
    // Modify name.
    {
        IDD_MODIFY_NAME,
        "Modify name",
        220,
        62,
        {
            {-1, K::Label, "&Name:", 7, 9, 26, 8},
            {IDC_EDIT_NAME, K::Edit, "", 36, 7, 177, 14},
            {IDC_NAME_SYMBOLS, K::Label, "Special symbols: '/' - caret symbol;   '=' - 'of' symbol", 7, 26, 206, 8},
            {1, K::DefPushButton, "OK", 109, 41, 50, 14},
            {2, K::PushButton, "Cancel", 163, 41, 50, 14},
        },
    },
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
