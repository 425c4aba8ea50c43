/*
 * Edits one four-byte script command, three operand bytes plus a type code in byte 3, through
 * fields that change with the chosen type. setCommand copies the command into m_command and has to
 * run before OnInitDialog, which loads every field group from it. TypeRows gives the groups a type
 * shows in each game and Rows the controls of each group; fill and write convert between bytes and
 * controls and have to agree on byte positions. Handlers note changed controls in m_changed, so
 * that OnOK rewrites just the edited groups of an unchanged type. The result stays in m_command;
 * the script block is not written here.
 */
#include "dlgscriptcommand.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/mapnames.h"
#include "gamedata/picdraw.h"
#include "gamedata/recordkinds.h"
#include "gamedata/recordtext.h"
#include "gamedata/scriptcommands.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "ui/dialogfunctions.h"
#include "ui/fillers.h"
#include "ui/imageviewer.h"
#include "ui/launchers.h"
#include "ui/textidcontrols.h"

#include <QAbstractButton>
#include <QComboBox>
#include <algorithm>
#include <climits>

// Has to run before show can display a picture: show returns at once while m_view is null.
void MonsterPictureView::create(Dialog& dialog, int placeholderId)
{
    m_view = new CImageViewer;
    m_view->createFromPlaceholder(dialog, placeholderId);
    m_view->setAutoSize(true, true);
}

// Redraws when the picture number differs from the last one shown; the frame is not part of that
// test, so another frame of the same picture draws nothing new. A number of 0 or less clears the
// view with an empty image.
void MonsterPictureView::show(int picture, int frame)
{
    // Returning before m_nShown changes means that a call made before create does not mark the
    // picture as already shown.
    if (!m_view || picture == m_nShown)
        return;
    m_nShown = picture;
    m_view->setBitmap(picture > 0 ? pichelperGetMonsterPicFrame(picture, frame, 1, kMonsterBackground) : QImage());
}

