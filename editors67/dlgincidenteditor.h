#pragma once

#include "dlgscriptcommand.h"

#include "ui/dlgfieldeditor.h"

#include <vector>

class CChoiceListCtrl;
class CExtListCtrl;

// The Incident Editor of Wizardry VI and VII (dialog 200): one incident
// record (its name, picture, monster, trade terms, texts, reactions and
// start order) in a working copy stored on Apply, and the script blocks its
// 20 slots name. The script table is shared by every incident, so a command
// edited here goes into the game data at once; Apply and Discard leave it.
// A right double click on a jump follows it to its slot and one on a return
// goes back where the jump was made.
class CDlgIncidentEditor : public CDlgFieldEditor {
public:
    explicit CDlgIncidentEditor(QWidget* parent = nullptr);
    ~CDlgIncidentEditor() override;

protected:
    QString recordName(int n) const override;
    void setUpControls() override;
    void onRecordCopied() override;
    void onRecordLoaded() override;

private:
    void fillSlotList();
    void fillBlockList();
    void fillReactionList();
    QString reactionText(int r) const;
    // The block the selected slot names; -1 without a selection or outside the table.
    int selectedBlock() const;
    void selectSlot(int slot);

    void OnDblClkSlot(int row);
    void OnDblClkCommand(int row);
    void OnRDblClkCommand(int row);
    void OnDblClkReaction(int row);

    CExtListCtrl* m_listSlots = nullptr;
    CExtListCtrl* m_listBlock = nullptr;
    CExtListCtrl* m_listReactions = nullptr;
    CChoiceListCtrl* m_listLoot = nullptr;
    MonsterPictureView m_picture;
    std::vector<int> m_returnStack; // slots a followed jump came from
};
