/*
 * Converts between one text id and a pair of controls, a group combo and an offset edit. Selecting
 * splits the id through findTextHeader; reading adds the offset to the first id in the combo's
 * item data.
 */
#include "textidcontrols.h"
#include "dialogfunctions.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"

#include <QComboBox>

void SelectTextIdControls(Dialog* dialog, int comboId, int offsetId, int textId)
{
    const CWizardryData& wiz = *GetWizData();
    int distance = 0;
    const int n = wiz.findTextHeader(textId, distance);
    if (auto* combo = dialog->item<QComboBox>(comboId))
        combo->setCurrentIndex(FindComboItemByData(dialog, comboId, n >= 0 ? wiz.getTextHeader(n).firstId : 0));
    dialog->SetDlgItemInt(offsetId, distance);
}

int GetTextIdFromControls(Dialog* dialog, int comboId, int offsetId, std::optional<int> spinDelta)
{
    const CWizardryData& wiz = *GetWizData();
    const auto* combo = dialog->item<QComboBox>(comboId);
    const int firstId = combo ? combo->currentData().toInt() : 0;
    int distance = 0;
    const int n = wiz.findTextHeader(firstId, distance);
    // The combo's data counts as a group only when it is exactly a header's first id; otherwise
    // count is 0 and the sole offset left is 0.
    const int count = n >= 0 && distance == 0 ? wiz.getTextHeader(n).count : 0;
    const int last = std::max(count - 1, 0);
    if (spinDelta) {
        SpinDeltaDlgItemInt(dialog, offsetId, *spinDelta, 0, last, -1);
    } else {
        const int offset = GetDlgItemSignedInt(dialog, offsetId);
        // With 12 texts, a typed 15 becomes 11.
        if (offset < 0 || offset >= count)
            dialog->SetDlgItemInt(offsetId, last);
    }
    return firstId + GetDlgItemSignedInt(dialog, offsetId);
}
