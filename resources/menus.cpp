/*
 * Builds the program's menu bars and context menus from code and hands them out by number. A
 * caller passes a menu id to LoadMenuResource, whose switch picks a builder; the builder nests
 * popups, commands and separators and returns a new Menu by value. No state is kept between calls,
 * so the order of calls does not matter. A menu carries only command ids and texts, so the window
 * that shows it has to act on the chosen id. In the texts, '&' marks the access key of the letter
 * after it and '&&' shows one ampersand.
 */
#include "menus.h"
#include "ids.h"

namespace {

// Menu bar for IDR_MAIN_MENU. Several commands open the same thing as a button of the main window
// but have ids of their own, such as ID_ITEM_EDITOR beside IDC_BUTTON_ITEM_EDITOR, so a handler
// has to cover both numbers.
Menu MainMenu()
{
    // The five video screens use consecutive numbers, 32808 to 32812. The enum names only the
    // ends, ID_EDIT_VIDEO_SCREEN_1 and ID_EDIT_VIDEO_SCREEN_5, so screen n is 32808 + n - 1;
    // screen 3, for example, is 32810. Keep the run unbroken and give none of its numbers to
    // another command.
    return Menu({
        Popup("&Editors",
              {
                  Command(ID_ITEM_EDITOR, "&Item Editor..."),
                  Command(ID_MONSTER_EDITOR, "&Monster Editor..."),
                  Command(ID_MAP_EDITOR, "Ma&p Editor..."),
                  Command(ID_LOOT_EDITOR, "&Loot Editor..."),
                  Command(ID_TEXT_EDITOR, "&Text Editor..."),
                  Command(ID_INCIDENTS_EDITOR, "I&ncidents Editor..."),
                  Separator(),
                  Command(ID_ITEM_LIST, "Item &List..."),
                  Command(ID_MONSTER_LIST, "M&onster List..."),
                  Separator(),
                  Command(ID_SAVE_FILES_VIEWER, "&Save Files Viewer..."),
                  Command(ID_PICTURES_VIEWER, "&Pictures Viewer..."),
                  Command(ID_GAME_INFORMATION, "View Game &Information..."),
              }),
        Popup("Ima&ge Editors",
              {
                  Command(ID_EDIT_ITEM_ICONS, "&Item Icons Editor..."),
                  Command(ID_EDIT_STATE_IMAGES, "&State Images Editor..."),
                  Command(ID_EDIT_HAND_ICONS, "&Hand Icons Editor..."),
                  Separator(),
                  Command(ID_EDIT_PORTRAITS, "P&ortrait Editor..."),
                  Command(ID_EDIT_PORTRAIT_1, "Portrait &1 Editor..."),
                  Command(ID_EDIT_PORTRAIT_2, "Portrait &2 Editor..."),
                  Command(ID_EDIT_PORTRAIT_3, "Portrait &3 Editor..."),
                  Separator(),
                  Command(ID_EDIT_MESSAGE_FONT, "&Message Font Editor..."),
                  Command(ID_EDIT_TEXT_FONT, "&Text Font Editor..."),
                  Command(ID_EDIT_TRAP_IMAGES, "&Trap Images Editor..."),
                  Command(ID_EDIT_SPELL_NUMBERS, "&Spell Numbers Editor..."),
                  Command(ID_EDIT_MISC_ICONS_1, "&Miscellaneous Icons 1 Editor..."),
                  Command(ID_EDIT_MISC_ICONS_2, "&Miscellaneous Icons 2 Editor..."),
                  Separator(),
                  Command(ID_EDIT_TITLE_SCREEN_EGA, "Title Screen..."),
                  Command(ID_EDIT_GRAVEYARD_SCREEN, "Graveyard Screen..."),
                  Command(ID_EDIT_GAME_SCREEN, "Game Screen..."),
                  Separator(),
                  Command(ID_EDIT_MAIN_SCREEN, "Main Screen..."),
                  Command(ID_EDIT_TITLE_SCREEN_1, "Title Screen 1..."),
                  Command(ID_EDIT_TITLE_SCREEN_2, "Title Screen 2..."),
                  Command(32808, "Video Screen 1..."),
                  Command(32809, "Video Screen 2..."),
                  Command(32810, "Video Screen 3..."),
                  Command(32811, "Video Screen 4..."),
                  Command(32812, "Video Screen 5..."),
                  Command(ID_EDIT_STAR_SCREEN, "Star Screen..."),
                  Command(ID_EDIT_CHARACTER_SCREEN, "Character Screen..."),
                  Separator(),
                  Command(ID_PIC_FILES_EDITOR, "&Pic files Editor..."),
              }),
        Popup("&Patches",
              {
                  Command(ID_FIX_SLAYING_WEAPONS, "Fix 'Slaying &Weapons Bug'"),
                  Command(ID_FIX_MONSTERS_SLAYING, "Fix '&Monsters Slaying Ability Bug'"),
                  Separator(),
                  Command(ID_PATCH_ATTRIBUTE_BONUS, "Change &attribute bonus generation algorithm"),
              }),
        Popup("&Setup", {Command(ID_SETTINGS, "&Settings...")}),
        Popup("&Help", {Command(ID_ABOUT, "&About *Vellumark* the Editor for Wizardries VI, VII && VIII")}),
    });
}

// Menu bar for IDR_MAIN_W8_MENU. Items it shares with MainMenu, such as ID_ITEM_EDITOR,
// ID_SETTINGS and ID_ABOUT, keep the same command ids, so the number alone does not tell which
// main window sent it.
Menu MainW8Menu()
{
    return Menu({
        Popup("&Editors",
              {
                  Command(ID_ITEM_EDITOR, "&Item Editor..."),
                  Command(ID_MONSTER_EDITOR, "&Monster Editor..."),
                  Command(ID_LOOT_EDITOR, "&Loot Editor..."),
                  Command(ID_LOCATION_EDITOR, "Lo&cation Editor..."),
                  Command(ID_NPC_EDITOR, "&NPC Editor..."),
                  Command(ID_SPELL_EDITOR, "&Spell Editor..."),
                  Separator(),
                  Command(ID_ENCOUNTER_TABLE_EDITOR, "Encounter &Table Editor..."),
                  Command(ID_MISSILE_EDITOR, "Missil&e Editor..."),
                  Command(ID_FACT_EDITOR, "&Fact Editor..."),
              }),
        Popup("Miscellane&ous", {Command(ID_RUMMAGE_SLF, "&Rummage SLF...")}),
        Popup("Fi&xes", {Command(ID_FIX_MONSTER_IDS, "Check and fix monster I&Ds")}),
        Popup("Set&up", {Command(ID_SETTINGS, "&Settings...")}),
        Popup("&Help", {Command(ID_ABOUT, "&About *Vellumark* the Editor for Wizardries VI, VII && VIII")}),
    });
}

Menu ImageMenu()
{
    return Menu({
        Popup("Picture",
              {
                  Command(ID_SAVE_IMAGE_BMP, "&Save image in bmp file..."),
                  Command(ID_COPY_IMAGE, "&Copy image to clipboard"),
              }),
    });
}

// A list's context menu: modify, add and delete its entries.
Menu ListMenu(const char* modify, const char* add, const char* remove)
{
    // The three ids are the same for each list and only the texts differ, so whoever shows the
    // menu must know which list it belongs to. The callers below pass string literals, which last
    // for the whole run.
    return Menu({
        Popup("List",
              {
                  Command(ID_LIST_MODIFY, modify),
                  Command(ID_LIST_ADD, add),
                  Command(ID_LIST_DELETE, remove),
              }),
    });
}

// The treasure list can only change an entry's loot.
Menu TreasureLootMenu()
{
    // Reuses ID_LIST_MODIFY, so a handler written for the ListMenu commands also serves this one.
    return Menu({Popup("List", {Command(ID_LIST_MODIFY, "&Modify Treasure Loot...")})});
}

// The Map Editor's menu bar: the managers of its level.
Menu MapViewerMenu()
{
    // These commands sit directly on the bar without a popup, so one click runs them.
    return Menu({
        Command(ID_MANAGE_QUADRANTS, "Manage &quadrants"),
        Command(ID_MANAGE_TERRAIN, "Manage &terrain"),
        Command(ID_MANAGE_EVENTS, "Manage &events"),
    });
}

// The text script editor's menu bar.
Menu TextScriptMenu()
{
    // Both command ids are declared in MenuId among the menu numbers, yet they are no menus:
    // LoadMenuResource answers them with an empty Menu.
    return Menu({Popup("&File", {Command(ID_SCRIPT_SAVE, "&Save"), Command(ID_SCRIPT_SAVE_AS, "Save &as...")})});
}

} // namespace

