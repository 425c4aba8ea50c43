/*
 * Turns mouse clicks in the map view into walls, masks or features of the working copy, by the
 * tool button that is checked. A tool button first becomes the single checked one, then its
 * handler sets the help text and the display mode; OnPaintCell later reads the tool back from the
 * buttons, so they are the only record of it. Static tables say which tools, features and cursors
 * each edition and map has. Painting writes to the copy first and then redraws the quadrants that
 * may show the cell. OnAdvancedMode decides which tools are enabled and fills the feature combo
 * outside Bane.
 */
#include "dlgmapterrainmanager.h"

#include "maptexts.h"
#include "mapview.h"

#include "gamedata/edition.h"
#include "platform/format.h"
#include "platform/waitcursor.h"
#include "platform/winconst.h"
#include "resources/icons.h"
#include "resources/ids.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"

#include <QComboBox>
#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr int kManagerIcon = 144;
constexpr int kCellText = 43;
constexpr quint64 kFeatureClasses = 0xFFFFF; // legend items 0-19
constexpr int kDeathInRock = 10;             // a landscape offered only in Advanced Mode

// A tool's number is its place in kToolButtons plus one, so both must keep the same order. The
// handlers compare ranges: 1-8 are walls, 9-12 masks, and kFeatureTool is 13.
enum Tool { kNoTool = 0, kFirstWallTool = 1, kLastWallTool = 8, kFirstMaskTool = 9, kBattleTool = 12, kFeatureTool };

// The tool buttons in tool order.
constexpr std::array<int, 13> kToolButtons = {
    IDC_TERRAIN_NO_WALL,      IDC_TERRAIN_PASSAGE,      IDC_TERRAIN_STONE_WALL,  IDC_TERRAIN_DOOR,
    IDC_TERRAIN_FOREST,       IDC_TERRAIN_CAVE_PASSAGE, IDC_TERRAIN_PORTCULLIS,  IDC_TERRAIN_WINDOW,
    IDC_TERRAIN_LANDSCAPE_0,  IDC_TERRAIN_LANDSCAPE_1,  IDC_TERRAIN_LANDSCAPE_2, IDC_TERRAIN_BATTLE_MASK,
    IDC_TERRAIN_FEATURE_TOOL,
};
constexpr int kLandscapeButtons[3] = {IDC_TERRAIN_LANDSCAPE_0, IDC_TERRAIN_LANDSCAPE_1, IDC_TERRAIN_LANDSCAPE_2};

// A map's terrain: the default, landscape masks 0, 1 and 2; and the map's
// kind, which decides the tools and features offered outside Advanced Mode.
struct MapTerrain {
    // Index 0 is the default and index n + 1 is landscape mask n. The numbers are those of
    // GetTerrainName: {0, 2, 9, 1} reads as Road by default with Slabs, Orchid field and Grass as
    // masks 0, 1 and 2.
    std::array<int, 4> terrain;
    int kind;
};

constexpr MapTerrain kBaneTerrain{{15, 16, 17, 14}, 0};
constexpr int kBaneMaps = 16;

// Wizardry VII's maps 0-31.
constexpr MapTerrain kCodsTerrain[] = {
    {{0, 2, 9, 1}, 2},  {{0, 2, 10, 1}, 2}, {{0, 2, 10, 1}, 2},  {{0, 2, 10, 1}, 2},  {{0, 2, 10, 1}, 2},
    {{0, 2, 10, 1}, 2}, {{0, 2, 10, 1}, 2}, {{0, 11, 10, 1}, 4}, {{0, 3, 10, 1}, 6},  {{0, 3, 10, 1}, 6},
    {{0, 3, 7, 1}, 6},  {{0, 3, 10, 1}, 6}, {{0, 3, 10, 1}, 6},  {{0, 2, 10, 1}, 2},  {{1, 6, 3, 2}, 3},
    {{4, 8, 10, 3}, 1}, {{1, 6, 10, 2}, 3}, {{4, 8, 10, 3}, 1},  {{1, 6, 10, 2}, 3},  {{1, 6, 3, 2}, 3},
    {{1, 6, 10, 2}, 3}, {{1, 6, 10, 2}, 3}, {{5, 6, 10, 3}, 5},  {{4, 8, 10, 3}, 1},  {{4, 8, 10, 3}, 1},
    {{5, 6, 7, 3}, 5},  {{4, 8, 10, 3}, 1}, {{5, 12, 10, 1}, 4}, {{5, 6, 10, 13}, 5}, {{4, 8, 10, 3}, 1},
    {{4, 8, 10, 3}, 1}, {{1, 6, 3, 2}, 3},
};

