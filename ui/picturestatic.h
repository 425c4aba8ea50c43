#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QImage>

class Dialog;

// A small display of one bitmap or one icon, centred on a background colour;
// with nothing to show it can paint itself in that colour (a colour swatch).
// It is hidden while it has nothing to show.
class CPictureStatic : public QFrame {
public:
    explicit CPictureStatic(QWidget* parent = nullptr);

    // Takes the place, the id and the rectangle of the dialog's control, hidden;
    // nothing happens when the dialog has no such control.
    void createFromPlaceholder(Dialog& parent, int id, bool autoSize, bool staticEdge);
    void setBitmap(const QImage& bitmap);
    void setIcon(const QIcon& icon);
    // The background colour becomes the fill colour of the empty control, which is shown.
    void setFillColor(const QColor& colour);
    // Only the background colour: no repaint, the visibility stays.
    void setBackColor(const QColor& colour) { m_crBack = colour; }
    void freeImage();
    // With auto-size the client area takes the image's size, within the room
    // the placeholder gave it: a larger image is drawn smaller, in its shape.
    void fitToImage();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void imageChanged(bool shown, QSize size);

    QImage m_hBitmap;
    QIcon m_hIcon;
    bool m_bFillWhenEmpty = false;
    QColor m_crBack{Qt::black};
    bool m_bAutoSize = false;
    QSize m_room; // the placeholder's client area; empty: no bound
    int m_cxImage = 0;
    int m_cyImage = 0;
};
