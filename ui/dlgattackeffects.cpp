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
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <QComboBox>
#include <algorithm>

namespace {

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

} // namespace

CDlgAttackEffects::CDlgAttackEffects(QWidget* parent) : Dialog(DialogResource(IDD_ATTACK_EFFECTS), parent)
{
    for (int row = 0; row < kEffectRows; ++row) {
        // Up raises the chance by one.
        onDeltaPos(kEffectSpinIds[row], [this, row](int delta) {
            SpinDeltaDlgItemInt(this, kEffectEditIds[row], delta, 0, kMaxChance, -1);
        });
        onEditChange(kEffectEditIds[row], [this, row] {
            ClampDlgItemInt(this, kEffectEditIds[row], 0, kMaxChance);
            enableExtras();
        });
    }
    onDeltaPos(IDC_EFFECT_SPIN_STRENGTH,
               [this](int delta) { SpinDeltaDlgItemInt(this, IDC_EFFECT_STRENGTH, delta, 0, kMaxStrength, -1); });
    onEditChange(IDC_EFFECT_STRENGTH, [this] { ClampDlgItemInt(this, IDC_EFFECT_STRENGTH, 0, kMaxStrength); });
    onSelEndOk(IDC_EFFECT_DRAIN, [this] { showIcons(); });
}

void CDlgAttackEffects::setRecord(uint8_t* record, int owner)
{
    m_pRecord = record;
    m_nOwner = owner;
    m_chances = GetAttackEffectOffsets(owner, &m_strength);
}

int CDlgAttackEffects::rows() const
{
    return std::clamp(g_nAttackEffectCount, 0, kEffectRows);
}

bool CDlgAttackEffects::drainShown() const
{
    return !IsW8() && m_nOwner >= kEffectOwnerAttack1 && m_nOwner <= kEffectOwnerAttack3;
}

bool CDlgAttackEffects::OnInitDialog()
{
    ApplyDialogFont(this);
    auto* drain = item<QComboBox>(IDC_EFFECT_DRAIN);
    drain->addItems({QStringLiteral("Stamina"), QStringLiteral("HP")});
    drain->setCurrentIndex(kDrainsHitPointsEntry);
    ShowDlgItem(this, IDC_EFFECT_DRAIN, drainShown());
    for (int row = 0; row < kEffectRows; ++row) {
        m_icons[row] = new CPictureStatic;
        m_icons[row]->createFromPlaceholder(*this, IDC_EFFECT_ICON_1 + row, true, false);
    }
    if (m_pRecord) {
        for (int row = 0; row < rows(); ++row) {
            SetDlgItemText(kEffectLabelIds[row], GetTextHelper()->getWeaponEffectName(row) + QStringLiteral(": "));
            SetDlgItemInt(kEffectEditIds[row], ReadField(m_pRecord, m_chances.at(row)));
        }
        if (ReadField(m_pRecord, m_chances.at(kStrengthEffect)) != 0)
            SetDlgItemInt(IDC_EFFECT_STRENGTH, ReadField(m_pRecord, m_strength));
        if (drainShown() && ReadField(m_pRecord, m_chances.at(kDrainEffect)) != 0 &&
            ReadField(m_pRecord, MonsterLayout::effect5Code) == kDrainsStamina)
            drain->setCurrentIndex(kDrainsStaminaEntry);
    }
    for (int row = rows(); row < kEffectRows; ++row)
        for (const int id : {kEffectLabelIds[row], kEffectEditIds[row], kEffectSpinIds[row], IDC_EFFECT_ICON_1 + row})
            ShowDlgItem(this, id, false);
    if (rows() < kEffectRows)
        RaiseButtonsToRow(this, kEffectEditIds[rows()]);
    showIcons();
    enableExtras();
    return true;
}

void CDlgAttackEffects::showIcons()
{
    CWizardryData* wiz = GetWizData();
    for (int row = 0; row < rows(); ++row) {
        int icon = GetAttackEffectIcon(row);
        if (icon == kStaminaDrainIcon && drainShown())
            icon = item<QComboBox>(IDC_EFFECT_DRAIN)->currentIndex() == kDrainsHitPointsEntry ? kHitPointDrainIcon
                                                                                              : kStaminaDrainIcon;
        // Wizardry VI's effect pictures are its large states; the others' the small ones.
        m_icons[row]->setIcon(wiz->getStateIcon(IsBane() ? 1 : 0, icon));
        if (!IsBane() && !IsW8()) {
            const QWidget* edit = GetDlgItem(kEffectEditIds[row]);
            m_icons[row]->move(m_icons[row]->x(), edit->y() + (edit->height() - m_icons[row]->height()) / 2);
        }
    }
}

void CDlgAttackEffects::enableExtras()
{
    EnableDlgItem(this, IDC_EFFECT_STRENGTH, GetDlgItemSignedInt(this, kEffectEditIds[kStrengthEffect]) != 0);
    EnableDlgItem(this, IDC_EFFECT_SPIN_STRENGTH, GetDlgItemSignedInt(this, kEffectEditIds[kStrengthEffect]) != 0);
    if (drainShown())
        EnableDlgItem(this, IDC_EFFECT_DRAIN, GetDlgItemSignedInt(this, kEffectEditIds[kDrainEffect]) != 0);
}

void CDlgAttackEffects::OnOK()
{
    if (m_pRecord) {
        for (int row = 0; row < rows(); ++row)
            WriteField(m_pRecord, m_chances.at(row), GetDlgItemSignedInt(this, kEffectEditIds[row]));
        // A strength of 0 with a chance would do nothing in the game: it is stored as 1.
        if (ReadField(m_pRecord, m_chances.at(kStrengthEffect)) != 0)
            WriteField(m_pRecord, m_strength, std::max(GetDlgItemSignedInt(this, IDC_EFFECT_STRENGTH), 1));
        if (drainShown() && ReadField(m_pRecord, m_chances.at(kDrainEffect)) != 0)
            WriteField(m_pRecord, MonsterLayout::effect5Code,
                       item<QComboBox>(IDC_EFFECT_DRAIN)->currentIndex() == kDrainsHitPointsEntry ? kDrainsHitPoints
                                                                                                  : kDrainsStamina);
    }
    EndDialog(IDOK);
}

bool ModifyAttackEffects(QWidget* parent, uint8_t* record, int owner)
{
    CDlgAttackEffects dialog(parent);
    dialog.setRecord(record, owner);
    return dialog.DoModal() == IDOK;
}
