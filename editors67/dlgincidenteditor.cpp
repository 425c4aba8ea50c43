/*
 * Edits incident records in m_record, partly through the bindings that IncidentFields lists and
 * partly through lists handled here. Choosing a script slot shows the commands of the block it
 * names, and a right double click on a jump or return command walks between slots by way of
 * m_returnStack. Slots, reactions and text ids are stored in m_record and mark it modified; a
 * script command goes straight into the game data, which incidents share. setUpControls creates
 * the lists that the record callbacks and the click handlers then rely on.
 */
#include "dlgincidenteditor.h"
#include "dlgincidentreaction.h"

#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/picdraw.h"
#include "gamedata/records.h"
#include "gamedata/recordtext.h"
#include "gamedata/scriptcommands.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "resources/strings.h"
#include "ui/choicelistctrl.h"
#include "ui/dialogfunctions.h"
#include "ui/dlgmodifynumber.h"
#include "ui/extlistctrl.h"
#include "ui/fillers.h"
#include "ui/launchers.h"
#include "ui/textidcontrols.h"

#include <QAbstractButton>
#include <algorithm>

namespace {

// The refresh groups of the fields.
enum Group : int {
    // A binding placed in a group is shown anew after one that refreshes the group. The picture,
    // loot and text groups also have handlers of their own in the constructor.
    kName = 1,
    kPicture,
    kMonster,
    kLevel,
    kWander,
    kLoot,
    kTrade,
    kStart,
    kTexts,
};

// Slots are numbered 0 to 19; the same bound limits the start order spins and the rows of the slot
// list.
constexpr int kSlotCount = 20;
constexpr int kStartCount = 8;
constexpr int kNameLimit = 15;
constexpr int kSlotText = 57345; // "Script Slot %.2i  refers to Script Block [%i]"
constexpr int kTextOption = 0x40;
constexpr int kIncidentEventIcon = 26;

// The five text ids: the field and its group combo, offset edit, spin and text.
struct TextIdRow {
    // A reference into the record layout, so a row must name a field that lives as long as the
    // program does.
    const RecordField& field;
    int group, offset, spin, text;
};
// The constructor and setUpControls walk this table, and the handlers keep references to its rows,
// which is why it has to be static data.
const TextIdRow kTextIds[] = {
    {IncidentLayout::questionsText, IDC_INCIDENT_QUESTIONS_GROUP, IDC_INCIDENT_QUESTIONS_OFFSET,
     IDC_INCIDENT_QUESTIONS_SPIN, IDC_INCIDENT_QUESTIONS_TEXT},
    {IncidentLayout::introText, IDC_INCIDENT_INTRO_GROUP, IDC_INCIDENT_INTRO_OFFSET, IDC_INCIDENT_INTRO_SPIN,
     IDC_INCIDENT_INTRO_TEXT},
    {IncidentLayout::greetingText, IDC_INCIDENT_GREETING_GROUP, IDC_INCIDENT_GREETING_OFFSET,
     IDC_INCIDENT_GREETING_SPIN, IDC_INCIDENT_GREETING_TEXT},
    {IncidentLayout::farewellText, IDC_INCIDENT_FAREWELL_GROUP, IDC_INCIDENT_FAREWELL_OFFSET,
     IDC_INCIDENT_FAREWELL_SPIN, IDC_INCIDENT_FAREWELL_TEXT},
    {IncidentLayout::rumourText, IDC_INCIDENT_RUMOUR_GROUP, IDC_INCIDENT_RUMOUR_OFFSET, IDC_INCIDENT_RUMOUR_SPIN,
     IDC_INCIDENT_RUMOUR_TEXT},
};

// The returned function keeps a reference to the field and runs long after this call, so pass a
// layout constant and not a temporary. The same holds for Percent.
std::function<QString(const uint8_t*)> Number(const RecordField& field)
{
    return [&field](const uint8_t* incident) { return QString::number(ReadField(incident, field)); };
}

std::function<QString(const uint8_t*)> Percent(const RecordField& field)
{
    // The doubled sign prints one percent sign: a field of 150 reads "150%".
    return [&field](const uint8_t* incident) { return FormatText("%i%%", ReadField(incident, field)); };
}

std::optional<int> PickMonster(QWidget* parent, int monster)
{
    // SelectRecord puts the choice into the local parameter, which is returned on a result of 1.
    // Otherwise there is no value, and so no number to store.
    return SelectRecord(parent, kRecordMonster, false, monster) == 1 ? std::optional(monster) : std::nullopt;
}

std::vector<Binding> IncidentFields()
{
    using V = BoundValue;
    // Rows marked for kWizardry7 belong to that edition alone. A text and the control that changes
    // it are tied by a shared group, so a new pair needs both the group and its refresh.
    std::vector<Binding> rows = {
        Text(IDC_INCIDENT_NAME, [](const uint8_t* incident) { return ReadRecordName(incident, kRecordIncident); })
            .in(kName),
        RecordDialog(IDC_INCIDENT_RENAME,
                     [](QWidget* parent, uint8_t* incident) {
                         // The result tells the binding whether the name was changed.
                         return EditRecordName(parent, incident, kNameLimit, NameEditMode::GameName, {}) == 1;
                     })
            .refreshes(kName),
        Text(IDC_INCIDENT_PICTURE, Number(IncidentLayout::picture)).in(kPicture),
        Spin(IDC_INCIDENT_SPIN_PICTURE, V::Field(IncidentLayout::picture), -1, 0, 99).refreshes(kPicture),
        Shown(IDC_INCIDENT_ALLIANCE_LABEL).on(kWizardry7),
        ComboData(IDC_INCIDENT_ALLIANCE, V::Field(IncidentLayout::alliance)).on(kWizardry7),
        Shown(IDC_INCIDENT_WANDER_LABEL).on(kWizardry7),
        Text(IDC_INCIDENT_WANDER,
             [](const uint8_t* incident) {
                 const int npc = ReadField(incident, IncidentLayout::wanderNpc);
                 // -1 means no NPC and shows as blank. The number dialog beside it accepts -1 to
                 // 100, so entering -1 empties the field.
                 return npc == -1 ? QString() : QString::number(npc);
             })
            .in(kWander)
            .on(kWizardry7),
        ModifyNumber(IDC_INCIDENT_CHANGE_WANDER, V::Field(IncidentLayout::wanderNpc), -1, 100)
            .refreshes(kWander)
            .on(kWizardry7),
        Text(IDC_INCIDENT_MONSTER,
             [](const uint8_t* incident) {
                 return GetRecordLabel(ReadField(incident, IncidentLayout::monster), kRecordMonster);
             })
            .in(kMonster),
        Picker(IDC_INCIDENT_CHANGE_MONSTER, V::Field(IncidentLayout::monster), PickMonster).refreshes(kMonster),
        Text(IDC_INCIDENT_LEVEL, Number(IncidentLayout::creatureLevel)).in(kLevel),
        ModifyNumber(IDC_INCIDENT_CHANGE_LEVEL, V::Field(IncidentLayout::creatureLevel), 0, 255).refreshes(kLevel),
        Check(IDC_INCIDENT_NO_TRADE, V::Bits(IncidentLayout::tradeFlags, 1)),
        ComboIndex(IDC_INCIDENT_LOOT, V::Field(IncidentLayout::loot)).in(kLoot),
        Text(IDC_INCIDENT_SELL, Percent(IncidentLayout::sellPercent)).in(kTrade),
        ModifyNumber(IDC_INCIDENT_CHANGE_SELL, V::Field(IncidentLayout::sellPercent), 0, 65000).refreshes(kTrade),
        Text(IDC_INCIDENT_BUY, Percent(IncidentLayout::buyPercent)).in(kTrade),
        ModifyNumber(IDC_INCIDENT_CHANGE_BUY, V::Field(IncidentLayout::buyPercent), 0, 65000).refreshes(kTrade),
    };
    // Text and spin ids alternate, hence the step of 2: start entry 3 uses both base ids plus 6.
    // The resource ids must keep this spacing.
    for (int i = 0; i < kStartCount; ++i) {
        const RecordField& start = IncidentLayout::startOrder[i];
        rows.push_back(Text(IDC_INCIDENT_START_SLOT + 2 * i, Number(start)).in(kStart));
        // The eight spins share one group, so changing one rereads all eight texts.
        rows.push_back(Spin(IDC_INCIDENT_START_SPIN + 2 * i, V::Field(start), -1, 0, kSlotCount - 1).refreshes(kStart));
    }
    return rows;
}

constexpr FieldEditorControls kIncidentEditorControls{
    {IDC_INCIDENT_CHOOSER, 0}, 0, IDC_INCIDENT_APPLY, IDC_INCIDENT_DISCARD};

// r is not checked here; callers keep it within 0 to reactions.count - 1.
RecordField Reaction(int r, const RecordField& field)
{
    return IncidentLayout::reactions.at(r, field);
}

} // namespace