MapTerrain TerrainOf(int map)
{
    // A map number outside the table gets terrain -1, which GetTerrainName shows as "?Unknown",
    // and kind 0. No row of the tables lists kind 0, so such a map is offered the unrestricted
    // tools and features until Advanced Mode is on.
    if (IsBane())
        return map >= 0 && map < kBaneMaps ? kBaneTerrain : MapTerrain{{-1, -1, -1, -1}, 0};
    return map >= 0 && map < int(std::size(kCodsTerrain)) ? kCodsTerrain[map] : MapTerrain{{-1, -1, -1, -1}, 0};
}

// Map kinds as bits: kind k is bit k; 0 offers a thing on every map.
constexpr int Kinds(std::initializer_list<int> kinds)
{
    // Kinds({1, 3}) gives 2 + 8 = 10.
    int mask = 0;
    for (const int k : kinds)
        mask |= 1 << k;
    return mask;
}

bool Offered(int kinds, bool advanced, int kind)
{
    // With the mask 10 of kinds 1 and 3, kind 3 gives 10 >> 3 = 1 and is offered, while kind 2
    // gives 10 >> 2 = 2, whose lowest bit is 0, and is not.
    return !kinds || advanced || (kinds >> kind & 1);
}

// The wall tools Wizardry VII offers by map kind.
struct WallToolRow {
    // The button's control id; OnAdvancedMode enables or disables it by the row's kinds.
    int id;
    int kinds;
};
constexpr WallToolRow kWallTools[] = {
    {IDC_TERRAIN_NO_WALL, 0},
    {IDC_TERRAIN_PASSAGE, Kinds({1, 3})},
    {IDC_TERRAIN_STONE_WALL, 0},
    {IDC_TERRAIN_DOOR, Kinds({3})},
    {IDC_TERRAIN_FOREST, Kinds({2, 4, 6})},
    {IDC_TERRAIN_CAVE_PASSAGE, Kinds({5})},
    {IDC_TERRAIN_PORTCULLIS, Kinds({1})},
    {IDC_TERRAIN_WINDOW, Kinds({3})},
};

// Wizardry VII's features in the combo's order, by map kind.
struct FeatureRow {
    // The number stored in the cell, and the item data of the combo row. The rows are not in order
    // of value, so a combo index is never a feature number.
    int value;
    int kinds;
};
constexpr FeatureRow kCodsFeatures[] = {
    {0, 0},
    {16, Kinds({1})},
    {32, Kinds({1})},
    {24, 0},
    {8, 0},
    {60, 0},
    {44, 0},
    {4, Kinds({1})},
    {48, Kinds({1})},
    {20, Kinds({1, 3, 5})},
    {36, Kinds({1, 3, 5})},
    {40, Kinds({1, 3, 5})},
    {52, 0},
    {12, Kinds({3, 5})},
    {17, Kinds({1})},
    {28, Kinds({1, 3, 5, 6})},
};

// The cursors of the tools 1-12, and of the features the feature tool sets.
constexpr int kToolCursors[] = {157, 159, 158, 160, 161, 162, 163, 164, 165, 165, 165, 166};
// Used for a feature without a row in the edition's table, and for -1, which updateCursor passes
// when the combo has no selection.
constexpr int kUnknownFeatureCursor = 169;
struct FeatureCursor {
    int value;
    int cursor;
};
constexpr FeatureCursor kBaneFeatureCursors[] = {
    {1, 167}, {2, 168},  {3, 175},  {4, 174},  {5, 176},  {6, 191},  {7, 185},  {8, 186},
    {9, 187}, {10, 188}, {11, 189}, {12, 190}, {13, 182}, {14, 172}, {15, 173},
};
constexpr FeatureCursor kCodsFeatureCursors[] = {
    {4, 174},  {8, 171},  {12, 180}, {16, 167}, {17, 181}, {20, 176}, {24, 170}, {28, 182},
    {32, 168}, {36, 177}, {40, 178}, {44, 173}, {48, 175}, {52, 179}, {60, 172},
};

