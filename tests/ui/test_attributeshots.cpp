/*
 * Opens each attribute dialog on records of a demo installation, saves a picture of it and checks
 * its layout. Every step has two halves in a fixed order: shoot() queues the answer for a dialog
 * id, then the call that opens that dialog consumes it. The dialogs work on copies of the first
 * item and monster records and are all cancelled.
 */
#include "demogametest.h"
#include "gamedata/attacktexts.h"
#include "gamedata/editionconstants.h"
#include "gamedata/recordlayouts.h"
#include "resources/ids.h"
#include "ui/dlgattackeffects.h"
#include "ui/dlgdieroll.h"
#include "ui/dlgitemattackmodes.h"
#include "ui/dlgitemresistances.h"
#include "ui/dlgmodifyphrase.h"
#include "ui/dlgmodifytext.h"
#include "windowshot.h"

#include <vector>

namespace {

// The attribute dialogs on the records of each demo, saved for a look.
class AttributeDialogShotTest : public DemoGameTest {
protected:
    // The next run of the dialog is saved as it opens and cancelled.
    void shoot(int dialogId, const QString& name)
    {
        // The answer runs after shoot() has returned, so it holds its own copy of the name.
        seam.answerModal(dialogId, [this, name](QDialog& shown) {
            shown.show();
            ExpectWholeAndApart(shown, name + '-' + GetParam().name + QStringLiteral(".png"));
            return int(IDCANCEL);
        });
    }

    // A copy of the demo's first record that shows something in the dialog.
    static std::vector<uint8_t> copyOf(const uint8_t* record, int size)
    {
        // A missing record gives an empty vector, which the assertions at the start of the test
        // turn into a failure before any dialog gets its pointer.
        return record ? std::vector<uint8_t>(record, record + size) : std::vector<uint8_t>();
    }
};

TEST_P(AttributeDialogShotTest, EveryAttributeDialogOnTheDemo)
{
    std::vector<uint8_t> item = copyOf(data->getItemRecord(0), g_nItemSize);
    std::vector<uint8_t> monster = copyOf(data->getMonsterRecord(0), g_nMonsterSize);
    ASSERT_FALSE(item.empty());
    ASSERT_FALSE(monster.empty());

    shoot(IDD_ATTACK_EFFECTS, QStringLiteral("attack-effects-item"));
    ModifyAttackEffects(nullptr, item.data(), kEffectOwnerItem);
    shoot(IDD_ATTACK_EFFECTS, QStringLiteral("attack-effects-monster"));
    ModifyAttackEffects(nullptr, monster.data(), kEffectOwnerAttack1);

    shoot(IDD_DIE_ROLL, QStringLiteral("die-roll"));
    CDlgDieRoll roll;
    roll.setDiceFields(item.data(), ItemLayout::damageModifier, ItemLayout::damageRolls, ItemLayout::damageDice);
    roll.DoModal();

    shoot(IDD_ITEM_ATTACK_MODES, QStringLiteral("item-attack-modes"));
    ModifyItemAttackModes(nullptr, item.data());

    // The same call opens a different dialog by edition: IDD_RESISTANCE_VALUES for Bane and W8,
    // IDD_ITEM_RESISTANCES for Dos. An answer queued for the wrong one would stay unused and fail
    // the test.
    shoot(w8() || bane() ? IDD_RESISTANCE_VALUES : IDD_ITEM_RESISTANCES, QStringLiteral("item-resistances"));
    ModifyItemResistances(nullptr, item.data());

    shoot(IDD_MODIFY_PHRASE, QStringLiteral("modify-phrase"));
    CDlgModifyPhrase phrase;
    // Set before DoModal(), so that the layout check has real text to measure.
    phrase.m_strPhrase = QStringLiteral("WHERE IS THE RATTKIN QUEEN?");
    phrase.DoModal();

    shoot(IDD_MODIFY_TEXT, QStringLiteral("modify-text"));
    CDlgModifyText text;
    text.m_strText = QStringLiteral("Beware the Rattkin of the swamp.\nThey trade by night.");
    text.DoModal();
}

// Runs the test once for each record form; the form's name also ends the picture's file name, so
// the runs do not overwrite each other's pictures.
INSTANTIATE_TEST_SUITE_P(Forms, AttributeDialogShotTest, testing::ValuesIn(kRecordForms), DemoCaseName);

} // namespace
