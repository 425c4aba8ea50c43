#include "dialogtables.h"
#include "ids.h"

namespace {

using K = ControlKind;

// The Wizardry VI/VII record editors and viewers.
const std::vector<DialogTemplate> kDialogs{
    // The Texts Editor.
    {
        IDD_TEXTS_EDITOR,
        "Texts Editor",
        424,
        306,
        {
            {-1, K::Label, "Select text block di&rectly:", 7, 9, 100, 9},
            {IDC_TEXTS_GROUP, K::ComboList, "", 109, 7, 56, 150},
            {IDC_TEXTS_RELATION, K::Label, "", 171, 9, 160, 9},
            {-1, K::Label, "Find text block by s&ubstring:", 7, 26, 100, 9},
            {IDC_TEXTS_SEARCH, K::Edit, "", 109, 24, 184, 12},
            {IDC_TEXTS_CASE_SENSITIVE, K::CheckBox, "Case &Sensitive Search", 299, 25, 118, 10},
            {IDC_TEXTS_FIND, K::PushButton, "&Find", 109, 40, 58, 14},
            {IDC_TEXTS_FIND_NEXT, K::PushButton, "Find &Next", 172, 40, 58, 14},
            {IDC_TEXTS_FIND_PREV, K::PushButton, "Find &Prev", 235, 40, 58, 14},
            {IDC_TEXTS_PICTURE, K::Picture, "", 7, 62, 136, 180},
            {IDC_TEXTS_APPLY_SYMBOLS, K::CheckBox, "Apply spe&cial symbols", 7, 247, 136, 10},
            {IDC_TEXTS_SHOW_SYMBOLS, K::CheckBox, "Sho&w special symbols", 7, 260, 136, 10},
            {IDC_TEXTS_DISPLAY, K::Edit, "", 150, 62, 267, 76, CS_READONLY | CS_MULTILINE},
            {IDC_TEXTS_EDIT, K::Edit, "", 150, 144, 267, 98, CS_MULTILINE | CS_WANTRETURN},
            {-1, K::Label, "String separators:", 150, 248, 66, 9},
            {IDC_TEXTS_SEPARATORS, K::CheckBox, "Show/Use", 218, 247, 48, 10},
            {IDC_TEXTS_SEPARATOR_SAMPLE, K::Label, "", 268, 248, 36, 9},
            {-1, K::Label, "Byte escapes:", 150, 261, 66, 9},
            {IDC_TEXTS_ESCAPES, K::CheckBox, "Show/Use", 218, 260, 48, 10},
            {IDC_TEXTS_ESCAPE_SAMPLE, K::Label, "", 268, 261, 36, 9},
            {IDC_TEXTS_APPLY, K::PushButton, "&Apply", 309, 247, 52, 14, CS_DISABLED},
            {IDC_TEXTS_DISCARD, K::PushButton, "&Discard", 365, 247, 52, 14, CS_DISABLED},
            {-1, K::Label,
             "Warning: Original text retrieval game algorithm crashes when attempting to read text database "
             "modified by Editor. To fix that you should use Runeshim to patch game executable. Use button "
             "'Patch' for that.",
             7, 278, 348, 22},
            {IDC_TEXTS_PATCH, K::PushButton, "Patc&h", 365, 280, 52, 14},
        },
    },
};

}  // namespace

std::span<const DialogTemplate> Editors67DialogTemplates()
{
    return kDialogs;
}