int FeatureCursorOf(int feature, int map)
{
    // Feature 12 shows eggs in the caves of maps 22, 25 and 28, a statue elsewhere.
    if (!IsBane() && feature == 12 && (map == 22 || map == 25 || map == 28))
        return 183;
    // The two editions number their features differently, so each has its own table: 4 gives
    // cursor 174 in both, but 8 gives 186 in Bane and 171 otherwise.
    const auto* first = IsBane() ? std::begin(kBaneFeatureCursors) : std::begin(kCodsFeatureCursors);
    const auto* last = IsBane() ? std::end(kBaneFeatureCursors) : std::end(kCodsFeatureCursors);
    const auto* found = std::find_if(first, last, [feature](const FeatureCursor& row) { return row.value == feature; });
    return found != last ? found->cursor : kUnknownFeatureCursor;
}

// The stairs take two cells.
bool IsTwoCellFeature(int feature)
{
    // The two-cell features are 1 and 2 in Bane, 16 and 32 otherwise. paintFeature asks this to
    // decide whether a click can also change the picture of the quadrant next door.
    return IsBane() ? feature == 1 || feature == 2 : feature == 16 || feature == 32;
}

} // namespace

CDlgMapTerrainManager::CDlgMapTerrainManager(QWidget* parent)
    : CDlgMapManager(IDD_MAP_TERRAIN_MANAGER, QStringLiteral("WizMapTerrainManager"), parent),
      m_view(new CMapView(this))
{
    QObject::connect(m_view, &CMapView::mapViewCellEdit, this,
                     [this](const MapCellPos& cell, bool left) { OnPaintCell(cell, left); });
    QObject::connect(m_view, &CMapView::mapViewHover, this, [this](const MapCellPos& cell) { OnHoverCell(cell); });
    for (std::size_t tool = 0; tool < kToolButtons.size(); ++tool) {
        const int id = kToolButtons[tool];
        // Tools count from 1 because 0 stands for no tool. The id and number are captured by
        // value, as the handler outlives this loop.
        const int number = int(tool) + 1;
        onCommand(id, [this, id, number] {
            // The buttons are set before the tool's handler runs, because the handler and
            // updateCursor find the tool by looking at the buttons.
            checkTool(id);
            if (number <= kLastWallTool)
                OnWallTool();
            else if (number < kFeatureTool)
                OnMaskTool();
            else
                OnFeatureTool();
        });
    }
    onCommand(IDC_TERRAIN_SHOW_MASK, [this] { OnShowLandscapeMask(); });
    onCommand(IDC_TERRAIN_SHOW_FEATURES, [this] { OnShowAllFeatures(); });
    onSelEndOk(IDC_TERRAIN_FEATURE, [this] { OnSelendokFeature(); });
    onCommand(IDC_TERRAIN_ADVANCED, [this] { OnAdvancedMode(); });
}

void CDlgMapTerrainManager::setMap(CMapData* level)
{
    setSource(level);
}

QString CDlgMapTerrainManager::GetTerrainName(int accelerator, int terrain)
{
    static const char* const kNames[] = {
        "Road", "Grass",    "Slabs",        "Water",         "Dungeon floor",    "Cave floor", "Roof/Ceiling",
        "Fog",  "Darkness", "Orchid field", "Death in Rock", "Partial Darkness", "Precipice",  "Illusion Water"};
    // The range check comes before the array access, so -1 from an unknown map is answered with a
    // text and not read from the table.
    const QString name = terrain >= 0 && terrain < int(std::size(kNames)) ? QString::fromLatin1(kNames[terrain])
                                                                          : QStringLiteral("?Unknown");
    // The ampersand marks the digit as the button's access key: accelerator 0 with terrain 2 gives
    // "Slabs (&0)".
    return accelerator >= 0 ? FormatText(QStringLiteral("%s (&%i)"), name, accelerator) : name;
}

