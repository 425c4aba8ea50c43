#pragma once

#include "ui/imageviewer.h"

// The game palette as a grid of colour cells, as large as its window allows;
// a click on a cell picks its colour for the button's side, and one cell can
// be marked with an etched edge.
class CPaletteCtrl : public CImageViewer {
    Q_OBJECT

public:
    explicit CPaletteCtrl(QWidget* parent = nullptr);

    // Lays the grid out in an area of that size, the client area for 0, 0.
    void layout(int width, int height);
    // Marks a colour; -1 marks none.
    void mark(int index);
    int marked() const { return m_nMarked; }
    // The colour of the cell at a point of the client area, -1 past the cells.
    int indexAt(const QPoint& point) const;
    QSize cellSize() const { return {m_nCellWidth, m_nCellHeight}; }
    int columns() const { return m_nColumns; }

signals:
    // 0 for the left button, 1 for the right.
    void colorPicked(int index, int button);

protected:
    void doSize(int cx, int cy) override;
    void drawImage(QPainter& dc) override;
    void doLButtonDown(const QMouseEvent& event, const QPoint& point) override;
    void doRButtonDown(const QMouseEvent& event, const QPoint& point) override;

private:
    QRect cellRect(int index) const;
    int colorCount() const;

    int m_nCellWidth = 1;
    int m_nCellHeight = 1;
    int m_nColumns = 1;
    int m_nRows = 0;
    int m_nMarked = -1;
};