namespace {

using Group = CDlgScriptCommand::Group;
using enum CDlgScriptCommand::Group;

constexpr int kTextOption = 8; // the text as the game shows it, control codes and all
constexpr int kBanePictureGroupBase = 4;
constexpr int kGroupGap = 4; // dialog units between two shown groups

// The codes that read a field in their own way.
constexpr int kLeaveCode = 3, kTurnPartyCode = 36, kOtherIncidentFlagCode = 48, kAssignBlockCode = 46,
              kTakeGoldCode = 12, kAttitudeCode = 41;

// The groups each type shows, in Wizardry VI and in VII; any other code shows
// the three generic bytes.
struct TypeRow {
    // Byte 3 of the command.
    int code;
    std::vector<Group> bane;
    std::vector<Group> w7;
};

// An empty list and a missing row mean different things: type 2 in Wizardry VI is listed with no
// groups and shows no fields, while type 7 has no row and falls back to the generic bytes in
// GroupsOf. Groups listed together for a type have to use different bytes or, like kPictureRow and
// kPicturePosition, write their shared byte as one value.
const std::vector<TypeRow>& TypeRows()
{
    static const std::vector<TypeRow> rows = {
        {0, {}, {}},
        {1, {kText, kDelayKind}, {kText, kDelayKind}},
        {2, {}, {kMonster}},
        {3, {kLeave, kFlag1}, {kLeave, kFlag1}},
        {4, {kPicturePosition, kPictureGroup, kPicture}, {kPictureRow, kPicturePosition, kPictureGroup, kPicture}},
        {5, {kDelay}, {kDelay}},
        {6, {kText, kUnexpectedAnswer}, {kText, kUnexpectedAnswer}},
        {8, {kFlag1}, {kFlag1}},
        {9, {kItem, kNotification}, {kItem, kNotification}},
        {10, {kItem}, {kItem}},
        {11, {kGoldGiven}, {kGoldGiven}},
        {12, {kGoldTaken}, {kGoldTaken}},
        {15, {kEvent, kActivate}, {kEvent, kActivate}},
        {16, {kIncidentFlag, kSetOrReset}, {kIncidentFlag, kSetOrReset}},
        {17, {kIncidentFlag, kSetOrReset}, {kIncidentFlag, kSetOrReset}},
        {20, {kIncidentFlag}, {kIncidentFlag}},
        {21, {kIncidentFlag}, {kIncidentFlag}},
        {22, {kItem, kFlag1}, {kItem, kFlag1}},
        {23, {kItem, kFlag1}, {kItem, kFlag1}},
        {24, {kChance}, {kChance}},
        {25, {kEvent, kSlot}, {kEvent, kSlot}},
        {26, {kEvent, kSlot}, {kEvent, kSlot}},
        {27, {kIncidentFlag, kSlot}, {kIncidentFlag, kSlot}},
        {28, {kIncidentFlag, kSlot}, {kIncidentFlag, kSlot}},
        {29, {kChance, kSlot}, {kChance, kSlot}},
        {30, {}, {kNpc, kAppearsAt}},
        {31, {kSlot, kSilverCrossSlot}, {kRandomNumber, kMinimum}},
        {32, {kAttribute}, {kAttribute}},
        {34, {kSlot}, {kSlot}},
        {35, {kText, kRandom}, {kGeneric}},
        {36, {kDirection}, {kPictureRow, kPicturePosition, kPictureGroup, kPicture}},
        {37, {kCells, kDirection}, {kGeneric}},
        {41, {kText, kEnding}, {kSlot, kRandomNumber}},
        {43, {kPicturePosition, kPictureGroup, kSlideShow}, {kPicturePosition, kPictureGroup, kSlideShow}},
        {44, {kSlideShow}, {kSlideShow}},
        {46, {kSlot, kBlock}, {kSlot, kBlock}},
        {48, {kIncidentFlag, kSetOrReset, kIncident}, {kIncidentFlag, kSetOrReset, kIncident}},
        {49, {kNpc, kCheckFor}, {kNpc, kCheckFor}},
    };
    return rows;
}

// Spins of the dialog: their box and the range they step within.
struct SpinRow {
    int spin, box, min, max;
};
// These limits apply to spin steps alone. fill puts the stored byte in the box unchecked, so a
// chance of 200 is shown as 200 when the dialog opens.
constexpr SpinRow kSpins[] = {
    {IDC_COMMAND_SLOT_SPIN, IDC_COMMAND_SLOT, 0, 19},
    {IDC_COMMAND_CROSS_SLOT_SPIN, IDC_COMMAND_CROSS_SLOT, 0, 19},
    {IDC_COMMAND_FLAG_SPIN, IDC_COMMAND_FLAG, 0, 10},
    {IDC_COMMAND_CHANCE_SPIN, IDC_COMMAND_CHANCE, 0, 100},
    {IDC_COMMAND_DELAY_SPIN, IDC_COMMAND_DELAY, 0, 255},
    {IDC_COMMAND_SLIDE_SHOW_SPIN, IDC_COMMAND_SLIDE_SHOW, 0, 255},
    {IDC_COMMAND_GROUP_SPIN, IDC_COMMAND_GROUP, 0, 10},
    {IDC_COMMAND_PICTURE_SPIN, IDC_COMMAND_PICTURE, 0, 99},
    {IDC_COMMAND_MULTIPLIER_SPIN, IDC_COMMAND_MULTIPLIER, 0, 250},
    {IDC_COMMAND_POOR_SLOT_SPIN, IDC_COMMAND_POOR_SLOT, 0, 19},
    {IDC_COMMAND_SHARE_SPIN, IDC_COMMAND_SHARE, 0, 100},
    {IDC_COMMAND_CELLS_SPIN, IDC_COMMAND_CELLS, 0, 64},
    {IDC_COMMAND_RANDOM_SPIN, IDC_COMMAND_RANDOM, 0, 16},
};

// Editable boxes and the range typing keeps them in; the gold taken is a
// 16-bit word, so its box holds no more.
struct ClampRow {
    int box, min, max;
};
// Built on each call because the last block number depends on g_nScriptCount, a run-time value.
// bindChanges copies the rows into its handlers during construction, so the script count has to be
// known before the dialog is created.
std::vector<ClampRow> ClampRows()
{
    return {
        {IDC_COMMAND_RANDOM_NUMBER, -100, 100},
        {IDC_COMMAND_MINIMUM, -99, 99},
        {IDC_COMMAND_AMOUNT, 0, 65000},
        {IDC_COMMAND_TAKEN, 0, 65535},
        {IDC_COMMAND_BLOCK, 0, g_nScriptCount - 1},
        {IDC_COMMAND_FIRST, 0, 255},
        {IDC_COMMAND_SECOND, 0, 255},
        {IDC_COMMAND_THIRD, 0, 255},
    };
}

// Combos whose handler does nothing but record the touch. The type combo and the text group combo
// are bound separately because they also refresh other controls.
constexpr int kCombos[] = {
    IDC_COMMAND_DELAY_KIND, IDC_COMMAND_UNEXPECTED, IDC_COMMAND_NOTIFICATION, IDC_COMMAND_EVENT,
    IDC_COMMAND_SET,        IDC_COMMAND_INCIDENT,   IDC_COMMAND_ACTIVATE,     IDC_COMMAND_ATTRIBUTE,
    IDC_COMMAND_NPC,        IDC_COMMAND_CHECK_FOR,  IDC_COMMAND_PLACE,        IDC_COMMAND_ROW,
    IDC_COMMAND_POSITION,   IDC_COMMAND_DIRECTION,  IDC_COMMAND_ENDING,
};

// Each of these may switch other fields on or off, so their shared handler calls updateEnabled as
// well.
constexpr int kChecks[] = {IDC_COMMAND_SILENT, IDC_COMMAND_FLAG1, IDC_COMMAND_HAS_MINIMUM};
// Two radio buttons of which one is checked.
constexpr std::array<std::pair<int, int>, 2> kRadioPairs = {{
    {IDC_COMMAND_SPECIFIC_MONSTER, IDC_COMMAND_INCIDENT_MONSTER},
    {IDC_COMMAND_BY_AMOUNT, IDC_COMMAND_BY_SHARE},
}};

// Reads a low byte first word as 0 to 65535: bytes 0x2C 0x01 give 300. Callers that need a signed
// value cast the result to int16_t.
int Word(const uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8;
}

// Stores the low 16 bits, low byte first. A negative value goes in as two's complement: -5 becomes
// 0xFB 0xFF, which Word and an int16_t cast turn back into -5.
void SetWord(uint8_t* bytes, int value)
{
    bytes[0] = uint8_t(value & 0xFF);
    bytes[1] = uint8_t(value >> 8 & 0xFF);
}

} // namespace

// Ties a field group to its controls, labels and spins included. The list serves both for moving
// and showing the group and for finding out whether the user changed it.
struct CDlgScriptCommand::GroupRow {
    Group group;
    std::vector<int> controls;
};

