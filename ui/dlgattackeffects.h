#pragma once

#include "gamedata/recordlayouts.h"
#include "platform/dialog.h"
#include "resources/ids.h"

#include <cstdint>

class CPictureStatic;

// The Modify attack effects dialog: the chance of each attack effect of a
// record's owner (AttackEffectOwner), the strength of effect 2 and, for a
// Wizardry VI/VII monster attack, what effect 5 drains. OK writes the record
// in place.
class CDlgAttackEffects : public Dialog {
public:
    explicit CDlgAttackEffects(QWidget* parent = nullptr);

    void setRecord(uint8_t* record, int owner);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int rows() const;
    // "Str:" while effect 2 has a chance, the drain while effect 5 has one.
    void enableExtras();
    void showIcons();
    bool drainShown() const;

    uint8_t* m_pRecord = nullptr;
    int m_nOwner = 0;
    RecordField m_chances;
    RecordField m_strength;
    CPictureStatic* m_icons[kEffectRows] = {};
};

// Runs the dialog on a record's effects; true on OK.
bool ModifyAttackEffects(QWidget* parent, uint8_t* record, int owner);
