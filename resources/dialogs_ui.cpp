/*
 * Describes six small input dialogs as constant data: each entry gives a dialog id, title, width,
 * height and a list of controls, and each control gives an id, kind, text, position, size and
 * sometimes style flags. No window is created here; the table is built once during static
 * initialization and handed out as a read-only view through the single function at the end.
 * Control ids need to be unique only within one dialog, since 1147 is both IDC_EDIT_ROLLS and
 * IDC_RESISTANCE_EDIT_1. Each dialog uses button 1 for OK and button 2 for Cancel, so code that
 * handles the result can treat them alike.
 */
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
    // Modify item resistances, Wizardry VII: two resistances and their strengths.
    {
        IDD_ITEM_RESISTANCES,
        "Modify item resistances",
        200,
        62,
        {
            {-1, K::Label, "Resistance &1:", 7, 9, 50, 8},
            {IDC_RESISTANCE_COMBO_1, K::ComboList, "", 60, 7, 80, 120},
            {IDC_RESISTANCE_EDIT_1, K::Edit, "", 144, 7, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1, K::UpDown, "", 180, 7, 10, 12},
            {-1, K::Label, "Resistance &2:", 7, 26, 50, 8},
            {IDC_RESISTANCE_COMBO_2, K::ComboList, "", 60, 24, 80, 120},
            {IDC_RESISTANCE_EDIT_2, K::Edit, "", 144, 24, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_2, K::UpDown, "", 180, 24, 10, 12},
            {1, K::DefPushButton, "OK", 86, 42, 50, 14},
            {2, K::PushButton, "Cancel", 140, 42, 50, 14},
        },
    },
    // Modify item resistances, Wizardry VI and 8: a row per resistance of the game.
    {
        IDD_RESISTANCE_VALUES,
        "Modify item resistances",
        134,
        223,
        {
            {IDC_RESISTANCE_LABEL_1 + 0, K::Label, "", 7, 9, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 0, K::Edit, "", 80, 7, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 0, K::UpDown, "", 116, 7, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 1, K::Label, "", 7, 24, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 1, K::Edit, "", 80, 22, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 1, K::UpDown, "", 116, 22, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 2, K::Label, "", 7, 39, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 2, K::Edit, "", 80, 37, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 2, K::UpDown, "", 116, 37, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 3, K::Label, "", 7, 54, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 3, K::Edit, "", 80, 52, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 3, K::UpDown, "", 116, 52, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 4, K::Label, "", 7, 69, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 4, K::Edit, "", 80, 67, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 4, K::UpDown, "", 116, 67, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 5, K::Label, "", 7, 84, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 5, K::Edit, "", 80, 82, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 5, K::UpDown, "", 116, 82, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 6, K::Label, "", 7, 99, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 6, K::Edit, "", 80, 97, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 6, K::UpDown, "", 116, 97, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 7, K::Label, "", 7, 114, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 7, K::Edit, "", 80, 112, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 7, K::UpDown, "", 116, 112, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 8, K::Label, "", 7, 129, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 8, K::Edit, "", 80, 127, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 8, K::UpDown, "", 116, 127, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 9, K::Label, "", 7, 144, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 9, K::Edit, "", 80, 142, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 9, K::UpDown, "", 116, 142, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 10, K::Label, "", 7, 159, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 10, K::Edit, "", 80, 157, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 10, K::UpDown, "", 116, 157, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 11, K::Label, "", 7, 174, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 11, K::Edit, "", 80, 172, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 11, K::UpDown, "", 116, 172, 10, 12},
            {IDC_RESISTANCE_LABEL_1 + 12, K::Label, "", 7, 189, 70, 8, CS_RIGHT},
            {IDC_RESISTANCE_EDIT_1 + 12, K::Edit, "", 80, 187, 36, 12, CS_READONLY},
            {IDC_RESISTANCE_SPIN_1 + 12, K::UpDown, "", 116, 187, 10, 12},
            {1, K::DefPushButton, "OK", 23, 202, 50, 14},
            {2, K::PushButton, "Cancel", 77, 202, 50, 14},
        },
    },
    // Modify item attack modes.
    {
        IDD_ITEM_ATTACK_MODES,
        "Modify item attack modes",
        220,
        134,
        {
            {IDC_ATTACK_MODE_LIST, K::ListView, "", 7, 7, 90, 120, CS_NOCOLUMNHEADER},
            {IDC_ATTACK_MODE_TEXT, K::Edit, "", 103, 7, 110, 98, CS_READONLY | CS_MULTILINE},
            {1, K::DefPushButton, "OK", 103, 113, 53, 14},
            {2, K::PushButton, "Cancel", 160, 113, 53, 14},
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

// Gives a view of the table, not a copy: the span holds only a pointer and a count, and kDialogs
// keeps ownership. Since the vector is const and has static storage, the elements stay in place
// and callers may keep pointers to them until static objects are destroyed at exit. The vector is
// filled by a dynamic initializer, so a static initializer in another source file must not call
// this, as it may run before the table exists. Entries come in table order, which is not sorted by
// id, so a lookup has to compare ids rather than search by halves.
std::span<const DialogTemplate> UiDialogTemplates()
{
    // The vector converts to a span of its six entries. When editing them, keep the arithmetic of
    // IDD_RESISTANCE_VALUES: row i uses the first label, edit and up-down id plus i, with the edit
    // at y = 7 + 15 * i and the label 2 lower. Row 12, the last of kResistanceRows, thus has edit
    // id 1147 + 12 = 1159 at y = 187, the buttons follow at 7 + 15 * 13 = 202, and 202 + 14 + a
    // margin of 7 gives the height 223. Another row moves the buttons and height by 15 and needs
    // kResistanceRows raised too.
    return kDialogs;
}