bool CDlgMapTerrainManager::OnInitDialog()
{
    CDlgMapManager::OnInitDialog();
    ApplyDialogFont(this);
    // These tools have no use in Bane and are hidden; for the other edition OnAdvancedMode enables
    // or disables them by map.
    if (IsBane()) {
        for (const int id : {IDC_TERRAIN_FOREST, IDC_TERRAIN_CAVE_PASSAGE, IDC_TERRAIN_PORTCULLIS, IDC_TERRAIN_WINDOW,
                             IDC_TERRAIN_LANDSCAPE_2})
            GetDlgItem(id)->hide();
    }
    m_hSmallIcon = IconResource(kManagerIcon);
    setWindowIcon(m_hSmallIcon);
    addAnchor(IDC_MANAGER_VIEW, ANCHOR_SIZEX | ANCHOR_SIZEY);
    addAnchor(IDC_TERRAIN_HELP, ANCHOR_SIZEX);
    for (const int id : {int(IDOK), int(IDCANCEL), int(IDC_MANAGER_CELL_LABEL), int(IDC_TERRAIN_CELL_FEATURE),
                         int(IDC_TERRAIN_FEATURE_LABEL), int(IDC_TERRAIN_CELL_DIRECTION), int(IDC_TERRAIN_ON_LABEL),
                         int(IDC_MANAGER_CELL)})
        addAnchor(id, ANCHOR_MOVEY);

    // The boxes must have their state before the calls below: OnAdvancedMode, OnShowAllFeatures
    // and OnWallTool all read them.
    CheckDlgButton(this, IDC_TERRAIN_NO_WALL, true);
    CheckDlgButton(this, IDC_TERRAIN_SHOW_MASK, true);
    CheckDlgButton(this, IDC_TERRAIN_SHOW_FEATURES, true);
    CheckDlgButton(this, IDC_TERRAIN_ADVANCED, false);

    auto* features = item<QComboBox>(IDC_TERRAIN_FEATURE);
    // Bane's feature list is the same on each map and is filled once here. Otherwise
    // fillFeatureCombo fills it, through OnAdvancedMode below.
    if (IsBane()) {
        features->addItem(QStringLiteral("<none>"), 0);
        for (int value = 1; value <= 15; ++value)
            features->addItem(GetDisplayFeatureName(value, m_mapWork.m_nMap), value);
    }

    // The map number comes from the working copy, so setMap must have been called before the
    // dialog is shown.
    const MapTerrain terrain = TerrainOf(m_mapWork.m_nMap);
    SetDlgItemText(IDC_TERRAIN_DEFAULT, GetTerrainName(-1, terrain.terrain[0]));
    for (int n = 0; n < 3; ++n)
        SetDlgItemText(kLandscapeButtons[n], GetTerrainName(n, terrain.terrain[std::size_t(n) + 1]));

    OnAdvancedMode();
    features->setCurrentIndex(0);

    m_view->createFromPlaceholder(*this, IDC_MANAGER_VIEW);
    m_view->show();
    m_view->setMode(CMapView::MAPVIEW_PAINT | CMapView::MAPVIEW_LAYOUT, 0);
    m_view->setMap(&m_mapWork, -1);
    m_view->setDisplayOptions(quint32(m_featureMask), quint32(m_featureMask >> 32), 0);

    // Sets m_featureMask from the checked box and draws the features. OnWallTool follows to bring
    // the display mode, the help text and the cursor in line with the wall button checked above.
    OnShowAllFeatures();
    OnWallTool();
    return true;
}

int CDlgMapTerrainManager::getTool() const
{
    int tool = kNoTool;
    for (std::size_t n = 0; n < kToolButtons.size(); ++n)
        if (IsDlgButtonChecked(this, kToolButtons[n]))
            tool = int(n) + 1;
    // The result is 0 when no button is checked, which happens after OnWallTool or OnMaskTool has
    // unchecked a disabled tool. Painting then does nothing and the cursor is an arrow.
    return tool;
}

void CDlgMapTerrainManager::checkTool(int id)
{
    for (const int button : kToolButtons)
        CheckDlgButton(this, button, button == id);
}

