#pragma once

#include "ui/dlgresizable.h"

class CMapData;
class CMapEventTree;
class CPictureStatic;

// Map Cell Properties: where a cell is, its picture and the tree of its
// events, each of which opens in its dialog and edits the level it is given.
class CDlgMapCell : public CDlgResizable {
public:
    explicit CDlgMapCell(QWidget* parent);

    void setCell(CMapData* level, int q, int x, int y);

protected:
    bool OnInitDialog() override;

private:
    CMapEventTree* m_treeEvents;
    CMapData* m_pMap = nullptr;
    int m_nQuadrant = -1;
    int m_nX = 0;
    int m_nY = 0;
    CPictureStatic* m_pPicture;
};
