/*
 * Checks the names that are built into the program and chosen by edition. No game files are
 * loaded: each test switches a bare data object and the global constants to an edition, then asks
 * for names by index, including indexes just outside the range.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/mapnames.h"
#include "gamedata/scriptcommands.h"
#include "gamedatatest.h"

namespace {

// Names the games do not store: maps, wall types and script commands.
class FixedNamesTest : public GameDataTest {
protected:
    // The flag and the constants must change together, since the lookups are tested against both.
    // Calling it again switches the same object to the other edition.
    void edition(bool bane)
    {
        bare().m_bBane = bane;
        SetEditionConstants(bane ? ConstantSet::Bane : ConstantSet::W7);
    }
};

TEST_F(FixedNamesTest, MapNamesCoverTheLevelsOfTheEdition)
{
    edition(true);
    EXPECT_EQ(GetMapName(0), "Castle Entrance and Towers");
    EXPECT_EQ(GetMapName(13), "Lower Level of the Temple of Ramm");
    // The number shown is the index plus one, so index 14 gives 15. Bane has 16 levels, and from
    // index 16 on the name is empty.
    EXPECT_EQ(GetMapName(14), "Map Number 15") << "an unnamed level gets its number";
    EXPECT_EQ(GetMapName(15), "Map Number 16");
    EXPECT_EQ(GetMapName(16), "");
    EXPECT_EQ(GetMapName(-1), "");

    edition(false);
    EXPECT_EQ(GetMapName(0), "West of New City, Orchid Field, Road to Dane Tower and Nyctalinth");
    EXPECT_EQ(GetMapName(14), "New City");
    EXPECT_EQ(GetMapName(31), "New City (T'Rang building, Umpani Building, Security Staion and Mysterious Courtyard)");
    EXPECT_EQ(GetMapName(32), "");

    // m_bBane is still false here from the switch above, so m_bW8 and its constants alone must
    // empty the list.
    bare().m_bW8 = true;
    SetEditionConstants(ConstantSet::W8);
    EXPECT_EQ(GetMapName(0), "") << "Wizardry 8 has no such levels";
}

TEST_F(FixedNamesTest, WallTypesOfEachEdition)
{
    edition(true);
    EXPECT_EQ(GetWallTypeName(0), "No Wall");
    EXPECT_EQ(GetWallTypeName(3), "Door");
    EXPECT_EQ(GetWallTypeName(4), "");
    edition(false);
    EXPECT_EQ(GetWallTypeName(1), "Passage (dungeon/city)");
    EXPECT_EQ(GetWallTypeName(7), "Window (city)");
    EXPECT_EQ(GetWallTypeName(8), "");
    EXPECT_EQ(GetWallTypeName(-1), "");
}

TEST_F(FixedNamesTest, ScriptCommandsAreNamedPerEdition)
{
    // A code without a name is shown in hexadecimal and then in three decimal digits: 35 is 0x23
    // and gives "23 (035)". Some codes are named in one edition only, such as 35 and 37.
    const struct {
        int code;
        const char* bane;
        const char* w7;
    } cases[] = {
        {0, "Return", "Return"},
        {5, "Delay", "Slide Show Delay"},
        {7, "07 (007)", "07 (007)"},
        {31, "Everybody gets bitten", "Modify Alliance Attitude"},
        {35, "Random Text", "23 (035)"},
        {37, "Move Party", "25 (037)"},
        {41, "Ending & Text", "Check Alliance Attitude: Continue/Jump"},
        {47, "2F (047)", "2F (047)"},
        {49, "Check NPC's Condition: Return/Continue", "Check NPC's Condition: Return/Continue"},
        {50, "32 (050)", "32 (050)"},
    };
    for (const bool bane : {true, false}) {
        edition(bane);
        for (const auto& c : cases)
            EXPECT_EQ(GetScriptCommandName(c.code), bane ? c.bane : c.w7) << c.code;
    }
}

} // namespace
