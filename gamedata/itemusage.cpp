#include "itemusage.h"
#include "edition.h"
#include "globals.h"
#include "recordlayouts.h"
#include "wizardrydata.h"

namespace {

struct UsageText {
    int code;
    const char* shortText;
    const char* shortTextW8; // null: the same as shortText
    const char* longTextW8;
    const char* longText; // null: the same as longTextW8
};

// Wizardry VI/VII texts say how much a use gives; Wizardry 8 has other skills.
const UsageText kUsageTexts[] = {
    {1, "+1 Str", nullptr, "Increase Strength", "Increase Strength (+1, max 20)"},
    {2, "+1 Int", nullptr, "Increase Intelligence", "Increase Intelligence (+1, max 20)"},
    {3, "+1 Pie", nullptr, "Increase Piety", "Increase Piety (+1, max 20)"},
    {4, "+1 Vit", nullptr, "Increase Vitality", "Increase Vitality (+1, max 20)"},
    {5, "+1 Dex", nullptr, "Increase Dexterity", "Increase Dexterity (+1, max 20)"},
    {6, "+1 Spd", nullptr, "Increase Speed", "Increase Speed (+1, max 20)"},
    {7, "+1 Per", nullptr, "Increase Personality", "Increase Personality (+1, max 20)"},
    {8, "+1 Kar", nullptr, "Increase Senses", "Increase Karma (+1, max 20)"},
    {9, "'Swings per attack' 1d4", nullptr, "Set 'Swings per attack' to 1d4", nullptr},
    {10, "'Attacks per round' 4", nullptr, "Set 'Attacks per round' to 4", nullptr},
    {11, "Restore HP&Sta", nullptr, "Restores HP & Stamina", nullptr},
    {12, "+1 Vit", nullptr, "Increase Vitality", "Increase Vitality (+1, max 18)"},
    {13, "+Max HP", nullptr, "Increase max HP", "Increase max HP (+2d3)"},
    {14, "Restore MP", "Restore SP", "Restore all SP", "Restore all MP"},
    {15, "Dex 18, Spd 18, +Kirijutsu", "Dex 18, Spd 18, +Critical Strike",
     "Set Dexterity 18, Set Speed 18, Increase Critical Strike",
     "Set Dexterity 18, Set Speed 18, Increase Kirijutsu (+4d2+6)"},
    {16, "-Kar", nullptr, "Reduce Karma", "Reduce Karma (-1d5)"},
    {17, "Restore HP&Sta, +1 Vit", nullptr, "Restores HP & Stamina, Increase Vitality",
     "Restores HP & Stamina, Increase Vitality (+1, max 18)"},
    {40, "+Power Strike", nullptr, "Gives/Increases Power Strike", "Gives/Increases Power Strike (+3d2)"},
    {41, "+Swimming", "???", "Should do something", "Increases Swimming (+4d2)"},
    {42, "+Reflextion", nullptr, "Gives/Increases Reflextion", "Gives/Increases Reflextion (+3d2)"},
    {43, "+Artifacts", nullptr, "Increases Artifacts", "Increases Artifacts (+2d2)"},
    {44, "+Legerdemain", nullptr, "Increases Legerdemain", "Increases Legerdemain (+3d2)"},
    {45, "+Skulduggery", nullptr, "Increases Skulduggery", "Increases Skulduggery (+3d2)"},
    {46, "+Scouting", nullptr, "Increases Scouting", "Increases Scouting (+4d2)"},
    {47, "+Climbing", nullptr, "Increases Climbing", "Increases Climbing (+4d2)"},
    {48, "+Eagle Eye", nullptr, "Gives/Increases Eagle Eye", "Gives/Increases Eagle Eye (+3d2)"},
};

} // namespace

QString GetItemUsageText(int code, bool shortForm)
{
    const bool w8 = IsW8();
    for (const UsageText& usage : kUsageTexts) {
        if (usage.code != code)
            continue;
        const char* text = shortForm ? (w8 && usage.shortTextW8 ? usage.shortTextW8 : usage.shortText)
                                     : (!w8 && usage.longText ? usage.longText : usage.longTextW8);
        return QString::fromLatin1(text);
    }
    return QString::fromLatin1(shortForm ? "???" : "Should do something");
}

QString FormatItemInvokePower(const uint8_t* item, bool shortForm)
{
    const int power = ReadField(item, ItemLayout::invokePower);
    return power != 0 ? GetItemUsageText(power, shortForm) : QString();
}
