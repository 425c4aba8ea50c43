/*
 * Carries one map event from the level into a dialog and back. setEvent copies its type and
 * parameters, OnInitDialog lays a BindingTable over the copied parameters from the rows bindFields
 * adds, and OnOK writes the differences back. The Event ID is not copied: it is read from the
 * level on opening and taken from its list on OK.
 */
#include "dlgmapevent.h"

#include "mapdata.h"
#include "mapeventcontrols.h"
#include "maptexts.h"

#include "gamedata/edition.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "ui/bindingtable.h"
#include "ui/dialogfunctions.h"
#include "ui/fillers.h"

#include <QComboBox>
#include <QPixmap>

CDlgMapEvent::CDlgMapEvent(int dialogId, QWidget* parent) : CDlgMapEvent(DialogResource(dialogId), parent) {}

CDlgMapEvent::CDlgMapEvent(const DialogTemplate& dialogTemplate, QWidget* parent) : Dialog(dialogTemplate, parent) {}

// Defined here because the header only declares BindingTable, and unique_ptr needs the complete
// type to delete it.
CDlgMapEvent::~CDlgMapEvent() = default;

void CDlgMapEvent::setEvent(CMapData* level, int i)
{
    m_pMap = level;
    m_nEvent = i;
    m_nType = level->getEventType(i);
    m_params = GetMapEventParams(*level, i);
    CWizardryData* wiz = GetWizData();
    const int image = wiz->getGlyphIndex(m_nType);
    const std::vector<QImage>& icons = wiz->getMapEventIcons();
    if (image >= 0 && image < int(icons.size()))
        m_hIcon = QIcon(QPixmap::fromImage(icons[std::size_t(image)]));
}

void CDlgMapEvent::bindFields(MapEventRows&) {}

bool CDlgMapEvent::OnInitDialog()
{
    Dialog::OnInitDialog();
    setWindowIcon(m_hIcon);
    ApplyDialogFont(this);
    setWindowTitle(FormatText(m_bEditable ? "Modify '%s' event" : "View '%s' event", GetMapEventTypeName(m_nType)));

    FillNumberCombo(this, IDC_EVENT_ID);
    if (auto* list = item<QComboBox>(IDC_EVENT_ID)) {
        const int id = m_pMap->getEventId(m_nEvent);
        // An ID doubles as its index in the list: with 100 entries ID 99 selects the last one and
        // ID 100 selects none.
        list->setCurrentIndex(id < list->count() ? id : -1);
    }

    MapEventRows rows(*this, m_params, m_nType, IsBane());
    bindFields(rows);
    // Until this line has run fields() is null, so bindFields cannot use it, while a derived
    // OnInitDialog can after calling this one.
    m_fields = std::make_unique<BindingTable>(*this, rows.takeRows(), nullptr);
    for (auto& [group, extra] : rows.takeExtras())
        m_fields->onRefresh(group, std::move(extra));
    m_fields->setRecord(MapEventRecord(m_params));
    m_fields->showEdition();
    m_fields->load();

    if (!m_bEditable) {
        EnableDlgItem(this, IDOK, false);
        SetDefID(IDCANCEL);
    }
    return true;
}

void CDlgMapEvent::OnOK()
{
    if (!m_bEditable || !checkInput())
        return;
    storeEvent();
    EndDialog(IDOK);
}

void CDlgMapEvent::storeEvent()
{
    using Setter = void (CMapData::*)(int, int);
    static constexpr Setter kSetters[] = {&CMapData::setEventParam1, &CMapData::setEventParam2,
                                          &CMapData::setEventParam3, &CMapData::setEventParam4};
    // Compared with what the level holds now, so a value changed from 5 to 7 and back to 5 calls
    // no setter.
    const MapEventParams stored = GetMapEventParams(*m_pMap, m_nEvent);
    for (std::size_t k = 0; k < stored.size(); ++k) {
        if (m_params[k] != stored[k])
            (m_pMap->*kSetters[k])(m_nEvent, m_params[k]);
    }
    // No selection: the stored ID is one the list cannot show, and stays.
    const auto* list = item<QComboBox>(IDC_EVENT_ID);
    const int id = list ? list->currentIndex() : -1;
    if (id >= 0 && id != m_pMap->getEventId(m_nEvent))
        m_pMap->setEventId(m_nEvent, id);
}
