#pragma once

#include <QCursor>
#include <QFrame>
#include <QImage>

class Dialog;
class QScrollBar;

// One bitmap shown at its own size in a child window of a dialog, with scroll
// bars when the window is smaller than the picture, and a context menu that
// saves the picture as a .bmp file or copies it to the clipboard. The map view
// and the picture editor's canvas and palette replace its drawing and mouse
// handling through the virtual operations.
class CImageViewer : public QFrame {
public:
    explicit CImageViewer(QWidget* parent = nullptr);

    // Takes the place, the id and the rectangle of the dialog's control, with a
    // static edge; nothing happens when the dialog has no such control.
    void createFromPlaceholder(Dialog& parent, int id);
    // The window fits its client area to the picture in these directions at the next layout.
    void setAutoSize(bool fitWidth, bool fitHeight);
    // Mouse input passes through to the window below.
    void setMouseTransparent(bool transparent);
    // Whether a right click offers the picture menu; controls that draw rather than show say no.
    void setPictureMenu(bool offered) { m_bPictureMenu = offered; }
    // The bitmap is shown from its top-left corner; a null bitmap empties the control.
    void setBitmap(const QImage& bitmap);
    const QImage& bitmap() const { return m_hBitmap; }
    void setSystemCursor(Qt::CursorShape shape);
    // A cursor of the program's resources (CursorResource), the arrow for an unknown one.
    void setCursorResource(int id);
    QPoint getScrollPos() const { return {m_nHPos, m_nVPos}; }
    void setScrollPos(const QPoint& position);
    void recalcLayout();

    // Line steps of the two bars in pixels; 0 does not scroll.
    int m_nVStep = 0;
    int m_nHStep = 0;

protected:
    virtual void saveImageAs(const QString& path);
    virtual void copyImageToClipboard();
    virtual void doSize(int cx, int cy);
    // Paints the client area; the painter's origin is the client's top-left corner.
    virtual void drawImage(QPainter& dc);
    // Mouse handlers get the point in client coordinates; by default they do nothing.
    virtual void doLButtonDown(const QMouseEvent&, const QPoint&) {}
    virtual void doLButtonUp(const QMouseEvent&, const QPoint&) {}
    virtual void doRButtonDown(const QMouseEvent&, const QPoint&) {}
    virtual void doRButtonUp(const QMouseEvent&, const QPoint&) {}
    virtual void doMouseMove(const QMouseEvent&, const QPoint&) {}
    // The capture taken with SetCapture was released or lost.
    virtual void doCaptureChanged() {}
    virtual void doContextMenu(const QPoint& screenPos);

    // Keeps the mouse for this control until ReleaseCapture or until its window
    // loses the activation; either end reaches doCaptureChanged.
    void SetCapture() { m_bCapture = true; }
    void ReleaseCapture();

    QSize clientSize() const { return contentsRect().size(); }
    // The part of the client area the picture shows in, without the shown bars.
    QSize pageSize() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

    QScrollBar* m_wndVScroll;
    QScrollBar* m_wndHScroll;
    QImage m_hBitmap;
    QSize m_bmInfo; // the picture's size, which a derived control may set without a bitmap
    QCursor m_hCursor{Qt::ArrowCursor};
    int m_nVPos = 0;
    int m_nHPos = 0;
    bool m_bVBar = false;
    bool m_bHBar = false;
    bool m_bFitHeight = false;
    bool m_bFitWidth = false;
    bool m_bMouseTransparent = false;
    bool m_bPictureMenu = true;

private:
    // The width of a vertical bar and the height of a horizontal one.
    int barThickness() const;
    QPoint clientPoint(const QMouseEvent& event) const;
    void clampScrollPos(Qt::Orientation axis);
    void onScroll(Qt::Orientation axis, int action);

    bool m_bCapture = false;
};