CDlgIncidentEditor::CDlgIncidentEditor(QWidget* parent)
    : CDlgFieldEditor(DialogResource(IDD_INCIDENT_EDITOR), parent, kRecordIncident, kIncidentEditorControls,
                      IncidentFields())
{
    CWizardryData* wiz = GetWizData();
    if (const auto& icons = wiz->getMapEventIcons(); !icons.empty()) {
        const int icon = wiz->getGlyphIndex(kIncidentEventIcon);
        // The icon set may hold fewer images than the glyph index asks for; the icon is then left
        // unset.
        if (icon >= 0 && icon < int(icons.size()))
            m_hSmallIcon = QIcon(QPixmap::fromImage(icons[std::size_t(icon)]));
    }
    m_fields.onRefresh(kPicture, [this] {
        // The record is read when the refresh runs, so the handler serves whichever incident is
        // loaded by then.
        const int picture = ReadField(m_record.data(), IncidentLayout::picture);
        m_picture.show(picture, pichelperGetRandomMonsterFrame(picture));
    });
    // The loot list is made in setUpControls; a refresh that comes earlier is passed over.
    m_fields.onRefresh(kLoot, [this] {
        if (m_listLoot)
            FillLootEntryList(ReadField(m_record.data(), IncidentLayout::loot), m_listLoot, true);
    });
    m_fields.onRefresh(kTexts, [this] {
        // The id in the record is the one source: group, offset and displayed text are all derived
        // from it.
        for (const TextIdRow& row : kTextIds) {
            const int id = ReadField(m_record.data(), row.field);
            SelectTextIdControls(this, row.group, row.offset, id);
            SetDlgItemText(row.text, GetWizData()->getTextBlockDisplay(id, kTextOption));
        }
    });
    for (const TextIdRow& row : kTextIds) {
        // One path for both ways of changing an id: a group choice comes without a delta, a spin
        // step with one. The id is composed from the controls, stored, and shown again by the
        // refresh. Capturing the row by reference is sound because the table is static.
        const auto store = [this, &row](std::optional<int> delta) {
            WriteField(m_record.data(), row.field, GetTextIdFromControls(this, row.group, row.offset, delta));
            setModified(true);
            m_fields.refresh(kTexts);
        };
        onSelEndOk(row.group, [store] { store(std::nullopt); });
        onDeltaPos(row.spin, [store](int delta) { store(delta); });
    }
    onItemChanged(IDC_INCIDENT_SLOTS, [this](const ItemChange& change) {
        // Moving from one slot to another reports a deselection as well as a selection. Reacting
        // to the selection, or to nothing being selected, spares filling the block list for the
        // row that was left.
        if (change.selected || m_listSlots->getFirstSelectedItem() < 0)
            fillBlockList();
    });
    onDblClk(IDC_INCIDENT_SLOTS, [this](int row) { OnDblClkSlot(row); });
    onDblClk(IDC_INCIDENT_BLOCK, [this](int row) { OnDblClkCommand(row); });
    onRDblClk(IDC_INCIDENT_BLOCK, [this](int row) { OnRDblClkCommand(row); });
    onDblClk(IDC_INCIDENT_REACTIONS, [this](int row) { OnDblClkReaction(row); });
    onDblClk(IDC_INCIDENT_LOOT_ENTRIES, [this](int row) { OpenItemEditorForListRow(this, m_listLoot, row); });
}

