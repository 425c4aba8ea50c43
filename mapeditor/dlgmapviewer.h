#pragma once

#include "mapdata.h"
#include "maplegendlist.h"

#include "ui/dlgresizable.h"
#include "ui/modelesswindow.h"

#include <array>
#include <vector>

class CExtListCtrl;
class CMapView;

// The Map Editor of Wizardry VI and VII: the levels of the game, one at a
// time in a copy of its own, drawn with what the legend shows; the cell under
// the mouse described and its quadrant's monsters listed with their chances.
// Apply copies the level into the game data, Discard reloads it. Modeless,
// several at once.
class CDlgMapViewer : public CModelessWindow<CDlgResizable> {
public:
    explicit CDlgMapViewer(QWidget* parent = nullptr);
    ~CDlgMapViewer() override;

    // The level shown; the managers of the level hand their copy back into it.
    CMapData& getLevel() { return m_level; }
    int getCurrentMap() const { return m_nCurrentMap; }
    CMapView* getMapView() const { return m_pMapView; }
    // Draws the level again, from the game data when reload is set.
    void reloadMap(bool reload);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    // The words of the registry value "vmapdata".
    enum OptionWord { kFilterHidden = 0, kLegendLow = 2, kLegendHigh = 3, kOverlay = 4 };

    void DoDataExchange();
    void OnButtonFilter();
    void OnSelendokMapCombo();
    void OnOverlayCheck(int id, int flag);
    void OnCheckSmallMap();
    void OnApply();
    void OnDiscard();
    void OnHover(const MapCellPos& cell);
    void OnCellClick(const MapCellPos& cell);
    void OnManageQuadrants();
    void OnManageTerrain();
    void OnManageEvents();
    void OnLegendState(int row, int newState);
    void openListedMonster(int list, int row);

    // Asks string 143 about a changed copy and stores it on Yes; false on Cancel.
    bool querySaveLevel();
    void applyDisplayOptions();
    void updateLegendChecks();
    void showFilterControls(bool show);
    void fillMonsterLists(int q);
    void loadOptions();
    void saveOptions() const;

    CExtListCtrl* m_pMoreMonsters;
    CExtListCtrl* m_pMonsters;
    CExtListCtrl* m_pLegend;
    CMapView* m_pMapView;
    std::vector<QImage> m_ilMonsterIcons;
    int m_nCurrentMap = 0;
    bool m_bInitialized = false;
    CheckBatch m_pendingLegend;
    std::array<quint32, 6> m_options{};
    CMapData m_level;
    int m_nHoverQuadrant = -2;
};
