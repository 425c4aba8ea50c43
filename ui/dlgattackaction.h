#pragma once

#include "dlgrecordpart.h"

#include <cstdint>

// The Modify attack action dialog: the weapon, the base action and the masked
// actions (attack modes) of one of a monster's three attacks, with the attack
// as the game tells it. It works on a copy of the whole monster, which OK
// writes back; Wizardry 8 refuses an attack without a mode.
class CDlgAttackAction : public CDlgRecordPart {
public:
    explicit CDlgAttackAction(QWidget* parent = nullptr);

    // Copies the monster and picks its attack 1-3 (another number: attack 1).
    void setMonsterAttack(uint8_t* monster, int attack);

protected:
    void initControls() override;
    bool acceptCopy() override;

private:
    int m_nAttack = 1;
};

// Runs the dialog on the monster's attack; true on OK.
bool ModifyAttackAction(QWidget* parent, uint8_t* monster, int attack);
