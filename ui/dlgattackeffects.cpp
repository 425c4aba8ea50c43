/*
 * Edits the chances of a record's attack effects, together with the strength and the drain kind
 * that belong to two of them. setRecord has to run before the dialog opens: it stores the owner
 * and the field offsets, on which the row count, the drain combo and the bindings depend. While
 * the dialog is open, each refresh of the one control group also redraws the icons from the copy.
 * On OK, acceptCopy adjusts values the user touched and never refuses.
 */
#include "dlgattackeffects.h"
#include "dialogfunctions.h"
#include "picturestatic.h"

#include "gamedata/attacktexts.h"
#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/winconst.h"

#include <QComboBox>
#include <algorithm>

namespace {

constexpr int kEffects = 1;
// These two are row numbers counted from 0, used as indexes into m_chances.
constexpr int kStrengthEffect = 2;
constexpr int kDrainEffect = 5;
constexpr int kMaxChance = 100;
constexpr int kMaxStrength = 25;
// What the drain takes, as the combo's entries and the monster's drain field.
constexpr int kDrainsStaminaEntry = 0;
constexpr int kDrainsHitPointsEntry = 1;
constexpr int kDrainsStamina = 3;
constexpr int kDrainsHitPoints = 11;
constexpr int kHitPointDrainIcon = 12;
constexpr int kStaminaDrainIcon = 13;

// The drain field as the combo's entry: a code of neither kind shows "HP",
// which the game reads it as.
BoundValue Drain()
{
    // Reading is lossy: a stored 7 shows as "HP" and stays 7 in the copy until the combo writes 3
    // or 11, or acceptCopy replaces it.
    return BoundValue::Accessor(
        [](const uint8_t* monster) {
            return ReadField(monster, MonsterLayout::effect5Code) == kDrainsStamina ? kDrainsStaminaEntry
                                                                                    : kDrainsHitPointsEntry;
        },
        [](uint8_t* monster, int entry) {
            WriteField(monster, MonsterLayout::effect5Code,
                       entry == kDrainsStaminaEntry ? kDrainsStamina : kDrainsHitPoints);
        });
}

} // namespace

CDlgAttackEffects::CDlgAttackEffects(QWidget* parent) : CDlgRecordPart(IDD_ATTACK_EFFECTS, parent) {}

int CDlgAttackEffects::effectCount() const
{
    // The count comes from a global, so it is limited to the rows the dialog has; the id arrays
    // and m_icons are indexed by it.
    return std::clamp(g_nAttackEffectCount, 0, kEffectRows);
}

bool CDlgAttackEffects::drainShown() const
{
    // Depends on m_nOwner, so the answer means nothing until setRecord has stored the owner.
    return !IsW8() && m_nOwner >= kEffectOwnerAttack1 && m_nOwner <= kEffectOwnerAttack3;
}

void CDlgAttackEffects::setRecord(uint8_t* record, int owner)
{
    // Comes first because drainShown(), used below for the size of the copy, reads it.
    m_nOwner = owner;
    m_chances = GetAttackEffectOffsets(owner, &m_strength);
    // With no effects at all the index would be -1; the max keeps it at 0.
    const RecordField lastChance = m_chances.at(std::max(effectCount() - 1, 0));
    // The copy must reach as far as the furthest field the rows touch. The drain field counts only
    // when its combo is shown; otherwise an empty field takes its place.
    setRecordCopy(record,
                  FieldsExtent({lastChance, m_strength, drainShown() ? MonsterLayout::effect5Code : RecordField{}}));
    const RecordField strengthChance = m_chances.at(kStrengthEffect);
    const RecordField drainChance = m_chances.at(kDrainEffect);
    // The chance is captured by value, because the returned test is called long after this
    // method's locals are gone.
    const auto hasChance = [](RecordField chance) {
        return [chance](const uint8_t* copy) { return ReadField(copy, chance) != 0; };
    };
    std::vector<Binding> rows;
    for (int row = 0; row < effectCount(); ++row) {
        // Up raises the chance by one.
        rows.push_back(Number(kEffectEditIds[row], BoundValue::Copied(m_chances.at(row)), 0, kMaxChance).in(kEffects));
        rows.push_back(
            Spin(kEffectSpinIds[row], BoundValue::Copied(m_chances.at(row)), -1, 0, kMaxChance).in(kEffects));
    }
    // The edit and its spin button share one field and one condition, so both are greyed while
    // effect 2 has no chance.
    for (const int id : {int(IDC_EFFECT_STRENGTH), int(IDC_EFFECT_SPIN_STRENGTH)}) {
        Binding strength = id == IDC_EFFECT_STRENGTH ? Number(id, BoundValue::Copied(m_strength), 0, kMaxStrength)
                                                     : Spin(id, BoundValue::Copied(m_strength), -1, 0, kMaxStrength);
        rows.push_back(std::move(strength).in(kEffects).enabledWhile(hasChance(strengthChance)));
    }
    if (drainShown())
        rows.push_back(ComboIndex(IDC_EFFECT_DRAIN, Drain()).in(kEffects).enabledWhile(hasChance(drainChance)));
    setRows(std::move(rows));
    // The local vector hides the member function rows(), hence the explicit this. The icons join
    // the group because the drain choice can change one of them.
    this->rows().onRefresh(kEffects, [this] { showIcons(); });
}