// The rows have to stand in the order of the Group enumeration, with none left out, because
// layOutGroups uses the group's value as an index here. A control whose handler calls touch also
// has to be listed in its group, or OnOK will not notice the edit.
const std::vector<CDlgScriptCommand::GroupRow>& CDlgScriptCommand::Rows()
{
    static const std::vector<GroupRow> rows = {
        {kText,
         {IDC_COMMAND_TEXT_LABEL, IDC_COMMAND_TEXT_GROUP, IDC_COMMAND_TEXT_OFFSET, IDC_COMMAND_TEXT_SPIN,
          IDC_COMMAND_TEXT}},
        {kDelayKind, {IDC_COMMAND_DELAY_KIND_LABEL, IDC_COMMAND_DELAY_KIND}},
        {kUnexpectedAnswer, {IDC_COMMAND_UNEXPECTED}},
        {kMonster,
         {IDC_COMMAND_SPECIFIC_MONSTER, IDC_COMMAND_INCIDENT_MONSTER, IDC_COMMAND_MONSTER, IDC_COMMAND_CHANGE_MONSTER}},
        {kLeave, {IDC_COMMAND_SILENT}},
        {kFlag1, {IDC_COMMAND_FLAG1}},
        {kItem, {IDC_COMMAND_ITEM_LABEL, IDC_COMMAND_ITEM, IDC_COMMAND_CHANGE_ITEM}},
        {kNotification, {IDC_COMMAND_NOTIFICATION}},
        {kSlot, {IDC_COMMAND_SLOT_LABEL, IDC_COMMAND_SLOT, IDC_COMMAND_SLOT_SPIN}},
        {kSilverCrossSlot, {IDC_COMMAND_CROSS_SLOT_LABEL, IDC_COMMAND_CROSS_SLOT, IDC_COMMAND_CROSS_SLOT_SPIN}},
        {kEvent, {IDC_COMMAND_EVENT_LABEL, IDC_COMMAND_EVENT}},
        {kIncidentFlag, {IDC_COMMAND_FLAG_LABEL, IDC_COMMAND_FLAG, IDC_COMMAND_FLAG_SPIN}},
        {kSetOrReset, {IDC_COMMAND_SET_LABEL, IDC_COMMAND_SET}},
        {kIncident, {IDC_COMMAND_INCIDENT_LABEL, IDC_COMMAND_INCIDENT}},
        {kActivate, {IDC_COMMAND_ACTIVATE_LABEL, IDC_COMMAND_ACTIVATE}},
        {kChance, {IDC_COMMAND_CHANCE_LABEL, IDC_COMMAND_CHANCE, IDC_COMMAND_CHANCE_SPIN}},
        {kDelay, {IDC_COMMAND_DELAY_LABEL, IDC_COMMAND_DELAY, IDC_COMMAND_DELAY_SPIN}},
        {kAttribute, {IDC_COMMAND_ATTRIBUTE_LABEL, IDC_COMMAND_ATTRIBUTE}},
        {kSlideShow, {IDC_COMMAND_SLIDE_SHOW_LABEL, IDC_COMMAND_SLIDE_SHOW, IDC_COMMAND_SLIDE_SHOW_SPIN}},
        {kNpc, {IDC_COMMAND_NPC_LABEL, IDC_COMMAND_NPC}},
        {kCheckFor, {IDC_COMMAND_CHECK_FOR_LABEL, IDC_COMMAND_CHECK_FOR}},
        {kAppearsAt, {IDC_COMMAND_PLACE_LABEL, IDC_COMMAND_PLACE}},
        {kRandomNumber, {IDC_COMMAND_RANDOM_NUMBER_LABEL, IDC_COMMAND_RANDOM_NUMBER}},
        {kMinimum, {IDC_COMMAND_HAS_MINIMUM, IDC_COMMAND_MINIMUM}},
        {kPictureRow, {IDC_COMMAND_ROW_LABEL, IDC_COMMAND_ROW}},
        {kPicturePosition, {IDC_COMMAND_POSITION_LABEL, IDC_COMMAND_POSITION}},
        {kPictureGroup, {IDC_COMMAND_GROUP_LABEL, IDC_COMMAND_GROUP, IDC_COMMAND_GROUP_SPIN}},
        {kPicture, {IDC_COMMAND_PICTURE_LABEL, IDC_COMMAND_PICTURE, IDC_COMMAND_PICTURE_SPIN}},
        {kGoldGiven,
         {IDC_COMMAND_AMOUNT_LABEL, IDC_COMMAND_AMOUNT, IDC_COMMAND_MULTIPLIER_LABEL, IDC_COMMAND_MULTIPLIER,
          IDC_COMMAND_MULTIPLIER_SPIN}},
        {kGoldTaken,
         {IDC_COMMAND_BY_AMOUNT, IDC_COMMAND_TAKEN_LABEL, IDC_COMMAND_TAKEN, IDC_COMMAND_POOR_SLOT_LABEL,
          IDC_COMMAND_POOR_SLOT, IDC_COMMAND_POOR_SLOT_SPIN, IDC_COMMAND_BY_SHARE, IDC_COMMAND_SHARE_LABEL,
          IDC_COMMAND_SHARE, IDC_COMMAND_SHARE_SPIN}},
        {kBlock, {IDC_COMMAND_BLOCK_LABEL, IDC_COMMAND_BLOCK}},
        {kCells, {IDC_COMMAND_CELLS_LABEL, IDC_COMMAND_CELLS, IDC_COMMAND_CELLS_SPIN}},
        {kDirection, {IDC_COMMAND_DIRECTION_LABEL, IDC_COMMAND_DIRECTION}},
        {kEnding, {IDC_COMMAND_ENDING_LABEL, IDC_COMMAND_ENDING}},
        {kRandom, {IDC_COMMAND_RANDOM_LABEL, IDC_COMMAND_RANDOM, IDC_COMMAND_RANDOM_SPIN}},
        {kGeneric,
         {IDC_COMMAND_FIRST_LABEL, IDC_COMMAND_FIRST, IDC_COMMAND_SECOND_LABEL, IDC_COMMAND_SECOND,
          IDC_COMMAND_THIRD_LABEL, IDC_COMMAND_THIRD}},
    };
    return rows;
}

// Picks the column for the current game; a code without a row gets the three raw bytes, so it can
// still be edited.
std::vector<Group> CDlgScriptCommand::GroupsOf(int code)
{
    for (const TypeRow& row : TypeRows())
        if (row.code == code)
            return IsBane() ? row.bane : row.w7;
    return {kGeneric};
}

// The handlers are connected before OnInitDialog fills the controls, which is why the edit
// handlers test m_bReady.
CDlgScriptCommand::CDlgScriptCommand(QWidget* parent) : Dialog(DialogResource(IDD_SCRIPT_COMMAND), parent)
{
    bindChanges();
}

CDlgScriptCommand::~CDlgScriptCommand() = default;

// A block holds eight commands of four bytes, so index 2 covers bytes 8 to 11. With no block or an
// index outside 0 to 7 the command stays all zeros, which is type 0 with no fields.
void CDlgScriptCommand::setCommand(int block, int index)
{
    m_nBlock = block;
    m_nIndex = index;
    m_command = {};
    if (const uint8_t* commands = GetWizData()->getScriptBlock(block); commands && index >= 0 && index < 8)
        std::copy_n(commands + 4 * index, 4, m_command.begin());
}

