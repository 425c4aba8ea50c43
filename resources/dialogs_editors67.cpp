/*
 * Describes the item and text editors as data: each template gives an id, a caption, a size and a
 * list of controls with their place and style flags. Editors67DialogTemplates hands the table to
 * AllDialogResources, through which DialogResource finds a template by its id. Labels that share
 * the id -1 cannot be told apart by id, so a label that code has to reach needs its own, as the
 * charges label has. Combo heights such as 150 follow the Windows dialog convention of counting
 * the opened list, which is why they run across the rows below.
 */
#include "dialogtables.h"
#include "ids.h"
#include "ids_editors67.h"

namespace {

using K = ControlKind;

// The Wizardry VI/VII record editors and viewers.
const std::vector<DialogTemplate> kDialogs{
    // Item Editor. The text panel (1154, 1148) lies right of the dialog's
    // width until a readable item's text is shown.
    {
        IDD_ITEM_EDITOR,
        "Item Editor",
        566,
        370,
        {
            {IDC_ITEM_BY_INDEX, K::ComboList, "", 7, 7, 130, 150},
            {IDC_ITEM_BY_NAME, K::ComboList, "", 142, 7, 130, 150, CS_SORT},
            {-1, K::Label, "Na&me mask:", 280, 9, 42, 8},
            {IDC_ITEM_NAME_MASK, K::Edit, "", 324, 7, 110, 12},
            {IDC_ITEM_FIND, K::PushButton, "&Find", 438, 6, 34, 14},
            {IDC_ITEM_FIND_NEXT, K::PushButton, "Find &Next", 475, 6, 40, 14},
            {IDC_ITEM_FIND_PREV, K::PushButton, "Find &Prev", 518, 6, 41, 14},

            {-1, K::Label, "Name:", 7, 26, 24, 8},
            {IDC_ITEM_NAME, K::Edit, "", 33, 24, 124, 12, CS_READONLY},
            {IDC_ITEM_RENAME, K::PushButton, "Rename...", 160, 23, 44, 14},
            {-1, K::Label, "ID:", 212, 26, 12, 8},
            {IDC_ITEM_INDEX, K::Edit, "", 225, 24, 28, 12, CS_READONLY},
            {IDC_ITEM_SWAP, K::PushButton, "", 255, 23, 15, 14},
            {IDC_ITEM_RECREATE, K::PushButton, "Recreate from...", 380, 23, 66, 14},
            {IDC_ITEM_APPLY, K::PushButton, "&Apply", 452, 23, 52, 14, CS_DISABLED},
            {IDC_ITEM_DISCARD, K::PushButton, "&Discard", 507, 23, 52, 14, CS_DISABLED},

            {-1, K::Label, "&Type:", 7, 46, 58, 8},
            {IDC_ITEM_TYPE, K::ComboList, "", 67, 44, 105, 150},
            {IDC_ITEM_INVENTORY_ACTION_LABEL, K::Label, "Inventory action:", 7, 62, 58, 8},
            {IDC_ITEM_INVENTORY_ACTION, K::ComboList, "", 67, 60, 105, 120},
            {IDC_ITEM_ICON, K::Picture, "", 7, 77, 28, 28},
            {IDC_ITEM_CHANGE_PICTURE, K::PushButton, "Change picture...", 40, 76, 64, 14},
            {IDC_ITEM_UNIDENTIFIED_NAME, K::Edit, "", 40, 93, 132, 12, CS_READONLY},
            {-1, K::Label, "Price:", 7, 112, 58, 8},
            {IDC_ITEM_PRICE, K::Edit, "", 67, 110, 88, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_PRICE, K::PushButton, "", 157, 109, 15, 14},
            {-1, K::Label, "&Weight:", 7, 128, 58, 8},
            {IDC_ITEM_WEIGHT, K::Edit, "", 67, 126, 88, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_WEIGHT, K::PushButton, "", 157, 125, 15, 14},
            {-1, K::Label, "Regen:", 7, 144, 58, 8},
            {IDC_ITEM_REGENERATION, K::Edit, "", 67, 142, 88, 12, CS_READONLY},
            {IDC_ITEM_SPIN_REGENERATION, K::UpDown, "", 157, 142, 10, 12},
            {IDC_ITEM_CRITICAL, K::CheckBox, "Critical Item (undroppable)", 7, 159, 165, 10},
            {IDC_ITEM_NEED_TO_ASSAY, K::CheckBox, "Need to assay:", 7, 173, 165, 10},
            {IDC_ITEM_IDENTIFY_LABEL, K::Label, "Identify:", 7, 189, 30, 8},
            {IDC_ITEM_IDENTIFY_SKILL, K::Edit, "", 38, 187, 60, 12, CS_READONLY},
            {IDC_ITEM_IDENTIFY_SPELL, K::Edit, "", 100, 187, 55, 12, CS_READONLY},
            {IDC_ITEM_SPIN_IDENTIFY, K::UpDown, "", 157, 187, 10, 12},
            {-1, K::Label, "A&C:", 7, 205, 58, 8},
            {IDC_ITEM_AC, K::Edit, "", 67, 203, 88, 12, CS_READONLY},
            {IDC_ITEM_SPIN_AC, K::UpDown, "", 157, 203, 10, 12},
            {IDC_ITEM_CURSED, K::CheckBox, "Cursed", 7, 220, 165, 10},

            {-1, K::Label, "Damage:", 180, 46, 52, 8},
            {IDC_ITEM_DAMAGE, K::Edit, "", 234, 44, 100, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_DAMAGE, K::PushButton, "", 336, 43, 15, 14},
            {IDC_ITEM_SLAYS_LABEL, K::Label, "Slays:", 180, 62, 52, 8},
            {IDC_ITEM_SLAYS, K::ComboList, "", 234, 60, 100, 150},
            {IDC_ITEM_INFO_SLAYS, K::PushButton, "", 336, 59, 15, 14},
            {-1, K::Label, "Attack modes:", 180, 78, 52, 8},
            {IDC_ITEM_ATTACK_MODES, K::Edit, "", 234, 76, 100, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_ATTACK_MODES, K::PushButton, "", 336, 75, 15, 14},
            {IDC_ITEM_INITIATIVE_LABEL, K::Label, "Initiative:", 180, 94, 52, 8},
            {IDC_ITEM_INITIATIVE, K::Edit, "", 234, 92, 88, 12, CS_READONLY},
            {IDC_ITEM_SPIN_INITIATIVE, K::UpDown, "", 323, 92, 10, 12},
            {IDC_ITEM_INFO_INITIATIVE, K::PushButton, "", 336, 91, 15, 14},
            {-1, K::Label, "To Hit:", 180, 110, 52, 8},
            {IDC_ITEM_TO_HIT, K::Edit, "", 234, 108, 88, 12, CS_READONLY},
            {IDC_ITEM_SPIN_TO_HIT, K::UpDown, "", 323, 108, 10, 12},
            {-1, K::Label, "Range:", 180, 126, 52, 8},
            {IDC_ITEM_RANGE, K::ComboList, "", 234, 124, 100, 80},
            {-1, K::Label, "&Skill:", 180, 142, 52, 8},
            {IDC_ITEM_SKILL, K::Edit, "", 234, 140, 117, 12, CS_READONLY},
            {IDC_ITEM_RELOADABLE, K::CheckBox, "Reloadable:", 180, 157, 52, 10},
            {IDC_ITEM_RELOAD_COUNT, K::Edit, "", 234, 156, 100, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_RELOAD_COUNT, K::PushButton, "", 336, 155, 15, 14},
            {-1, K::Label, "Hands:", 180, 174, 52, 8},
            {IDC_ITEM_HANDS, K::ComboList, "", 234, 172, 48, 40},
            {IDC_ITEM_PRIMARY, K::ComboList, "", 286, 172, 48, 40},
            {-1, K::Label, "&Effects:", 180, 191, 36, 8},
            {IDC_ITEM_INFO_EFFECTS, K::PushButton, "", 218, 188, 15, 14},
            {IDC_ITEM_CHANGE_EFFECTS, K::PushButton, "Change...", 296, 188, 55, 14},
            {IDC_ITEM_EFFECTS, K::ListBox, "", 180, 204, 171, 78},

            // The resistances, the spell and the charges label take whole lines
            // ("20% Paralysis, 50% Mental", "FIREBALL Lvl 0 (character's skill
            // used)", "Charges for spell & invoke:"), and the column is wide
            // enough for the longest power granted when invoked.
            {-1, K::Label, "Resistances:", 360, 44, 100, 8},
            {IDC_ITEM_RESISTANCES, K::Edit, "", 360, 54, 182, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_RESISTANCES, K::PushButton, "", 544, 53, 15, 14},
            {-1, K::Label, "Contains Spell:", 360, 71, 100, 8},
            {IDC_ITEM_SPELL, K::Edit, "", 360, 81, 182, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_SPELL, K::PushButton, "", 544, 80, 15, 14},
            {-1, K::Label, "Grants following when in&voked:", 360, 98, 199, 8},
            {IDC_ITEM_INVOKE_POWER, K::ComboList, "", 360, 108, 199, 150},
            {IDC_ITEM_CHARGES_LABEL, K::Label, "Charges:", 360, 125, 199, 8},
            {IDC_ITEM_CHARGES, K::Edit, "", 360, 135, 166, 12, CS_READONLY},
            {IDC_ITEM_CHANGE_CHARGES, K::PushButton, "", 528, 134, 15, 14},
            {IDC_ITEM_INFO_CHARGES, K::PushButton, "", 544, 134, 15, 14},
            {-1, K::Label, "&Races:", 360, 152, 98, 8},
            {IDC_ITEM_RACES, K::ListView, "", 360, 162, 98, 88, CS_NOCOLUMNHEADER},
            {-1, K::Label, "Pr&ofessions:", 461, 152, 98, 8},
            {IDC_ITEM_PROFESSIONS, K::ListView, "", 461, 162, 98, 88, CS_NOCOLUMNHEADER},
            {IDC_ITEM_MALE, K::CheckBox, "Male", 360, 255, 40, 10},
            {IDC_ITEM_FEMALE, K::CheckBox, "Female", 404, 255, 45, 10},
            {-1, K::Label, "Special usage:", 360, 272, 54, 8},
            {IDC_ITEM_SPECIAL_USAGE, K::ComboList, "", 416, 270, 143, 100},
            {IDC_ITEM_SHOW_TEXT, K::CheckBox, "Show te&xt", 360, 288, 52, 10},
            {IDC_ITEM_TEXT_ID, K::ComboList, "", 416, 286, 143, 150},

            {-1, K::Label, "Used in loot:", 7, 312, 100, 8},
            {IDC_ITEM_USED_IN_LOOT, K::ListView, "", 7, 322, 275, 41, CS_NOCOLUMNHEADER},
            {-1, K::Label, "Gift of Incidents:", 288, 312, 100, 8},
            {IDC_ITEM_GIFT_OF_INCIDENTS, K::ListView, "", 288, 322, 271, 41, CS_NOCOLUMNHEADER},

            {IDC_ITEM_TEXT_PICTURE, K::Picture, "", 566, 7, 200, 196},
            {IDC_ITEM_TEXT_EDIT, K::Edit, "", 566, 207, 200, 156, CS_READONLY | CS_MULTILINE},
        },
        0,
        773,
    },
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

} // namespace

// When changing a layout, keep the margin of 7 that both dialogs use: in the Item Editor the right
// column ends at 360 + 199 = 559, which is 566 - 7. The text panel starts at 566, exactly the
// dialog's width, so a wider dialog would expose it; it ends at 566 + 200 = 766. In the Texts
// Editor the three search buttons, 58 wide with gaps of 5, end at 293 like the search field above
// them. The mnemonic letters after & are unique within each dialog. The warning text there names
// the 'Patch' button, so the two captions must change together.
std::span<const DialogTemplate> Editors67DialogTemplates()
{
    // The span is only a pointer and a length into the vector; nothing is copied. kDialogs is
    // const and lives until the program ends, so the template addresses stay valid for the index
    // in dialogs.cpp, which stores them. The vector is filled during static initialisation, so a
    // call from another file's static initialiser could see it empty. The other dialog tables use
    // the name kDialogs too; the unnamed namespace keeps them from clashing.
    return kDialogs;
}
