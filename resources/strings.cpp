/*
 * Keeps the program's messages, labels and format strings in one read-only table and looks them up
 * by number. The table and its row type sit in an unnamed namespace, so other files reach the
 * texts through LoadResString alone. The lookup is a binary search, which rests on the rows
 * standing in ascending order of id, and the result is a QString built from the row found. Nothing
 * has to be set up first: the table is a compile-time constant, so a lookup works even while
 * global objects are still being initialised.
 */
#include "strings.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table. It stays a plain aggregate of an int and a pointer so that rows can be
// written as {id, text} and the whole table can be constexpr; a QString member would need
// construction at run time and rule that out. Adjacent literals in a row are joined by the
// language into one text, so a message split over several source lines needs its spaces inside the
// quotes and no comma between the pieces.
struct StringResource {
    // The search key, unique and ascending over the table. Gaps are fine: 43 is followed by 68,
    // and 161 by 57345. A new row belongs at its place in the order, not simply at the end, since
    // a row out of order can make the search miss it or its neighbours. Of two rows with the same
    // id the search would reach just the first. Different ids may share a text, as 138 and 139 do
    // with "Level".
    int id;
    // UTF-8 and zero-terminated, as the decoding in LoadResString expects. It points to a string
    // literal, which lives as long as the program, so a row owns nothing and nothing is freed.
    // Many texts are printf-style formats: id 105, "%s [%i/%i]", takes a string and then two
    // integers. Changing the number, order or type of the placeholders changes what the code that
    // fills them in has to pass.
    const char* text;
};

