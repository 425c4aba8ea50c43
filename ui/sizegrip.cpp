/*
 * Lets a small grip size its top-level window. A left press first asks the platform for a native
 * resize; when that is refused, the mouse handlers resize the window themselves from the press
 * point and window size saved at the press.
 */
#include "sizegrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

CSizeGrip::CSizeGrip(QWidget* dialog) : QWidget(dialog)
{
    setCursor(Qt::SizeFDiagCursor);
}

void CSizeGrip::paintEvent(QPaintEvent*)
{
    // Three ridges, each a highlight line and shadow lines, from the
    // bottom-left to the top-right of what is left of the square.
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const int a = width() / 3;
    // At a width of 13, a is 4 and n is 2: ridges start at 0, 4 and 8, each one light line and two
    // dark ones.
    const int n = a > 4 ? a - 1 - 2 : a - 2;
    const int right = width();
    const int bottom = height();
    int left = 0;
    int top = 0;
    for (int ridge = 0; ridge < 3; ++ridge) {
        painter.setPen(palette().light().color());
        painter.drawLine(left, bottom, right, top);
        painter.setPen(palette().dark().color());
        for (int line = 0; line < n; ++line) {
            ++left;
            ++top;
            painter.drawLine(left, bottom, right, top);
        }
        left += a - n;
        top += a - n;
    }
}

void CSizeGrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QWindow* dialog = window()->windowHandle();
    if (dialog && dialog->startSystemResize(Qt::RightEdge | Qt::BottomEdge))
        return;
    m_bTracking = true;
    m_ptPress = event->globalPosition();
    m_sizePress = window()->size();
}

void CSizeGrip::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bTracking)
        return;
    // Global positions are needed because the grip moves along with the corner it drags.
    const QPointF moved = event->globalPosition() - m_ptPress;
    window()->resize(m_sizePress + QSize(qRound(moved.x()), qRound(moved.y())));
}

void CSizeGrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bTracking = false;
}
