#pragma once

#include "dlgmapmanager.h"

#include <QIcon>

class CMapView;
class QListWidget;

// Manage map quadrants: quadrants selected and dragged to new stored places,
// each quadrant's two monster sets and the first set's chance, and the
// monsters of a set, on a working copy of the level.
class CDlgMapQuadManager : public CDlgMapManager {
public:
    explicit CDlgMapQuadManager(QWidget* parent);

    // The Map Editor's level and the quadrant selected first.
    void setMap(CMapData* level, int quadrant);

protected:
    bool OnInitDialog() override;

private:
    void DoDataExchange();
    void OnSetChange(int which);
    void OnMonsterDblclk(int which, int row);
    void OnChanceSpin(int delta);
    void OnQuadrantSelected(int quadrant);
    void OnShowNumbers();

    void updateQuadrant();
    void fillMonsterList(int which);
    void showSecondChance();

    QListWidget* m_listSet2 = nullptr;
    QListWidget* m_listSet1 = nullptr;
    CMapView* m_view;
    int m_nQuadrant = 0;
    QIcon m_hSmallIcon;
};
