/*
 * Keeps two record combos and m_nRecord in step. A pick in either combo goes to moveTo, which asks
 * about unsaved changes and then lets showRecord set m_nRecord, select the record in both combos
 * and load it. When the question is cancelled, the combo that was used goes back to m_nRecord. The
 * name search and the swap ask the same question themselves and also end in showRecord.
 */
#include "dlgtwineditor.h"
#include "dialogfunctions.h"
#include "dlgmodifynumber.h"
#include "launchers.h"

#include "platform/combobox.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "resources/strings.h"

#include <QComboBox>
#include <QSignalBlocker>

CDlgTwinEditor::CDlgTwinEditor(const DialogTemplate& dialogTemplate, QWidget* parent, RecordCombos combos,
                               const QString& noun)
    : CDlgRecordEditor(dialogTemplate, parent), m_combos(combos), m_noun(noun)
{
    onSelEndOk(m_combos.orderId, [this] { OnSelendokComboId(); });
    onSelEndOk(m_combos.sortedId, [this] { OnSelendokComboName(); });
}

QString CDlgTwinEditor::getChangesPrompt() const
{
    return QStringLiteral("You have made changes to current %1. Save them to memory?").arg(m_noun);
}

void CDlgTwinEditor::FillRecordCombos()
{
    auto* order = item<QComboBox>(m_combos.orderId);
    auto* sorted = item<QComboBox>(m_combos.sortedId);
    // Clearing and filling change the current entry, which must not reach listeners as a user's
    // choice. Either combo may be missing; QSignalBlocker accepts null.
    const QSignalBlocker blockOrder(order), blockSorted(sorted);
    if (order)
        order->clear();
    if (sorted)
        sorted->clear();
    for (int n = 0; n < recordCount(); ++n) {
        const QString name = recordName(n);
        if (order)
            order->addItem(name);
        if (sorted)
            AddComboString(sorted, name, n);
    }
}

void CDlgTwinEditor::SelectRecordCombo(bool byIndex, int n)
{
    if (byIndex) {
        if (auto* order = item<QComboBox>(m_combos.orderId))
            order->setCurrentIndex(n);
    } else if (auto* sorted = item<QComboBox>(m_combos.sortedId)) {
        sorted->setCurrentIndex(FindComboItemByData(this, m_combos.sortedId, n));
    }
}

void CDlgTwinEditor::RenameRecordCombos(int n, const QString& name)
{
    RenameComboPairItem(this, m_combos.orderId, m_combos.sortedId, n, name);
}

// The combo is set first because the handler called below reads the record from it. m_nRecord
// becomes -1 so that the handler does not take n for the record already shown: with m_nRecord at
// 5, choosing 5 would otherwise load nothing.
void CDlgTwinEditor::ChooseRecord(int n)
{
    const bool byIndex = item<QComboBox>(m_combos.orderId) != nullptr;
    SelectRecordCombo(byIndex, n);
    m_nRecord = -1;
    if (byIndex)
        OnSelendokComboId();
    else
        OnSelendokComboName();
}

void CDlgTwinEditor::OnSelendokComboId()
{
    const auto* order = item<QComboBox>(m_combos.orderId);
    const int n = order ? order->currentIndex() : -1;
    // Picking the current record again neither asks nor reloads.
    if (n < 0 || n == m_nRecord)
        return;
    if (!moveTo(n))
        SelectRecordCombo(true, m_nRecord);
}

void CDlgTwinEditor::OnSelendokComboName()
{
    const auto* sorted = item<QComboBox>(m_combos.sortedId);
    if (!sorted || sorted->currentIndex() < 0)
        return;
    // The position in the sorted combo says nothing about the record; the item data holds its
    // index.
    const int n = sorted->currentData().toInt();
    if (n == m_nRecord)
        return;
    if (!moveTo(n))
        SelectRecordCombo(false, m_nRecord);
}

bool CDlgTwinEditor::moveTo(int n)
{
    if (!querySaveChanges())
        return false;
    showRecord(n);
    return true;
}

void CDlgTwinEditor::showRecord(int n)
{
    // loadRecord is given no index, so m_nRecord has to be set before it.
    m_nRecord = n;
    SelectRecordCombo(true, n);
    SelectRecordCombo(false, n);
    loadRecord(true);
}

void CDlgTwinEditor::bindNameSearch(int maskId, int findId, int nextId, int prevId, int notFound)
{
    // Find starts at record 0. From record 5, Find Next starts at 6 and Find Prev at 4; from
    // record 0, Find Prev starts at -1 and reports at once that nothing was found.
    onCommand(findId, [this, maskId, notFound] { findName(maskId, 0, +1, notFound); });
    onCommand(nextId, [this, maskId, notFound] { findName(maskId, m_nRecord + 1, +1, notFound); });
    onCommand(prevId, [this, maskId, notFound] { findName(maskId, m_nRecord - 1, -1, notFound); });
}

void CDlgTwinEditor::findName(int maskId, int start, int step, int notFound)
{
    if (!querySaveChanges())
        return;
    // Both sides are put in upper case, so case does not matter. An empty mask matches the first
    // record tried. The search stops at either end and does not wrap.
    const QString mask = GetDlgItemText(maskId).toUpper();
    for (int n = start; n >= 0 && n < recordCount(); n += step) {
        if (recordName(n).toUpper().contains(mask)) {
            showRecord(n);
            return;
        }
    }
    if (const auto* order = item<QComboBox>(m_combos.orderId))
        m_nRecord = order->currentIndex();
    MessageBox(this, LoadResString(notFound), MB_ICONINFORMATION);
}

void CDlgTwinEditor::bindSwap(int buttonId, bool firstSwaps, std::function<void(int, int)> exchange)
{
    // Without firstSwaps the button does nothing on record 0.
    onCommand(buttonId, [this, firstSwaps, exchange = std::move(exchange)] {
        if (firstSwaps || m_nRecord != 0)
            swapRecord(exchange);
    });
}

void CDlgTwinEditor::bindRecreate(int buttonId, std::vector<uint8_t>& item)
{
    // The vector is held by reference, so it has to outlive the button's handler; its data and
    // size are read at each click.
    onCommand(buttonId, [this, &item] {
        if (!RecreateFromItem(this, item.data(), int(item.size())))
            return;
        loadRecord(false);
        setModified(true);
    });
}

void CDlgTwinEditor::swapRecord(const std::function<void(int, int)>& exchange)
{
    CDlgModifyNumber number(this);
    // Record 0 is not offered as a target: 100 records give the range 1 to 99.
    number.setValue(m_nRecord, 1, recordCount() - 1);
    if (number.DoModal() != IDOK)
        return;
    const int other = number.value();
    const QString question =
        FormatText(QStringLiteral("Do you really want to swap %1 %s {id %i} with %1 %s {id %i}?").arg(m_noun),
                   recordName(m_nRecord), m_nRecord, recordName(other), other);
    if (MessageBox(this, question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The swap shows the moved record from the store: changes not applied yet
    // are asked about first, Cancel keeping the editor as it is.
    if (!querySaveChanges())
        return;
    // showRecord changes m_nRecord, so the old index is kept. The names are read after the
    // exchange and so are the swapped ones. Swapping 3 with 7 ends on 7, where the record shown
    // before now stands.
    const int from = m_nRecord;
    exchange(from, other);
    RenameRecordCombos(from, recordName(from));
    RenameRecordCombos(other, recordName(other));
    showRecord(other);
}