// Sorted by id.
constexpr StringResource kStrings[] = {
    {4, " Poison Strength determines the amount of damage monster suffers at the end of each round after it was "
        "poisoned, including the round of poisoning.\n Poison effects are not cumulative with each other, moreover, a "
        "monster suffers the effect of the weapon that poisoned its last.\n So it's not wise to hit a monster with "
        "'Posion Dagger' (Str 1) after it was poisoned by 'Death Star' (Str 15)."},
    {7, " Some items can be stacked in one slot (potions, arrows). Those items called stackable and have *quantity of "
        "items in one stack*: the amount of specific items in one stack that you can find in chests, loot after the "
        "battles or steal from unsuspecting NPC.\n Some items may have *number of charges*: it is an amount of times "
        "you can use item's spell and/or special power. Each use of item's spell or special power (invoke) will reduce "
        "the number of charges. Item disappears when number of charges reaches 0. Items can be recharged by specific "
        "spell.\n Some items may have *number of special usages*: it is an amount of times you can use this item. For "
        "example, item 'Ring of Steel Keys' can be used to opend six doors and then disappears."},
    {10, "I am pretty sure about To Hit modifier (it is displayed in the game).\n But I am not sure about Initiative "
         "modifier. It sertainly exists, so I decided that certain byte is an initiative modifier. Testing did not "
         "shed any light on it - I received very different results and can not say that this is Initiative modifier "
         "indeed.\n It is also strange the Enchanted Bow has -8 to Initiative."},
    {11, "Discovered a bug in DOS version of Wizardry 7 (have not tried GOLD).\n Every weapon except for the few ones "
         "that deal double damage to certain creatures (Dragon Slayer, Staff pro Undead, etc.) deals double damage to "
         "FIGHTER type creatures!\n This is because the FIGHTER type has an ID of 0 and most of the items has double "
         "damage property of 0 too! They should have assigned 0x0F to double damage byte, since there are no monsters "
         "in game with the type ID of 0x0F or greater than 0x1B."},
    {15, "Main information cannot be accessed!"},
    {16, "Palette information cannot be accessed!"},
    {19, "Texts and names cannot be retrieved!"},
    {21, "Error while opening file %s\n%s\nMake sure you supplied the correct path to Wizardry installation folder."},
    {22, "Hide filter controls &>>"},
    {23, "<&< Show filter controls"},
    {24, "%s [MP %i/%i, Regen %i]"},
    {25, "%s [Regen %i]"},
    {26, "Element"},
    {27, "Base"},
    {28, "Final"},
    {29, "%i characters"},
    {30, "Save File"},
    {31, "Guild File"},
    {32, "%s, power %i"},
    {33, "DELETED!"},
    {34, "Total / Bonus: %i/%i"},
    {35, "Cannot open file specified!"},
    {36, "Not a Wizardry Save File or Guild File or error reading specified file!"},
    {37, "%s, will last for %i minutes"},
    {38, "Item not found."},
    {39, "%i of %i"},
    {40, "%s_frm%.2i%s"},
    {41, "%s, will last for %i minutes, bonus %i"},
    {42, "{%.2i} %s"},
    {43, "Quadrant %i (%i, %i)  "},
    {68, "Map {%.2i} Quadrant %i (%i,%i)"},
    {69, "%s, will last for %i minutes, power %i"},
    {90, "video10.pic"},
    {91, "Current Profession and current Attribute values."},
    {92, "Allowed Professions and Attributes that satisfy Profession requirements (values just after changing "
         "Profession are displayed)."},
    {93, "Restricted Professions and Attributes that need to be raised to satisfy Profession requirements (shortage "
         "values are displayed)."},
    {94, "%s vs Professions"},
    {95, "Profession"},
    {96, "%i"},
    {97, "%s's Items"},
    {98, "equipped"},
    {99, "name"},
    {100, "equip"},
    {101, "curse"},
    {102, "N"},
    {103, "Item was not identified by your characters!"},
    {104, "weight"},
    {105, "%s [%i/%i]"},
    {106, " The sheet shows the character as the file keeps it. Coloured values: the load box turns blue, yellow and "
          "red as the load nears the carrying capacity, which costs 1, 2 and 4 points of armour class; a body part's "
          "armour class is blue when it differs from the base.\n Point at a picture for its tip; click an item's "
          "picture to open it in the Item Editor."},
    {107, "Location"},
    {108, "%i item(s) total"},
    {109, "%s {id %i} {NPC id %i}"},
    {110, "Alliance"},
    {111, "Attitude"},
    {114, "%s {id %i}"},
    {116, "%s vs NPCs"},
    {117, "Select an Item in the item list to view it on the map!"},
    {118, "Failed to allocate memory for the main data!"},
    {119, "%s, power %i (Str %i)"},
    {120, ", Activates event [%i]"},
    {121, ", Deactivates event [%i]"},
    {122, "Map {%.2i} '%s'"},
    {123, "Quadrant %i (%i,%i)"},
    {124, "%s on %s"},
    {125, "Map {%.2i}"},
    {126, "Q%i (%i,%i)"},
    {127, "%s: 0x%.4X '%s...'"},
    {128, "This option will fix 'Slaying Weapons Bug'.\nAlmost every weapon in the game deals double damage to "
          "monsters of '%s' type.\nThis is wrong and this option can fix it.\n\nDo you really want to fix the bug?"},
    {129, "Bug fix is done. %i item(s) affected.\nData was changed in the memory. To save changes into the scenario "
          "click 'Save Changes' button."},
    {130, "This option will fix 'Monsters Slaying Ability Bug'.\nEvery monster in the game deals double damage to "
          "characters of '%s' class in the party.\nThis is wrong and this option can fix it.\n\nDo you really want to "
          "fix the bug?"},
    {131, "Bug fix is done. %i monsters(s) affected.\nData was changed in the memory. To save changes into the "
          "scenario click 'Save Changes' button."},
    {132, "Apparently, the bug was already fixed. None data modified."},
    {133, "NPC"},
    {134, "Location"},
    {135, "State"},
    {136, "Value"},
    {137, "This option will change attribute bonus generation algorithm during character creation.\n\nDo you really "
          "want to change algorithm?"},
    {138, "Level"},
    {139, "Level"},
    {140, "Experience"},
    {141, "Please, specify a direction!"},
    {142, "You have changed map information. Preserve the changes and transfer them to main map dialog?"},
    {143, "You have changed map information. Save it into the memory?"},
    {144, "Error saving bitmap!"},
    {145, "Cannot open %s to write down the data!"},
    {146, "Error occured while writing data into %s. %s was left as it was: nothing of this save reached it."},
    {147, "Gen SP: Skill Points base amount granted to character when it is being created as selected class for skill "
          "groups: %s, %s, %s"},
    {148, "Mana Regen: Mana Regeneration Rates for spheres: %s, %s, %s, %s, %s, %s (determined on character creation "
          "moment)."},
    {151, "Chance:"},
    {152, "Delay (days):"},
    {154, "Lvl SP: Skill Points base amount granted to character when new level of selected class is gained for skill "
          "groups: %s, %s, %s"},
    {155, "%s, average %.1f"},
    {157, "Text Script Editor [%s%s]"},
    {158, "You have saved script as another file. Would you like to use that new script with the current %s?"},
    {159, "Do you wish to delete selected location's "},
    {160, "Monster '%s' is used in following places:"},
    {161, "Instance(s) of '%s' found in all NPCs' scripts"},
    {57345, "Script Slot %.2i  refers to Script Block [%i]"},
    {57346, "Text block cannot be saved, because with it the resulting text database will exceed maximum allowed text "
            "database size!\n\nPlease, either reduce the size of this text block or reduce the size of another text "
            "block first.\n\nDetails:\nThe resulting text database is trying to be %i bytes larger then maximum "
            "allowed text database size."},
    {57347, "Cannot save text block!\n\nDetails:\nAttempt to shift single string detected. The text database is "
            "possibly corrupted. Please, contact the author of the program."},
    {57348,
     "Text block cannot be inserted into the text database, because it tries to contain more than its maximum number "
     "of strings!\n\nPlease, reduce amount of strings. Your text block can have more than its maximum number of "
     "strings because:\n1. Some strings were created automatically because you have too long string(s) in your text "
     "block without any <string separators>.\n2.You have one or more redundant <string separators> in your text "
     "block.\n\nDetails:\nThe resulting text block is trying to have %i strings instead of %i."},
    {57349, "Text block cannot be saved, because it has too long string!\n\nPlease, reduce string length or separate "
            "it into several strings using <string separators>.\n\nDetails:\nString \"%s\" having length %i (%i) "
            "instead of maximum %i (%i)."},
    {57350, "Error occured during the patching... Try to patch executable file manually using Text Patcher."},
    {57351, "Executable was successfully patched!"},
    {57352, "Executable was already patched or unknown error occured."},
    {57353,
     "Unexpected error occured during the patch process. ry to patch executable file manually using Text Patcher."},
    {57354, "Text Patcher not found. Please make sure that Text Patcher executable lies in one directory with Editor "
            "and named 'Runeshim.exe'."},
    {57355, "*Vellumark* v 1.52 [%s - %s]"},
    {57356, "*Vellumark* v 1.52 [%s]"},
};

} // namespace

// Placeholders come back unfilled, so id 29 gives "%i characters" literally. Three cases show the
// paths: 42 stops at its own row and returns "{%.2i} %s"; 12 stops at row 15, the next higher id,
// and returns an empty string; 60000 lies above the last id, 57356, so the search runs to the end
// and the result is empty too. Zero and negative ids stop at the first row, id 4, and fail the
// comparison in the same way.
QString LoadResString(int id)
{
    // Finds the first row whose id is not less than the one asked for, in about seven comparisons
    // for this table. The comparison takes a row on the left and a bare int on the right, because
    // lower_bound passes its arguments in that order; this spares building a dummy row for the
    // key.
    const auto found = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                        [](const StringResource& entry, int key) { return entry.id < key; });
    // lower_bound gives a position, not a match, so both tests are needed. The end test must come
    // first: the end iterator refers to no row and must not be dereferenced.
    if (found == std::end(kStrings) || found->id != id)
        return {};
    // fromUtf8 converts the bytes into a string of its own, so the caller may change or keep the
    // result without touching the table.
    return QString::fromUtf8(found->text);
}
