#pragma once

#include "platform/dialog.h"

#include <array>
#include <cstdint>

// Modify reaction on incident action (dialog 202): which script slot runs
// when the party performs an action towards the incident's subject, and for
// the item actions with which item. Edits a copy of the 6-byte entry
// (IncidentReactionLayout); the caller copies it back after OK.
class CDlgIncidentReaction : public Dialog {
public:
    explicit CDlgIncidentReaction(QWidget* parent = nullptr);

    void setReaction(const uint8_t* entry);
    const std::array<uint8_t, 6>& reaction() const { return m_reaction; }

    // GIVE, SELL, BUY and USE name an item.
    static bool IsItemAction(int action);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelendokAction();
    void OnChangeItem();
    void showItem();

    std::array<uint8_t, 6> m_reaction{};
};
