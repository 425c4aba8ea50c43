/*
 * Shows one quadrant at a time beside the map and writes each edit straight into the working copy.
 * A quadrant picked in the view goes through OnQuadrantSelected to updateQuadrant, which loads the
 * controls from the copy; the handlers of the set combos, the monster lists and the spin button go
 * the other way and then refresh what depends on them. All of them act on m_nQuadrant, so it has
 * to be set before any refresh. OK and Cancel are left to the base class.
 */
#include "dlgmapquadmanager.h"

#include "mapview.h"

#include "gamedata/editionconstants.h"
#include "gamedata/recordkinds.h"
#include "gamedata/recordtext.h"
#include "platform/format.h"
#include "platform/winconst.h"
#include "resources/icons.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/launchers.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>

namespace {

constexpr int kManagerIcon = 143;
// fillMonsterList reads this many monsters of a set and adds one row for each, so a list row is
// also the slot number that OnMonsterDblclk writes to.
constexpr int kSetSize = 12;

// The controls of the first (which 0) and the second set (which 1).
constexpr int kSetCombo[2] = {IDC_QUAD_FIRST_SET, IDC_QUAD_SECOND_SET};

} // namespace

CDlgMapQuadManager::CDlgMapQuadManager(QWidget* parent)
    : CDlgMapManager(IDD_MAP_QUAD_MANAGER, QStringLiteral("WizMapQuadManager"), parent), m_view(new CMapView(this))
{
    onSelEndOk(IDC_QUAD_SECOND_SET, [this] { OnSetChange(1); });
    onDblClk(IDC_QUAD_SECOND_MONSTERS, [this](int row) { OnMonsterDblclk(1, row); });
    onDeltaPos(IDC_QUAD_SPIN_CHANCE, [this](int delta) { OnChanceSpin(delta); });
    QObject::connect(m_view, &CMapView::mapViewQuadrant, this, [this](int q) { OnQuadrantSelected(q); });
    onSelEndOk(IDC_QUAD_FIRST_SET, [this] { OnSetChange(0); });
    onDblClk(IDC_QUAD_FIRST_MONSTERS, [this](int row) { OnMonsterDblclk(0, row); });
    onCommand(IDC_QUAD_SHOW_NUMBERS, [this] { OnShowNumbers(); });
}

void CDlgMapQuadManager::setMap(CMapData* level, int quadrant)
{
    // The copy is loaded here, before the dialog is built; OnInitDialog then hands it to the view
    // and reads the quadrant's values from it.
    setSource(level);
    m_nQuadrant = quadrant;
}

void CDlgMapQuadManager::DoDataExchange()
{
    // These pointers must be set before updateQuadrant runs, as fillMonsterList uses them without
    // a check.
    m_listSet2 = item<QListWidget>(IDC_QUAD_SECOND_MONSTERS);
    m_listSet1 = item<QListWidget>(IDC_QUAD_FIRST_MONSTERS);
}

bool CDlgMapQuadManager::OnInitDialog()
{
    CDlgMapManager::OnInitDialog();
    DoDataExchange();
    ApplyDialogFont(this);
    m_hSmallIcon = IconResource(kManagerIcon);
    setWindowIcon(m_hSmallIcon);
    addAnchor(IDC_MANAGER_VIEW, ANCHOR_SIZEX | ANCHOR_SIZEY);
    for (const int id :
         {IDC_QUAD_NUMBER, IDC_QUAD_SECOND_SET_LABEL, IDC_QUAD_FIRST_SET_LABEL, IDC_QUAD_SECOND_SET, IDC_QUAD_FIRST_SET,
          IDC_QUAD_SECOND_MONSTERS_LABEL, IDC_QUAD_FIRST_MONSTERS_LABEL, IDC_QUAD_SECOND_MONSTERS,
          IDC_QUAD_FIRST_MONSTERS, IDC_QUAD_SECOND_CHANCE_LABEL, IDC_QUAD_SECOND_CHANCE, IDC_QUAD_FIRST_CHANCE_LABEL,
          IDC_QUAD_FIRST_CHANCE, IDC_QUAD_SPIN_CHANCE, IDC_QUAD_NOTE, IDC_QUAD_SHOW_NUMBERS})
        addAnchor(id, ANCHOR_MOVEX);
    addAnchor(IDOK, ANCHOR_MOVEX | ANCHOR_MOVEY);
    addAnchor(IDCANCEL, ANCHOR_MOVEX | ANCHOR_MOVEY);

    // The view takes the place of the hidden frame, the quadrants on their stored places; it scrolls by cells.
    m_view->createFromPlaceholder(*this, IDC_MANAGER_VIEW);
    m_view->show();
    // The box starts checked to agree with MAPVIEW_QUADNUMBERS in the mode set next.
    CheckDlgButton(this, IDC_QUAD_SHOW_NUMBERS, true);
    m_view->setMode(CMapView::MAPVIEW_QUADRANTS | CMapView::MAPVIEW_SMALL | CMapView::MAPVIEW_QUADNUMBERS, 0);
    m_view->setMap(&m_mapWork, m_nQuadrant);

    // Both combos get the rows 0 to g_nMonsterSetCount - 1, so a row index is the set number. This
    // comes before updateQuadrant, which selects the stored set by that index.
    for (const int id : kSetCombo) {
        auto* combo = item<QComboBox>(id);
        for (int set = 0; set < g_nMonsterSetCount; ++set)
            combo->addItem(QString::number(set));
    }
    updateQuadrant();
    return true;
}

