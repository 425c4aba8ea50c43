/*
 * Lists a level's event IDs with their initial states and, for the selected ID, the events that
 * carry it. setMap copies the level's row of state bits into m_abyRow; the list shows that copy, a
 * double click flips a bit in it, and OnOK stores it. Leaving without OK therefore drops the
 * flips. setMap has to come before the dialog opens, since OnInitDialog reads the events through
 * m_pMap.
 */
#include "dlgmapeventids.h"

#include "mapdata.h"

#include "gamedata/globals.h"
#include "gamedata/records.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/winconst.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"

namespace {

constexpr int kCellText = 43;
constexpr int kStateColumn = 1;
constexpr int kUsageColumn = 2;

} // namespace

CDlgMapEventIDs::CDlgMapEventIDs(QWidget* parent)
    : Dialog(DialogResource(IDD_MAP_EVENT_IDS), parent), m_listEvents(new CExtListCtrl(this)),
      m_listIds(new CExtListCtrl(this))
{
    onDblClk(IDC_EVENT_IDS_LIST, [this](int row) { OnDblclkIds(row); });
    onItemChanged(IDC_EVENT_IDS_LIST, [this](const ItemChange&) { OnItemChangedIds(); });
}

void CDlgMapEventIDs::setMap(CMapData* level)
{
    m_pMap = level;
    const int size = g_nEventIdCount / 8;
    const uint8_t* row = GetWizData()->getLevelBitRow(level->m_nMap);
    // Eight IDs share a byte, so 256 IDs would take 32 bytes. With no row the copy stays empty:
    // every ID then shows as active, double clicks do nothing and OK stores nothing.
    m_abyRow = row ? std::vector<uint8_t>(row, row + size) : std::vector<uint8_t>();
}

void CDlgMapEventIDs::DoDataExchange()
{
    m_listEvents->createFromPlaceholder(*this, IDC_EVENT_IDS_EVENTS);
    m_listIds->createFromPlaceholder(*this, IDC_EVENT_IDS_LIST);
}

bool CDlgMapEventIDs::isInactive(int id) const
{
    const std::size_t byte = std::size_t(id / 8);
    // A set bit means inactive, and an ID past the end of the row counts as active. ID 13 is bit 5
    // of byte 1.
    return byte < m_abyRow.size() && m_abyRow[byte] >> id % 8 & 1;
}

bool CDlgMapEventIDs::OnInitDialog()
{
    Dialog::OnInitDialog();
    DoDataExchange();
    ApplyDialogFont(this);
    m_ilStates = BitmapResourceCells(IDB_EVENT_ID_STATES, 16, 16, qRgb(0, 0, 0));
    m_listIds->setImageList(&m_ilStates);
    m_listIds->setSingleSelection(true);
    m_listIds->insertColumn(0, QStringLiteral("ID"));
    m_listIds->insertColumn(kStateColumn, QStringLiteral("Initial state"));
    m_listIds->insertColumn(kUsageColumn, QStringLiteral("Usage"));
    std::vector<bool> used(std::size_t(g_nEventIdCount), false);
    for (int i = 0; i < g_nMapEventCount; ++i) {
        // IDs outside the table are left out, as they would index past the end of the vector.
        if (m_pMap->getEventId(i) < g_nEventIdCount)
            used[std::size_t(m_pMap->getEventId(i))] = true;
    }
    // ID 0 gets no row, so row 0 holds ID 1. The ID is kept as item data, which is what the
    // handlers read instead of the row number.
    for (int id = 1; id < g_nEventIdCount; ++id) {
        const int row = m_listIds->insertItem(m_listIds->getItemCount(), QString::number(id));
        m_listIds->setItemData(row, id);
        showState(row);
        m_listIds->setItemText(row, kUsageColumn, used[std::size_t(id)] ? QStringLiteral("used") : QString());
    }
    m_listIds->fitColumns(0, false);
    SetupListCtrl(m_listEvents, false, nullptr);
    m_listEvents->setImageList(&GetWizData()->getMapEventIcons());
    return true;
}

void CDlgMapEventIDs::showState(int row)
{
    const bool inactive = isInactive(m_listIds->getItemData(row));
    m_listIds->setItemImage(row, inactive ? 1 : 0);
    m_listIds->setItemText(row, kStateColumn, inactive ? QStringLiteral("Inactive") : QStringLiteral("Active"));
}

void CDlgMapEventIDs::OnDblclkIds(int row)
{
    const int id = row >= 0 ? m_listIds->getItemData(row) : 0;
    // ID 0 stands for a double click outside the rows; the size check turns away IDs the copied
    // row does not cover.
    if (!id || std::size_t(id / 8) >= m_abyRow.size())
        return;
    // Flips one bit and keeps the other seven IDs of the byte: ID 10 is mask 4 in byte 1.
    m_abyRow[std::size_t(id / 8)] ^= uint8_t(1 << id % 8);
    showState(row);
}

void CDlgMapEventIDs::OnItemChangedIds()
{
    const int row = m_listIds->getFirstSelectedItem();
    // When nothing is selected the events listed last stay in view, because this returns before
    // the list is emptied.
    if (row < 0)
        return;
    const int id = m_listIds->getItemData(row);
    m_listEvents->deleteAllItems();
    CWizardryData* wiz = GetWizData();
    for (int i = 0; i < g_nMapEventCount; ++i) {
        if (m_pMap->getEventId(i) != id)
            continue;
        const MapCellPos cell = m_pMap->getEventCell(i);
        const QString text = FormatText(LoadResString(kCellText), cell.quadrant, cell.x, cell.y) +
                             QStringLiteral(": ") + m_pMap->formatEvent(i, false);
        m_listEvents->insertItem(m_listEvents->getItemCount(), text, wiz->getGlyphIndex(m_pMap->getEventType(i)));
    }
    m_listEvents->fitColumns(0, false);
}

void CDlgMapEventIDs::OnOK()
{
    if (!m_abyRow.empty())
        StoreLevelBitRow(m_pMap->m_nMap, m_abyRow.data());
    EndDialog(IDOK);
}