void CDlgMapTerrainManager::OnPaintCell(const MapCellPos& cell, bool left)
{
    const int tool = getTool();
    // A negative quadrant means the mouse is on no cell of the level.
    if (cell.quadrant < 0 || tool == kNoTool)
        return;
    if (tool <= kLastWallTool) {
        // The wall stored is the tool number less one: No Wall, tool 1, stores 0 and Window, tool
        // 8, stores 7. The left button paints the horizontal wall, the right one the vertical.
        paintWall(cell, tool - kFirstWallTool, left);
    } else if (tool < kFeatureTool) {
        // Tools 9 to 12 become the bits 1, 2, 4 and 8, so the battle mask, tool 12, is bit 8. The
        // left button sets the bit and the right one clears it.
        m_mapWork.setCellFlags(cell, 1 << (tool - kFirstMaskTool), left);
        m_view->redrawQuadrant(cell.quadrant);
    } else if (left) {
        paintFeature(cell);
    } else {
        // The right button picks up the cell's feature. findData gives -1 when the combo lacks it,
        // for instance a feature offered only in Advanced Mode; the combo then has no selection
        // and paintFeature stores nothing until another is chosen.
        auto* features = item<QComboBox>(IDC_TERRAIN_FEATURE);
        features->setCurrentIndex(
            features->findData(m_mapWork.getFeature(cell.quadrant, cell.x, cell.y), Qt::UserRole, Qt::MatchExactly));
        updateCursor();
    }
}

void CDlgMapTerrainManager::paintWall(const MapCellPos& cell, int wall, bool north)
{
    // The wall is stored before any redraw, since the view draws from the working copy.
    m_mapWork.setStoredWall(cell, wall, north);
    m_view->redrawQuadrant(cell.quadrant);
    // The edge cells of the quadrants east and north show the cell's walls too.
    if (cell.x == 7)
        redrawNeighbour(cell, kEast);
    if (cell.y == 7)
        redrawNeighbour(cell, kNorth);
}

void CDlgMapTerrainManager::redrawNeighbour(const MapCellPos& cell, int direction)
{
    // At the border of the level there may be no neighbour, which shows as a negative quadrant.
    const MapCellPos next = m_mapWork.getNeighbourCell(cell.quadrant, cell.x, cell.y, direction);
    if (next.quadrant >= 0)
        m_view->redrawQuadrant(next.quadrant);
}

void CDlgMapTerrainManager::paintFeature(const MapCellPos& cell)
{
    // With no feature chosen (one picked up that the list lacks) a click stores nothing.
    const auto* features = item<QComboBox>(IDC_TERRAIN_FEATURE);
    if (features->currentIndex() < 0)
        return;
    // Both values are read before the cell is written: comparing them decides between a turn and a
    // new feature, and the old one is needed again for the redraw.
    const int chosen = features->currentData().toInt();
    const int current = m_mapWork.getFeature(cell.quadrant, cell.x, cell.y);
    // Clicking the feature a cell has turns it clockwise.
    const int direction =
        chosen == current && chosen ? (m_mapWork.getFeatureDirection(cell.quadrant, cell.x, cell.y) + 1) % 4 : kNorth;
    // A different feature, or none, starts facing north; the same one advances a quarter turn, and
    // % 4 takes direction 3 back to 0.
    m_mapWork.setFeature(cell, chosen);
    m_mapWork.setFeatureDirection(cell, direction);
    // The old feature counts too, because replacing stairs must also remove their second half.
    // Each test below names a side and the direction that follows it clockwise: the first is where
    // the half lies now, the second is where it lay before the turn. Stairs at x = 7 turned from
    // east to south therefore redraw the quadrant to the east, where the old half has to vanish.
    if (IsTwoCellFeature(chosen) || IsTwoCellFeature(current)) {
        // The stairs' second half may lie in the neighbouring quadrant.
        if (cell.x == 0 && (direction == kWest || direction == kNorth))
            redrawNeighbour(cell, kWest);
        if (cell.x == 7 && (direction == kEast || direction == kSouth))
            redrawNeighbour(cell, kEast);
        if (cell.y == 0 && (direction == kSouth || direction == kWest))
            redrawNeighbour(cell, kSouth);
        if (cell.y == 7 && (direction == kNorth || direction == kEast))
            redrawNeighbour(cell, kNorth);
    }
    m_view->redrawQuadrant(cell.quadrant);
    // The mouse has not moved, so no hover event would refresh the feature and direction shown
    // below the map.
    showCellInfo(cell);
}

