/*
 * Checks the texts for what using or invoking an item does, in their short and long forms. The
 * edition helper sets the flag, the constants and the item layout, and the functions under test
 * then pick their wording and the place of the power byte from that shared state, so it has to run
 * before any text is asked for.
 */
#include "gamedata/editionconstants.h"
#include "gamedata/itemusage.h"
#include "gamedata/recordlayouts.h"
#include "gamedatatest.h"

#include <array>

namespace {

class ItemUsageTest : public GameDataTest {
protected:
    // The layouts of an edition, with no game behind them.
    void edition(bool w8)
    {
        bare().m_bW8 = w8;
        SetEditionConstants(w8 ? ConstantSet::W8 : ConstantSet::W7);
        InitializeItemLayout();
    }
};

TEST_F(ItemUsageTest, UsageTextsFollowTheEdition)
{
    // Only the long texts of Wizardry VII give limits and dice. Code 8 differs in its long text
    // alone, and code 41 has a text on Wizardry VII but none on Wizardry 8.
    const struct {
        int code;
        const char* shortW7;
        const char* longW7;
        const char* shortW8;
        const char* longW8;
    } cases[] = {
        {1, "+1 Str", "Increase Strength (+1, max 20)", "+1 Str", "Increase Strength"},
        {8, "+1 Kar", "Increase Karma (+1, max 20)", "+1 Kar", "Increase Senses"},
        {9, "'Swings per attack' 1d4", "Set 'Swings per attack' to 1d4", "'Swings per attack' 1d4",
         "Set 'Swings per attack' to 1d4"},
        {12, "+1 Vit", "Increase Vitality (+1, max 18)", "+1 Vit", "Increase Vitality"},
        {14, "Restore MP", "Restore all MP", "Restore SP", "Restore all SP"},
        {15, "Dex 18, Spd 18, +Kirijutsu", "Set Dexterity 18, Set Speed 18, Increase Kirijutsu (+4d2+6)",
         "Dex 18, Spd 18, +Critical Strike", "Set Dexterity 18, Set Speed 18, Increase Critical Strike"},
        {17, "Restore HP&Sta, +1 Vit", "Restores HP & Stamina, Increase Vitality (+1, max 18)",
         "Restore HP&Sta, +1 Vit", "Restores HP & Stamina, Increase Vitality"},
        {41, "+Swimming", "Increases Swimming (+4d2)", "???", "Should do something"},
        {48, "+Eagle Eye", "Gives/Increases Eagle Eye (+3d2)", "+Eagle Eye", "Gives/Increases Eagle Eye"},
        // Codes between and beyond the two runs do nothing.
        {0, "???", "Should do something", "???", "Should do something"},
        {18, "???", "Should do something", "???", "Should do something"},
        {39, "???", "Should do something", "???", "Should do something"},
        {49, "???", "Should do something", "???", "Should do something"},
    };
    // Both editions run in one test, so a text remembered from the first pass would fail in the
    // second.
    for (const bool w8 : {false, true}) {
        edition(w8);
        for (const auto& c : cases) {
            EXPECT_EQ(GetItemUsageText(c.code, true), w8 ? c.shortW8 : c.shortW7) << c.code << " w8 " << w8;
            EXPECT_EQ(GetItemUsageText(c.code, false), w8 ? c.longW8 : c.longW7) << c.code << " w8 " << w8;
        }
    }
}

TEST_F(ItemUsageTest, TheInvokePowerIsShownOnlyWhenTheItemHasOne)
{
    // The power byte of a Wizardry VII and of a Wizardry 8 item.
    for (const auto& [w8, offset] : {std::pair{false, 62}, std::pair{true, 101}}) {
        edition(w8);
        std::array<uint8_t, 300> item{};
        // A power of 0 means no power and gives an empty text, although code 0 passed to
        // GetItemUsageText gives question marks.
        EXPECT_EQ(FormatItemInvokePower(item.data(), false), "");
        item[offset] = 40;
        EXPECT_EQ(FormatItemInvokePower(item.data(), true), "+Power Strike");
        EXPECT_EQ(FormatItemInvokePower(item.data(), false),
                  w8 ? "Gives/Increases Power Strike" : "Gives/Increases Power Strike (+3d2)");
        // A power that is present but unknown is still shown, as question marks.
        item[offset] = 200;
        EXPECT_EQ(FormatItemInvokePower(item.data(), true), "???");
    }
}

} // namespace
