#include "mapeventdialogs.h"

#include "dlgeventfields.h"
#include "mapdata.h"

#include "gamedata/edition.h"
#include "platform/winconst.h"
#include "resources/ids.h"

#include <memory>

namespace {

using EventDialogMaker = std::unique_ptr<CDlgMapEvent> (*)(QWidget* parent);

// The dialog of each type, where the two games differ by edition.
struct EventDialog {
    int type;
    int dialogId;
    EventDialogMaker make;
    int edition = 0; // 1 Wizardry VI only, 2 VII only, 0 both
};

// Every type not listed here opens in the dialog of its stored parameters.
const EventDialog kEventDialogs[] = {
    {kEventNoMonstersZone, IDD_EVENT_NO_MONSTERS,
     [](QWidget* parent) { return std::make_unique<CDlgMapEvent>(IDD_EVENT_NO_MONSTERS, parent); }},
};

const EventDialog* FindEventDialog(int type)
{
    const int edition = IsBane() ? 1 : 2;
    for (const EventDialog& row : kEventDialogs) {
        if (row.type == type && (row.edition == 0 || row.edition == edition))
            return &row;
    }
    return nullptr;
}

// The types the game knows; the others are kinds the editor cannot name.
bool IsKnownType(int type)
{
    return type >= kEventTeleporter && type <= kEventCheckNpcAlive;
}

} // namespace

int GetEventDialogId(int type)
{
    const EventDialog* row = FindEventDialog(type);
    return row ? row->dialogId : IDD_MAP_EVENT_FIELDS;
}

bool CreateEventDialog(QWidget* parent, CMapData& level, int i, bool editable, int* result)
{
    *result = IDCANCEL;
    const int type = level.getEventType(i);
    const EventDialog* row = FindEventDialog(type);
    const std::unique_ptr<CDlgMapEvent> dialog = row ? row->make(parent) : std::make_unique<CDlgEventFields>(parent);
    dialog->setEvent(&level, i);
    dialog->setEditable(editable && IsKnownType(type));
    *result = dialog->DoModal();
    return true;
}
