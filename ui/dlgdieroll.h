#pragma once

#include "gamedata/recordlayouts.h"
#include "platform/dialog.h"

#include <cstdint>

// The Modify die roll dialog: the rolls, dice and modifier of three fields of
// a record, edited in place on OK.
class CDlgDieRoll : public Dialog {
public:
    explicit CDlgDieRoll(QWidget* parent = nullptr);

    void setDiceFields(uint8_t* record, RecordField modifier, RecordField rolls, RecordField dice);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Any change keeps the three numbers within their ranges and shows the result.
    void OnChangeNumbers();

    uint8_t* m_record = nullptr;
    RecordField m_modifier;
    RecordField m_rolls;
    RecordField m_dice;
    int m_minModifier = 0;
};
