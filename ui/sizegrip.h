#pragma once

#include <QWidget>

// The size grip in a resizable dialog's bottom-right corner: pressing it and
// moving the mouse sizes the dialog from that corner.
class CSizeGrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 13;

    explicit CSizeGrip(QWidget* dialog);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where a sizing of our own started, when the platform sizes no window itself.
    bool m_bTracking = false;
    QPointF m_ptPress;
    QSize m_sizePress;
};
