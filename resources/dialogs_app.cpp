#include "dialogtables.h"
#include "ids.h"

namespace {

using K = ControlKind;

// The application's own dialogs: the main windows, the about box and the settings.
const std::vector<DialogTemplate> kDialogs{
    // The main window of Wizardry VI and VII.
    {
        IDD_MAIN_DIALOG,
        "",
        330,
        196,
        {
            {IDC_BUTTON_ITEM_EDITOR, K::PushButton, "&Item Editor...", 7, 7, 104, 26},
            {IDC_BUTTON_ITEM_LIST, K::PushButton, "It&em List...", 7, 37, 104, 26},
            {IDC_BUTTON_LOOT_EDITOR, K::PushButton, "&Loot editor...", 7, 67, 104, 26},
            {IDC_BUTTON_INCIDENT_EDITOR, K::PushButton, "I&ncident editor...", 7, 97, 104, 26},
            {IDC_BUTTON_TEXT_EDITOR, K::PushButton, "&Text editor...", 7, 127, 104, 26},
            {IDC_BUTTON_MAP_EDITOR, K::PushButton, "Ma&p Editor...", 7, 157, 104, 26},
            {IDC_BUTTON_MONSTER_LIST, K::PushButton, "Monste&r List...", 117, 7, 104, 26},
            {IDC_BUTTON_SAVE, K::PushButton, "&Save changes...", 117, 37, 104, 26},
            {IDC_BUTTON_ABOUT, K::PushButton, "", 117, 67, 104, 26},
            {IDC_BUTTON_PIC_EDITOR, K::PushButton, "Pi&c Editor...", 117, 97, 104, 26},
            {IDC_BUTTON_SAVE_FILES, K::PushButton, "Saved &Files Viewer...", 117, 127, 104, 26},
            // Last in its column: it grows to the height of a random monster picture.
            {IDC_BUTTON_MONSTER_EDITOR, K::PushButton, "&Monster Editor...", 117, 157, 104, 26},
            {IDC_MAIN_PICTURE, K::Picture, "", 227, 7, 96, 176},
        },
        IDR_MAIN_MENU,
    },
    // The main window of Wizardry 8: two columns of picture buttons round the
    // level-loading picture, which takes the placeholder's place and is centred.
    {
        IDD_MAIN_W8_DIALOG,
        "",
        427,
        275,
        {
            {IDC_BUTTON_ITEM_EDITOR, K::PushButton, "&Item Editor...", 7, 7, 120, 38},
            {IDC_BUTTON_MONSTER_EDITOR, K::PushButton, "&Monster Editor...", 7, 51, 120, 38},
            {IDC_BUTTON_LOOT_EDITOR, K::PushButton, "&Loot editor...", 7, 95, 120, 38},
            {IDC_BUTTON_LOCATION_EDITOR, K::PushButton, "Lo&cation editor...", 7, 139, 120, 38},
            {IDC_BUTTON_NPC_EDITOR, K::PushButton, "&NPC editor...", 7, 183, 120, 38},
            {IDC_BUTTON_SPELL_EDITOR, K::PushButton, "&Spell Editor...", 7, 227, 120, 38},
            {IDC_BUTTON_ITEM_LIST, K::PushButton, "It&em List...", 300, 7, 120, 38},
            {IDC_BUTTON_MONSTER_LIST, K::PushButton, "Monste&r List...", 300, 51, 120, 38},
            {IDC_BUTTON_STRING_EDITOR, K::PushButton, "S&tring Editor...", 300, 95, 120, 38},
            {IDC_BUTTON_SAVE, K::PushButton, "&Save changes...", 300, 139, 120, 38},
            {IDC_BUTTON_IMAGE_CHANGER, K::PushButton, "Img. Changer", 300, 183, 120, 38},
            {IDC_BUTTON_ABOUT, K::PushButton, "", 300, 227, 120, 38},
            {IDC_LEVEL_PICTURE, K::Picture, "", 0, 0, 1, 1},
        },
        IDR_MAIN_W8_MENU,
    },
    // The about box of both main windows: the credits drawn in the game's font
    // replace the placeholder, the plain credits stand beside the icon; the
    // box grows with the picture.
    {
        IDD_ABOUT,
        "*Vellumark* v 1.52",
        240,
        120,
        {
            {IDC_ABOUT_ICON, K::Label, "", 7, 7, 21, 20},
            {IDC_ABOUT_TEXT, K::Label,
             "*Vellumark* v 1.52\nThe editor for Wizardry VI, VII and VIII.\nWritten by the Quillmere team, with "
             "thanks to everyone who charted the games' files.",
             36, 7, 140, 48},
            {1, K::DefPushButton, "OK", 183, 7, 50, 14},
            {IDC_ABOUT_PICTURE, K::Picture, "", 7, 62, 226, 51},
        },
    },
    // The settings.
    {
        IDD_SETTINGS,
        "*Vellumark* Settings",
        280,
        166,
        {
            {-1, K::Label, "Game Installation Path:", 7, 7, 200, 9},
            {IDC_EDIT_WIZPATH, K::Edit, "", 7, 18, 206, 13},
            {IDC_BUTTON_BROWSE, K::PushButton, "Bro&wse...", 219, 17, 54, 15},
            {-1, K::Label,
             "Changing 'Game Installation Path' will force program restart.\nMake sure you saved all your "
             "changes before changing 'Game Installation Path'.",
             7, 35, 266, 20},
            {-1, K::Label, "Game &Language:", 7, 62, 100, 9},
            {IDC_COMBO_LANGUAGE, K::ComboList, "", 7, 73, 100, 60},
            {-1, K::Label,
             "Language is ignored if 'Game Installation Path' points to Wizardry VII GOLD version or Wizardry "
             "VIII.",
             115, 70, 158, 20},
            {-1, K::Label, "Dialogs Font:", 7, 98, 100, 9},
            {IDC_EDIT_FONT, K::Edit, "", 7, 109, 206, 13, CS_READONLY},
            {IDC_BUTTON_CHANGE_FONT, K::PushButton, "Change &Font...", 219, 108, 54, 15},
            {1, K::DefPushButton, "Save", 165, 144, 50, 15},
            {2, K::PushButton, "Cancel", 223, 144, 50, 15},
        },
    },
};

} // namespace

std::span<const DialogTemplate> AppDialogTemplates()
{
    return kDialogs;
}
