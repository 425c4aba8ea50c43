#pragma once

#include "gamedata/saveworld.h"
#include "mapeditor/maprenderer.h"
#include "platform/dialog.h"

#include <QImage>
#include <optional>
#include <span>

class CImageViewer;

// "Map" (dialog 153): one drawn map level in a scrolling viewer, the window
// fitted to the picture within the screen's work area. With a save file's
// world items, a click on a cell that holds some lists them ("Items", dialog
// 154). Nothing is changed.
class CDlgMapPicture : public Dialog {
public:
    explicit CDlgMapPicture(QWidget* parent = nullptr);

    // The picture and the renderer that drew it, which must outlive the dialog.
    void setBitmap(const QImage& bitmap, const CMapRenderer* renderer);
    // Optional; the items must outlive the dialog.
    void setItems(std::span<const WorldItem> items) { m_items = items; }

protected:
    bool OnInitDialog() override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fitToPicture();
    void clickCell(const QPoint& point);

    CImageViewer* m_viewer = nullptr;
    QImage m_bitmap;
    const CMapRenderer* m_renderer = nullptr;
    std::span<const WorldItem> m_items;
};

// "Items" (dialog 154): the world items lying on one cell.
class CDlgCellItems : public Dialog {
public:
    explicit CDlgCellItems(QWidget* parent = nullptr);

    void setItems(std::span<const WorldItem> items) { m_items = items; }
    void setCell(int level, int quadrant, int x, int y);

protected:
    bool OnInitDialog() override;

private:
    std::span<const WorldItem> m_items;
    int m_nLevel = 0;
    int m_nQuadrant = 0;
    int m_nX = 0;
    int m_nY = 0;
};

// What the Map dialog marks on a level: the party, one cell, a list of cells
// and a quadrant drawn highlighted (-1 for none).
struct MapPictureMarks {
    std::optional<PartyPlace> party; // its level is not looked at
    MapMarker single;                // quadrant -1: none
    std::span<const MapMarker> markers;
    int highlightedQuadrant = -1;
};

// Draws level n of the loaded game at the normal scale with its display
// features and the marks, and shows it in the Map dialog, modally; a click on
// a cell lists those of the world items that lie there.
void ShowMapPicture(QWidget* parent, int level, const MapPictureMarks& marks, std::span<const WorldItem> items = {});
