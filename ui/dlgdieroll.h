#pragma once

#include "dlgrecordpart.h"

#include "gamedata/recordlayouts.h"

#include <cstdint>

// The Modify die roll dialog: the rolls, dice and modifier of three fields of
// a record, edited in a copy that OK writes back.
class CDlgDieRoll : public CDlgRecordPart {
public:
    explicit CDlgDieRoll(QWidget* parent = nullptr);

    void setDiceFields(uint8_t* record, RecordField modifier, RecordField rolls, RecordField dice);

private:
    RecordField m_modifier;
    RecordField m_rolls;
    RecordField m_dice;
};
