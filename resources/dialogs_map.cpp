/*
 * Describes the map editor's windows as data, from the map view and its managers for events,
 * quadrants and terrain down to the small dialogs for a single event. MapDialogTemplates hands the
 * table to AllDialogResources, and DialogResource then finds a template by id. Control ids are
 * unique only within a dialog: IDC_MANAGER_VIEW serves three managers, IDC_EVENT_TREE and
 * IDC_EVENT_ID two dialogs each, so a control must be looked up in its own dialog. Ids 1 and 2 are
 * the Windows numbers for OK and Cancel.
 */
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
    // Manage map quadrants: the quadrants on their stored places, the selected
    // one's two monster sets with their chances.
    {
        IDD_MAP_QUAD_MANAGER,
        "Manage map quadrants",
        470,
        322,
        {
            {-1, K::Label, "Use mouse to select quadrants and to move them around (via drag&&drop):", 7, 7, 300, 8},
            {IDC_MANAGER_VIEW, K::GroupBox, "", 7, 18, 300, 297, CS_HIDDEN},
            {IDC_QUAD_NUMBER, K::Edit, "", 314, 7, 149, 12, CS_READONLY},
            {IDC_QUAD_FIRST_SET_LABEL, K::Label, "1st monster set:", 314, 25, 70, 8},
            {IDC_QUAD_FIRST_SET, K::ComboList, "", 388, 23, 75, 150},
            {IDC_QUAD_FIRST_CHANCE_LABEL, K::Label, "Chance:", 314, 41, 70, 8},
            {IDC_QUAD_FIRST_CHANCE, K::Edit, "", 388, 39, 40, 12, CS_READONLY},
            {IDC_QUAD_SPIN_CHANCE, K::UpDown, "", 428, 39, 10, 12},
            {IDC_QUAD_FIRST_MONSTERS_LABEL, K::Label, "Monsters (doubleclick=change, CTRL+doubleclick=view):", 314, 55,
             149, 16},
            {IDC_QUAD_FIRST_MONSTERS, K::ListBox, "", 314, 72, 149, 80},
            {IDC_QUAD_SECOND_SET_LABEL, K::Label, "2nd monster set:", 314, 160, 70, 8},
            {IDC_QUAD_SECOND_SET, K::ComboList, "", 388, 158, 75, 150},
            {IDC_QUAD_SECOND_CHANCE_LABEL, K::Label, "Chance:", 314, 176, 70, 8},
            {IDC_QUAD_SECOND_CHANCE, K::Edit, "", 388, 174, 40, 12, CS_READONLY},
            {IDC_QUAD_SECOND_MONSTERS_LABEL, K::Label, "Monsters (doubleclick=change, CTRL+doubleclick=view):", 314,
             190, 149, 16},
            {IDC_QUAD_SECOND_MONSTERS, K::ListBox, "", 314, 207, 149, 80},
            {IDC_QUAD_NOTE, K::Label, "", 314, 290, 40, 8},
            {IDC_QUAD_SHOW_NUMBERS, K::CheckBox, "Show numbers", 314, 290, 149, 10},
            {1, K::DefPushButton, "OK", 359, 301, 50, 14},
            {2, K::PushButton, "Cancel", 413, 301, 50, 14},
        },
    },
    // Manage map terrain: the tools on the left, the map beside them, the cell under the mouse below.
    {
        IDD_MAP_TERRAIN_MANAGER,
        "Manage map terrain",
        520,
        340,
        {
            {IDC_TERRAIN_HELP, K::Label, "", 7, 5, 506, 16},
            {IDC_MANAGER_VIEW, K::GroupBox, "", 164, 24, 349, 272, CS_HIDDEN},
            {-1, K::GroupBox, "Walls", 7, 21, 150, 112},
            {IDC_TERRAIN_NO_WALL, K::RadioButton, "&No wall", 15, 32, 138, 10},
            {IDC_TERRAIN_PASSAGE, K::RadioButton, "&Passage (dungeon/town)", 15, 44, 138, 10},
            {IDC_TERRAIN_STONE_WALL, K::RadioButton, "&Stone wall", 15, 56, 138, 10},
            {IDC_TERRAIN_DOOR, K::RadioButton, "&Door (town)", 15, 68, 138, 10},
            {IDC_TERRAIN_FOREST, K::RadioButton, "F&orest", 15, 80, 138, 10},
            {IDC_TERRAIN_CAVE_PASSAGE, K::RadioButton, "Passa&ge (cave)", 15, 92, 138, 10},
            {IDC_TERRAIN_PORTCULLIS, K::RadioButton, "Portcul&lis (dungeon)", 15, 104, 138, 10},
            {IDC_TERRAIN_WINDOW, K::RadioButton, "&Window (town)", 15, 116, 138, 10},
            {-1, K::GroupBox, "Terrain", 7, 136, 150, 80},
            {IDC_TERRAIN_DEFAULT, K::Label, "", 15, 148, 80, 8},
            {-1, K::Label, "is deafult", 97, 148, 56, 8},
            {IDC_TERRAIN_LANDSCAPE_0, K::RadioButton, "Landscape&0", 15, 160, 138, 10},
            {IDC_TERRAIN_LANDSCAPE_1, K::RadioButton, "Landscape&1", 15, 172, 138, 10},
            {IDC_TERRAIN_LANDSCAPE_2, K::RadioButton, "Landscape&2", 15, 184, 138, 10},
            {IDC_TERRAIN_BATTLE_MASK, K::RadioButton, "Battle &mask", 15, 196, 138, 10},
            {IDC_TERRAIN_FEATURE_TOOL, K::RadioButton, "&Feature", 7, 222, 150, 10},
            {IDC_TERRAIN_FEATURE, K::ComboList, "", 7, 234, 150, 150},
            {IDC_TERRAIN_SHOW_MASK, K::CheckBox, "Show landscape mask", 7, 256, 150, 10},
            {IDC_TERRAIN_SHOW_FEATURES, K::CheckBox, "Show all display features", 7, 269, 150, 10},
            {IDC_TERRAIN_ADVANCED, K::CheckBox, "&Advanced Mode", 7, 282, 150, 10},
            {IDC_MANAGER_CELL_LABEL, K::Label, "Cell:", 7, 303, 20, 8},
            {IDC_MANAGER_CELL, K::Label, "", 28, 303, 90, 8},
            {IDC_TERRAIN_FEATURE_LABEL, K::Label, "Display Feature:", 120, 303, 60, 8},
            {IDC_TERRAIN_CELL_FEATURE, K::Label, "", 182, 303, 100, 8},
            {IDC_TERRAIN_ON_LABEL, K::Label, "on", 284, 303, 12, 8},
            {IDC_TERRAIN_CELL_DIRECTION, K::Label, "", 298, 303, 70, 8},
            {1, K::DefPushButton, "OK", 7, 319, 50, 14},
            {2, K::PushButton, "Cancel", 61, 319, 50, 14},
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

// The four parameter rows use IDC_EVENT_PARAM_1 and IDC_EVENT_PARAM_HEX_1 plus 0 to 3, so the
// three numbers after each of these ids must stay free for them. The rows are 18 units apart:
// parameter 3 has its field at 53 + 2 * 18 = 89. In the three managers the hidden group box
// IDC_MANAGER_VIEW shows nothing itself and only holds a rectangle, 346 by 199 for events. Among
// the list views only the list of event IDs keeps its column header. A doubled && in a caption
// shows as one & and sets no mnemonic.
std::span<const DialogTemplate> MapDialogTemplates()
{
    // The vector converts to a span of its elements without copying them. It is const with static
    // lifetime, so the addresses that AllDialogResources collects from the span remain good after
    // the span itself is gone. The position of a template in the table matters only if an id
    // occurs twice, as the first one then wins. The two event dialogs with an empty caption are
    // found by their id like the rest.
    return kDialogs;
}
