/*
 * Runs the attack action dialog on a raw monster record and checks which bytes it shows and
 * changes, once for each record form. A table of offsets tells the tests where a form keeps its
 * three attacks. The tests fill the monster buffer, and run then opens the dialog through the
 * seam, notes its opening state in seen, plays the clicks and presses a button. Afterwards the
 * buffer is compared with a copy, mostly as a whole, so a stray write shows up too.
 */
#include "demogametest.h"
#include "gamedata/editionconstants.h"
#include "gamedata/texthelper.h"
#include "platform/dialog.h"
#include "resources/ids.h"
#include "ui/dlgattackaction.h"
#include "ui/extlistctrl.h"
#include "windowshot.h"

#include <QComboBox>
#include <QTest>
#include <vector>

namespace {

// Where each record form keeps a monster's three attacks: the action kind and
// the weapon are bytes, the mode mask a byte on Wizardry VI and 16 bits
// otherwise; Wizardry 8 marks a used attack with a byte of its own.
struct AttackPlaces {
    // Offsets are in bytes from the start of the record, indexed by attack from 0 to 2; modesWidth
    // is a byte count. inUse stays all zero on forms without that byte, so it may only be used on
    // Wizardry 8, or byte 0 would be overwritten.
    int action[3], weapon[3], modes[3], modesWidth, inUse[3];
    // The numbers of rows and entries that the dialog is expected to offer.
    int actionRows, modeRows, weapons;
};

const AttackPlaces& Places(fixtures::DemoEdition edition)
{
    // On Wizardry 8 all fields of an attack lie together and repeat every 34 bytes, as in 233,
    // 267, 301. The other two forms keep actions and weapons in consecutive bytes and only space
    // out the masks.
    static const AttackPlaces bane{{128, 129, 130}, {131, 132, 133}, {83, 99, 115}, 1, {}, 15, 8, 33};
    static const AttackPlaces w7{{134, 135, 136}, {137, 138, 139}, {83, 101, 119}, 2, {}, 15, 9, 61};
    static const AttackPlaces w8{{233, 267, 301}, {232, 266, 300}, {252, 286, 320}, 2, {231, 265, 299}, 18, 9, 96};
    return edition == fixtures::DemoEdition::Bane ? bane : edition == fixtures::DemoEdition::W8 ? w8 : w7;
}

// What the dialog shows of an attack.
struct Shown {
    // -2 means that nothing was noted yet. It differs from the -1 of an empty selection, so a
    // dialog that never opened cannot pass for one without a selection.
    int actionRow = -2;
    int weapon = -2;
    int modes = 0;
    int actionRows = 0, modeRows = 0, weapons = 0;
    QString example, notes;
    QString actionName, weaponName; // of the row and entry the user picked
};

class AttackActionTest : public DemoGameTest {
protected:
    const AttackPlaces& at() const { return Places(GetParam().edition); }

    // Writes the low byte first: 0x1001 with width 2 becomes 0x01, 0x10.
    void put(int offset, int width, int value)
    {
        for (int b = 0; b < width; ++b)
            monster[std::size_t(offset + b)] = uint8_t(value >> 8 * b);
    }

    // A monster whose three attacks differ in every field.
    void threeAttacks()
    {
        // For the second attack this gives action 3, weapon 4 and modes 0x12. Mode bit 4 is common
        // to all three, while the lower bit tells them apart.
        monster.assign(std::size_t(g_nMonsterSize), 0);
        for (int a = 0; a < 3; ++a) {
            put(at().action[a], 1, 2 + a);
            put(at().weapon[a], 1, 3 + a);
            put(at().modes[a], at().modesWidth, (1 << a) | 0x10);
            if (w8())
                put(at().inUse[a], 1, 1);
        }
    }

    // Row n stands for bit n of the mask, so ticks in rows 0 and 4 give 0x11.
    static int tickedModes(const CExtListCtrl* list)
    {
        int mask = 0;
        for (int row = 0; row < list->getItemCount(); ++row)
            mask |= list->getItemCheck(row) ? 1 << row : 0;
        return mask;
    }