CDlgIncidentEditor::~CDlgIncidentEditor() = default;

QString CDlgIncidentEditor::recordName(int n) const
{
    return GetRecordLabel(n, kRecordIncident);
}

void CDlgIncidentEditor::setUpControls()
{
    item<QAbstractButton>(IDC_INCIDENT_CHANGE_MONSTER)->setIcon(ButtonImageIcon(kButtonMagnifier));
    for (const int button :
         {IDC_INCIDENT_CHANGE_BUY, IDC_INCIDENT_CHANGE_WANDER, IDC_INCIDENT_CHANGE_SELL, IDC_INCIDENT_CHANGE_LEVEL})
        item<QAbstractButton>(button)->setIcon(ButtonImageIcon(kButtonPencil));
    m_picture.create(*this, IDC_INCIDENT_VIEW);
    for (const TextIdRow& row : kTextIds)
        FillTextIdCombo(this, row.group);
    // The alliance combo belongs to the other edition, as its binding in IncidentFields says.
    if (!IsBane())
        FillMonsterFactionCombo(this, IDC_INCIDENT_ALLIANCE, 0);
    FillLootNameCombo(this, IDC_INCIDENT_LOOT);
    m_listLoot = new CChoiceListCtrl;
    m_listLoot->createFromPlaceholder(*this, IDC_INCIDENT_LOOT_ENTRIES);
    SetupTwoColumnList(m_listLoot);
    m_listSlots = CreateListCtrl(*this, IDC_INCIDENT_SLOTS, false);
    // The handlers take the first selected row for the slot in question, which needs a single
    // selection.
    m_listSlots->setSingleSelection(true);
    m_listBlock = CreateListCtrl(*this, IDC_INCIDENT_BLOCK, false);
    m_listBlock->setSingleSelection(true);
    m_listReactions = CreateListCtrl(*this, IDC_INCIDENT_REACTIONS, false);
    m_listReactions->setSingleSelection(true);
}

