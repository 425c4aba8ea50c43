/*
 * Shows one map at a time from m_level, a copy held in memory, and lets the managers and the cell
 * window change that copy. Nothing reaches the game data until StoreMapLevel is called, by Apply
 * or by a Yes in querySaveLevel; reloadMap(true) reads the map anew and so drops the edits, while
 * reloadMap(false) only shows the copy again. The display choices live in m_options, read from the
 * registry by the constructor and written by the destructor. Hovering fills the cell text and the
 * quadrant's monster lists, whose rows open by double-click or by Shift and their letter.
 */
#include "dlgmapviewer.h"

#include "dlgmapcell.h"
#include "dlgmapeventmanager.h"
#include "dlgmapquadmanager.h"
#include "dlgmapterrainmanager.h"
#include "maplegendlist.h"
#include "maprenderer.h"
#include "maptexts.h"
#include "mapview.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/littleendian.h"
#include "gamedata/monsterformat.h"
#include "gamedata/recordtext.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/waitcursor.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/menus.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/extlistctrl.h"
#include "ui/fillers.h"
#include "ui/launchers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QShortcut>

namespace {

constexpr int kHideFilterText = 22;
constexpr int kShowFilterText = 23;
constexpr int kCellText = 43;
constexpr int kSaveLevelQuestion = 143;

// These two are bits of m_options[kOverlay], so they are combined and cleared without touching the
// word's other flags.
constexpr int kOverlayBattleMask = 8;
constexpr int kOverlaySmallMap = 0x10;

constexpr int kFirstListMonsters = 8; // entries A-H; the second list goes on with I
// Two sets of 12 slots can hold at most 24 different monsters, so each possible row has a letter.
constexpr int kLetters = 24;          // A to X

const char* const kOptionsValue = "vmapdata";

} // namespace

CDlgMapViewer::CDlgMapViewer(QWidget* parent)
    : CModelessWindow<CDlgResizable>(DialogResource(IDD_MAP_VIEWER), QStringLiteral("WizMapViewer"), parent),
      m_pMoreMonsters(new CExtListCtrl(this)), m_pMonsters(new CExtListCtrl(this)), m_pLegend(new CExtListCtrl(this)),
      m_pMapView(new CMapView(this))
{
    // The options are read before the controls exist, because OnInitDialog sets the checks, the
    // small map and the filter from them.
    loadOptions();
    // The filter toggle in OnInitDialog turns it back.
    m_options[kFilterHidden] ^= 1;

    onCommand(IDC_BUTTON_FILTER, [this] { OnButtonFilter(); });
    onSelEndOk(IDC_COMBO_MAP, [this] { OnSelendokMapCombo(); });
    onCommand(IDC_CHECK_BATTLE_MASK, [this] { OnOverlayCheck(IDC_CHECK_BATTLE_MASK, kOverlayBattleMask); });
    onCommand(IDC_CHECK_SMALL_MAP, [this] { OnCheckSmallMap(); });
    onCommand(IDC_CHECK_TELEPORTER_NUMBERS, [this] { OnOverlayCheck(IDC_CHECK_TELEPORTER_NUMBERS, kOverlayLinks); });
    onCommand(IDC_BUTTON_MAP_APPLY, [this] { OnApply(); });
    onCommand(IDC_BUTTON_MAP_DISCARD, [this] { OnDiscard(); });
    onCommand(ID_MANAGE_QUADRANTS, [this] { OnManageQuadrants(); });
    onCommand(ID_MANAGE_TERRAIN, [this] { OnManageTerrain(); });
    onCommand(ID_MANAGE_EVENTS, [this] { OnManageEvents(); });
    // A change and a state set again go to the same handler. The repeated ones matter for
    // m_pendingLegend, which has to see the last row of a click even when that row's state stays
    // the same.
    onStateChanging(IDC_LIST_LEGEND, [this](StateChange& change) { OnLegendState(change.row, change.newState); });
    onStateReapplied(IDC_LIST_LEGEND,
                     [this](const StateChange& change) { OnLegendState(change.row, change.newState); });
    onDblClk(IDC_LIST_MONSTERS, [this](int row) { openListedMonster(IDC_LIST_MONSTERS, row); });
    onDblClk(IDC_LIST_MORE_MONSTERS, [this](int row) { openListedMonster(IDC_LIST_MORE_MONSTERS, row); });
    QObject::connect(m_pMapView, &CMapView::mapViewHover, this, [this](const MapCellPos& cell) { OnHover(cell); });
    QObject::connect(m_pMapView, &CMapView::mapViewCellClick, this,
                     [this](const MapCellPos& cell) { OnCellClick(cell); });

    // Shift and a monster's letter open it, whichever control has the focus.
    for (int n = 0; n < kLetters; ++n) {
        // n is the place in the whole list: Shift+C is 2 and opens row 2 of the first list,
        // Shift+K is 10 and opens row 2 of the second. A letter without a monster is ignored by
        // openListedMonster.
        auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_A + n)), this);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, n] {
            if (n < kFirstListMonsters)
                openListedMonster(IDC_LIST_MONSTERS, n);
            else
                openListedMonster(IDC_LIST_MORE_MONSTERS, n - kFirstListMonsters);
        });
    }
}