void CDlgScriptCommand::bindChanges()
{
    onSelEndOk(IDC_COMMAND_TYPE, [this] { OnSelendokType(); });
    for (const SpinRow& row : kSpins)
        onDeltaPos(row.spin, [this, row](int delta) {
            // The row is captured by value, so the handler does not depend on the loop variable
            // after bindChanges returns.
            SpinDeltaDlgItemInt(this, row.box, delta, row.min, row.max, -1);
            touch(row.spin);
            // The picture number is the one spin value with a preview to refresh.
            if (row.box == IDC_COMMAND_PICTURE)
                updatePicture();
        });
    for (const ClampRow& row : ClampRows())
        onEditChange(row.box, [this, row] {
            if (!m_bReady)
                return; // filled, not typed: a stored value beyond the range stays as it is
            ClampDlgItemInt(this, row.box, row.min, row.max);
            touch(row.box);
        });
    for (const int combo : kCombos)
        onSelEndOk(combo, [this, combo] { touch(combo); });
    for (const int check : kChecks)
        onCommand(check, [this, check] {
            touch(check);
            updateEnabled();
        });
    for (const std::pair<int, int>& pair : kRadioPairs)
        for (const int radio : {pair.first, pair.second})
            onCommand(radio, [this, pair, radio] {
                // Both buttons are set explicitly, so exactly one of the pair is checked after a
                // click. Either button counts as a change to the group, since both are listed in
                // its row.
                CheckDlgButton(this, pair.first, radio == pair.first);
                CheckDlgButton(this, pair.second, radio == pair.second);
                touch(radio);
                updateEnabled();
            });
    onSelEndOk(IDC_COMMAND_TEXT_GROUP, [this] {
        touch(IDC_COMMAND_TEXT_GROUP);
        showText();
    });
    onDeltaPos(IDC_COMMAND_TEXT_SPIN, [this](int delta) {
        // The delta makes the helper return the id one step away from the present one; the group
        // and offset controls are then set to that id before the text is read back from them.
        const int id = GetTextIdFromControls(this, IDC_COMMAND_TEXT_GROUP, IDC_COMMAND_TEXT_OFFSET, delta);
        SelectTextIdControls(this, IDC_COMMAND_TEXT_GROUP, IDC_COMMAND_TEXT_OFFSET, id);
        touch(IDC_COMMAND_TEXT_SPIN);
        showText();
    });
    onCommand(IDC_COMMAND_CHANGE_MONSTER, [this] {
        // Any result other than 1 leaves the group untouched, so closing the selection without a
        // choice does not cause the stored byte to be rewritten.
        if (SelectRecord(this, kRecordMonster, false, m_nMonster) != 1)
            return;
        touch(IDC_COMMAND_CHANGE_MONSTER);
        showMonster();
    });
    onCommand(IDC_COMMAND_CHANGE_ITEM, [this] {
        if (SelectRecord(this, kRecordItem, false, m_nItem) != 1)
            return;
        touch(IDC_COMMAND_CHANGE_ITEM);
        showItem();
    });
}

// Ids are added and never removed: a field changed and then set back still counts as edited, and
// OnOK writes it again from its control.
void CDlgScriptCommand::touch(int id)
{
    m_changed.insert(id);
}

// One changed control is enough for the whole group, since write stores a group as a unit. A spin
// and its box therefore count alike.
bool CDlgScriptCommand::touched(Group group) const
{
    for (const GroupRow& row : Rows())
        if (row.group == group)
            return std::ranges::any_of(row.controls, [this](int id) { return m_changed.contains(id); });
    return false;
}

// The order matters: the combos need their entries before fill can select rows, the origins have
// to be recorded before the first layout moves anything, and m_bReady is set last so that filling
// the boxes is not taken for typing.
bool CDlgScriptCommand::OnInitDialog()
{
    ApplyDialogFont(this);
    setWindowIcon(GetUserHelper()->getScriptIcon());
    for (const int button : {IDC_COMMAND_CHANGE_ITEM, IDC_COMMAND_CHANGE_MONSTER})
        item<QAbstractButton>(button)->setIcon(ButtonImageIcon(kButtonMagnifier));

    FillScriptCommandCombo(this, IDC_COMMAND_TYPE);
    FillTextIdCombo(this, IDC_COMMAND_TEXT_GROUP);
    FillComboTexts(this, IDC_COMMAND_DELAY_KIND, {GetTextDelayName(0), GetTextDelayName(1), GetTextDelayName(2)});
    FillComboTexts(this, IDC_COMMAND_UNEXPECTED,
                   {QStringLiteral("Unexpected answer repeats question"),
                    QStringLiteral("Unexpected answer continues execution")});
    FillComboTexts(this, IDC_COMMAND_NOTIFICATION,
                   {QStringLiteral("No notification about acquired item"), QStringLiteral("Notify about acquired item"),
                    QStringLiteral("?Unknown")});
    FillNumberCombo(this, IDC_COMMAND_EVENT);
    FillComboTexts(this, IDC_COMMAND_SET, {QStringLiteral("Reset"), QStringLiteral("Set")});
    FillIncidentCombo(this, IDC_COMMAND_INCIDENT);
    FillComboTexts(this, IDC_COMMAND_ACTIVATE, {QStringLiteral("Activate"), QStringLiteral("Deactivate")});
    FillAttributeCombo(this, IDC_COMMAND_ATTRIBUTE, true, false);
    FillNpcMonsterCombo(this, IDC_COMMAND_NPC);
    FillComboTexts(this, IDC_COMMAND_CHECK_FOR, {QStringLiteral("Is Alive"), QStringLiteral("Is Dead")});
    FillPlaceNameCombo(this, IDC_COMMAND_PLACE);
    FillComboTexts(this, IDC_COMMAND_ROW, {GetPictureRowName(0), GetPictureRowName(1), GetPictureRowName(2)});
    QStringList positions;
    // Wizardry VI offers five picture positions and Wizardry VII three. A stored position beyond
    // the list is left unselected, and write then keeps the stored value.
    for (int p = 0; p < (IsBane() ? 5 : 3); ++p)
        positions << GetPicturePositionName(p);
    FillComboTexts(this, IDC_COMMAND_POSITION, positions);
    FillComboTexts(this, IDC_COMMAND_DIRECTION,
                   {GetDirectionName(0), GetDirectionName(1), GetDirectionName(2), GetDirectionName(3)});
    FillComboTexts(this, IDC_COMMAND_ENDING, {"0", "1", "2", "3"});

    const int code = m_command[3];
    // No Wizardry VI type shows the monster group, so byte 0 is not read as a monster there.
    m_nMonster = IsBane() ? 0 : m_command[0];
    m_nItem = Word(m_command.data());
    // Every group is loaded, not just those of the stored type, because the same bytes serve as
    // starting values if the user picks another type. Item and text, for instance, both start from
    // the word in bytes 0 and 1.
    for (int g = 0; g < kGroupCount; ++g)
        fill(Group(g), m_command.data(), code);
    m_picture.create(*this, IDC_COMMAND_VIEW);

    // Every group lies at the top of the field area in the template.
    for (const GroupRow& row : Rows())
        for (const int id : row.controls)
            m_origins[id] = GetDlgItem(id)->pos();
    m_origins[IDC_COMMAND_VIEW] = GetDlgItem(IDC_COMMAND_VIEW)->pos();

    // If the combo has no entry for the stored code, nothing is selected, selectedCode returns -1
    // and the generic bytes are shown.
    item<QComboBox>(IDC_COMMAND_TYPE)->setCurrentIndex(FindComboItemByData(this, IDC_COMMAND_TYPE, code));
    // Called directly to lay out the fields for the stored type. It needs m_origins, which
    // layOutGroups reads with at(), and the picture view made above.
    OnSelendokType();
    m_bReady = true;
    return true;
}