void CDlgIncidentEditor::onRecordCopied()
{
    // The stack holds slot numbers of one incident; in another record the same numbers name other
    // blocks.
    m_returnStack.clear();
}

void CDlgIncidentEditor::onRecordLoaded()
{
    fillSlotList();
    fillReactionList();
}

void CDlgIncidentEditor::fillSlotList()
{
    m_listSlots->setUpdatesEnabled(false);
    m_listSlots->deleteAllItems();
    for (int s = 0; s < kSlotCount; ++s) {
        const int block = ReadField(m_record.data(), IncidentLayout::scriptSlots.at(s));
        m_listSlots->insertItem(s, FormatText(LoadResString(kSlotText), s, block));
        // selectedBlock reads the block number from here, not from the text, so both must change
        // together.
        m_listSlots->setItemData(s, block);
    }
    m_listSlots->fitColumns(0, true);
    m_listSlots->setUpdatesEnabled(true);
    // The view opens on the slot the incident's start order names first. That number comes from
    // the record, and selectSlot copes with one outside the list.
    selectSlot(ReadField(m_record.data(), IncidentLayout::startOrder[0]));
    fillBlockList();
}

int CDlgIncidentEditor::selectedBlock() const
{
    const int row = m_listSlots->getFirstSelectedItem();
    if (row < 0)
        return -1;
    const int block = m_listSlots->getItemData(row);
    // A record may name a block beyond the table. Such a number becomes -1, as does a missing
    // selection, and callers treat it as nothing to show or edit. With 400 blocks, 399 is the last
    // one accepted.
    return block >= 0 && block < g_nScriptCount ? block : -1;
}

void CDlgIncidentEditor::fillBlockList()
{
    // Cleared first, so that a slot without a valid block leaves the list empty. Otherwise row i
    // is command i, which the click handlers rely on.
    m_listBlock->deleteAllItems();
    // A block number outside the table shows nothing, so nothing outside it is edited.
    if (const uint8_t* commands = GetWizData()->getScriptBlock(selectedBlock()); commands && selectedBlock() >= 0)
        for (int i = 0; i < ScriptBlockLayout::commands.count; ++i)
            m_listBlock->insertItem(i, FormatScriptCommand(commands + ScriptBlockLayout::commands.at(i).offset));
    m_listBlock->fitColumns(0, true);
}

void CDlgIncidentEditor::selectSlot(int slot)
{
    for (const int row : m_listSlots->getSelectedRows())
        m_listSlots->setItemSelected(row, false);
    // The target of a jump is read from script data and may lie outside 0 to 19. Nothing is
    // selected then, and the command list is emptied.
    if (slot < 0 || slot >= m_listSlots->getItemCount()) {
        fillBlockList();
        return;
    }
    // Selecting the row triggers the item change handler, which fills the block list.
    m_listSlots->setItemSelected(slot, true);
    m_listSlots->setFocusedItem(slot);
    m_listSlots->scrollToItem(m_listSlots->topLevelItem(slot));
}

