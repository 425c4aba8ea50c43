/*
 * Shows an item's attack modes as a check list with a text that is formatted anew on each tick.
 * The constructor binds the rows, setItem supplies the copy, and initControls fills the list once
 * the dialog runs.
 */
#include "dlgitemattackmodes.h"
#include "dialogfunctions.h"
#include "extlistctrl.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/texthelper.h"
#include "platform/winconst.h"
#include "resources/ids.h"

namespace {

constexpr int kModeCount = 9;
constexpr int kTextGroup = 1;

} // namespace

CDlgItemAttackModes::CDlgItemAttackModes(QWidget* parent) : CDlgRecordPart(IDD_ITEM_ATTACK_MODES, parent)
{
    // The list shows the modes as the game reads them; a tick writes the
    // shown modes into the item's field.
    setRows({CheckList(IDC_ATTACK_MODE_LIST, BoundValue::Accessor(GetItemAttackModes,
                                                                  [](uint8_t* item, int modes) {
                                                                      // Only the writer addresses the field directly;
                                                                      // reading goes through GetItemAttackModes, so the
                                                                      // ticks shown can differ from the stored value until
                                                                      // one is changed.
                                                                      WriteField(item, ItemLayout::attackModes, modes);
                                                                  }))
                 .refreshes(kTextGroup),
             Text(IDC_ATTACK_MODE_TEXT, FormatItemAttackModes).in(kTextGroup)});
}

void CDlgItemAttackModes::setItem(uint8_t* item)
{
    // The type is not edited but must lie within the copy, because initControls reads it.
    setRecordCopy(item, FieldsExtent({ItemLayout::type, ItemLayout::attackModes}));
}

void CDlgItemAttackModes::initControls()
{
    CExtListCtrl* list = CreateListCtrl(*this, IDC_ATTACK_MODE_LIST, true);
    for (int mode = 0; mode < kModeCount; ++mode)
        list->insertItem(mode, GetTextHelper()->getAttackModeName(mode));
    list->fitColumns(0, true);
    // hasRecord() is tested first so that no field is read without a copy. Items of other types
    // show their modes but cannot change them.
    list->setEnabled(hasRecord() && IsItemAttackType(ReadField(copy(), ItemLayout::type)));
}

bool ModifyItemAttackModes(QWidget* parent, uint8_t* item)
{
    CDlgItemAttackModes dialog(parent);
    dialog.setItem(item);
    return dialog.DoModal() == IDOK;
}
