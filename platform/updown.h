#pragma once

#include <QWidget>

// The up-down (spin) control. It keeps the Windows sign: the up arrow reports
// a delta of -1 and the down arrow +1, so callers' step constants stay as the
// game editors were written.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);

    // Presses an arrow as the user would.
    void pressUp() { emit deltaPos(-1); }
    void pressDown() { emit deltaPos(+1); }

signals:
    void deltaPos(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