void CDlgMapTerrainManager::OnHoverCell(const MapCellPos& cell)
{
    showCellInfo(cell);
}

void CDlgMapTerrainManager::showCellInfo(const MapCellPos& cell)
{
    const bool onLevel = cell.quadrant >= 0;
    // Off the level the feature counts as 0, so the lines below blank the texts and never look up
    // a cell that does not exist.
    const int feature = onLevel ? m_mapWork.getFeature(cell.quadrant, cell.x, cell.y) : 0;
    if (feature) {
        SetDlgItemText(IDC_TERRAIN_CELL_FEATURE, GetDisplayFeatureName(feature, m_mapWork.m_nMap));
        SetDlgItemText(IDC_TERRAIN_CELL_DIRECTION,
                       GetDirectionName(m_mapWork.getFeatureDirection(cell.quadrant, cell.x, cell.y)) +
                           QStringLiteral(" wall"));
    } else {
        SetDlgItemText(IDC_TERRAIN_CELL_FEATURE, {});
        SetDlgItemText(IDC_TERRAIN_CELL_DIRECTION, {});
    }
    SetDlgItemText(IDC_MANAGER_CELL,
                   onLevel ? FormatText(LoadResString(kCellText), cell.quadrant, cell.x, cell.y) : QString());
}

void CDlgMapTerrainManager::setDisplayMode(int mode, int maskFlags)
{
    // Walls and features are drawn with the same options, so staying in mode 1 or 2 needs no
    // redraw. Mode 0 is always redrawn, because a different mask may have been chosen within it.
    if (mode != m_nDisplayMode || m_nDisplayMode == 0) {
        m_nDisplayMode = mode;
        const CWaitCursor wait;
        m_view->setDisplayOptions(quint32(m_featureMask), quint32(m_featureMask >> 32), maskFlags);
    }
    // The cursor and the combo depend on the checked tool and not on the mode, so they are updated
    // even when the map is not redrawn.
    updateCursor();
    EnableDlgItem(this, IDC_TERRAIN_FEATURE, IsDlgButtonChecked(this, IDC_TERRAIN_FEATURE_TOOL));
}

void CDlgMapTerrainManager::OnMaskTool()
{
    // Leaving Advanced Mode can disable a landscape that is still checked. It is unchecked first,
    // so that neither the flags below nor getTool count it.
    for (const int id : kLandscapeButtons)
        if (!GetDlgItem(id)->isEnabled())
            CheckDlgButton(this, id, false);
    // The flags stay 0, and no mask is drawn, when the box is off or no mask tool is checked.
    // Otherwise the loop relies on the four mask ids being consecutive: landscape 2 is n = 2 and
    // gives 4, the same bit that OnPaintCell sets for tool 11.
    int flags = 0;
    if (IsDlgButtonChecked(this, IDC_TERRAIN_SHOW_MASK)) {
        for (int n = 0; n < 4; ++n)
            if (IsDlgButtonChecked(this, IDC_TERRAIN_LANDSCAPE_0 + n))
                flags = 1 << n;
    }
    setDisplayMode(0, flags);
    SetDlgItemText(IDC_TERRAIN_HELP, QStringLiteral("Left mouse click to add mask, right mouse click to remove mask. "
                                                    "Move mouse while button pressed to change several cells."));
}

void CDlgMapTerrainManager::OnWallTool()
{
    // Relies on the ids from Passage to Window being consecutive. No Wall is left out, as it is
    // offered on every map and so stays enabled.
    for (int id = IDC_TERRAIN_PASSAGE; id <= IDC_TERRAIN_WINDOW; ++id)
        if (!GetDlgItem(id)->isEnabled())
            CheckDlgButton(this, id, false);
    SetDlgItemText(IDC_TERRAIN_HELP,
                   QStringLiteral("Left mouse click to horizontal walls, right mouse click to vertical walls. "
                                  "Move mouse while button pressed to change several cells."));
    setDisplayMode(1, 0);
}