// Returns -1 when no type is selected; callers treat that as an unknown type whose code has to be
// kept.
int CDlgScriptCommand::selectedCode() const
{
    const QComboBox* type = item<QComboBox>(IDC_COMMAND_TYPE);
    return type->currentIndex() >= 0 ? type->currentData().toInt() : -1;
}

// Runs once when the dialog opens and again on each choice of a type. The field values are not
// reloaded, so whatever the user entered in a group stays there when another type shows the same
// group.
void CDlgScriptCommand::OnSelendokType()
{
    const int code = selectedCode();
    // Type 46 uses the slot as the one a block is assigned to, while the other types that show
    // this group jump to it.
    SetDlgItemText(IDC_COMMAND_SLOT_LABEL,
                   code == kAssignBlockCode ? QStringLiteral("Script Slot:") : QStringLiteral("Script Slot to Jump:"));
    // Type 41 shows this number in Wizardry VII only; in Wizardry VI it shows a text and an ending
    // instead.
    SetDlgItemText(IDC_COMMAND_RANDOM_NUMBER_LABEL,
                   code == kAttitudeCode ? QStringLiteral("Attitude Value:") : QStringLiteral("Number for random:"));
    layOutGroups(code < 0 ? std::vector<Group>{kGeneric} : GroupsOf(code));
    updateEnabled();
    updatePicture();
}

// The shown groups one under the other from the top of the field area.
void CDlgScriptCommand::layOutGroups(const std::vector<Group>& shown)
{
    // The gap is converted from dialog units to pixels, the unit of the control positions.
    const int gap = mapDialogRect(0, 0, 0, kGroupGap).height();
    int top = INT_MAX;
    // Hides everything first and finds the highest control of all groups, which becomes the top of
    // the field area. Working from the recorded origins rather than present positions keeps
    // repeated layouts from drifting.
    for (const GroupRow& row : Rows())
        for (const int id : row.controls) {
            top = std::min(top, m_origins.at(id).y());
            ShowDlgItem(this, id, false);
        }
    for (const Group group : shown) {
        const GroupRow& row = Rows()[std::size_t(group)];
        // The group moves as a block and keeps its inner offsets. With the area's top at 40, a
        // first group 20 high and a gap of 6, the second group starts at 66, and a control that
        // lay 4 below that group's own top goes to 70.
        int groupTop = INT_MAX, bottom = 0;
        for (const int id : row.controls) {
            groupTop = std::min(groupTop, m_origins.at(id).y());
            bottom = std::max(bottom, m_origins.at(id).y() + GetDlgItem(id)->height());
        }
        for (const int id : row.controls) {
            GetDlgItem(id)->move(m_origins.at(id).x(), top + m_origins.at(id).y() - groupTop);
            ShowDlgItem(this, id, true);
        }
        top += bottom - groupTop + gap;
    }
    // Wizardry VI takes gold by amount only.
    if (IsBane())
        for (const int id : {IDC_COMMAND_BY_SHARE, IDC_COMMAND_SHARE_LABEL, IDC_COMMAND_SHARE, IDC_COMMAND_SHARE_SPIN})
            ShowDlgItem(this, id, false);
}

// Has to follow every change of the check boxes and radio buttons it reads. It looks at all
// groups, shown or hidden, so the states are already right when a type makes a group visible.
void CDlgScriptCommand::updateEnabled()
{
    const bool specific = IsDlgButtonChecked(this, IDC_COMMAND_SPECIFIC_MONSTER);
    EnableDlgItem(this, IDC_COMMAND_MONSTER, specific);
    EnableDlgItem(this, IDC_COMMAND_CHANGE_MONSTER, specific);
    EnableDlgItem(this, IDC_COMMAND_MINIMUM, IsDlgButtonChecked(this, IDC_COMMAND_HAS_MINIMUM));
    // Wizardry VI hides the share fields, so there the amount fields stay enabled whatever the
    // radio buttons say.
    const bool amount = IsBane() || IsDlgButtonChecked(this, IDC_COMMAND_BY_AMOUNT);
    for (const int id : {IDC_COMMAND_TAKEN_LABEL, IDC_COMMAND_TAKEN, IDC_COMMAND_POOR_SLOT_LABEL, IDC_COMMAND_POOR_SLOT,
                         IDC_COMMAND_POOR_SLOT_SPIN})
        EnableDlgItem(this, id, amount);
    for (const int id : {IDC_COMMAND_SHARE_LABEL, IDC_COMMAND_SHARE, IDC_COMMAND_SHARE_SPIN})
        EnableDlgItem(this, id, !amount);
}

