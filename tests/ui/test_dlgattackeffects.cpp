#include "gamedata/attacktexts.h"
#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "platform/dialog.h"
#include "platform/updown.h"
#include "resources/ids.h"
#include "ui/dlgattackeffects.h"
#include "uitest.h"

#include <QComboBox>
#include <QTest>
#include <array>

namespace {

// Wizardry VII: an item's effect chances at 42 and effect 2's strength at 69; a
// monster's first attack's chances at 72 and what its effect 5 drains at 223.
constexpr int kItemEffects = 42;
constexpr int kItemStrength = 69;
constexpr int kMonsterEffects = 72;
constexpr int kDrainCode = 223;

class AttackEffectsTest : public UiTest {
protected:
    AttackEffectsTest()
    {
        g_pTextHelper = &texts;
        SetEditionConstants(ConstantSet::W7);
        InitializeItemLayout();
        InitializeMonsterLayout();
    }
    ~AttackEffectsTest() override { g_pTextHelper = nullptr; }

    bool run(int owner, std::function<void(Dialog&)> steps, int button)
    {
        seam.answerModal(IDD_ATTACK_EFFECTS, [steps, button](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            steps(dialog);
            dialog.sendCommand(button);
            return shown.result();
        });
        return ModifyAttackEffects(nullptr, record.data(), owner);
    }

    CTextHelper texts;
    std::array<uint8_t, 232> record{};
};

TEST_F(AttackEffectsTest, AnItemShowsEightRowsWithoutTheDrainAndStoresItsChances)
{
    record[kItemEffects + 2] = 10;
    record[kItemStrength] = 4;
    int shown = 0;
    EXPECT_TRUE(run(
        kEffectOwnerItem,
        [&shown](Dialog& dialog) {
            for (const int edit : kEffectEditIds)
                shown += dialog.GetDlgItem(edit)->isVisibleTo(&dialog);
            EXPECT_FALSE(dialog.GetDlgItem(IDC_EFFECT_DRAIN)->isVisibleTo(&dialog));
            EXPECT_LT(dialog.height(), dialog.mapDialogRect(0, 0, 0, 268).height()) << "shorter than its template";
            EXPECT_EQ(dialog.GetDlgItemText(IDC_EFFECT_STRENGTH), "4");
            for (int i = 0; i < 3; ++i)
                dialog.item<UpDownControl>(kEffectSpinIds[0])->pressUp();
            dialog.SetDlgItemText(kEffectEditIds[1], "140");
            dialog.SetDlgItemText(IDC_EFFECT_STRENGTH, "0");
        },
        IDOK));
    EXPECT_EQ(shown, 8);
    EXPECT_EQ(record[kItemEffects], 3);
    EXPECT_EQ(record[kItemEffects + 1], 100) << "typing is kept within 0 to 100";
    EXPECT_EQ(record[kItemStrength], 1) << "a strength of 0 with a chance is stored as 1";
}

TEST_F(AttackEffectsTest, WithoutAChanceTheStrengthIsDisabledAndKept)
{
    record[kItemEffects + 2] = 10;
    record[kItemStrength] = 7;
    EXPECT_TRUE(run(
        kEffectOwnerItem,
        [](Dialog& dialog) {
            dialog.SetDlgItemText(kEffectEditIds[2], "0");
            EXPECT_FALSE(dialog.GetDlgItem(IDC_EFFECT_STRENGTH)->isEnabled());
        },
        IDOK));
    EXPECT_EQ(record[kItemEffects + 2], 0);
    EXPECT_EQ(record[kItemStrength], 7);

    const auto before = record;
    EXPECT_FALSE(run(
        kEffectOwnerItem, [](Dialog& dialog) { dialog.SetDlgItemText(kEffectEditIds[0], "55"); }, IDCANCEL));
    EXPECT_EQ(record, before) << "Cancel";
}

TEST_F(AttackEffectsTest, AMonsterAttacksDrainIsStoredWhenItHasAChance)
{
    record[kMonsterEffects + 5] = 20;
    record[kDrainCode] = 11;
    EXPECT_TRUE(run(
        kEffectOwnerAttack1,
        [](Dialog& dialog) {
            auto* drain = dialog.item<QComboBox>(IDC_EFFECT_DRAIN);
            EXPECT_TRUE(drain->isVisibleTo(&dialog));
            EXPECT_EQ(drain->currentText(), "HP");
            drain->setFocus();
            QTest::keyClick(drain, Qt::Key_Up);
        },
        IDOK));
    EXPECT_EQ(record[kDrainCode], 3) << "stamina";
}

} // namespace
