#pragma once

#include "mapdata.h"
#include "maprenderer.h"
#include "ui/imageviewer.h"

#include <array>

// The scrolling picture of one level that every map window embeds: one
// rendered bitmap per quadrant, painted at the quadrants' places, and mouse
// actions turned into cells or quadrants for the window, by mode.
class CMapView : public CImageViewer {
    Q_OBJECT

public:
    enum Mode {
        MAPVIEW_QUADRANTS = 1, // presses select and drag quadrants
        MAPVIEW_PAINT = 2,     // presses and drags report cells to paint
        MAPVIEW_PICKCELL = 4,  // a click picks a cell, which stays outlined
        MAPVIEW_CLICK = 8,     // clicks report their cell, moves the cell below
        MAPVIEW_SMALL = 0x10,  // the small scale
        MAPVIEW_QUADNUMBERS = 0x20,
        MAPVIEW_LAYOUT = 0x40, // quadrants at their layout places, else at their stored places
    };

    explicit CMapView(QWidget* parent = nullptr);

    void setMap(CMapData* level, int selected);
    void setMode(int add, int remove);
    void setDisplayOptions(quint32 legendLow, quint32 legendHigh, int overlay);
    // Renders one quadrant again after an edit of it, when the view is next
    // painted: a stroke over many of its cells draws it once.
    void redrawQuadrant(int q);
    // Scrolls so that as many whole quadrants as the view holds are in view,
    // in its middle: a level opens on its quadrants, not on an empty part.
    void scrollQuadrantsIntoView();

    MapCellPos cellAtPoint(int x, int y) const;
    QPoint getQuadrantPixelOrigin(int q) const;
    // The whole level as the control shows it, from its top-left corner.
    QImage paintWholeMap();

    int getMode() const { return m_nMode; }
    int getSelectedQuadrant() const { return m_nSelectedQuadrant; }
    MapCellPos getLastCell() const { return m_lastCell; }
    int getCellWidth() const { return m_nCellWidth; }

signals:
    // A press selected another quadrant.
    void mapViewQuadrant(int quadrant);
    // The cell under the pointer, quadrant -1 for none.
    void mapViewHover(const MapCellPos& cell);
    void mapViewCellClick(const MapCellPos& cell);
    // A cell to paint; left is false for the right button.
    void mapViewCellEdit(const MapCellPos& cell, bool left);

protected:
    void saveImageAs(const QString& path) override;
    void copyImageToClipboard() override;
    void drawImage(QPainter& dc) override;
    void doLButtonDown(const QMouseEvent& event, const QPoint& point) override;
    void doLButtonUp(const QMouseEvent& event, const QPoint& point) override;
    void doRButtonDown(const QMouseEvent& event, const QPoint& point) override;
    void doRButtonUp(const QMouseEvent& event, const QPoint& point) override;
    void doMouseMove(const QMouseEvent& event, const QPoint& point) override;
    void doCaptureChanged() override;
    void doContextMenu(const QPoint& screenPos) override;

private:
    void paintMap(QPainter& dc, QPoint scroll) const;
    QPoint quadrantOrigin(int q, QPoint scroll) const;
    // Renders quadrants [first, end) into their bitmaps, one renderer for them all.
    void renderQuadrants(int first, int end);
    void renderStaleQuadrants();
    void pickQuadrant(int x, int y);
    void paintPress(const QPoint& point, bool left);

    quint32 m_legendLow = 0;
    quint32 m_legendHigh = 0;
    int m_overlay = 0;
    std::array<QImage, kMaxQuadrants> m_quadBitmaps;
    quint32 m_staleQuadrants = 0; // bit q: quadrant q waits for its redraw
    MapNumberPictures m_numberPictures;
    CMapData* m_pLevel = nullptr;
    int m_nSelectedQuadrant = -1;
    bool m_bDragging = false;
    QPoint m_dragOffset;
    bool m_bLeftHeld = false;
    bool m_bRightHeld = false;
    MapCellPos m_lastCell;
    int m_nMode = 0;
    int m_nExtentX = 0;
    int m_nExtentY = 0;
    int m_nCellWidth = 15;
    int m_nCellHeight = 15;
    int m_nQuadWidth = 120;
    int m_nQuadHeight = 120;
};
