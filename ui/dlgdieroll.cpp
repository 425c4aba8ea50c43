#include "dlgdieroll.h"
#include "dialogfunctions.h"

#include "platform/format.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <algorithm>

namespace {

constexpr int kMaxRollsOrDice = 255;
constexpr int kMaxModifier = 32000;

// "3d4+2 (5 to 14)" of a modifier, rolls and dice; empty when all are 0. Unlike
// the record texts it shows a least value below 0 as it is.
QString FormatDieRoll(int modifier, int rolls, int dice)
{
    if (modifier == 0 && rolls == 0 && dice == 0)
        return {};
    const int least = dice != 0 ? modifier + rolls : modifier;
    const int greatest = modifier + rolls * dice;
    if (modifier == 0)
        return FormatText(QStringLiteral("%id%i (%i to %i)"), rolls, dice, least, greatest);
    return FormatText(modifier > 0 ? QStringLiteral("%id%i+%i (%i to %i)") : QStringLiteral("%id%i%i (%i to %i)"),
                      rolls, dice, modifier, least, greatest);
}

} // namespace

CDlgDieRoll::CDlgDieRoll(QWidget* parent) : Dialog(DialogResource(IDD_DIE_ROLL), parent)
{
    // Up raises each number by one.
    onDeltaPos(IDC_SPIN_ROLLS,
               [this](int delta) { SpinDeltaDlgItemInt(this, IDC_EDIT_ROLLS, delta, 0, kMaxRollsOrDice, -1); });
    onDeltaPos(IDC_SPIN_DICE,
               [this](int delta) { SpinDeltaDlgItemInt(this, IDC_EDIT_DICE, delta, 0, kMaxRollsOrDice, -1); });
    onDeltaPos(IDC_SPIN_MODIFIER, [this](int delta) {
        SpinDeltaDlgItemInt(this, IDC_EDIT_MODIFIER, delta, m_minModifier, kMaxModifier, -1);
    });
    for (const int id : {IDC_EDIT_ROLLS, IDC_EDIT_DICE, IDC_EDIT_MODIFIER})
        onEditChange(id, [this] { OnChangeNumbers(); });
}

void CDlgDieRoll::setDiceFields(uint8_t* record, RecordField modifier, RecordField rolls, RecordField dice)
{
    m_record = record;
    m_modifier = modifier;
    m_rolls = rolls;
    m_dice = dice;
}

bool CDlgDieRoll::OnInitDialog()
{
    ApplyDialogFont(this);
    if (!m_record)
        return true;
    // The dialog offers 0 and up; a modifier stored below 0 is kept as the least.
    const int modifier = ReadField(m_record, m_modifier);
    m_minModifier = std::min(0, modifier);
    SetDlgItemInt(IDC_EDIT_MODIFIER, modifier);
    SetDlgItemInt(IDC_EDIT_ROLLS, ReadField(m_record, m_rolls));
    SetDlgItemInt(IDC_EDIT_DICE, ReadField(m_record, m_dice));
    return true;
}

void CDlgDieRoll::OnChangeNumbers()
{
    ClampDlgItemInt(this, IDC_EDIT_ROLLS, 0, kMaxRollsOrDice);
    ClampDlgItemInt(this, IDC_EDIT_DICE, 0, kMaxRollsOrDice);
    ClampDlgItemInt(this, IDC_EDIT_MODIFIER, m_minModifier, kMaxModifier);
    SetDlgItemText(IDC_EDIT_DIE_RESULT,
                   FormatDieRoll(GetDlgItemSignedInt(this, IDC_EDIT_MODIFIER),
                                 GetDlgItemSignedInt(this, IDC_EDIT_ROLLS), GetDlgItemSignedInt(this, IDC_EDIT_DICE)));
}

void CDlgDieRoll::OnOK()
{
    if (m_record) {
        WriteField(m_record, m_modifier, GetDlgItemSignedInt(this, IDC_EDIT_MODIFIER));
        WriteField(m_record, m_rolls, GetDlgItemSignedInt(this, IDC_EDIT_ROLLS));
        WriteField(m_record, m_dice, GetDlgItemSignedInt(this, IDC_EDIT_DICE));
    }
    EndDialog(IDOK);
}
