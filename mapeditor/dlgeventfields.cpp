/*
 * Shows an event's stored values and takes its four parameters as typed numbers. Both the filling
 * and the typing work on params(), the base dialog's copy, so an edit reaches the level only
 * through the base's OnOK.
 */
#include "dlgeventfields.h"

#include "mapdata.h"
#include "maptexts.h"

#include "platform/format.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"

namespace {

// The parameters' widths: three of 16 bits, then a byte.
constexpr int kParamMasks[] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFF};

} // namespace

CDlgEventFields::CDlgEventFields(QWidget* parent) : CDlgMapEvent(IDD_MAP_EVENT_FIELDS, parent)
{
    for (int param = 0; param < 4; ++param)
        onEditChange(IDC_EVENT_PARAM_1 + param, [this, param] { OnEditChange(param); });
}

bool CDlgEventFields::OnInitDialog()
{
    CDlgMapEvent::OnInitDialog();
    const CMapData& map = *level();
    const int i = eventIndex();
    const MapCellPos cell = map.getEventCell(i);
    SetDlgItemText(IDC_EVENT_FIELDS_CELL, FormatCellRef(cell.quadrant, cell.x, cell.y, cell, false, false));
    SetDlgItemText(IDC_EVENT_FIELDS_KIND, FormatText("%i (%s)", map.getEventKind(i), GetMapEventTypeName(type())));
    SetDlgItemText(IDC_EVENT_FIELDS_TEXT, map.formatEvent(i, true));
    // While this is set OnEditChange returns at once, so filling the edits cannot write a masked
    // value back into params() before the user types.
    m_bFilling = true;
    for (int param = 0; param < 4; ++param) {
        SetDlgItemInt(IDC_EVENT_PARAM_1 + param, params()[std::size_t(param)]);
        showHex(param);
    }
    m_bFilling = false;
    return true;
}

void CDlgEventFields::OnEditChange(int param)
{
    if (m_bFilling)
        return;
    // Typed numbers are signed and stored cut to the parameter's width.
    params()[std::size_t(param)] = GetDlgItemSignedInt(this, IDC_EVENT_PARAM_1 + param) & kParamMasks[param];
    // The hex text shows the masked value, not the typed one: -1 gives 0xFFFF for the first three
    // parameters and 0xFF for the last.
    showHex(param);
}

void CDlgEventFields::showHex(int param)
{
    SetDlgItemText(IDC_EVENT_PARAM_HEX_1 + param,
                   FormatText(param < 3 ? "0x%.4X" : "0x%.2X", params()[std::size_t(param)]));
}