void CDlgAttackEffects::initControls()
{
    auto* drain = item<QComboBox>(IDC_EFFECT_DRAIN);
    drain->addItems({QStringLiteral("Stamina"), QStringLiteral("HP")});
    ShowDlgItem(this, IDC_EFFECT_DRAIN, drainShown());
    // Pictures are made for the unused rows too; the loop further down then hides them with the
    // rest of their row.
    for (int row = 0; row < kEffectRows; ++row) {
        m_icons[row] = new CPictureStatic;
        m_icons[row]->createFromPlaceholder(*this, IDC_EFFECT_ICON_1 + row, true, false);
    }
    for (int row = 0; row < effectCount(); ++row)
        SetDlgItemText(kEffectLabelIds[row], GetTextHelper()->getWeaponEffectName(row) + QStringLiteral(": "));
    for (int row = effectCount(); row < kEffectRows; ++row)
        for (const int id : {kEffectLabelIds[row], kEffectEditIds[row], kEffectSpinIds[row], IDC_EFFECT_ICON_1 + row})
            ShowDlgItem(this, id, false);
    // The first unused row is where the buttons go. When all rows are in use there is no such row,
    // and the index would run past the array.
    if (effectCount() < kEffectRows)
        RaiseButtonsToRow(this, kEffectEditIds[effectCount()]);
}

void CDlgAttackEffects::showIcons()
{
    CWizardryData* wiz = GetWizData();
    for (int row = 0; row < effectCount(); ++row) {
        // The icon follows from the row alone, except that a drain of hit points swaps 13 for 12.
        // The choice is read from the copy, so it follows the combo before OK is pressed.
        int icon = GetAttackEffectIcon(row);
        if (icon == kStaminaDrainIcon && drainShown() && Drain().read(copy()) == kDrainsHitPointsEntry)
            icon = kHitPointDrainIcon;
        // Wizardry VI's effect pictures are its large states; the others' the small ones.
        m_icons[row]->setIcon(wiz->getStateIcon(IsBane() ? 1 : 0, icon));
        // Centres the picture on its edit: an edit at y 100 with height 20 and a picture 16 high
        // give 100 + (20 - 16) / 2 = 102. The height is read after setIcon.
        if (!IsBane() && !IsW8()) {
            const QWidget* edit = GetDlgItem(kEffectEditIds[row]);
            m_icons[row]->move(m_icons[row]->x(), edit->y() + (edit->height() - m_icons[row]->height()) / 2);
        }
    }
}

bool CDlgAttackEffects::acceptCopy()
{
    // An effect the user changed is stored as the game reads it: a strength of
    // 0 with a chance would do nothing, so it is 1; an effect 5 with a chance
    // and a drain of neither kind drains hit points, as the dialog shows it.
    const RecordField strengthChance = m_chances.at(kStrengthEffect);
    // Raising the chance from 0 to 30 with strength 0 stores strength 1, while a record that
    // already held 30 and 0 and was not touched keeps them.
    if (ReadField(copy(), strengthChance) != 0 && ReadField(copy(), m_strength) == 0 &&
        (changed(strengthChance) || changed(m_strength)))
        WriteField(copy(), m_strength, 1);
    const RecordField drainChance = m_chances.at(kDrainEffect);
    // Testing the chance alone is enough, since a drain picked in the combo is already 3 or 11.
    if (drainShown() && ReadField(copy(), drainChance) != 0 && changed(drainChance)) {
        const int drain = ReadField(copy(), MonsterLayout::effect5Code);
        if (drain != kDrainsStamina && drain != kDrainsHitPoints)
            WriteField(copy(), MonsterLayout::effect5Code, kDrainsHitPoints);
    }
    return true;
}

bool ModifyAttackEffects(QWidget* parent, uint8_t* record, int owner)
{
    CDlgAttackEffects dialog(parent);
    dialog.setRecord(record, owner);
    return dialog.DoModal() == IDOK;
}
