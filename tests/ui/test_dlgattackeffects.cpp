/*
 * Works the attack effects dialog as a user would and compares the record's bytes before and
 * after. Each test fills a raw record and hands run an owner, some steps and a closing button. run
 * registers a handler with the seam and opens the dialog through ModifyAttackEffects; the handler
 * then works the controls while that modal call is in progress. What the user sees is checked
 * inside the steps, what is stored is checked on the record after the call. The last test repeats
 * this over a table of byte places for three editions.
 */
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
        // The global borrows a member of this fixture. The destructor's body clears it before
        // texts is destroyed, so no dangling pointer is left for the next test.
        g_pTextHelper = &texts;
        useEdition(ConstantSet::W7);
    }
    ~AttackEffectsTest() override { g_pTextHelper = nullptr; }

    bool run(int owner, std::function<void(Dialog&)> steps, int button)
    {
        // The handler has to be registered first, because ModifyAttackEffects returns only once
        // the dialog is done. steps and button are captured by value, so the handler does not
        // depend on run's arguments.
        seam.answerModal(IDD_ATTACK_EFFECTS, [steps, button](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            steps(dialog);
            dialog.sendCommand(button);
            return shown.result();
        });
        return ModifyAttackEffects(nullptr, record.data(), owner);
    }

    CTextHelper texts;
    std::array<uint8_t, 400> record{};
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
            // 140 is cut to 100. The strength of 0 set next ends up as 1, since effect 2 still has
            // its chance of 10.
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
            // Index 2 is the chance of effect 2, the effect the strength belongs to. At 0 it
            // disables the strength field, and the stored 7 outlives OK.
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
    // Byte 77 holds the chance of effect 5, the effect with a drain.
    record[kMonsterEffects + 5] = 20;
    record[kDrainCode] = 11;
    EXPECT_TRUE(run(
        kEffectOwnerAttack1,
        [](Dialog& dialog) {
            auto* drain = dialog.item<QComboBox>(IDC_EFFECT_DRAIN);
            EXPECT_TRUE(drain->isVisibleTo(&dialog));
            EXPECT_EQ(drain->currentText(), "HP");
            drain->setFocus();
            // Up moves from HP, code 11, to the entry before it, stamina, code 3.
            QTest::keyClick(drain, Qt::Key_Up);
        },
        IDOK));
    EXPECT_EQ(record[kDrainCode], 3) << "stamina";
}

// Where each edition keeps an owner's chances, effect 2's strength and, for a
// Wizardry VI/VII monster attack, what effect 5 drains (-1: none).
struct EffectPlaces {
    ConstantSet set;
    // chances is the first of rows consecutive bytes, so a Wizardry 8 item has its chances at 80
    // to 95. The drain byte does not move with the attack: attack 3 of Wizardry VII uses 223, as
    // attack 1 does above.
    int owner, chances, strength, drain, rows;
    const char* name;
};
constexpr EffectPlaces kEffectPlaces[] = {
    {ConstantSet::Bane, kEffectOwnerItem, 46, 65, -1, 8, "vi item"},
    {ConstantSet::Bane, 2, 88, 96, 217, 8, "vi attack 2"},
    {ConstantSet::W7, kEffectOwnerItem, 42, 69, -1, 8, "vii item"},
    {ConstantSet::W7, 3, 108, 116, 223, 8, "vii attack 3"},
    {ConstantSet::W8, kEffectOwnerItem, 80, 96, -1, 16, "w8 item"},
    {ConstantSet::W8, 1, 236, 258, -1, 16, "w8 attack 1"},
};

// On every owner: the first chance raised by its up-down, the second typed,
// the strength raised and the drain switched to stamina write just those
// bytes; Cancel writes none; an unchanged OK keeps values no control can show.
TEST_F(AttackEffectsTest, EachOwnerOfEachEditionWritesOnlyTheBytesTheUserChanged)
{
    for (const EffectPlaces& at : kEffectPlaces) {
        useEdition(at.set);
        std::array<uint8_t, 400> stored;
        // The filler makes a stray write visible, because the whole array is compared and not just
        // the fields.
        stored.fill(0xEE);
        // The chances count up from 1, so effect 2 gets 3 and its strength is enabled when the
        // up-down is pressed.
        for (int i = 0; i < at.rows; ++i)
            stored[std::size_t(at.chances + i)] = uint8_t(1 + i);
        stored[std::size_t(at.strength)] = 3;
        if (at.drain >= 0)
            stored[std::size_t(at.drain)] = 11;
        const auto edit = [&at](Dialog& dialog) {
            int shown = 0;
            for (const int id : kEffectEditIds)
                shown += dialog.GetDlgItem(id)->isVisibleTo(&dialog);
            EXPECT_EQ(shown, at.rows) << at.name;
            EXPECT_EQ(dialog.GetDlgItem(IDC_EFFECT_DRAIN)->isVisibleTo(&dialog), at.drain >= 0) << at.name;
            dialog.item<UpDownControl>(kEffectSpinIds[0])->pressUp();
            auto* second = dialog.item<QLineEdit>(kEffectEditIds[1]);
            second->setFocus();
            // Without the selection the digits would join the stored 2 instead of replacing it.
            second->selectAll();
            QTest::keyClicks(second, "55");
            dialog.item<UpDownControl>(IDC_EFFECT_SPIN_STRENGTH)->pressUp();
            if (at.drain >= 0)
                ChooseComboEntry(dialog.item<QComboBox>(IDC_EFFECT_DRAIN), 0);
        };
        record = stored;
        EXPECT_FALSE(run(at.owner, edit, IDCANCEL));
        EXPECT_EQ(record, stored) << at.name << ": Cancel";
        // Cancel left the record as stored, so the same steps start from the same bytes again: 1
        // is raised to 2, 2 is replaced by 55, strength 3 becomes 4 and drain 11 becomes 3.
        EXPECT_TRUE(run(at.owner, edit, IDOK));
        auto expected = stored;
        expected[std::size_t(at.chances)] = 2;
        expected[std::size_t(at.chances + 1)] = 55;
        expected[std::size_t(at.strength)] = 4;
        if (at.drain >= 0)
            expected[std::size_t(at.drain)] = 3;
        EXPECT_EQ(record, expected) << at.name;

        // Chances beyond 100, a strength of 0 beside its chance, a drain of neither kind.
        stored[std::size_t(at.chances)] = 200;
        // Effect 2's chance is still 3 here. A strength of 0 typed beside a chance is stored as 1,
        // but an untouched one has to stay 0.
        stored[std::size_t(at.strength)] = 0;
        if (at.drain >= 0)
            stored[std::size_t(at.drain)] = 7;
        record = stored;
        EXPECT_TRUE(run(
            at.owner, [](Dialog&) {}, IDOK));
        EXPECT_EQ(record, stored) << at.name << ": an unchanged OK";
    }
}

} // namespace
