/*
 * Checks that name lookups by number reach the right text entry in the Dos, Gold and Bane
 * editions. A fixture test writes an installation, starts it and loads the string arrays, then
 * compares the lookups with what NameEntry gives for a block and an index. An expectation
 * therefore names the exact entry a lookup must reach, either as stored or with its words
 * lower-cased. The last test needs no installation and checks a plain number mapping.
 */
#include "gamedatatest.h"
#include "namegroups.h"

namespace {

using fixtures::Edition;
using fixtures::NameEntry;

class NameTablesTest : public GameDataTest {
protected:
    // The groups must be set before write() puts them on disk, and the profile before start()
    // reads it. The string arrays come last because they need an initialized game. A failed ASSERT
    // leaves only this function, so the calling test still goes on to its own checks.
    void load(Edition edition, int language = 0)
    {
        fixtures::Installation installation(gameFolder(), edition);
        installation.text.groups = fixtures::NameGroups(edition);
        installation.write();
        setProfile(gameFolder(), language);
        start();
        ASSERT_TRUE(data->m_bInitialized);
        texts.LoadStringArrays();
    }
    static QString Entry(int block, int i) { return QString::fromLatin1(NameEntry(block, i)); }
    // The entry with every word lower-cased after its first letter.
    static QString Lower(int block, int i)
    {
        // Splitting at single spaces and joining again keeps the spacing, since a double space
        // gives an empty word that left(1) and mid(1) leave empty. "AXE OF" becomes "Axe Of".
        QStringList words = Entry(block, i).split(' ');
        for (QString& word : words)
            word = word.left(1) + word.mid(1).toLower();
        return words.join(' ');
    }
};

TEST_F(NameTablesTest, LowerCasedTablesKeepTheFirstLetterOfEachWord)
{
    load(Edition::Dos);
    EXPECT_EQ(texts.getRaceName(0), "Human");
    EXPECT_EQ(texts.getRaceName(6), "Lizardman");
    EXPECT_EQ(texts.getProfessionName(13), "Ninja");
    EXPECT_EQ(texts.getSpellName(3), Lower(4000, 3));
    EXPECT_EQ(texts.getResistanceName(2), Lower(400, 2));
    EXPECT_EQ(texts.getPropertyLabel(5), Lower(450, 5));
    EXPECT_EQ(texts.getRaceName(11), "") << "past the table";
    EXPECT_EQ(texts.getRaceName(-1), "");
}

TEST_F(NameTablesTest, PlainTablesKeepTheirCase)
{
    load(Edition::Dos);
    EXPECT_EQ(texts.getSkillName(7), Entry(5500, 7));
    EXPECT_EQ(texts.getAttributeName(1), Entry(5050, 1));
    EXPECT_EQ(texts.getNpcName(2), Entry(1700, 2));
    EXPECT_EQ(texts.getGameWord(0), Entry(3500, 0));
    // A group takes ten entries here: group 2, entry 3 is 2 * 10 + 3 = 23.
    EXPECT_EQ(texts.getGroupEntryName(2, 3), Entry(800, 23));
    EXPECT_EQ(texts.getSkillGroupName(3), Entry(600, 3));
    EXPECT_EQ(texts.getSkillGroupName(4), "");
}

TEST_F(NameTablesTest, DisplayTablesShowNamesInTheirDisplayForm)
{
    load(Edition::Dos);
    EXPECT_EQ(texts.getMonsterWeaponName(0), "") << "an empty entry comes first";
    EXPECT_EQ(texts.getMonsterWeaponName(1), "AXE of FIRE");
    EXPECT_EQ(texts.getMonsterWeaponName(2), "STAFF ICE");
    EXPECT_EQ(texts.getMonsterWeaponName(3), "of FIRE");
}

TEST_F(NameTablesTest, ItemTypesAndEffectsComeFromTheEditionsGroups)
{
    load(Edition::Dos);
    // In this edition item types start at entry 20 of their block, so type 12 is entry 32; types
    // 12 and 16 also get a suffix that tells their kind.
    EXPECT_EQ(texts.getItemTypeName(12), Entry(1530, 32) + " (potions)");
    EXPECT_EQ(texts.getItemTypeName(16), Entry(1530, 36) + " (powders)");
    EXPECT_EQ(texts.getItemTypeName(3), Entry(1530, 23));
    EXPECT_EQ(texts.getSpecialAttackEffectName(1), Entry(3469, 1));
    // Block 450 is shared: property label 5 is entry 5, the cursed text entry 19, and weapon
    // effects start at 25, so effect 2 is entry 27.
    EXPECT_EQ(texts.getWeaponEffectName(2), Lower(450, 27));
    EXPECT_EQ(texts.getCursedText(), Lower(450, 19));
    EXPECT_EQ(texts.getMonsterBodyPartName(5, 2), Lower(3300, 23));
    EXPECT_EQ(texts.getMonsterBodyPartName(26, 0), Lower(3390, 1));
    EXPECT_EQ(texts.getUnidentifiedName(4), Entry(6000, 4));

    // The first game is released before load() writes the other edition and starts again.
    data.reset();
    load(Edition::Bane);
    EXPECT_EQ(texts.getItemTypeName(13), Entry(1540, 23) + " (scrolls)");
    EXPECT_EQ(texts.getSpecialAttackEffectName(1), Entry(3470, 1));
    EXPECT_EQ(texts.getResistanceName(7), "Missiles") << "Wizardry VI has its own list";
    EXPECT_EQ(texts.getWeaponEffectName(2), Lower(450, 22));
    EXPECT_EQ(texts.getMonsterBodyPartName(26, 0), Lower(3300, 21)) << "type 26 has no table of its own";
    EXPECT_EQ(texts.getCursedText(), Entry(5250, 9));
    EXPECT_EQ(texts.getUnidentifiedName(4), "");
}

TEST_F(NameTablesTest, GoldKeepsItsBodyPartsInAGroupOfItsOwn)
{
    load(Edition::Gold);
    EXPECT_EQ(texts.getMonsterBodyPartName(5, 2), Lower(3321, 2));
    // In block 3330 the entry is one above the part number: part 2 is entry 3 and part 5 is entry
    // 6.
    EXPECT_EQ(texts.getMonsterBodyPartName(17, 2), Lower(3330, 3));
    EXPECT_EQ(texts.getMonsterBodyPartName(23, 5), Lower(3330, 6));
}

TEST_F(NameTablesTest, FixedListsAndComposedNames)
{
    load(Edition::Dos);
    EXPECT_EQ(texts.getGenderName(1), "Female");
    EXPECT_EQ(texts.getGenderName(2), "");
    EXPECT_EQ(texts.getWeaponRangeName(2), "THROW");
    EXPECT_EQ(texts.getMonsterBodyTypeName(5), "Brute monster");
    EXPECT_EQ(texts.getMonsterTypeName(3), "Thief");
    EXPECT_EQ(texts.getMonsterTypeName(22), "Android");
    EXPECT_EQ(texts.getMonsterTypeName(50), "") << "the edition's no-type value";
    EXPECT_EQ(texts.getMonsterTypeName(40), "Unknown");
    // Special attack 2 of Wizardry VII: prefix word 8, suffix word 1.
    EXPECT_EQ(texts.getSpecialAttackName(2), Entry(3340, 8) + " " + Entry(3700, 1));
    EXPECT_EQ(texts.getSpecialAttackName(0), "");
    EXPECT_EQ(texts.getMaterialName(0), "") << "the Wizardry 8 lists stay empty";
}

TEST(AppearanceToNameTest, EveryRangeMapsAsTheGameDoes)
{
    // The pairs sit at the edges of the ranges: 0 to 118 add one, 119 and 127 give 0, 130 to 144
    // subtract five (144 gives 139), and 145 and negative numbers come back unchanged. The pairs
    // for 125, 126, 128 and 129 follow no such step.
    const std::pair<int, int> cases[] = {{0, 1},    {118, 119}, {119, 0},   {127, 0},   {125, 82},  {126, 22},
                                         {128, 19}, {129, 104}, {130, 125}, {144, 139}, {145, 145}, {-3, -3}};
    for (const auto& [appearance, name] : cases)
        EXPECT_EQ(MapW8AppearanceToName(appearance), name) << appearance;
}

} // namespace
