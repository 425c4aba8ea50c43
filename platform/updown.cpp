/*
 * Draws two stacked arrow buttons in the widget's style and turns a left press into one deltaPos
 * signal, whose sign depends on the half that was hit.
 */
#include "updown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent)
{
    // Clicking an arrow leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void UpDownControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const int half = height() / 2;
    for (int part = 0; part < 2; ++part) {
        // The lower part takes the odd pixel: a height of 21 gives 10 and 11, and mousePressEvent
        // splits at the same 10.
        option.rect = QRect(0, part * half, width(), part ? height() - half : half);
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        style()->drawPrimitive(part ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp, &option, &painter,
                               this);
    }
}

void UpDownControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (event->position().y() < height() / 2)
        pressUp();
    else
        pressDown();
}