    // Runs the dialog on the attack: notes what it shows, then, when asked,
    // picks the weapon entry, the action row and clicks the mode rows' boxes,
    // and presses the button; the messages it shows get OK.
    int run(int attack, int weapon, int actionRow, std::vector<int> clicks, int button, int messages = 0)
    {
        seam.answerModal(IDD_ATTACK_ACTION, [=, this](QDialog& shown) {
            auto& dialog = static_cast<Dialog&>(shown);
            auto* weapons = dialog.item<QComboBox>(IDC_ATTACK_WEAPON);
            auto* actions = dialog.item<CExtListCtrl>(IDC_BASE_ACTION);
            auto* modes = dialog.item<CExtListCtrl>(IDC_MASKED_ACTION);
            const std::vector<int> selected = actions->getSelectedRows();
            // Noted before any click, so these are the values as loaded; the example, notes and
            // names are read after the picks. The assignment also empties the texts left from an
            // earlier run.
            seen = {selected.empty() ? -1 : selected.front(),
                    weapons->currentIndex(),
                    tickedModes(modes),
                    actions->getItemCount(),
                    modes->getItemCount(),
                    weapons->count()};
            if (weapon >= 0)
                ChooseComboEntry(weapons, weapon);
            if (actionRow >= 0) {
                // The row may lie outside the visible part of the list, where a click would miss
                // it.
                actions->scrollToItem(actions->topLevelItem(actionRow));
                QTest::mouseClick(actions->viewport(), Qt::LeftButton, {},
                                  actions->visualItemRect(actions->topLevelItem(actionRow)).center());
            }
            for (const int mode : clicks)
                QTest::mouseClick(modes->viewport(), Qt::LeftButton, {}, modes->stateImageRect(mode).center());
            seen.example = dialog.GetDlgItemText(IDC_ATTACK_EXAMPLE);
            seen.notes = dialog.GetDlgItemText(IDC_DAMAGE_NOTES);
            seen.actionName = actionRow >= 0 ? actions->getItemText(actionRow, 0) : QString();
            seen.weaponName = weapons->currentText();
            dialog.sendCommand(button);
            return shown.result();
        });
        // Queued in advance, because the messages appear while the call below is still running.
        for (int i = 0; i < messages; ++i)
            seam.answerMessage(IDOK);
        return ModifyAttackAction(nullptr, monster.data(), attack) ? IDOK : IDCANCEL;
    }

