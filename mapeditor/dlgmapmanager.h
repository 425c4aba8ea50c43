#pragma once

#include "mapdata.h"

#include "ui/dlgresizable.h"

// The base of the managers that edit a private copy of the Map Editor's level
// (events, quadrants, terrain). The copy starts unchanged; OK hands it back
// into the editor's level when it changed, and Cancel asks whether to keep
// the changes. A manager ends with IDOK exactly when it replaced the level.
class CDlgMapManager : public CDlgResizable {
public:
    CDlgMapManager(int dialogId, QString persistName, QWidget* parent);

    // The Map Editor's level, which the working copy is loaded from.
    void setSource(CMapData* level);

protected:
    void OnOK() override;
    void OnCancel() override;

    CMapData* m_pMapSource = nullptr;
    CMapData m_mapWork;

private:
    // The editor's level becomes the working copy, counted as changed.
    void handBack();
};
