#include "gamedata/monsterformat.h"
#include "gamedatatest.h"
#include "namegroups.h"

#include <array>

namespace {

using fixtures::Edition;

// Wizardry VII monsters: attack 2's mode mask (16 bits) at 101, its action at
// 135 and weapon at 138.
constexpr int kModes2 = 101, kAction2 = 135, kWeapon2 = 138;

class MonsterFormatTest : public GameDataTest {
protected:
    MonsterFormatTest()
    {
        fixtures::Installation installation(gameFolder(), Edition::Dos);
        installation.text.groups = fixtures::NameGroups(Edition::Dos);
        load(installation);
        texts.LoadStringArrays();
    }
    void setModes(int modes)
    {
        record[kModes2] = uint8_t(modes);
        record[kModes2 + 1] = uint8_t(modes >> 8);
    }

    std::array<uint8_t, 232> record{};
};

TEST_F(MonsterFormatTest, TheMultiplierCountsTheModesThatDoubleOrAddTwo)
{
    const struct {
        int modes;
        const char* text;
    } cases[] = {
        {0x0008, "x2 always"},
        {0x0040, "+2 always"},
        {0x0009, "x2 (1/2)"},
        {0x0048, "x2 (1/2)   +2 (1/2)"},
        {0x004B, "x2 (1/4)   +2 (1/4)"},
        {0x0003, ""},
        {0x0108, "x2 (1/2)"},
        {0x1008, "x2 always"}, // a bit beyond the nine modes is no mode
    };
    for (const auto& c : cases) {
        setModes(c.modes);
        EXPECT_EQ(FormatMonsterAttackMultiplier(record.data(), 2), c.text) << c.modes;
    }
    EXPECT_EQ(FormatMonsterAttackMultiplier(record.data(), 1), "") << "an unused slot";
}

TEST_F(MonsterFormatTest, TheAttackNamesItsActionAndWeapon)
{
    EXPECT_FALSE(IsMonsterAttackSlotUsed(record.data(), 2));
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), "");
    setModes(0x0100);
    EXPECT_TRUE(IsMonsterAttackSlotUsed(record.data(), 2)) << "mode 8 alone";

    const QString weapon = texts.getMonsterWeaponName(2);
    ASSERT_FALSE(weapon.isEmpty());
    record[kWeapon2] = 2;
    record[kAction2] = 1;
    setModes(0x0005);
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2),
              texts.getAttackModeAltName(0) + "/" + texts.getAttackModeAltName(2) + " " + weapon)
        << "action 1 names the modes";
    // Action k names code k - 2 of the attack actions, which from code 2 on are the base actions from 0.
    record[kAction2] = 6;
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), texts.getBaseAttackActionName(2) + " " + weapon);
    record[kAction2] = 2;
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), texts.getBaseAttackActionName(9) + " " + weapon) << "code 0";
    record[kAction2] = 5;
    EXPECT_EQ(FormatMonsterAttack(record.data(), 2), texts.getBaseAttackActionName(1)) << "action 5 has no weapon";
    EXPECT_EQ(FormatMonsterAttack(record.data(), 4), "") << "no fourth attack";
}

} // namespace