QString CDlgIncidentEditor::reactionText(int r) const
{
    const uint8_t* incident = m_record.data();
    const int action = ReadField(incident, Reaction(r, IncidentReactionLayout::action));
    const int slot = ReadField(incident, Reaction(r, IncidentReactionLayout::slot));
    const QString name = GetNpcActionName(action);
    // An action without a name counts as an unused entry, whatever its other fields hold.
    if (name.isEmpty())
        return QStringLiteral("<none>");
    // The item field is shown for item actions alone; for others the text leaves it out.
    if (CDlgIncidentReaction::IsItemAction(action)) {
        const int item = ReadField(incident, Reaction(r, IncidentReactionLayout::item));
        return FormatText("Action '%s' of item %s calls Script Slot %i", name, GetRecordLabel(item, kRecordItem), slot);
    }
    return FormatText("Action '%s' calls Script Slot %i", name, slot);
}

void CDlgIncidentEditor::fillReactionList()
{
    m_listReactions->deleteAllItems();
    for (int r = 0; r < IncidentLayout::reactions.count; ++r)
        m_listReactions->insertItem(r, reactionText(r));
    m_listReactions->fitColumns(0, true);
}

void CDlgIncidentEditor::OnDblClkSlot(int row)
{
    if (row < 0 || row >= kSlotCount)
        return;
    const RecordField slot = IncidentLayout::scriptSlots.at(row);
    CDlgModifyNumber dialog(this);
    // The range keeps a number chosen here inside the script table: with 400 blocks, 0 to 399.
    dialog.setValue(ReadField(m_record.data(), slot), 0, g_nScriptCount - 1);
    if (dialog.DoModal() != IDOK)
        return;
    WriteField(m_record.data(), slot, dialog.value());
    m_listSlots->setItemText(row, 0, FormatText(LoadResString(kSlotText), row, dialog.value()));
    // The new block number must be in place before the refill below, because selectedBlock reads
    // it. The row stays the same but now stands for other commands.
    m_listSlots->setItemData(row, dialog.value());
    setModified(true);
    selectSlot(row);
    fillBlockList();
}

void CDlgIncidentEditor::OnDblClkCommand(int row)
{
    const int block = selectedBlock();
    if (row < 0 || block < 0)
        return;
    CDlgScriptCommand dialog(this);
    // The row is the command's position within the block, as fillBlockList inserts them in order.
    dialog.setCommand(block, row);
    if (dialog.DoModal() != IDOK)
        return;
    // Into the game data at once: the block is every incident's that names it.
    StoreScriptCommand(block, row, dialog.command().data());
    // m_record does not change here, so the incident is not marked modified.
    m_listBlock->setItemText(row, 0, FormatScriptCommand(dialog.command().data()));
    m_listBlock->fitColumns(0, true);
}

void CDlgIncidentEditor::OnRDblClkCommand(int row)
{
    const uint8_t* commands = GetWizData()->getScriptBlock(selectedBlock());
    if (row < 0 || !commands || selectedBlock() < 0)
        return;
    const uint8_t* command = commands + ScriptBlockLayout::commands.at(row).offset;
    const int code = ReadField(command, ScriptCommandLayout::code);
    if (IsScriptReturn(code)) {
        // A return with no jump before it has nowhere to go and leaves the view alone.
        if (m_returnStack.empty())
            return;
        const int back = m_returnStack.back();
        m_returnStack.pop_back();
        selectSlot(back);
    } else if (IsScriptJump(code)) {
        // Pushed before the selection moves. From slot 2, a jump with 7 in param3 pushes 2 and
        // shows slot 7; a return command there pops 2 and selects it again. A row is certainly
        // selected here, since selectedBlock was valid.
        m_returnStack.push_back(m_listSlots->getFirstSelectedItem());
        // The parameter is a slot number of this incident, not a block number.
        selectSlot(ReadField(command, ScriptCommandLayout::param3));
    }
}

void CDlgIncidentEditor::OnDblClkReaction(int row)
{
    if (row < 0 || row >= IncidentLayout::reactions.count)
        return;
    // The address of the item field is used as the start of the whole entry, so item has to remain
    // the first field of a reaction.
    uint8_t* entry = m_record.data() + IncidentLayout::reactions.at(row, IncidentReactionLayout::item).offset;
    CDlgIncidentReaction dialog(this);
    dialog.setReaction(entry);
    if (dialog.DoModal() != IDOK)
        return;
    // The bytes are copied back on OK alone, so cancelling leaves the entry untouched. The copy
    // must come before reactionText, which reads the record.
    std::ranges::copy(dialog.reaction(), entry);
    m_listReactions->setItemText(row, 0, reactionText(row));
    m_listReactions->fitColumns(0, true);
    setModified(true);
}
