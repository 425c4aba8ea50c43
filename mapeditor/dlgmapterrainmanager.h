#pragma once

#include "dlgmapmanager.h"

#include <QIcon>

class CMapView;

// Manage map terrain: walls, landscape and battle masks and display features
// painted with the mouse on a working copy of the level, one tool at a time.
class CDlgMapTerrainManager : public CDlgMapManager {
public:
    explicit CDlgMapTerrainManager(QWidget* parent);

    void setMap(CMapData* level);

    // The name of terrain kind 0-13, "?Unknown" for another; with an
    // accelerator of 0 or more, "name (&digit)".
    static QString GetTerrainName(int accelerator, int terrain);

protected:
    bool OnInitDialog() override;

private:
    void OnPaintCell(const MapCellPos& cell, bool left);
    void OnHoverCell(const MapCellPos& cell);
    void OnMaskTool();
    void OnWallTool();
    void OnFeatureTool();
    void OnShowLandscapeMask();
    void OnShowAllFeatures();
    void OnSelendokFeature();
    void OnAdvancedMode();

    // 1-8 the wall tools, 9-12 the masks, 13 the feature; 0 for none.
    int getTool() const;
    // The tool buttons are one group: the clicked one is the checked one.
    void checkTool(int id);
    void setDisplayMode(int mode, int maskFlags);
    void updateCursor();
    void showCellInfo(const MapCellPos& cell);
    void paintWall(const MapCellPos& cell, int wall, bool north);
    void paintFeature(const MapCellPos& cell);
    void redrawNeighbour(const MapCellPos& cell, int direction);
    void fillFeatureCombo(bool advanced, int kind);

    CMapView* m_view;
    QIcon m_hSmallIcon;
    quint64 m_featureMask = 0;
    int m_nDisplayMode = 1; // 0 masks, 1 walls, 2 features
};
