/*
 * Draws the palette as a scrollable grid and turns clicks into colour numbers. layout chooses the
 * cell size and column count; cellRect and indexAt then map between colour numbers and client
 * points with these and the scroll position, so they must agree. Colours are read from the shared
 * game data at each painting.
 */
#include "palettectrl.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/syscolors.h"

#include <QPainter>
#include <cmath>

CPaletteCtrl::CPaletteCtrl(QWidget* parent) : CImageViewer(parent)
{
    setPictureMenu(false);
}

int CPaletteCtrl::colorCount() const
{
    return GetWizData()->m_nPaletteCount;
}

void CPaletteCtrl::layout(int width, int height)
{
    const QSize area = width == 0 && height == 0 ? clientSize() : QSize(width - 2, height - 2);
    const int n = colorCount();
    // Keeps the former grid and avoids dividing by zero below.
    if (n <= 0 || area.isEmpty())
        return;
    // Area per colour: 256 colours in 200 by 100 give 78.1, so cells start 8 wide and 9 high. That
    // makes 25 columns and 11 rows, room for 275.
    const double cell = double(area.width()) * area.height() / n;
    m_nCellWidth = std::max(int(std::sqrt(cell)), 1);
    m_nCellHeight = std::max(int(cell / m_nCellWidth), 1);
    // The largest cells of about that shape of which all colours fit.
    while ((area.height() / m_nCellHeight) * (area.width() / m_nCellWidth) < n &&
           (m_nCellWidth > 1 || m_nCellHeight > 1)) {
        // Shortens the longer side, height first on a tie, so neither side falls below 1. Ten
        // colours in 50 by 50 start at 15 by 16, which fits 9, and end at 13 by 12, which fits 12.
        if (m_nCellHeight >= m_nCellWidth)
            --m_nCellHeight;
        else
            --m_nCellWidth;
    }
    m_nColumns = std::max(area.width() / m_nCellWidth, 1);
    m_nRows = (n + m_nColumns - 1) / m_nColumns;
    m_bmInfo = QSize(m_nColumns * m_nCellWidth, m_nRows * m_nCellHeight);
    m_nHStep = m_nCellWidth;
    m_nVStep = m_nCellHeight;
    recalcLayout();
    update();
}

void CPaletteCtrl::mark(int index)
{
    if (index == m_nMarked)
        return;
    // Both the old and the new cell need repainting; update() defers the painting, so it sees the
    // new mark set below.
    for (const int cell : {m_nMarked, index})
        if (cell >= 0)
            update(cellRect(cell).translated(contentsRect().topLeft()));
    m_nMarked = index;
}

QRect CPaletteCtrl::cellRect(int index) const
{
    return {m_nCellWidth * (index % m_nColumns) - m_nHPos, m_nCellHeight * (index / m_nColumns) - m_nVPos, m_nCellWidth,
            m_nCellHeight};
}

int CPaletteCtrl::indexAt(const QPoint& point) const
{
    const int x = point.x() + m_nHPos;
    const int y = point.y() + m_nVPos;
    // A point right of the grid would otherwise count as the first cell of the next row.
    if (x < 0 || y < 0 || x >= m_nColumns * m_nCellWidth)
        return -1;
    const int index = x / m_nCellWidth + y / m_nCellHeight * m_nColumns;
    // The last row may be partly filled.
    return index < colorCount() ? index : -1;
}

void CPaletteCtrl::doSize(int, int)
{
    layout(0, 0);
}

void CPaletteCtrl::drawImage(QPainter& dc)
{
    const QRect client(QPoint(), clientSize());
    QRegion rest(client);
    const CWizardryData& wiz = *GetWizData();
    for (int i = 0; i < colorCount(); ++i) {
        const QRect cell = cellRect(i);
        if (!cell.intersects(client))
            continue;
        dc.fillRect(cell, QColor::fromRgb(wiz.m_palette[size_t(i)]));
        rest -= cell;
    }
    for (const QRect& part : rest)
        dc.fillRect(part, GetSysColor(COLOR_BTNFACE));
    if (m_nMarked >= 0 && m_nMarked < colorCount()) {
        // An etched edge: a dark line inside a light one.
        const QRect cell = cellRect(m_nMarked);
        dc.setBrush(Qt::NoBrush);
        dc.setPen(GetSysColor(COLOR_BTNSHADOW));
        // drawRect reaches one pixel beyond the given size: in an 8-pixel cell this outline covers
        // pixels 0 to 6 and the next 1 to 7, so both stay inside.
        dc.drawRect(cell.adjusted(0, 0, -2, -2));
        dc.setPen(GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

void CPaletteCtrl::doLButtonDown(const QMouseEvent&, const QPoint& point)
{
    if (const int index = indexAt(point); index >= 0)
        emit colorPicked(index, 0);
}

void CPaletteCtrl::doRButtonDown(const QMouseEvent&, const QPoint& point)
{
    if (const int index = indexAt(point); index >= 0)
        emit colorPicked(index, 1);
}
