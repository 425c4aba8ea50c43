#pragma once

#include "bindingtable.h"
#include "platform/dialog.h"

#include <cstdint>
#include <vector>

// The Modify item attack modes dialog: the nine attack modes of an item as a
// check list, worked on in a copy and written into the caller's item on OK.
class CDlgItemAttackModes : public Dialog {
public:
    explicit CDlgItemAttackModes(QWidget* parent = nullptr);

    uint8_t* m_pItem = nullptr; // set by the caller before the run

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<uint8_t> m_work; // of the item only the type and the attack modes are used
    BindingTable m_modes;
};

// Runs the dialog on the item; true on OK.
bool ModifyItemAttackModes(QWidget* parent, uint8_t* item);