// The view is in no group, so layOutGroups neither hides nor shows it; its visibility is decided
// here by whether the type has a picture field.
void CDlgScriptCommand::updatePicture()
{
    const std::vector<Group> shown = GroupsOf(selectedCode());
    const bool pictured = selectedCode() >= 0 && std::ranges::find(shown, kPicture) != shown.end();
    ShowDlgItem(this, IDC_COMMAND_VIEW, pictured);
    if (pictured)
        m_picture.show(GetDlgItemSignedInt(this, IDC_COMMAND_PICTURE), 0);
}

void CDlgScriptCommand::showText()
{
    // Without a delta the helper gives the id the controls stand at now.
    const int id = GetTextIdFromControls(this, IDC_COMMAND_TEXT_GROUP, IDC_COMMAND_TEXT_OFFSET, std::nullopt);
    SetDlgItemText(IDC_COMMAND_TEXT, GetWizData()->getTextBlockDisplay(id, kTextOption));
}

void CDlgScriptCommand::showMonster()
{
    // Monster 0 stands for the incident's own monster, so the box is left empty instead of naming
    // record 0.
    SetDlgItemText(IDC_COMMAND_MONSTER, m_nMonster != 0 ? GetRecordLabel(m_nMonster, kRecordMonster) : QString());
}

void CDlgScriptCommand::showItem()
{
    SetDlgItemText(IDC_COMMAND_ITEM, GetRecordLabel(m_nItem, kRecordItem));
}

namespace {

// A row outside the list clears the selection. That matters on the way back, because RowOr then
// returns the stored byte instead of a row the user never chose.
void SelectRow(Dialog* dialog, int id, int row)
{
    auto* combo = dialog->item<QComboBox>(id);
    combo->setCurrentIndex(row >= 0 && row < combo->count() ? row : -1);
}

// Selects by the value attached to an entry, for lists whose row numbers differ from the stored
// byte; DataOr is its counterpart.
void SelectData(Dialog* dialog, int id, int data)
{
    dialog->item<QComboBox>(id)->setCurrentIndex(FindComboItemByData(dialog, id, data));
}

// The chosen row, or what was stored when the value has no row.
int RowOr(const Dialog* dialog, int id, int stored)
{
    // A value the list cannot show therefore survives even when another control of the same group
    // has been changed.
    const int row = dialog->item<QComboBox>(id)->currentIndex();
    return row >= 0 ? row : stored;
}

int DataOr(const Dialog* dialog, int id, int stored)
{
    const QComboBox* combo = dialog->item<QComboBox>(id);
    return combo->currentIndex() >= 0 ? combo->currentData().toInt() : stored;
}

int Box(const Dialog* dialog, int id)
{
    return GetDlgItemSignedInt(dialog, id);
}

} // namespace

