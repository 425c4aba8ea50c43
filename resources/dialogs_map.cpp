#include "dialogtables.h"
#include "ids.h"

namespace {

using K = ControlKind;

// The Wizardry VI/VII map editor and its event dialogs.
const std::vector<DialogTemplate> kDialogs{
    // The Map Editor: the map on the left with the hovered cell and its
    // quadrant's monsters below it, the filter on the right.
    {
        IDD_MAP_VIEWER,
        "Map Editor",
        488,
        392,
        {
            {-1, K::Label, "&Map list:", 7, 8, 34, 9},
            {IDC_COMBO_MAP, K::ComboList, "", 42, 6, 300, 150},
            {IDC_BUTTON_FILTER, K::PushButton, "Hide filter controls &>>", 348, 5, 133, 14},
            {IDC_MAP_VIEW, K::Picture, "", 7, 23, 335, 247},
            {IDC_EDIT_CELL, K::Edit, "", 7, 274, 335, 13, CS_READONLY},
            {IDC_LIST_MONSTERS, K::ListView, "List2", 7, 291, 166, 77, CS_NOCOLUMNHEADER},
            {IDC_LIST_MORE_MONSTERS, K::ListView, "List2", 176, 291, 166, 77, CS_NOCOLUMNHEADER},
            {IDC_LIST_LEGEND, K::ListView, "List1", 348, 23, 133, 300, CS_NOCOLUMNHEADER},
            {IDC_CHECK_BATTLE_MASK, K::CheckBox, "Show &battle mask", 348, 328, 133, 10},
            {IDC_CHECK_SMALL_MAP, K::CheckBox, "Small map", 348, 341, 133, 10},
            {IDC_CHECK_TELEPORTER_NUMBERS, K::CheckBox, "Show Teleporters as Numbers", 348, 354, 133, 10},
            {IDC_BUTTON_MAP_APPLY, K::PushButton, "&Apply", 7, 372, 50, 14},
            {IDC_BUTTON_MAP_DISCARD, K::PushButton, "&Discard", 62, 372, 50, 14},
        },
        IDR_MAP_VIEWER_MENU,
    },
};

} // namespace

std::span<const DialogTemplate> MapDialogTemplates()
{
    return kDialogs;
}