CDlgMapViewer::~CDlgMapViewer()
{
    // The options are kept however the window closes, even when the level's changes are dropped.
    saveOptions();
}

void CDlgMapViewer::DoDataExchange()
{
    // The three lists replace the placeholders of the dialog template here, before OnInitDialog
    // adds columns and rows to them.
    m_pMoreMonsters->createFromPlaceholder(*this, IDC_LIST_MORE_MONSTERS);
    m_pMonsters->createFromPlaceholder(*this, IDC_LIST_MONSTERS);
    m_pLegend->createFromPlaceholder(*this, IDC_LIST_LEGEND);
}

bool CDlgMapViewer::OnInitDialog()
{
    CModelessWindow<CDlgResizable>::OnInitDialog();
    setMenu(LoadMenuResource(IDR_MAP_VIEWER_MENU));
    DoDataExchange();
    CWizardryData* wiz = GetWizData();
    const bool bane = IsBane();

    // The image list is a member because both lists keep a pointer to it, so it must live as long
    // as they do.
    m_ilMonsterIcons = GetMonsterGlyphs();
    for (CExtListCtrl* list : {m_pMonsters, m_pMoreMonsters}) {
        list->insertColumn(0, QString());
        list->insertColumn(1, QString());
        list->setImageList(&m_ilMonsterIcons);
    }

    SetupListCtrl(m_pLegend, true, &SharedCheckStateImages());
    m_pLegend->setImageList(&wiz->getMapEventIcons());
    FillMapLegendRows(m_pLegend, 0);
    m_pLegend->fitColumns(0, false);
    // Needs the legend rows, as each row's item data says which bit it shows. m_bInitialized is
    // still false, so OnLegendState ignores the state changes this causes.
    updateLegendChecks();

    setWindowIcon(wiz->getItemGlyphIcon(0, bane ? 34 : 124));

    m_pMapView->createFromPlaceholder(*this, IDC_MAP_VIEW);
    // The small map is a mode of the view and not only a display option, so the stored choice is
    // applied here as well as by OnCheckSmallMap.
    m_pMapView->setMode(CMapView::MAPVIEW_CLICK | CMapView::MAPVIEW_LAYOUT |
                            (m_options[kOverlay] & kOverlaySmallMap ? CMapView::MAPVIEW_SMALL : 0),
                        0);

    FillMapNameCombo(this, IDC_COMBO_MAP);
    if (auto* combo = item<QComboBox>(IDC_COMBO_MAP))
        combo->setCurrentIndex(0);
    addAnchor(IDC_MAP_VIEW, ANCHOR_SIZEX | ANCHOR_SIZEY);
    addAnchor(IDC_COMBO_MAP, ANCHOR_SIZEX);
    addAnchor(IDC_EDIT_CELL, ANCHOR_SIZEX | ANCHOR_MOVEY);
    addAnchor(IDC_LIST_MONSTERS, ANCHOR_MOVEY);
    addAnchor(IDC_LIST_MORE_MONSTERS, ANCHOR_MOVEY);
    addAnchor(IDC_BUTTON_FILTER, ANCHOR_MOVEX);
    addAnchor(IDC_BUTTON_MAP_APPLY, ANCHOR_MOVEY);
    addAnchor(IDC_BUTTON_MAP_DISCARD, ANCHOR_MOVEY);
    addAnchor(IDC_LIST_LEGEND, ANCHOR_MOVEX | ANCHOR_SIZEY);
    for (const int id : {IDC_CHECK_BATTLE_MASK, IDC_CHECK_SMALL_MAP, IDC_CHECK_TELEPORTER_NUMBERS})
        addAnchor(id, ANCHOR_MOVEX | ANCHOR_MOVEY);
    // The options go to the view before the first map does, so that the map appears with the
    // stored legend and overlays.
    applyDisplayOptions();
    reloadMap(true);
    // Turns back the bit that the constructor flipped: a stored 0 became 1 there and is 0 again
    // here, so the filter shows as it was left while the button text and the map's width are set
    // on the way.
    OnButtonFilter();
    m_pMapView->scrollQuadrantsIntoView();
    // From here on changes of the legend rows come from the user and are stored and drawn.
    m_bInitialized = true;
    return true;
}