    std::vector<uint8_t> monster;
    Shown seen;
};

TEST_P(AttackActionTest, EachAttackShowsAndEditsOnlyItsOwnActionModesAndWeapon)
{
    for (int a = 0; a < 3; ++a) {
        threeAttacks();
        // Clicking mode 6 sets 0x40 and clicking the attack's own mode clears it, so with the
        // shared 0x10 the mask ends as 0x50. Action row 5 stores 6, as rows count from 0 and
        // actions from 1.
        const std::vector<uint8_t> stored = monster;
        // Weapon 7, action row 5 (action 6); mode 6 ticked and the attack's own mode cleared.
        EXPECT_EQ(run(a + 1, 7, 5, {6, a}, IDOK), IDOK);
        EXPECT_EQ(seen.actionRow, 1 + a) << "the row of action " << 2 + a;
        EXPECT_EQ(seen.weapon, 3 + a);
        EXPECT_EQ(seen.modes, (1 << a) | 0x10);
        EXPECT_EQ(seen.actionRows, at().actionRows);
        EXPECT_EQ(seen.modeRows, at().modeRows);
        EXPECT_EQ(seen.weapons, at().weapons);
        EXPECT_EQ(seen.example, seen.actionName + ' ' + seen.weaponName) << "attack " << a + 1;
        EXPECT_FALSE(seen.weaponName.isEmpty());
        EXPECT_EQ(seen.notes, "+2 (1/2)") << "modes 4 and 6";

        std::vector<uint8_t> expected = stored;
        expected[std::size_t(at().weapon[a])] = 7;
        expected[std::size_t(at().action[a])] = 6;
        expected[std::size_t(at().modes[a])] = 0x50;
        EXPECT_EQ(monster, expected) << "attack " << a + 1 << " alone changed";

        // Picks values other than those just stored, so a write despite Cancel would show.
        EXPECT_EQ(run(a + 1, 9, 3, {0, 1, 2}, IDCANCEL), IDCANCEL);
        EXPECT_EQ(monster, expected) << "Cancel";
    }
}

TEST_P(AttackActionTest, AnUnchangedOkKeepsWhatTheListsCannotShow)
{
    // Action 77 and weapon 250 lie past the end of every form's lists. In 0x1001, bit 12 has no
    // row among the nine modes; Wizardry VI has a row for each of its 8 bits, so 0x81 shows
    // completely.
    monster.assign(std::size_t(g_nMonsterSize), 0);
    put(at().action[1], 1, 77);
    put(at().weapon[1], 1, 250);
    put(at().modes[1], at().modesWidth, bane() ? 0x81 : 0x1001);
    if (w8())
        put(at().inUse[1], 1, 1);
    const std::vector<uint8_t> stored = monster;
    EXPECT_EQ(run(2, -1, -1, {}, IDOK), IDOK);
    EXPECT_EQ(seen.actionRow, -1);
    EXPECT_EQ(seen.weapon, -1);
    EXPECT_EQ(seen.modes, bane() ? 0x81 : 0x01);
    EXPECT_EQ(monster, stored);

    // Ticking row 3 adds 0x08 to the stored mask and must leave its other bits alone.
    EXPECT_EQ(run(2, -1, -1, {3}, IDOK), IDOK);
    EXPECT_EQ(monster[std::size_t(at().modes[1])], bane() ? 0x89 : 0x09);
    if (!bane()) {
        EXPECT_EQ(monster[std::size_t(at().modes[1] + 1)], 0x10) << "a mode bit without a row stays";
    }
}

TEST_P(AttackActionTest, AnAttackWithoutModesIsRefusedOnWizardry8Only)
{
    threeAttacks();
    put(at().modes[0], at().modesWidth, 0);
    const std::vector<uint8_t> stored = monster;
    const int messages = w8() ? 1 : 0;
    EXPECT_EQ(run(1, 2, -1, {}, IDOK, messages), w8() ? IDCANCEL : IDOK);
    if (w8()) {
        EXPECT_EQ(seam.messages(), QStringList{"Tick at least one attack mode (Masked Action), please."});
        EXPECT_EQ(monster, stored) << "nothing written";
        // The refused run wrote nothing, so weapon 2 is picked again. Mode 8 is the lowest bit of
        // the mask's second byte, hence the 0x01 there.
        EXPECT_EQ(run(1, 2, -1, {8}, IDOK), IDOK);
        EXPECT_EQ(monster[std::size_t(at().modes[0] + 1)], 0x01);
    }
    EXPECT_EQ(monster[std::size_t(at().weapon[0])], 2);
}

// The first attack of the demo's first monster, saved for a look.
TEST_P(AttackActionTest, ScreenshotOnTheDemo)
{
    const uint8_t* first = data->getMonsterRecord(0);
    ASSERT_TRUE(first);
    // Works on a copy, so the demo data shared through the fixture is not edited.
    monster.assign(first, first + g_nMonsterSize);
    seam.answerModal(IDD_ATTACK_ACTION, [this](QDialog& shown) {
        shown.show();
        ExpectWholeAndApart(shown, QStringLiteral("attack-action-%1.png").arg(GetParam().name));
        EXPECT_FALSE(static_cast<Dialog&>(shown).GetDlgItemText(IDC_ATTACK_EXAMPLE).isEmpty());
        return int(IDCANCEL);
    });
    CDlgAttackAction dialog;
    // The dialog needs its record and attack before DoModal, which loads the controls from them.
    dialog.setMonsterAttack(monster.data(), 1);
    dialog.DoModal();
}

// Runs every test above once per entry of kRecordForms, which is what GetParam returns.
INSTANTIATE_TEST_SUITE_P(Forms, AttackActionTest, testing::ValuesIn(kRecordForms), DemoCaseName);

} // namespace
