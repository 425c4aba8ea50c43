/*
 * Builds the control rows of an event dialog, tying its check boxes, spins, combos and pickers to
 * bit ranges inside one event's parameters. Each row method looks up where its field lies for the
 * event type and edition, wraps that place in reader and writer lambdas, and hands the binding to
 * bind, which hides the control if the type has no such field. The bindings see the parameters as
 * a plain byte record, so the lambdas cast back to the parameter array before touching bits. Rows
 * that show the same stored value share a group number.
 */
#include "mapeventcontrols.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/recordtext.h"
#include "gamedata/wizardrydata.h"
#include "platform/dialog.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/fillers.h"
#include "ui/imageviewer.h"
#include "ui/launchers.h"

#include <QAbstractButton>
#include <memory>

namespace {

constexpr int kUpAddsOne = -1; // the up arrow sends -1
constexpr int kDirectionBoxes[] = {IDC_EVENT_NORTH, IDC_EVENT_EAST, IDC_EVENT_SOUTH, IDC_EVENT_WEST};

// The field's bits from `from` on, count of them.
MapEventBits Part(const MapEventBits& bits, int from, int count)
{
    // The parameter pointer is passed on as it is, so a part of a missing field also counts as
    // missing.
    return {bits.param, bits.bit + from, count};
}

Binding NumberText(int id, const MapEventBits& bits)
{
    return Text(id, [bits](const uint8_t* record) {
        return QString::number(ReadEventBits(MapEventRecordParams(record), bits));
    });
}

} // namespace

uint8_t* MapEventRecord(MapEventParams& params)
{
    return reinterpret_cast<uint8_t*>(params.data());
}

// The cast is unchecked: record must point at the start of a whole MapEventParams, as the pointer
// from MapEventRecord does.
const MapEventParams& MapEventRecordParams(const uint8_t* record)
{
    return *reinterpret_cast<const MapEventParams*>(record);
}

MapEventParams& MapEventRecordParams(uint8_t* record)
{
    return *reinterpret_cast<MapEventParams*>(record);
}

MapEventRows::MapEventRows(Dialog& dialog, const MapEventParams& params, int type, bool bane)
    : m_dialog(dialog), m_params(params), m_nType(type), m_bBane(bane)
{
}

MapEventBits MapEventRows::bits(MapEventField field) const
{
    return FindMapEventField(m_nType, field, m_bBane);
}

BoundValue MapEventRows::value(const MapEventBits& bits)
{
    // The bit range is captured by value because the lambdas run after the row method has
    // returned.
    return BoundValue::Accessor(
        [bits](const uint8_t* record) { return ReadEventBits(MapEventRecordParams(record), bits); },
        [bits](uint8_t* record, int value) { WriteEventBits(MapEventRecordParams(record), bits, value); });
}

void MapEventRows::add(Binding row)
{
    m_rows.push_back(std::move(row));
}

void MapEventRows::bind(Binding row, const MapEventBits& bits)
{
    // A null param marks a field this type or edition lacks. The row is still added, in hidden
    // form, so the dialog doesn't show a control with nothing behind it.
    add(bits.param ? std::move(row) : hidden(std::move(row)));
}

void MapEventRows::flagBox(int id, MapEventField field)
{
    bind(Check(id, value(field)), bits(field));
}

void MapEventRows::eventList(int id, MapEventField field)
{
    FillNumberCombo(&m_dialog, id);
    // The combo's position is itself the stored number, so the order of the filled entries
    // matters.
    bind(ComboIndex(id, value(field)), bits(field));
}

void MapEventRows::numberSpin(int editId, int spinId, MapEventField field, int min, int max)
{
    const MapEventBits place = bits(field);
    const int group = newGroup();
    // The text only displays the number; changes come through the spin, which holds the limits.
    bind(NumberText(editId, place).in(group), place);
    bind(Spin(spinId, value(place), kUpAddsOne, min, max).in(group), place);
}