void CDlgMapQuadManager::updateQuadrant()
{
    SetDlgItemText(IDC_QUAD_NUMBER, FormatText(QStringLiteral("quadrant %i"), m_nQuadrant));
    // A stored set past the level's sets has no row; it is shown, not changed.
    for (const int which : {1, 0}) {
        // An index without a row leaves the combo at -1, which OnSetChange takes as nothing to
        // store; it still fills the list from the set the quadrant has.
        item<QComboBox>(kSetCombo[which])->setCurrentIndex(m_mapWork.getMonsterSetIndex(m_nQuadrant, which));
        OnSetChange(which);
    }
    SetDlgItemPercent(this, IDC_QUAD_FIRST_CHANCE, m_mapWork.getSetChance(m_nQuadrant), true);
    showSecondChance();
}

void CDlgMapQuadManager::showSecondChance()
{
    // The second chance is not stored but follows from the first: with 35 for the first set, the
    // second shows 65.
    SetDlgItemPercent(this, IDC_QUAD_SECOND_CHANCE, 100 - m_mapWork.getSetChance(m_nQuadrant), true);
}

void CDlgMapQuadManager::OnSetChange(int which)
{
    // This runs for the user's choice and also from updateQuadrant. The comparison with the stored
    // index keeps the second case from writing to the copy, so merely looking at quadrants changes
    // nothing.
    const int set = item<QComboBox>(kSetCombo[which])->currentIndex();
    if (set >= 0 && set != m_mapWork.getMonsterSetIndex(m_nQuadrant, which))
        m_mapWork.setMonsterSetIndex(m_nQuadrant, which, set);
    fillMonsterList(which);
}

void CDlgMapQuadManager::fillMonsterList(int which)
{
    QListWidget* list = which == 1 ? m_listSet2 : m_listSet1;
    list->clear();
    const uint8_t* monsters = m_mapWork.getMonsterSet(m_nQuadrant, which);
    for (int slot = 0; slot < kSetSize; ++slot) {
        // The list given to the constructor adds the row and owns it from then on; clear() deletes
        // it.
        auto* row = new QListWidgetItem(GetRecordLabel(monsters[slot], kRecordMonster), list);
        // The monster number is kept beside the label, since OnMonsterDblclk needs the number and
        // cannot get it from the text.
        row->setData(Qt::UserRole, monsters[slot]);
    }
}

void CDlgMapQuadManager::OnMonsterDblclk(int which, int row)
{
    QListWidget* list = which == 1 ? m_listSet2 : m_listSet1;
    if (row < 0 || row >= list->count())
        return;
    int monster = list->item(row)->data(Qt::UserRole).toInt();
    // With Ctrl held, a double-click opens the monster itself for editing and leaves the set as it
    // is.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) {
        OpenMonsterEditor(monster, this);
        return;
    }
    // The slot's present monster goes in as the selection and the chosen one comes back in the
    // same variable; when the choice is cancelled the set stays untouched.
    if (!SelectRecord(this, kRecordMonster, false, monster))
        return;
    // A set belongs to the level: both lists may show it.
    m_mapWork.setMonsterSetEntry(m_nQuadrant, which, row, monster);
    fillMonsterList(0);
    fillMonsterList(1);
    // Refilling cleared the list and its selection, so the edited row is selected again.
    list->setCurrentRow(row);
}

void CDlgMapQuadManager::OnChanceSpin(int delta)
{
    // The spin changes the number in the control first, within 0 to 100, and the result is read
    // back for the copy. The order matters: reading first would store the old chance.
    SpinDeltaDlgItemInt(this, IDC_QUAD_FIRST_CHANCE, delta, 0, 100, -1);
    m_mapWork.setSetChance(m_nQuadrant, GetDlgItemSignedInt(this, IDC_QUAD_FIRST_CHANCE));
    showSecondChance();
}

void CDlgMapQuadManager::OnQuadrantSelected(int quadrant)
{
    m_nQuadrant = quadrant;
    updateQuadrant();
}

void CDlgMapQuadManager::OnShowNumbers()
{
    // The first argument of setMode adds mode bits and the second removes them, so the other modes
    // of the view stay on.
    if (IsDlgButtonChecked(this, IDC_QUAD_SHOW_NUMBERS))
        m_view->setMode(CMapView::MAPVIEW_QUADNUMBERS, 0);
    else
        m_view->setMode(0, CMapView::MAPVIEW_QUADNUMBERS);
}
