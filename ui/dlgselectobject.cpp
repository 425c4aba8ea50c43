/*
 * Lets the user pick one entry of a given record kind. A kind with a name set is listed by name,
 * the others by record index with an optional filter, and a small table supplies the title, third
 * column and Wizardry 8 icon. OnOK leaves the chosen index and name in members for the caller. A
 * double click does not choose: it opens the entry's editor or plays its sound while the picker
 * stays open.
 */
#include "dlgselectobject.h"
#include "dialogfunctions.h"
#include "extlistctrl.h"
#include "launchers.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/launchers.h"
#include "gamedata/monsterformat.h"
#include "gamedata/mp3player.h"
#include "gamedata/npcrecord.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/recordtext.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/imagelist.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <QPixmap>

namespace {

// What the picker shows of a kind: its title, the heading of its third column
// (none when empty) and its image in the Wizardry 8 record icons (-1 none).
struct KindRow {
    int kind;
    const char* title;
    const char* thirdColumn;
    int w8Image;
};

// KindOf searches by kind, so the order of the rows is free. A kind without a row gets no default
// title, no third column and no Wizardry 8 icon.
constexpr KindRow kKinds[] = {
    {kRecordItem, "Select an Item", "type", 2},
    {kRecordMonster, "Select a Monster", "type", 0},
    {kRecordIncident, "Select an Incident", "", -1},
    {kRecordLoot, "Select a Loot", "level sensor", 3},
    {kRecordNpc, "Select a NPC", "trader", 1},
    {kRecordEncounterTable, "Select an Encounter Table", "", 6},
    {kRecordMissile, "Select a Missile", "", 8},
    {kRecordFact, "Select a Fact", "", 12},
    {kRecordMonsterModelScript, "Select a Monster Model Script", "", 10},
    {kRecordMonsterBehaviourScript, "Select a Monster Behaviour Script", "", 10},
    {kRecordSpellAppearanceScript, "Select a Spell Appearance Script", "", 10},
    {kRecordMissileScript, "Select a Missile Script", "", 10},
    {kRecordItemModel, "Select an Item Model", "", -1},
    {kRecordSpellSound, "Select a Spell Sound", "", 11},
    {kRecordMissileSound, "Select a Missile Sound", "", 11},
    {kRecordSpellW8, "Select a Spell", "", 7},
};

const KindRow* KindOf(int kind)
{
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

// The Wizardry 8 record icon of the picker's own window.
constexpr int kPickerIcon = 4;
// The mask colour of the monster icons.
constexpr QRgb kMonsterIconMask = qRgb(96, 96, 128);

// Loot and missile names come from helpers of their own. GetRecordName takes the index first and
// the kind second, the reverse of this function.
QString RecordName(int kind, int n)
{
    switch (kind) {
    case kRecordLoot:
        return GetUserHelper()->getLootName(n);
    case kRecordMissile:
        return GetTextHelper()->getMissileName(n);
    default:
        return GetRecordName(n, kind);
    }
}

QString ThirdColumnText(int kind, const uint8_t* record)
{
    // Covers missiles, for which fillFromRecords passes no record.
    if (!record)
        return {};
    switch (kind) {
    case kRecordItem:
        return FormatItemTypeName(record);
    case kRecordMonster:
        return GetTextHelper()->getMonsterTypeName(ReadField(record, MonsterLayout::type));
    // The size test must stand first: && then skips the read when the records end at or before the
    // sensor's offset.
    case kRecordLoot:
        // A database of shorter records holds no sensor.
        return g_nLootSize > LootLayoutW8::levelSensor.offset && ReadField(record, LootLayoutW8::levelSensor) != 0
                   ? QStringLiteral("on")
                   : QString();
    case kRecordNpc:
        return IsW8NpcTrader(record) ? QStringLiteral("yes") : QString();
    default:
        return {};
    }
}

} // namespace

CDlgSelectObject::CDlgSelectObject(QWidget* parent, bool showNone)
    : Dialog(DialogResource(IDD_SELECT_OBJECT), parent), m_bShowNone(showNone)
{
    onDblClk(IDC_SELECT_OBJECT_LIST, [this](int) { openRow(m_list->getFirstSelectedItem()); });
    // Choosing none also ends with IDOK, so the caller tells it from a real choice by the index -1
    // and the empty name.
    onCommand(IDC_SELECT_NONE, [this] {
        m_nCurrentIndex = -1;
        m_strCurrentName.clear();
        EndDialog(IDOK);
    });
}

CDlgSelectObject::~CDlgSelectObject() = default;

// This one test decides whether there is an id column, which fill runs and what OnOK stores as the
// index.
bool CDlgSelectObject::isNameKind() const
{
    return RecordNameSet(m_nKind) != nullptr;
}

bool CDlgSelectObject::OnInitDialog()
{
    ApplyDialogFont(this);
    const std::vector<QImage>& w8Icons = GetUserHelper()->getW8RecordImageList();
    // Index 4 needs at least five images; with a shorter list the window icon stays as it was.
    if (IsW8() && std::size_t(kPickerIcon) < w8Icons.size())
        setWindowIcon(QPixmap::fromImage(w8Icons[kPickerIcon]));
    m_list = new CExtListCtrl;
    m_list->createFromPlaceholder(*this, IDC_SELECT_OBJECT_LIST);
    m_list->setSingleSelection(true);
    m_list->insertColumn(0, QStringLiteral("name"));
    if (!isNameKind())
        m_list->insertColumn(1, QStringLiteral("id"));
    m_list->setCompareFunction(
        [this](int row1, int row2, int column, int direction) { return compareRows(row1, row2, column, direction); });
    ShowDlgItem(this, IDC_SELECT_NONE, m_bShowNone);

    // In Wizardry 8 all rows share the one icon of their kind. In the other games items and
    // monsters get an icon by record, and the remaining kinds have none.
    if (IsW8()) {
        m_list->setImageList(&w8Icons);
    } else if (m_nKind == kRecordItem) {
        m_list->setImageList(&GetWizData()->getItemGlyphs(0));
    } else if (m_nKind == kRecordMonster) {
        const bool bane = IsBane();
        AddMaskedImages(m_ilMonsters, BitmapResource(bane ? 255 : 256), 16, 16, kMonsterIconMask);
        m_list->setImageList(&m_ilMonsters);
    }
    const KindRow* row = KindOf(m_nKind);
    // An empty heading begins with its terminating zero, so the test on its first character fails
    // and no column is made. Loot has the column in Wizardry 8 only.
    if (row && *row->thirdColumn && (m_nKind != kRecordLoot || IsW8()))
        m_list->insertColumn(2, QString::fromLatin1(row->thirdColumn));
    // A caption set by the caller wins over the title of the kind.
    setWindowTitle(m_strCaption.isEmpty() && row ? QString::fromLatin1(row->title) : m_strCaption);

    if (isNameKind())
        fillFromNames();
    else
        fillFromRecords();
    return true;
}

// Valid only for a kind with a name set, whose pointer is dereferenced here. openRow runs it again
// when a script was added, so it starts by clearing the list.
void CDlgSelectObject::fillFromNames()
{
    m_list->deleteAllItems();
    const KindRow* kind = KindOf(m_nKind);
    const int image = IsW8() && kind ? kind->w8Image : -1;
    int current = -1;
    for (const QString& name : *RecordNameSet(m_nKind)) {
        const int row = m_list->insertItem(m_list->getItemCount(), name, image);
        // The first name that matches regardless of case becomes the selection; without a match
        // the row stays -1 and showRow selects nothing.
        if (current < 0 && name.compare(m_strCurrentName, Qt::CaseInsensitive) == 0)
            current = row;
    }
    showRow(current);
}

void CDlgSelectObject::fillFromRecords()
{
    m_list->deleteAllItems();
    const KindRow* kind = KindOf(m_nKind);
    const bool w8 = IsW8();
    int current = -1;
    for (int i = 0; i < RecordCount(m_nKind); ++i) {
        const QString name = RecordName(m_nKind, i);
        // Unnamed records are left out, except the current one, so that the caller's present
        // choice can still be seen: with 5 current, an unnamed record 5 passes and an unnamed 6
        // does not. The filter below can still remove it.
        if (name.isEmpty() && i != m_nCurrentIndex)
            continue;
        // A filter is handed no record for a missile (see Filter).
        const uint8_t* record = m_nKind == kRecordMissile ? nullptr : RecordOf(i, m_nKind);
        if (m_pfnFilter && !m_pfnFilter(record, m_nKind))
            continue;
        // Outside Wizardry 8 the index comes from the record and points into the image list that
        // OnInitDialog chose for the kind, so the two places must change together.
        int image = -1;
        if (w8 && kind)
            image = kind->w8Image;
        else if (m_nKind == kRecordItem && record)
            image = GetItemAppearance(record);
        else if (m_nKind == kRecordMonster && record)
            image = GetMonsterIconIndex(record);
        const int row = m_list->insertItem(m_list->getItemCount(), name, image);
        // Skipped records make rows and indices differ, so each row carries its record index: with
        // record 2 left out, record 3 sits in row 2.
        m_list->setItemData(row, i);
        m_list->setItemText(row, 1, FormatText(QStringLiteral("%i"), i));
        m_list->setItemText(row, 2, ThirdColumnText(m_nKind, record));
        if (i == m_nCurrentIndex)
            current = row;
    }
    showRow(current);
}

void CDlgSelectObject::showRow(int row)
{
    if (row >= 0) {
        m_list->setItemSelected(row, true);
        m_list->setFocusedItem(row);
        m_list->scrollToItem(m_list->topLevelItem(row));
    }
    // Runs without a selection too, as the columns must fit the new texts either way.
    m_list->fitColumns(0, false);
}

int CDlgSelectObject::compareRows(int row1, int row2, int column, int direction) const
{
    if (column != 1)
        return m_list->compareItemText(row1, row2);
    // Ids are compared as numbers, because as text "10" would sort before "9". For ids 9 and 10
    // the result is -1 in direction 1 and 1 in any other direction.
    const int a = m_list->getItemData(row1), b = m_list->getItemData(row2);
    const int ascending = a < b ? -1 : (a > b ? 1 : 0);
    return direction == 1 ? ascending : -ascending;
}

void CDlgSelectObject::OnOK()
{
    const int row = m_list->getFirstSelectedItem();
    if (row < 0) {
        MessageBox(this, QStringLiteral("Please, make a selection!"), MB_OK);
        return;
    }
    // For a name kind the name carries the choice, and 0 only sets it apart from the -1 of
    // choosing none.
    m_nCurrentIndex = isNameKind() ? 0 : m_list->getItemData(row);
    m_strCurrentName = m_list->getItemText(row, 0);
    EndDialog(IDOK);
}

void CDlgSelectObject::openRow(int row)
{
    // A double click with nothing selected arrives as a negative row.
    if (row < 0)
        return;
    const int index = m_list->getItemData(row);
    const QString name = m_list->getItemText(row, 0);
    // Record kinds are opened by index, whereas scripts and sounds are found by name.
    switch (m_nKind) {
    case kRecordItem:
        OpenItemEditor(index, this);
        break;
    case kRecordMonster:
        OpenMonsterEditor(index, this, -1, 0);
        break;
    case kRecordIncident:
        OpenIncidentEditor(index, this);
        break;
    case kRecordLoot:
        OpenLootEditor(index, this, -1);
        break;
    case kRecordNpc:
        OpenNpcEditor(index, this, 0, -1);
        break;
    case kRecordEncounterTable:
        OpenEncounterTableEditor(index, this, -1);
        break;
    case kRecordMissile:
        OpenMissileEditor(index, this);
        break;
    case kRecordFact:
        OpenFactEditor(index, this);
        break;
    case kRecordSpellW8:
        OpenSpellEditor(index, this);
        break;
    case kRecordMonsterModelScript:
    case kRecordMonsterBehaviourScript:
    case kRecordSpellAppearanceScript:
    case kRecordMissileScript: {
        const std::optional<ScriptEdit> edited = EditScript(this, name.toLower(), m_nKind);
        if (!edited) {
            MessageBox(this, QStringLiteral("The script editor is not available yet."), MB_ICONINFORMATION);
            return;
        }
        // Made current before the list is touched, so that both the refill and the search below
        // select the edited script.
        m_strCurrentName = edited->name;
        // A script saved under a new name is one more in the set.
        if (int(RecordNameSet(m_nKind)->size()) != m_list->getItemCount()) {
            // The refill selects the current name itself, so nothing is left to do.
            fillFromNames();
            return;
        }
        // With an unchanged count the rows stay and only the selection moves. Case is ignored
        // because the editor was given the name in lower case, while the row may hold capitals.
        for (int r = 0; r < m_list->getItemCount(); ++r) {
            if (m_list->getItemText(r, 0).compare(m_strCurrentName, Qt::CaseInsensitive) == 0) {
                m_list->setItemSelected(r, true);
                m_list->scrollToItem(m_list->topLevelItem(r));
                break;
            }
        }
        break;
    }
    case kRecordSpellSound:
    case kRecordMissileSound:
        PlayW8Sound(GetKindResourcePath(name, m_nKind), GetKindArchivePath(m_nKind));
        break;
    // Kinds without a case, item models among them, do nothing on a double click.
    default:
        break;
    }
}
