#pragma once

#include <vector>

// A dialog resource: the caption, the size and every control with its id,
// kind, text and rectangle in dialog units, as a Windows dialog template has.
enum class ControlKind {
    PushButton,
    DefPushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Label,   // static text
    Picture, // static frame that a custom control may replace
    Edit,
    ComboList, // drop-down list
    ComboEdit, // drop-down with an edit field
    ListBox,
    ListView,
    TreeView,
    Tab,
    UpDown,
    Progress,
    Trackbar,
};

// Control styles; the ones a control kind does not know are ignored.
enum ControlStyle : unsigned {
    CS_NONE = 0,
    CS_DISABLED = 1u << 0,
    CS_HIDDEN = 1u << 1,
    CS_READONLY = 1u << 2,
    CS_MULTILINE = 1u << 3,
    CS_SORT = 1u << 4,       // combo and list boxes keep their entries sorted
    CS_NUMBER = 1u << 5,     // edit accepts a whole number: digits after an optional sign
    CS_CENTER = 1u << 6,     // static text centred
    CS_RIGHT = 1u << 7,      // static text right aligned
    CS_WANTRETURN = 1u << 8, // multi-line edit keeps Enter for itself
    CS_AUTO3STATE = 1u << 9,
    CS_SUNKEN = 1u << 10,
    CS_NOCOLUMNHEADER = 1u << 11, // a list view without its column titles
    CS_VERTICAL = 1u << 12,       // a vertical trackbar
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, cx, cy; // dialog units
    unsigned style = CS_NONE;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy; // client size in dialog units
    std::vector<ControlTemplate> controls;
    int menuId = 0;
    // A dialog that grows to the right to show controls beyond its width
    // (a panel it opens) gives the width it grows to.
    int expandedCx = 0;
};