void MapEventRows::directionBoxes(MapEventField field, std::array<int, 4> codes)
{
    const MapEventBits place = bits(field);
    const int group = newGroup();
    // Set while the user left every box unchecked; what is stored is still codes[0].
    auto noneChecked = std::make_shared<bool>(false);
    // The four boxes act as one choice over a single stored code. Checking box d writes codes[d],
    // while unchecking a box writes codes[0] and sets the shared flag, without which the box of
    // codes[0] would light up at once.
    for (int d = 0; d < 4; ++d) {
        const BoundValue box = BoundValue::Accessor(
            [place, codes, d, noneChecked](const uint8_t* record) {
                return !*noneChecked && ReadEventBits(MapEventRecordParams(record), place) == codes[std::size_t(d)];
            },
            [place, codes, d, noneChecked](uint8_t* record, int checked) {
                *noneChecked = !checked;
                WriteEventBits(MapEventRecordParams(record), place, codes[checked ? std::size_t(d) : 0]);
            });
        bind(Check(kDirectionBoxes[d], box).in(group), place);
    }
}

void MapEventRows::sideBoxes(MapEventField field)
{
    const MapEventBits place = bits(field);
    for (int side = 0; side < 4; ++side)
        bind(Check(kDirectionBoxes[side], value(Part(place, side, 1))), place);
}

void MapEventRows::cellPosition(MapEventField field)
{
    // A cell index: x in its bits 0-2, y in 3-5, the quadrant in 6-9.
    const MapEventBits place = bits(field);
    // For example, index 213 is 3 x 64 + 2 x 8 + 5, which shows as quadrant 3, x 5, y 2. Each spin
    // rewrites only its own bits.
    const struct {
        int edit;
        int spin;
        MapEventBits bits;
        int max;
    } parts[] = {
        {IDC_EVENT_QUADRANT, IDC_EVENT_SPIN_QUADRANT, Part(place, 6, 4), g_nQuadrantCount - 1},
        {IDC_EVENT_X, IDC_EVENT_SPIN_X, Part(place, 0, 3), 7},
        {IDC_EVENT_Y, IDC_EVENT_SPIN_Y, Part(place, 3, 3), 7},
    };
    const int group = newGroup();
    for (const auto& part : parts) {
        bind(NumberText(part.edit, part.bits).in(group), place);
        bind(Spin(part.spin, value(part.bits), kUpAddsOne, 0, part.max).in(group), place);
    }
}

void MapEventRows::itemPicker(MapEventField field)
{
    const MapEventBits place = bits(field);
    const int group = newGroup();
    bind(Text(IDC_EVENT_ITEM,
              [place](const uint8_t* record) {
                  return GetRecordLabel(ReadEventBits(MapEventRecordParams(record), place), kRecordItem);
              })
             .in(group),
         place);
    bind(Picker(IDC_EVENT_PICK_ITEM, value(place),
                [](QWidget* parent, int item) -> std::optional<int> {
                    // When the selection returns false, nullopt reports that there is no new item.
                    return SelectRecord(parent, kRecordItem, false, item) ? std::optional(item) : std::nullopt;
                })
             .in(group),
         place);
    if (auto* button = m_dialog.item<QAbstractButton>(IDC_EVENT_PICK_ITEM))
        button->setIcon(ButtonImageIcon(kButtonMagnifier));
}

void MapEventRows::textSelector(int comboId, int previewId, MapEventField field)
{
    const MapEventBits place = bits(field);
    const int group = newGroup();
    FillTextIdCombo(&m_dialog, comboId);
    bind(ComboData(comboId, value(place)).in(group), place);
    // The combo row is already bound here; only the preview is skipped when the field or its
    // placeholder is missing.
    if (!place.param || !m_dialog.GetDlgItem(previewId))
        return;
    auto* preview = new CImageViewer(&m_dialog);
    preview->createFromPlaceholder(m_dialog, previewId);
    preview->setAutoSize(true, false);
    preview->m_nVStep = GetWizData()->getMessageFont().cellHeight() - 1;
    preview->show();
    // The parameters are held by reference, so each run draws the text number stored at that
    // moment; they must outlive this callback.
    m_extras.emplace_back(group, [preview, place, &params = m_params] {
        preview->setBitmap(GetWizData()->renderTextBlock(ReadEventBits(params, place), 0));
    });
}