void CDlgMapViewer::reloadMap(bool reload)
{
    const CWaitCursor wait;
    // No cell has quadrant -2, not even one off the level, so the next OnHover sees a new quadrant
    // and fills the monster lists from the level as it is now.
    m_nHoverQuadrant = -2;
    CWizardryData* wiz = GetWizData();
    const uint8_t* mapBlock = wiz->getLevelMapBlock(m_nCurrentMap);
    const uint8_t* eventBlock = wiz->getLevelEventBlock(m_nCurrentMap);
    // When either block is missing, m_level keeps what it had. The final false marks the freshly
    // read level as unchanged, which disables Apply and Discard below.
    if (reload && mapBlock && eventBlock)
        m_level.loadMap({mapBlock, eventBlock, m_nCurrentMap, false});
    m_pMapView->setMap(&m_level, -1);
    EnableDlgItemPair(this, IDC_BUTTON_MAP_APPLY, IDC_BUTTON_MAP_DISCARD, m_level.m_bChanged);
}

void CDlgMapViewer::applyDisplayOptions()
{
    const CWaitCursor wait;
    m_pMapView->setDisplayOptions(m_options[kLegendLow], m_options[kLegendHigh], int(m_options[kOverlay]));
}

void CDlgMapViewer::updateLegendChecks()
{
    // The two words form one 64-bit mask. The widening to quint64 comes before the shift, as a
    // 32-bit value cannot be shifted by 32.
    const quint64 legend = quint64(m_options[kLegendHigh]) << 32 | m_options[kLegendLow];
    for (int row = 0; row < m_pLegend->getItemCount(); ++row)
        m_pLegend->setItemCheck(row, legend >> m_pLegend->getItemData(row) & 1);
    const std::pair<int, quint32> checks[] = {{IDC_CHECK_BATTLE_MASK, kOverlayBattleMask},
                                              {IDC_CHECK_SMALL_MAP, kOverlaySmallMap},
                                              {IDC_CHECK_TELEPORTER_NUMBERS, kOverlayLinks}};
    for (const auto& [id, flag] : checks) {
        if (auto* check = item<QAbstractButton>(id))
            check->setChecked(m_options[kOverlay] & flag);
    }
}

void CDlgMapViewer::OnLegendState(int row, int newState)
{
    // While the dialog is being set up the rows are checked from the options; storing and drawing
    // then would be wasted on each row.
    if (!m_bInitialized)
        return;
    const int item = m_pLegend->getItemData(row);
    // The row's item data is its bit in the legend: item 35 is in the high word as bit 35 % 32 =
    // 3, with the value 8.
    quint32& word = m_options[item < 32 ? kLegendLow : kLegendHigh];
    const quint32 bit = 1u << (item % 32);
    // State 2 is checked; any other state clears the bit.
    word = newState == 2 ? word | bit : word & ~bit;
    // The map is drawn once the click's last row came.
    if (m_pendingLegend.isLast(*m_pLegend, row))
        applyDisplayOptions();
}

