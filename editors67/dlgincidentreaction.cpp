/*
 * Lets the user change one incident reaction in a private 6-byte copy. setReaction has to run
 * before the dialog opens, because OnInitDialog fills the controls from that copy. A chosen action
 * or item goes into the copy at once, the slot only in OnOK, which also clears what the action
 * does not use. After a cancel the copy may therefore already differ, so it is meaningful only
 * after IDOK.
 */
#include "dlgincidentreaction.h"

#include "gamedata/recordkinds.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "ui/dialogfunctions.h"
#include "ui/fillers.h"
#include "ui/launchers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>

namespace {

constexpr int kNoReaction = 0;
constexpr int kLastSlot = 19;

// On OK these actions get their item set to 0. An action in neither this set nor IsItemAction,
// such as 5, hides the item controls but keeps its stored item.
bool TakesNoItem(int action)
{
    constexpr int kFight = 6, kLeave = 7, kSteal = 10;
    return action == kFight || action == kLeave || action == kSteal;
}

} // namespace

CDlgIncidentReaction::CDlgIncidentReaction(QWidget* parent) : Dialog(DialogResource(IDD_INCIDENT_REACTION), parent)
{
    onSelEndOk(IDC_REACTION_ACTION, [this] { OnSelendokAction(); });
    onCommand(IDC_REACTION_CHANGE_ITEM, [this] { OnChangeItem(); });
    onDeltaPos(IDC_REACTION_SLOT_SPIN,
               [this](int delta) { SpinDeltaDlgItemInt(this, IDC_REACTION_SLOT, delta, 0, kLastSlot, -1); });
}

bool CDlgIncidentReaction::IsItemAction(int action)
{
    return action == 1 || action == 3 || action == 4 || action == 9;
}

void CDlgIncidentReaction::setReaction(const uint8_t* entry)
{
    // Reads exactly six bytes, so entry must point to a whole entry.
    std::copy_n(entry, m_reaction.size(), m_reaction.begin());
}

bool CDlgIncidentReaction::OnInitDialog()
{
    ApplyDialogFont(this);
    item<QAbstractButton>(IDC_REACTION_CHANGE_ITEM)->setIcon(ButtonImageIcon(kButtonMagnifier));
    FillNpcActionCombo(this, IDC_REACTION_ACTION, true);
    // An action without a row selects none and is kept.
    const int action = ReadField(m_reaction.data(), IncidentReactionLayout::action);
    item<QComboBox>(IDC_REACTION_ACTION)->setCurrentIndex(FindComboItemByData(this, IDC_REACTION_ACTION, action));
    SetDlgItemInt(IDC_REACTION_SLOT, ReadField(m_reaction.data(), IncidentReactionLayout::slot));
    showItem();
    // Called by hand so that the item controls start out shown or hidden to suit the stored
    // action.
    OnSelendokAction();
    return true;
}

void CDlgIncidentReaction::OnSelendokAction()
{
    const QComboBox* combo = item<QComboBox>(IDC_REACTION_ACTION);
    // Without a selected row the stored action stays and still decides whether the item shows.
    if (combo->currentIndex() >= 0)
        WriteField(m_reaction.data(), IncidentReactionLayout::action, combo->currentData().toInt());
    const bool shown = IsItemAction(ReadField(m_reaction.data(), IncidentReactionLayout::action));
    for (const int id : {IDC_REACTION_ITEM_LABEL, IDC_REACTION_ITEM, IDC_REACTION_CHANGE_ITEM})
        ShowDlgItem(this, id, shown);
}

void CDlgIncidentReaction::OnChangeItem()
{
    // Goes in as the current item and comes back as the chosen one; any result but 1 leaves the
    // entry alone.
    int chosen = ReadField(m_reaction.data(), IncidentReactionLayout::item);
    if (SelectRecord(this, kRecordItem, false, chosen) != 1)
        return;
    WriteField(m_reaction.data(), IncidentReactionLayout::item, chosen);
    showItem();
}

void CDlgIncidentReaction::showItem()
{
    SetDlgItemText(IDC_REACTION_ITEM,
                   GetRecordLabel(ReadField(m_reaction.data(), IncidentReactionLayout::item), kRecordItem));
}

void CDlgIncidentReaction::OnOK()
{
    uint8_t* entry = m_reaction.data();
    // Written before the action is tested, so that "no reaction" wipes the slot too: slot 5 with
    // action 0 ends as six zero bytes.
    WriteField(entry, IncidentReactionLayout::slot, GetDlgItemSignedInt(this, IDC_REACTION_SLOT));
    const int action = ReadField(entry, IncidentReactionLayout::action);
    if (action == kNoReaction)
        m_reaction.fill(0);
    else if (TakesNoItem(action))
        WriteField(entry, IncidentReactionLayout::item, 0);
    EndDialog(IDOK);
}
