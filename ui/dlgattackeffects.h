#pragma once

#include "dlgrecordpart.h"

#include "gamedata/recordlayouts.h"
#include "resources/ids.h"

#include <cstdint>

class CPictureStatic;

// The Modify attack effects dialog: the chance of each attack effect of a
// record's owner (AttackEffectOwner), the strength of effect 2 and, for a
// Wizardry VI/VII monster attack, what effect 5 drains. It works on a copy of
// the record, which OK writes back.
class CDlgAttackEffects : public CDlgRecordPart {
public:
    explicit CDlgAttackEffects(QWidget* parent = nullptr);

    void setRecord(uint8_t* record, int owner);

protected:
    void initControls() override;
    bool acceptCopy() override;

private:
    int effectCount() const;
    bool drainShown() const;
    void showIcons();

    int m_nOwner = 0;
    RecordField m_chances;
    RecordField m_strength;
    CPictureStatic* m_icons[kEffectRows] = {};
};

// Runs the dialog on a record's effects; true on OK.
bool ModifyAttackEffects(QWidget* parent, uint8_t* record, int owner);
