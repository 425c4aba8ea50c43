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
    // Map Cell Properties: the cell's picture and place, its events as a tree.
    {
        IDD_MAP_CELL,
        "Map Cell Properties",
        320,
        210,
        {
            {IDC_MAP_CELL_PICTURE, K::Picture, "", 7, 7, 20, 20},
            {-1, K::Label, "Coordinates:", 34, 7, 60, 8},
            {IDC_MAP_CELL_PLACE, K::Label, "", 34, 17, 279, 8},
            {IDC_EVENT_TREE, K::TreeView, "Tree1", 7, 32, 306, 152},
            {1, K::DefPushButton, "OK", 263, 189, 50, 14},
        },
    },
    // Manage map events: the map, its filter, the picked cell's events and what
    // can be done with them.
    {
        IDD_MAP_EVENT_MANAGER,
        "Manage map events",
        480,
        330,
        {
            {IDC_MANAGER_VIEW, K::GroupBox, "", 7, 7, 346, 199, CS_HIDDEN},
            {IDC_MANAGER_CELL_LABEL, K::Label, "Cell:", 360, 7, 30, 8},
            {IDC_MANAGER_CELL, K::Label, "", 392, 7, 81, 8},
            {IDC_MANAGER_COUNT_LABEL, K::Label, "Total events on active cell:", 360, 18, 95, 8},
            {IDC_MANAGER_EVENT_COUNT, K::Label, "", 457, 18, 16, 8},
            {IDC_MANAGER_FILTER_LABEL, K::Label, "&Filter:", 360, 31, 40, 8},
            {IDC_MANAGER_FILTER, K::ListView, "List1", 360, 41, 113, 165, CS_NOCOLUMNHEADER},
            {IDC_EVENT_TREE, K::TreeView, "Tree1", 7, 212, 346, 111},
            {IDC_MANAGER_UP, K::PushButton, "&Up", 360, 212, 55, 14},
            {IDC_MANAGER_DOWN, K::PushButton, "Do&wn", 418, 212, 55, 14},
            {IDC_MANAGER_NEW, K::PushButton, "&New...", 360, 232, 55, 14},
            {IDC_MANAGER_MODIFY, K::PushButton, "&Modify...", 418, 232, 55, 14},
            {IDC_MANAGER_DELETE, K::PushButton, "&Delete", 360, 250, 55, 14},
            {IDC_MANAGER_EVENT_IDS, K::PushButton, "Event &IDs...", 418, 250, 55, 14},
            {1, K::DefPushButton, "OK", 360, 309, 55, 14},
            {2, K::PushButton, "Cancel", 418, 309, 55, 14},
        },
    },
    // Select Event Type: the types the edition offers, with their icons.
    {
        IDD_SELECT_EVENT_TYPE,
        "Select Event Type",
        170,
        230,
        {
            {IDC_EVENT_TYPE_LIST, K::ListView, "List1", 7, 7, 156, 194, CS_NOCOLUMNHEADER},
            {1, K::DefPushButton, "OK", 59, 209, 50, 14},
            {2, K::PushButton, "Cancel", 113, 209, 50, 14},
        },
    },
    // Map Event IDs: the level's IDs with their initial state, the events of the selected one.
    {
        IDD_MAP_EVENT_IDS,
        "Map Event IDs",
        380,
        222,
        {
            {-1, K::Label, "Event &IDs:", 7, 7, 100, 8},
            {IDC_EVENT_IDS_LIST, K::ListView, "List1", 7, 17, 130, 170},
            {-1, K::Label, "&Events having selected ID:", 144, 7, 150, 8},
            {IDC_EVENT_IDS_EVENTS, K::ListView, "List2", 144, 17, 229, 170, CS_NOCOLUMNHEADER},
            {-1, K::Label, "Double click on Event ID to change its Initial Activity State.", 7, 194, 250, 8},
            {1, K::DefPushButton, "OK", 269, 201, 50, 14},
            {2, K::PushButton, "Cancel", 323, 201, 50, 14},
        },
    },
    // No Monsters Zone: only the Event ID.
    {
        IDD_EVENT_NO_MONSTERS,
        "",
        150,
        50,
        {
            {-1, K::Label, "&Event ID:", 7, 9, 40, 8},
            {IDC_EVENT_ID, K::ComboList, "", 50, 7, 60, 150},
            {1, K::DefPushButton, "OK", 39, 29, 50, 14},
            {2, K::PushButton, "Cancel", 93, 29, 50, 14},
        },
    },
    // An event's four parameters as they are stored, with its ID, cell and kind;
    // the caption names its type.
    {
        IDD_MAP_EVENT_FIELDS,
        "",
        260,
        190,
        {
            {-1, K::Label, "&Event ID:", 7, 9, 50, 8},
            {IDC_EVENT_ID, K::ComboList, "", 60, 7, 60, 150},
            {-1, K::Label, "Cell:", 7, 27, 50, 8},
            {IDC_EVENT_FIELDS_CELL, K::Label, "", 60, 27, 193, 8},
            {-1, K::Label, "Stored kind:", 7, 39, 50, 8},
            {IDC_EVENT_FIELDS_KIND, K::Label, "", 60, 39, 193, 8},
            {-1, K::Label, "Parameter &1:", 7, 56, 50, 8},
            {IDC_EVENT_PARAM_1, K::Edit, "", 60, 53, 50, 14},
            {IDC_EVENT_PARAM_HEX_1, K::Label, "", 116, 56, 60, 8},
            {-1, K::Label, "Parameter &2:", 7, 74, 50, 8},
            {IDC_EVENT_PARAM_1 + 1, K::Edit, "", 60, 71, 50, 14},
            {IDC_EVENT_PARAM_HEX_1 + 1, K::Label, "", 116, 74, 60, 8},
            {-1, K::Label, "Parameter &3:", 7, 92, 50, 8},
            {IDC_EVENT_PARAM_1 + 2, K::Edit, "", 60, 89, 50, 14},
            {IDC_EVENT_PARAM_HEX_1 + 2, K::Label, "", 116, 92, 60, 8},
            {-1, K::Label, "Parameter &4:", 7, 110, 50, 8},
            {IDC_EVENT_PARAM_1 + 3, K::Edit, "", 60, 107, 50, 14},
            {IDC_EVENT_PARAM_HEX_1 + 3, K::Label, "", 116, 110, 60, 8},
            {IDC_EVENT_FIELDS_TEXT, K::Edit, "", 7, 127, 246, 36, CS_READONLY | CS_MULTILINE},
            {1, K::DefPushButton, "OK", 149, 169, 50, 14},
            {2, K::PushButton, "Cancel", 203, 169, 50, 14},
        },
    },
};

} // namespace

std::span<const DialogTemplate> MapDialogTemplates()
{
    return kDialogs;
}