void CDlgMapViewer::showFilterControls(bool show)
{
    for (const int id : {IDC_LIST_LEGEND, IDC_CHECK_BATTLE_MASK, IDC_CHECK_SMALL_MAP, IDC_CHECK_TELEPORTER_NUMBERS})
        ShowDlgItem(this, id, show);
}

void CDlgMapViewer::OnButtonFilter()
{
    // The bit is flipped first and the window is then made to match it, so one method serves both
    // the button and the first display.
    m_options[kFilterHidden] ^= 1;
    const bool hidden = m_options[kFilterHidden] & 1;
    // The map takes the room of the filter, up to the button's right edge.
    const QWidget* edge = GetDlgItem(hidden ? IDC_BUTTON_FILTER : IDC_COMBO_MAP);
    if (edge) {
        // Only the right edge moves: to the button's when the filter is hidden, to the map combo's
        // when it is shown, which leaves the legend its room.
        QRect place = m_pMapView->geometry();
        place.setRight(edge->geometry().right());
        m_pMapView->setGeometry(place);
    }
    showFilterControls(!hidden);
    // The button names what the next click does, hence the show text while the filter is hidden.
    SetDlgItemText(IDC_BUTTON_FILTER, LoadResString(hidden ? kShowFilterText : kHideFilterText));
}

