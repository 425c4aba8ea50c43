/*
 * Checks the die roll dialog on a four-byte record: a 16-bit modifier, the number of rolls and the
 * die's sides. run opens the dialog on that record, and its handler notes the result text before
 * typing and the rolls text after it, then presses the button. The tests compare those texts and
 * the record's bytes, which change only on OK.
 */
#include "gamedata/recordlayouts.h"
#include "resources/ids.h"
#include "ui/dlgdieroll.h"
#include "uitest.h"

#include <QLineEdit>
#include <QTest>
#include <array>

namespace {

constexpr RecordField kModifier{0, FieldType::I16};
constexpr RecordField kRolls{2, FieldType::U8};
constexpr RecordField kDice{3, FieldType::U8};

class DieRollTest : public UiTest {
protected:
    // Runs the dialog on the record; the user types into the rolls field and presses the button.
    int run(const QString& typedRolls, int button)
    {
        seam.answerModal(IDD_DIE_ROLL, [this, typedRolls, button](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            // Read before any typing, so it describes the stored roll and not the typed one.
            firstResult = dialog.GetDlgItemText(IDC_EDIT_DIE_RESULT);
            if (!typedRolls.isEmpty()) {
                auto* rolls = dialog.item<QLineEdit>(IDC_EDIT_ROLLS);
                rolls->selectAll();
                QTest::keyClicks(rolls, typedRolls);
            }
            keptRolls = dialog.GetDlgItemText(IDC_EDIT_ROLLS);
            dialog.sendCommand(button);
            return shown.result();
        });
        CDlgDieRoll dialog;
        dialog.setDiceFields(record.data(), kModifier, kRolls, kDice);
        return dialog.DoModal();
    }

    std::array<uint8_t, 4> record{};
    QString firstResult, keptRolls;
};

TEST_F(DieRollTest, TheResultShowsTheRangeOfTheRollAndIsEmptyForNoRoll)
{
    // The range runs from rolls plus modifier to rolls times sides plus modifier. In the last case
    // the bytes FE FF are -2 in little-endian order, so 2d6 gives 2 - 2 = 0 up to 12 - 2 = 10.
    const struct {
        std::array<uint8_t, 4> stored;
        const char* result;
    } cases[] = {{{0, 0, 3, 4}, "3d4 (3 to 12)"},
                 {{0, 0, 0, 0}, ""},
                 {{2, 0, 1, 0}, "1d0+2 (2 to 2)"},
                 {{0xFE, 0xFF, 2, 6}, "2d6-2 (0 to 10)"}};
    for (const auto& c : cases) {
        record = c.stored;
        run({}, IDCANCEL);
        EXPECT_EQ(firstResult, c.result);
        EXPECT_EQ(record, c.stored) << "Cancel leaves the record";
    }
}

TEST_F(DieRollTest, TypedNumbersAreKeptInRangeAndOkStoresThem)
{
    record = {5, 0, 1, 8};
    // 300 does not fit the one-byte field and is held at 255 while typing, before OK is pressed.
    EXPECT_EQ(run("300", IDOK), IDOK);
    EXPECT_EQ(keptRolls, "255");
    EXPECT_EQ(record, (std::array<uint8_t, 4>{5, 0, 255, 8}));
}

// The dialog offers modifiers from 0 on; one stored below 0 is the least it
// offers, so that opening and OK keep it, and the rolls still change.
TEST_F(DieRollTest, AStoredNegativeModifierSurvivesOpeningAndOk)
{
    record = {0xFE, 0xFF, 2, 6}; // -2
    EXPECT_EQ(run({}, IDOK), IDOK);
    EXPECT_EQ(firstResult, "2d6-2 (0 to 10)");
    EXPECT_EQ(record, (std::array<uint8_t, 4>{0xFE, 0xFF, 2, 6}));
    EXPECT_EQ(run("3", IDOK), IDOK);
    EXPECT_EQ(record, (std::array<uint8_t, 4>{0xFE, 0xFF, 3, 6}));
}

} // namespace
