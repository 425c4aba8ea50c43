/*
 * Turns map levels, wall types and compass directions into display text from fixed tables, taking
 * the Wizardry VI table or the other one by IsBane(). The position in a table is the number the
 * name belongs to, so rows must keep their order. Each lookup ends in Entry, which answers a
 * number outside its table with an empty string.
 */
#include "mapnames.h"
#include "edition.h"
#include "editionconstants.h"
#include "globals.h"
#include "wizardrydata.h"

#include "platform/format.h"

#include <iterator>

namespace {

// The two empty rows stand for levels 14 and 15, which GetMapName labels by number instead.
const char* const kBaneMapNames[] = {
    "Castle Entrance and Towers",
    "Castle Upper Level, Tower Stairs and Bell Tower",
    "Castle Basement and Hazard Area",
    "Mountain Area and Amazulu Burial Chamber",
    "Amazulu Pyramid",
    "Mines Area",
    "Mountain Alpes and Castle Lower Level",
    "Pyramid Basement",
    "River Styx",
    "Hall of the Dead and Tomb of the Damned",
    "Swamp Area",
    "Temple of Ramm",
    "Forest Area",
    "Lower Level of the Temple of Ramm",
    "",
    "",
};

const char* const kW7MapNames[] = {
    "West of New City, Orchid Field, Road to Dane Tower and Nyctalinth",
    "Road to Nyctalinth",
    "Road connecting Nyctalinth, Rattkin Ruins and Orkogre Forest",
    "Orkogre Forest",
    "East of New City, Munkharama Bridge, Road to Munkharama and Orkogre Forest",
    "Road from Munkharama to Ukpyr",
    "Road from Ukpyr to Mountains",
    "Mountain Steps",
    "Eryn River",
    "Sea of Sorrows Center",
    "Sea of Sorrows West",
    "Sea of Sorrows East",
    "Sea of Sorrows South",
    "Myrmideon Forest and Lesser Wilds",
    "New City",
    "Dane Tower",
    "Nyctalinth",
    "Beginners Dungeon and Orkogre Castle",
    "Rattkin Ruins",
    "Munkharama and Land of Dreams",
    "Sky City",
    "Ukpyr",
    "Witch Cave, Giants Cave and Sphinx Cave",
    "Munkharama Undergrownd Temple",
    "Crypt (Hall of the Dead and Chamber of Gorrors)",
    "Brombadeg Watery Cave",
    "Astral Dominae Tomb (Teleporter Levels and the Tomb)",
    "High Mountains",
    "Nyctalinth Dungeon",
    "Funhouse",
    "Old City, Abbey Cellar, Mountain Exit from Funhouse, Dane Tower Top Levels (5,6,7 and 8)",
    "New City (T'Rang building, Umpani Building, Security Staion and Mysterious Courtyard)",
};

const char* const kBaneWallTypes[] = {"No Wall", "Passage", "Solid Wall", "Door"};
const char* const kW7WallTypes[] = {
    "No Wall", "Passage (dungeon/city)", "Solid Wall (dung/city/cave)", "Door (city)",
    "Forest",  "Passage (cave)",         "Portcullis (dungeon)",        "Window (city)",
};

// N is deduced from the table passed in, so the bound follows when a table grows or shrinks.
template <std::size_t N> QString Entry(const char* const (&names)[N], int n)
{
    return n >= 0 && n < int(N) ? QString::fromLatin1(names[n]) : QString();
}

} // namespace

QString GetMapName(int level)
{
    // The loaded edition's level count limits the answer even where the table has more rows.
    if (level < 0 || level >= g_nLevelCount)
        return {};
    if (!IsBane())
        return Entry(kW7MapNames, level);
    const QString name = Entry(kBaneMapNames, level);
    // The label counts from 1 while levels count from 0: level 14 becomes "Map Number 15".
    return name.isEmpty() ? FormatText("Map Number %i", level + 1) : name;
}

QString GetWallTypeName(int type)
{
    return IsBane() ? Entry(kBaneWallTypes, type) : Entry(kW7WallTypes, type);
}

QString GetDirectionName(int direction)
{
    static const char* const kNames[] = {"NORTH", "EAST", "SOUTH", "WEST"};
    // Only the low byte counts: 0x102 gives 2, "SOUTH", while -1 becomes 255 and gives an empty
    // string.
    return Entry(kNames, direction & 0xFF);
}