Menu LoadMenuResource(int id)
{
    // Menu numbers overlap with those of dialogs and icons: 148 is IDR_MAIN_MENU, but also
    // IDD_SAVE_FILE_VIEWER and IDI_SCRIPT. As the parameter is a plain int, passing the wrong kind
    // of id compiles and yields an unrelated menu. A new MenuId likewise needs its own case here,
    // or it falls through to the default.
    switch (id) {
    case IDR_MAIN_MENU:
        return MainMenu();
    case IDR_MAIN_W8_MENU:
        return MainW8Menu();
    case IDR_IMAGE_MENU:
        return ImageMenu();
    case IDR_MAP_VIEWER_MENU:
        return MapViewerMenu();
    case IDR_ITEM_ENTRY_MENU:
        return ListMenu("&Modify Item Entry...", "&Add New Item Entry...", "&Delete Item Entry...");
    case IDR_MONSTER_GENERATOR_MENU:
        return ListMenu("&Modify Monster Generator Entry...", "&Add New Monster Generator Entry...",
                        "&Delete Monster Generator Entry...");
    case IDR_GROUP_MEMBER_MENU:
        return ListMenu("&Modify Monster in Group Entry...", "&Add New Monster in Group Entry...",
                        "&Delete Monster in Group Entry...");
    case IDR_TREASURE_LOOT_MENU:
        return TreasureLootMenu();
    case IDR_MONSTER_GROUP_MENU:
        return ListMenu("&Modify Monster Group Entry...", "&Add New Monster Group Entry...",
                        "&Delete Monster Group Entry...");
    case IDR_MONSTER_ENTRY_MENU:
        return ListMenu("&Modify Monster Entry...", "&Add New Monster Entry...", "&Delete Monster Entry...");
    case IDR_PHRASE_MENU:
        return ListMenu("&Modify Phrase...", "&Add New Phrase...", "&Delete Phrase");
    case IDR_CONDITION_MENU:
        return ListMenu("&Modify Condition...", "&Add New Condition...", "&Delete Condition");
    case IDR_TEXT_SCRIPT_MENU:
        return TextScriptMenu();
    case IDR_POSITION_POINT_MENU:
        return ListMenu("&Modify Named Position Point Entry...", "&Add New Named Position Point Entry...",
                        "&Delete Named Position Point Entry...");
    default:
        // An unknown id, such as 157, gives a default-constructed Menu instead of an error, so a
        // caller that needs entries has to check for them.
        return {};
    }
}