bool CDlgMapViewer::querySaveLevel()
{
    // True means that the caller may go on. Only Cancel stops it, and No leaves the edits in
    // m_level, which the caller then reloads or destroys.
    if (!m_level.m_bChanged)
        return true;
    switch (MessageBox(this, LoadResString(kSaveLevelQuestion), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDCANCEL:
        return false;
    case IDYES:
        StoreMapLevel(m_nCurrentMap, m_level);
        return true;
    default:
        return true;
    }
}

void CDlgMapViewer::OnSelendokMapCombo()
{
    auto* combo = item<QComboBox>(IDC_COMBO_MAP);
    const int chosen = combo ? combo->currentIndex() : m_nCurrentMap;
    // Choosing the current map again returns here; otherwise it would ask about saving and then
    // read the level anew.
    if (chosen == m_nCurrentMap || chosen < 0)
        return;
    if (!querySaveLevel()) {
        // The combo already shows the new map, so after Cancel it is set back to the one still
        // displayed.
        combo->setCurrentIndex(m_nCurrentMap);
        return;
    }
    // Changed only after querySaveLevel, which stores the edits under the old map number.
    m_nCurrentMap = chosen;
    reloadMap(true);
    m_pMapView->scrollQuadrantsIntoView();
}

void CDlgMapViewer::OnOverlayCheck(int id, int flag)
{
    const auto* check = item<QAbstractButton>(id);
    // The option is kept in m_options, from where applyDisplayOptions passes it to the view
    // together with the legend.
    m_options[kOverlay] = check && check->isChecked() ? m_options[kOverlay] | flag : m_options[kOverlay] & ~flag;
    applyDisplayOptions();
}

void CDlgMapViewer::OnCheckSmallMap()
{
    const auto* check = item<QAbstractButton>(IDC_CHECK_SMALL_MAP);
    const bool small = check && check->isChecked();
    m_options[kOverlay] = small ? m_options[kOverlay] | kOverlaySmallMap : m_options[kOverlay] & ~kOverlaySmallMap;
    const CWaitCursor wait;
    // The small map switches the view's mode instead of its display options: the first argument
    // adds the bit and the second removes it.
    m_pMapView->setMode(small ? CMapView::MAPVIEW_SMALL : 0, small ? 0 : CMapView::MAPVIEW_SMALL);
}

void CDlgMapViewer::OnApply()
{
    // The focus leaves the Apply button before the button is disabled below.
    FocusDlgItem(this, IDC_COMBO_MAP);
    StoreMapLevel(m_nCurrentMap, m_level);
    // The buttons follow the level's own flag, so they stay enabled if storing left it marked as
    // changed.
    EnableDlgItemPair(this, IDC_BUTTON_MAP_APPLY, IDC_BUTTON_MAP_DISCARD, m_level.m_bChanged);
}

void CDlgMapViewer::OnDiscard()
{
    FocusDlgItem(this, IDC_COMBO_MAP);
    // Reads the level from the game data again, which goes back to the last Apply and not to the
    // state when the window was opened.
    reloadMap(true);
}

void CDlgMapViewer::OnCancel()
{
    // The window stays open, with its edits, when the question is answered with Cancel.
    if (querySaveLevel())
        DestroyWindow();
}

void CDlgMapViewer::OnHover(const MapCellPos& cell)
{
    // All cells of a quadrant share its monster sets, so the lists are rebuilt only when the
    // quadrant changes and the text for each cell.
    const bool quadrantChanged = cell.quadrant != m_nHoverQuadrant;
    if (quadrantChanged) {
        m_pMonsters->deleteAllItems();
        m_pMoreMonsters->deleteAllItems();
        m_nHoverQuadrant = cell.quadrant;
    }
    QString text;
    if (cell.quadrant >= 0) {
        text = FormatText(LoadResString(kCellText), cell.quadrant, cell.x, cell.y);
        int end = -1;
        // The cell's events are consecutive: findCellEvents gives the first index and sets end to
        // the one past the last, so 4 and 6 mean events 4 and 5. A negative index means no events
        // and ends the loop at once.
        for (int i = m_level.findCellEvents(cell, &end); i >= 0 && i < end; ++i)
            text += GetMapEventTypeName(m_level.getEventType(i)) + QStringLiteral(", ");
        text.chop(2);
    }
    SetDlgItemText(IDC_EDIT_CELL, text);
    // fillMonsterLists only appends rows, so it has to run under the same condition that emptied
    // the lists above.
    if (cell.quadrant >= 0 && quadrantChanged)
        fillMonsterLists(cell.quadrant);
}

void CDlgMapViewer::OnManageQuadrants()
{
    CDlgMapQuadManager manager(this);
    // The quadrant last under the mouse is selected first. The number is negative when the mouse
    // was off the map or has not moved since a reload, and then quadrant 0 is taken.
    manager.setMap(&m_level, std::max(m_nHoverQuadrant, 0));
    // On IDOK the manager has already put its copy into m_level. It is shown with false, as
    // reading the level anew would throw the manager's work away.
    if (manager.DoModal() == IDOK)
        reloadMap(false);
}

void CDlgMapViewer::OnManageTerrain()
{
    CDlgMapTerrainManager manager(this);
    manager.setMap(&m_level);
    if (manager.DoModal() == IDOK)
        reloadMap(false);
}

void CDlgMapViewer::OnManageEvents()
{
    CDlgMapEventManager manager(this);
    manager.setMap(&m_level, m_options[kLegendLow], m_options[kLegendHigh], int(m_options[kOverlay]));
    if (manager.DoModal() == IDOK)
        reloadMap(false);
}

void CDlgMapViewer::OnCellClick(const MapCellPos& cell)
{
    // A click off the level or on a cell without events opens nothing.
    if (cell.quadrant < 0 || m_level.findCellEvents(cell, nullptr) < 0)
        return;
    CDlgMapCell dialog(this);
    // The cell window gets m_level itself and no copy, so its edits stay in the level whatever it
    // is closed with.
    dialog.setCell(&m_level, cell.quadrant, cell.x, cell.y);
    dialog.DoModal();
    // An event edited from the cell window changed the level.
    if (m_level.m_bChanged)
        reloadMap(false);
}

void CDlgMapViewer::fillMonsterLists(int q)
{
    // Each distinct monster of the quadrant's two sets, with its chance: a
    // twelfth of the first set's chance for each slot it fills there, a
    // twelfth of the rest for each slot of the second set.
    struct Met {
        // A monster found in both sets has one entry, with its slots counted apart because the two
        // sets have different chances.
        int monster;
        int inFirst;
        int inSecond;
        double chance;
    };
    std::vector<Met> met;
    const uint8_t* sets[2] = {m_level.getMonsterSet(q, 0), m_level.getMonsterSet(q, 1)};
    for (int slot = 0; slot < 12; ++slot) {
        for (int which = 0; which < 2; ++which) {
            const int monster = sets[which][slot];
            // A monster not met before is inserted, and the iterator is taken from insert, as
            // growing the vector invalidates older ones.
            auto found = std::ranges::find(met, monster, &Met::monster);
            if (found == met.end())
                found = met.insert(met.end(), {monster, 0, 0, 0.0});
            ++(which ? found->inSecond : found->inFirst);
        }
    }
    // With a first set chance of 60, a monster in 3 slots of the first set and 2 of the second
    // gets 3 * 60 / 12 + 2 * 40 / 12 = 15 + 6.67 = 21.67. Each set has 12 slots, so the chances of
    // all monsters add up to 100.
    const int chance = m_level.getSetChance(q);
    for (Met& m : met)
        m.chance = m.inFirst * chance / 12.0 + m.inSecond * (100 - chance) / 12.0;
    // Highest chance first; equal chances keep their order.
    for (std::size_t pass = 0; pass < met.size(); ++pass) {
        for (std::size_t k = 0; k + 1 < met.size(); ++k) {
            // The strict comparison never swaps equal chances, which is what keeps their order.
            if (met[k].chance < met[k + 1].chance)
                std::swap(met[k], met[k + 1]);
        }
    }

    CWizardryData* wiz = GetWizData();
    for (std::size_t n = 0; n < met.size(); ++n) {
        // The first 8 entries go to the first list and the others to the second; the shortcuts in
        // the constructor split the letters at the same place.
        CExtListCtrl* list = n < kFirstListMonsters ? m_pMonsters : m_pMoreMonsters;
        // The record is needed only for the icon, so a monster without one is still listed, with
        // icon -1.
        const uint8_t* record = wiz->getMonsterRecord(met[n].monster);
        const QString label = FormatText("(%c) %s", 'A' + int(n), GetRecordLabel(met[n].monster, kRecordMonster));
        const int row = list->insertItem(list->getItemCount(), label, record ? GetMonsterIconIndex(record) : -1);
        // The row keeps the monster number, as after sorting neither the row nor the letter tells
        // which monster it is.
        list->setItemData(row, met[n].monster);
        list->setItemText(row, 1, FormatText("%.2f%%", met[n].chance));
    }
    for (CExtListCtrl* list : {m_pMonsters, m_pMoreMonsters}) {
        list->spreadColumns(1);
        if (list->getItemCount())
            list->setItemSelected(0, true);
    }
}

void CDlgMapViewer::openListedMonster(int list, int row)
{
    const CExtListCtrl* monsters = list == IDC_LIST_MONSTERS ? m_pMonsters : m_pMoreMonsters;
    // A shortcut may name a letter past the last row, or be pressed while the lists are empty.
    if (row >= 0 && row < monsters->getItemCount())
        OpenMonsterEditor(monsters->getItemData(row), this, -1, 0);
}

void CDlgMapViewer::loadOptions()
{
    // Six little-endian words; anything shorter leaves them all at 0.
    const std::optional<QByteArray> bytes =
        registry::ReadBinary(GetWizData()->getRegKey(), QString::fromLatin1(kOptionsValue));
    // The size is checked before any word is read, so a short value is never read past its end.
    if (!bytes || bytes->size() < qsizetype(4 * m_options.size()))
        return;
    for (std::size_t word = 0; word < m_options.size(); ++word)
        m_options[word] = ReadU32(bytes->constData() + 4 * word);
}

void CDlgMapViewer::saveOptions() const
{
    QByteArray bytes;
    // Writes the words in the order in which loadOptions reads them; another order would mix up
    // the stored options.
    for (const quint32 value : m_options)
        AppendU32(bytes, value);
    registry::WriteBinary(GetWizData()->getRegKey(), QString::fromLatin1(kOptionsValue), bytes);
}