// b points at the operand bytes, and most groups have a fixed place in them. The code matters just
// for types 3, 36 and 48, which keep a flag, a direction or a flag number and its state in another
// byte. It is the stored type, even for groups that type does not show. A new group needs matching
// cases here and in write.
void CDlgScriptCommand::fill(Group group, const uint8_t* b, int code)
{
    const bool bane = IsBane();
    switch (group) {
    case kText:
        SelectTextIdControls(this, IDC_COMMAND_TEXT_GROUP, IDC_COMMAND_TEXT_OFFSET, Word(b));
        showText();
        break;
    case kDelayKind:
        // Values above 2 are shown as the last row: a stored 7 appears as row 2, yet the byte
        // remains 7 unless the user picks from this combo.
        SelectRow(this, IDC_COMMAND_DELAY_KIND, std::min<int>(b[2], 2));
        break;
    case kUnexpectedAnswer:
        SelectRow(this, IDC_COMMAND_UNEXPECTED, b[2] != 0 ? 1 : 0);
        break;
    case kMonster:
        CheckDlgButton(this, IDC_COMMAND_SPECIFIC_MONSTER, m_nMonster != 0);
        CheckDlgButton(this, IDC_COMMAND_INCIDENT_MONSTER, m_nMonster == 0);
        showMonster();
        break;
    case kLeave:
        CheckDlgButton(this, IDC_COMMAND_SILENT, b[2] != 0);
        break;
    case kFlag1:
        // Type 3 already uses byte 2 for kLeave, so its flag sits in byte 0.
        CheckDlgButton(this, IDC_COMMAND_FLAG1, (code == kLeaveCode ? b[0] : b[2]) != 0);
        break;
    case kItem:
        showItem();
        break;
    case kNotification:
        SelectRow(this, IDC_COMMAND_NOTIFICATION, std::min<int>(b[2], 2));
        break;
    case kSlot:
        SetDlgItemInt(IDC_COMMAND_SLOT, b[2]);
        break;
    case kSilverCrossSlot:
        SetDlgItemInt(IDC_COMMAND_CROSS_SLOT, b[0]);
        break;
    case kEvent:
        SelectRow(this, IDC_COMMAND_EVENT, b[0]);
        break;
    case kIncidentFlag:
        // Type 48 names the incident in byte 0, which moves the flag number to byte 2.
        SetDlgItemInt(IDC_COMMAND_FLAG, code == kOtherIncidentFlagCode ? b[2] : b[0]);
        break;
    case kSetOrReset:
        // Type 48 keeps the state in byte 1 with the meaning reversed: 0 selects Set, row 1, and
        // anything else selects Reset, row 0. Other types store the row number itself in byte 2.
        SelectRow(this, IDC_COMMAND_SET, code == kOtherIncidentFlagCode ? (b[1] == 0 ? 1 : 0) : b[2]);
        break;
    case kIncident:
        SelectData(this, IDC_COMMAND_INCIDENT, b[0]);
        break;
    case kActivate:
        SelectRow(this, IDC_COMMAND_ACTIVATE, b[2]);
        break;
    case kChance:
        SetDlgItemInt(IDC_COMMAND_CHANCE, b[0]);
        break;
    case kDelay:
        SetDlgItemInt(IDC_COMMAND_DELAY, b[2]);
        break;
    case kAttribute:
        // Attributes are stored from 1 and listed from row 0, so a stored 4 selects row 3. A byte
        // outside 1 to 9 shows the first row, but is kept as long as the combo is not used.
        SelectRow(this, IDC_COMMAND_ATTRIBUTE, b[0] >= 1 && b[0] <= 9 ? b[0] - 1 : 0);
        break;
    case kSlideShow:
        SetDlgItemInt(IDC_COMMAND_SLIDE_SHOW, b[2]);
        break;
    case kNpc: {
        const int row = FindComboItemByData(this, IDC_COMMAND_NPC, b[0]);
        // A monster that is not in the list falls back to the first entry for display; the stored
        // byte changes only if the group is written.
        SelectRow(this, IDC_COMMAND_NPC, std::max(row, 0));
        break;
    }
    case kCheckFor:
        SelectRow(this, IDC_COMMAND_CHECK_FOR, b[2]);
        break;
    case kAppearsAt:
        SelectData(this, IDC_COMMAND_PLACE, b[2]);
        break;
    case kRandomNumber:
        // The cast restores the sign: a stored 0xFFFB is shown as -5, not 65531.
        SetDlgItemInt(IDC_COMMAND_RANDOM_NUMBER, int16_t(Word(b)));
        break;
    case kMinimum:
        CheckDlgButton(this, IDC_COMMAND_HAS_MINIMUM, b[2] != 0);
        // The byte holds the minimum plus 100, and 0 means that there is none. A stored 95 shows
        // -5; a stored 0 shows -100 in a box that updateEnabled disables.
        SetDlgItemInt(IDC_COMMAND_MINIMUM, b[2] - 100);
        break;
    case kPictureRow:
        // Byte 0 holds two fields: the row in its high four bits and the position in its low four.
        // A stored 0x12 is row 1, position 2.
        SelectRow(this, IDC_COMMAND_ROW, b[0] >> 4);
        break;
    case kPicturePosition:
        SelectRow(this, IDC_COMMAND_POSITION, b[0] & 15);
        break;
    case kPictureGroup:
        // In Wizardry VI a stored 6 is shown as group 2.
        SetDlgItemInt(IDC_COMMAND_GROUP, bane ? b[1] - kBanePictureGroupBase : b[1]);
        break;
    case kPicture:
        SetDlgItemInt(IDC_COMMAND_PICTURE, b[2]);
        break;
    case kGoldGiven:
        SetDlgItemInt(IDC_COMMAND_AMOUNT, Word(b));
        SetDlgItemInt(IDC_COMMAND_MULTIPLIER, b[2]);
        break;
    case kGoldTaken:
        // In Wizardry VII a zero word in bytes 0 and 1 marks payment by share; any other word is
        // the amount.
        CheckDlgButton(this, IDC_COMMAND_BY_AMOUNT, bane || Word(b) != 0);
        CheckDlgButton(this, IDC_COMMAND_BY_SHARE, !bane && Word(b) == 0);
        SetDlgItemInt(IDC_COMMAND_TAKEN, Word(b));
        // Byte 2 has two meanings, a script slot when paying by amount and a percentage when
        // paying by share. Both boxes get it, and write reads the one that goes with the checked
        // button.
        SetDlgItemInt(IDC_COMMAND_POOR_SLOT, b[2]);
        SetDlgItemInt(IDC_COMMAND_SHARE, b[2]);
        break;
    case kBlock:
        SetDlgItemInt(IDC_COMMAND_BLOCK, Word(b));
        break;
    case kCells:
        SetDlgItemInt(IDC_COMMAND_CELLS, b[0]);
        break;
    case kDirection:
        // Type 36 keeps the direction in byte 0. Type 37 needs that byte for the number of cells
        // and uses byte 2.
        SelectRow(this, IDC_COMMAND_DIRECTION, code == kTurnPartyCode ? b[0] : b[2]);
        break;
    case kEnding:
        SelectRow(this, IDC_COMMAND_ENDING, b[2]);
        break;
    case kRandom:
        SetDlgItemInt(IDC_COMMAND_RANDOM, b[2]);
        break;
    case kGeneric:
        SetDlgItemInt(IDC_COMMAND_FIRST, b[0]);
        SetDlgItemInt(IDC_COMMAND_SECOND, b[1]);
        SetDlgItemInt(IDC_COMMAND_THIRD, b[2]);
        break;
    case kGroupCount:
        break;
    }
}

