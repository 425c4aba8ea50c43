/*
 * Edits the weapon, action and mode fields of one monster attack and keeps two descriptive texts
 * in step with them. ModifyAttackAction first calls setMonsterAttack, which takes the copy and
 * binds the controls, and then runs the dialog. The attack must be set before DoModal, as that
 * call supplies both the record and the rows. initControls fills the lists in the order the
 * bindings count on, and acceptCopy can still refuse the result.
 */
#include "dlgattackaction.h"
#include "dialogfunctions.h"
#include "extlistctrl.h"

#include "gamedata/attacktexts.h"
#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/monsterformat.h"
#include "gamedata/texthelper.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/ids.h"

#include <QComboBox>

namespace {

constexpr int kTexts = 1;
// Wizardry 8 lists its action codes from 1 on; Wizardry VI/VII lists "<Masked>"
// (code 1), then codes 0 to 13. Either way the row is the stored action - 1.
constexpr int kW8Actions = 18;
constexpr int kActionCodes = 14;

const MonsterAttackLayout& Attack(int attack)
{
    // The lookup is dereferenced unchecked, so the number must be one GetMonsterAttack knows;
    // setMonsterAttack replaces an unknown one by 1 before it gets here.
    return *GetMonsterAttack(attack);
}

} // namespace

CDlgAttackAction::CDlgAttackAction(QWidget* parent) : CDlgRecordPart(IDD_ATTACK_ACTION, parent) {}

void CDlgAttackAction::setMonsterAttack(uint8_t* monster, int attack)
{
    m_nAttack = GetMonsterAttack(attack) ? attack : 1;
    // The accessors below keep this reference as long as the rows live, so it has to name a
    // lasting layout and not a temporary.
    const MonsterAttackLayout& fields = Attack(m_nAttack);
    const int shown = m_nAttack;
    setRecordCopy(monster, g_nMonsterSize);
    setRows({
        ComboIndex(IDC_ATTACK_WEAPON, BoundValue::Field(fields.weapon)).refreshes(kTexts),
        ListRow(
            IDC_BASE_ACTION,
            BoundValue::Accessor([&fields](const uint8_t* record) { return ReadField(record, fields.action) - 1; },
                                 [&fields](uint8_t* record, int row) { WriteField(record, fields.action, row + 1); }))
            .refreshes(kTexts),
        CheckList(IDC_MASKED_ACTION, BoundValue::Field(fields.modes)).refreshes(kTexts),
        Text(IDC_ATTACK_EXAMPLE, [shown](const uint8_t* record) { return FormatMonsterAttack(record, shown); })
            .in(kTexts),
        Text(IDC_DAMAGE_NOTES, [shown](const uint8_t* record) { return FormatMonsterAttackMultiplier(record, shown); })
            .in(kTexts),
    });
}

void CDlgAttackAction::initControls()
{
    const CTextHelper& texts = *GetTextHelper();
    CExtListCtrl* actions = CreateListCtrl(*this, IDC_BASE_ACTION, false);
    actions->setSingleSelection(true);
    if (IsW8()) {
        for (int code = 1; code <= kW8Actions; ++code)
            actions->insertItem(actions->getItemCount(), GetAttackActionName(code));
    } else {
        // Row 0 stores 1, code 0 in row 1 stores 2, and code 13 in row 14 stores 15.
        actions->insertItem(0, QStringLiteral("<Masked>"));
        for (int code = 0; code < kActionCodes; ++code)
            actions->insertItem(actions->getItemCount(), GetAttackActionName(code));
    }
    actions->fitColumns(0, true);
    CExtListCtrl* modes = CreateListCtrl(*this, IDC_MASKED_ACTION, true);
    for (int mode = 0; mode < (IsBane() ? 8 : 9); ++mode)
        modes->insertItem(mode, texts.getAttackModeAltName(mode));
    modes->fitColumns(0, true);
    auto* weapons = item<QComboBox>(IDC_ATTACK_WEAPON);
    weapons->addItem(QStringLiteral("<none>"));
    for (int weapon = 1; weapon < g_nMonsterWeaponCount; ++weapon)
        weapons->addItem(texts.getMonsterWeaponName(weapon));
}

bool CDlgAttackAction::acceptCopy()
{
    // A field of 0 means that no mode is ticked. The other editions accept that.
    if (IsW8() && ReadField(copy(), Attack(m_nAttack).modes) == 0) {
        MessageBox(this, QStringLiteral("Tick at least one attack mode (Masked Action), please."), MB_OK);
        return false;
    }
    return true;
}

bool ModifyAttackAction(QWidget* parent, uint8_t* monster, int attack)
{
    CDlgAttackAction dialog(parent);
    dialog.setMonsterAttack(monster, attack);
    return dialog.DoModal() == IDOK;
}