void CDlgMapTerrainManager::OnFeatureTool()
{
    SetDlgItemText(IDC_TERRAIN_HELP,
                   QStringLiteral("Left mouse click to add feature. Perform additional left mouse clicks to rotate the "
                                  "feature. Right mouse click to pick up current feature from the map."));
    setDisplayMode(2, 0);
    // The focus moves only after setDisplayMode has enabled the combo, since a disabled control
    // cannot take it.
    GetDlgItem(IDC_TERRAIN_FEATURE)->setFocus();
}

void CDlgMapTerrainManager::OnShowLandscapeMask()
{
    // In the other modes no mask is shown; OnMaskTool reads the box when a mask tool is next
    // chosen.
    if (m_nDisplayMode == 0)
        OnMaskTool();
}

void CDlgMapTerrainManager::OnShowAllFeatures()
{
    // The mask takes effect when the view gets it, so both branches below end in setDisplayMode.
    m_featureMask = IsDlgButtonChecked(this, IDC_TERRAIN_SHOW_FEATURES) ? kFeatureClasses : 0;
    if (m_nDisplayMode != 0) {
        m_nDisplayMode = 1; // so that the next line renders again
        setDisplayMode(2, 0);
    } else {
        OnMaskTool();
    }
}

void CDlgMapTerrainManager::OnSelendokFeature()
{
    // The feature tool's cursor depicts the chosen feature, so it follows the combo.
    updateCursor();
}

void CDlgMapTerrainManager::OnAdvancedMode()
{
    // Bane has no rows by map kind: its tools stay as OnInitDialog left them, and its combo must
    // not be refilled from the other edition's list.
    if (IsBane())
        return;
    const bool advanced = IsDlgButtonChecked(this, IDC_TERRAIN_ADVANCED);
    const MapTerrain terrain = TerrainOf(m_mapWork.m_nMap);
    // Death in Rock is terrain 10: on map 1, with {0, 2, 10, 1}, it is mask 1, and that button is
    // enabled only in Advanced Mode.
    for (int n = 0; n < 3; ++n)
        EnableDlgItem(this, kLandscapeButtons[n], terrain.terrain[std::size_t(n) + 1] != kDeathInRock || advanced);
    for (const WallToolRow& row : kWallTools)
        EnableDlgItem(this, row.id, Offered(row.kinds, advanced, terrain.kind));
    // The combo is rebuilt on each switch, so the feature chosen before is not kept.
    fillFeatureCombo(advanced, terrain.kind);
}

void CDlgMapTerrainManager::fillFeatureCombo(bool advanced, int kind)
{
    auto* features = item<QComboBox>(IDC_TERRAIN_FEATURE);
    // Cleared first, since this runs again whenever Advanced Mode is switched. The feature number
    // goes into the item data, which is what painting and picking up use.
    features->clear();
    for (const FeatureRow& row : kCodsFeatures)
        if (Offered(row.kinds, advanced, kind))
            features->addItem(row.value ? GetDisplayFeatureName(row.value, m_mapWork.m_nMap) : QStringLiteral("<none>"),
                              row.value);
}

void CDlgMapTerrainManager::updateCursor()
{
    const int tool = getTool();
    if (tool == kNoTool) {
        m_view->setSystemCursor(Qt::ArrowCursor);
    } else if (tool < kFeatureTool) {
        // The table starts with tool 1, hence the - 1. The three landscapes, tools 9 to 11, share
        // cursor 165.
        m_view->setCursorResource(kToolCursors[tool - 1]);
    } else {
        const auto* features = item<QComboBox>(IDC_TERRAIN_FEATURE);
        // Without a selection -1 is passed, which matches no table row and brings up the
        // unknown-feature cursor.
        const int feature = features->currentIndex() >= 0 ? features->currentData().toInt() : -1;
        m_view->setCursorResource(FeatureCursorOf(feature, m_mapWork.m_nMap));
    }
}