// The reverse of fill, with code being the type that is saved. It changes only the bytes of the
// given group, so OnOK can call it for some groups and leave the rest as stored. For a newly
// chosen type b starts as zeros, so the fallbacks that read b give values derived from 0.
void CDlgScriptCommand::write(Group group, uint8_t* b, int code)
{
    const bool bane = IsBane();
    // Keeps the low eight bits, so a value outside 0 to 255 wraps instead of being limited: 256
    // would be stored as 0.
    const auto set = [b](int index, int value) { b[index] = uint8_t(value & 0xFF); };
    switch (group) {
    case kText:
        SetWord(b, GetTextIdFromControls(this, IDC_COMMAND_TEXT_GROUP, IDC_COMMAND_TEXT_OFFSET, std::nullopt));
        break;
    case kDelayKind:
        set(2, RowOr(this, IDC_COMMAND_DELAY_KIND, b[2]));
        break;
    case kUnexpectedAnswer:
        set(2, RowOr(this, IDC_COMMAND_UNEXPECTED, b[2]));
        break;
    // The incident's monster is stored as 0, the same mark fill tests for.
    case kMonster:
        set(0, IsDlgButtonChecked(this, IDC_COMMAND_SPECIFIC_MONSTER) ? m_nMonster : 0);
        break;
    case kLeave:
        set(2, IsDlgButtonChecked(this, IDC_COMMAND_SILENT) ? 1 : 0);
        break;
    case kFlag1:
        set(code == kLeaveCode ? 0 : 2, IsDlgButtonChecked(this, IDC_COMMAND_FLAG1) ? 1 : 0);
        break;
    case kItem:
        SetWord(b, m_nItem);
        break;
    case kNotification:
        set(2, RowOr(this, IDC_COMMAND_NOTIFICATION, b[2]));
        break;
    case kSlot:
        set(2, Box(this, IDC_COMMAND_SLOT));
        break;
    case kSilverCrossSlot:
        set(0, Box(this, IDC_COMMAND_CROSS_SLOT));
        break;
    case kEvent:
        set(0, RowOr(this, IDC_COMMAND_EVENT, b[0]));
        break;
    case kIncidentFlag:
        set(code == kOtherIncidentFlagCode ? 2 : 0, Box(this, IDC_COMMAND_FLAG));
        break;
    case kSetOrReset:
        // Reverses the state again for type 48: choosing Set stores 0 and Reset stores 1. The
        // fallback is turned into a row first, so that both paths go through the same reversal.
        if (code == kOtherIncidentFlagCode)
            set(1, RowOr(this, IDC_COMMAND_SET, b[1] == 0 ? 1 : 0) == 0 ? 1 : 0);
        else
            set(2, RowOr(this, IDC_COMMAND_SET, b[2]));
        break;
    case kIncident:
        set(0, DataOr(this, IDC_COMMAND_INCIDENT, b[0]));
        break;
    case kActivate:
        set(2, RowOr(this, IDC_COMMAND_ACTIVATE, b[2]));
        break;
    case kChance:
        set(0, Box(this, IDC_COMMAND_CHANCE));
        break;
    case kDelay:
        set(2, Box(this, IDC_COMMAND_DELAY));
        break;
    // The fallback is lowered by one because 1 is added to whichever row comes back; with no
    // selection the stored byte is returned unchanged.
    case kAttribute:
        set(0, RowOr(this, IDC_COMMAND_ATTRIBUTE, b[0] - 1) + 1);
        break;
    case kSlideShow:
        set(2, Box(this, IDC_COMMAND_SLIDE_SHOW));
        break;
    case kNpc:
        set(0, DataOr(this, IDC_COMMAND_NPC, b[0]));
        break;
    case kCheckFor:
        set(2, RowOr(this, IDC_COMMAND_CHECK_FOR, b[2]));
        break;
    case kAppearsAt:
        set(2, DataOr(this, IDC_COMMAND_PLACE, b[2]));
        break;
    case kRandomNumber:
        SetWord(b, Box(this, IDC_COMMAND_RANDOM_NUMBER));
        break;
    // Adding 100 keeps the allowed range clear of the mark for no minimum: -99 to 99 becomes 1 to
    // 199, never 0.
    case kMinimum:
        set(2, IsDlgButtonChecked(this, IDC_COMMAND_HAS_MINIMUM) ? Box(this, IDC_COMMAND_MINIMUM) + 100 : 0);
        break;
    case kPictureRow:
    case kPicturePosition: {
        // Both groups write the whole byte from both combos, so the order of the two calls does
        // not matter and an edit to one keeps the other. Position 2 with row 1 gives 2 + 16 * 1 =
        // 18. Wizardry VI has no row field and stores the position alone.
        const int position = RowOr(this, IDC_COMMAND_POSITION, m_command[0] & 15);
        const int row = RowOr(this, IDC_COMMAND_ROW, m_command[0] >> 4);
        set(0, bane ? position : position + 16 * row);
        break;
    }
    case kPictureGroup:
        // Wizardry VI counts its groups from 4; Wizardry VII keeps groups 0-2 too.
        set(1, bane ? std::max(Box(this, IDC_COMMAND_GROUP) + kBanePictureGroupBase, kBanePictureGroupBase)
                    : Box(this, IDC_COMMAND_GROUP));
        break;
    case kPicture:
        set(2, Box(this, IDC_COMMAND_PICTURE));
        break;
    case kGoldGiven:
        SetWord(b, Box(this, IDC_COMMAND_AMOUNT));
        set(2, Box(this, IDC_COMMAND_MULTIPLIER));
        break;
    case kGoldTaken:
        if (bane || IsDlgButtonChecked(this, IDC_COMMAND_BY_AMOUNT)) {
            SetWord(b, Box(this, IDC_COMMAND_TAKEN));
            set(2, Box(this, IDC_COMMAND_POOR_SLOT));
        } else {
            // The zero word tells fill that byte 2 is a share.
            SetWord(b, 0);
            set(2, Box(this, IDC_COMMAND_SHARE));
        }
        break;
    case kBlock:
        SetWord(b, Box(this, IDC_COMMAND_BLOCK));
        break;
    case kCells:
        set(0, Box(this, IDC_COMMAND_CELLS));
        break;
    case kDirection:
        set(code == kTurnPartyCode ? 0 : 2, RowOr(this, IDC_COMMAND_DIRECTION, code == kTurnPartyCode ? b[0] : b[2]));
        break;
    case kEnding:
        set(2, RowOr(this, IDC_COMMAND_ENDING, b[2]));
        break;
    case kRandom:
        set(2, Box(this, IDC_COMMAND_RANDOM));
        break;
    case kGeneric:
        set(0, Box(this, IDC_COMMAND_FIRST));
        set(1, Box(this, IDC_COMMAND_SECOND));
        set(2, Box(this, IDC_COMMAND_THIRD));
        break;
    case kGroupCount:
        break;
    }
}

// Builds the new command in a local array and assigns it to m_command at the end, because write
// still reads the old first byte from there.
void CDlgScriptCommand::OnOK()
{
    // The stored type keeps every byte the user left alone; another type is
    // built from zeros by its own table.
    const int stored = m_command[3];
    const int chosen = selectedCode();
    // No selection counts as the stored type, so a code the combo does not list is kept. Going to
    // another type and back also ends up here, and then only touched groups are rewritten.
    const bool sameType = chosen < 0 || chosen == stored;
    std::array<uint8_t, 4> bytes = sameType ? m_command : std::array<uint8_t, 4>{};
    const int code = sameType ? stored : chosen;
    // The type byte is set here since no group writes it; for a new type the array still has 0
    // there.
    bytes[3] = uint8_t(code);
    // Example: type 9 stored as item 261 with notification byte 7. If only the item is changed to
    // 300, bytes 0 and 1 become 0x2C 0x01 and the 7 stays, although the combo showed it as row 2.
    // For a new type every group is written, touched or not, since its bytes start at zero.
    for (const Group group : chosen < 0 ? std::vector<Group>{kGeneric} : GroupsOf(code))
        if (!sameType || touched(group))
            write(group, bytes.data(), code);
    m_command = bytes;
    EndDialog(IDOK);
}
