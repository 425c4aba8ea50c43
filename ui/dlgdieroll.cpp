#include "dlgdieroll.h"

#include "platform/format.h"
#include "resources/ids.h"

#include <algorithm>

namespace {

constexpr int kNumbers = 1;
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

CDlgDieRoll::CDlgDieRoll(QWidget* parent) : CDlgRecordPart(IDD_DIE_ROLL, parent) {}

void CDlgDieRoll::setDiceFields(uint8_t* record, RecordField modifier, RecordField rolls, RecordField dice)
{
    m_modifier = modifier;
    m_rolls = rolls;
    m_dice = dice;
    setRecordCopy(record, FieldsExtent({modifier, rolls, dice}));
    // The dialog offers 0 and up; a modifier stored below 0 is kept as the least.
    const int minModifier = record ? std::min(0, ReadField(record, modifier)) : 0;
    // Up raises each number by one.
    setRows({
        Number(IDC_EDIT_ROLLS, BoundValue::Field(m_rolls), 0, kMaxRollsOrDice).in(kNumbers),
        Spin(IDC_SPIN_ROLLS, BoundValue::Field(m_rolls), -1, 0, kMaxRollsOrDice).in(kNumbers),
        Number(IDC_EDIT_DICE, BoundValue::Field(m_dice), 0, kMaxRollsOrDice).in(kNumbers),
        Spin(IDC_SPIN_DICE, BoundValue::Field(m_dice), -1, 0, kMaxRollsOrDice).in(kNumbers),
        Number(IDC_EDIT_MODIFIER, BoundValue::Field(m_modifier), minModifier, kMaxModifier).in(kNumbers),
        Spin(IDC_SPIN_MODIFIER, BoundValue::Field(m_modifier), -1, minModifier, kMaxModifier).in(kNumbers),
        Text(IDC_EDIT_DIE_RESULT,
             [this](const uint8_t* copy) {
                 return FormatDieRoll(ReadField(copy, m_modifier), ReadField(copy, m_rolls), ReadField(copy, m_dice));
             })
            .in(kNumbers),
    });
}
