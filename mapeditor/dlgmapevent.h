#pragma once

#include "mapeventfields.h"

#include "platform/dialog.h"

#include <QIcon>
#include <memory>

class BindingTable;
class CMapData;
class MapEventRows;

// The base of every map event dialog: the event's icon and caption, its Event
// ID list (1545), view-only mode, and the OK that stores what the user changed.
//
// How to write an event dialog on it:
// - Derive, pass the dialog's template id to the constructor, and bind the
//   controls to the type's fields (mapeventfields.h) in bindFields, through
//   the shared controls of MapEventRows (mapeventcontrols.h):
//       void CDlgEventSkillTest::bindFields(MapEventRows& rows)
//       {
//           rows.eventList(IDC_EVENT_LIST_1, kFieldOnSuccess);
//           rows.numberSpin(IDC_EDIT_RANGE, IDC_SPIN_RANGE, kFieldRange, 0, 255);
//           rows.flagBox(IDC_EVENT_DEACTIVATE_ME, kFieldDeactivatesItself);
//       }
//   A field the edition does not have hides its controls. A row of your own
//   is a Binding of ui/bindingtable.h over rows.value(field) (or over bits of
//   your own through rows.value(MapEventBits)), added with rows.add.
// - The rows edit a working copy of the event's parameters: a control writes
//   only its field's bits, and only when the user changes it, so every bit no
//   control shows is kept, and so is a stored value a list cannot show. OK
//   stores the parameters that differ from the level's and the Event ID, so an
//   unchanged OK leaves the level as it was.
// - What is particular to the dialog (enabled states, a live text, a check
//   before OK) goes into an OnInitDialog that calls the base's first, into
//   fields()->onRefresh groups, and into checkInput.
// - Add the class to the table of mapeventdialogs.cpp.
class CDlgMapEvent : public Dialog {
public:
    CDlgMapEvent(int dialogId, QWidget* parent);
    CDlgMapEvent(const DialogTemplate& dialogTemplate, QWidget* parent);
    ~CDlgMapEvent() override;

    void setEvent(CMapData* level, int i);
    void setEditable(bool editable) { m_bEditable = editable; }

    int type() const { return m_nType; }
    // The working copy of the event's parameters.
    const MapEventParams& params() const { return m_params; }

protected:
    // Fills the lists, binds the fields and shows their values.
    bool OnInitDialog() override;
    // Stores what changed and ends with IDOK; in view-only mode it does nothing.
    void OnOK() override;

    // The controls the dialog binds to the event's fields.
    virtual void bindFields(MapEventRows& rows);
    // False keeps the dialog open with nothing stored (after telling the user why).
    virtual bool checkInput() { return true; }

    MapEventParams& params() { return m_params; }
    BindingTable* fields() const { return m_fields.get(); }
    CMapData* level() const { return m_pMap; }
    int eventIndex() const { return m_nEvent; }
    bool isEditable() const { return m_bEditable; }

private:
    // The parameters that differ from the level's, then the Event ID.
    void storeEvent();

    QIcon m_hIcon;
    CMapData* m_pMap = nullptr;
    int m_nEvent = 0;
    int m_nType = 0;
    bool m_bEditable = false;
    MapEventParams m_params{};
    std::unique_ptr<BindingTable> m_fields;
};
