#pragma once

#include "pixeledit.h"

#include "ui/imageviewer.h"

// The picture editor's canvas: the frame zoomed, painted with the pencil or
// the fill by either mouse button in its own colour, Ctrl + click picking the
// colour under the mouse. It tells its dialog through its signals only.
class CPixelCanvas : public CImageViewer {
    Q_OBJECT

public:
    enum Tool { kPencil = 1, kFill = 2 };

    explicit CPixelCanvas(QWidget* parent = nullptr);

    // The buffer stays the caller's; the history is kept.
    void setFrame(int width, int height, uint8_t* pixels);
    void setZoom(int zoom);
    int zoom() const { return m_nZoom; }
    void setTool(int tool);
    int tool() const { return m_nTool; }
    int pixelAt(int column, int row) const { return m_edit.pixelAt(column, row); }

    void undo();
    void redo();
    void clearHistory();
    bool canUndo() const { return m_edit.canUndo(); }
    bool canRedo() const { return m_edit.canRedo(); }
    // Every pixel of the left colour becomes the right colour, in one step.
    void replaceColor();
    // The clipboard's picture, converted to the palette, centred on the frame in one step.
    void paste();
    void copyImageToClipboard() override;

    // Palette indexes: the left button paints the one, the right button the other.
    int m_nLeftColor = 1;
    int m_nRightColor;

signals:
    // The pixel under the mouse, at every move.
    void mousePixel(int column, int row);
    // Ctrl + click: the index of the pixel, 0 for the left button, 1 for the right.
    void colorPicked(int index, int button);
    // Bit 0: undo possible; bit 1: redo possible.
    void historyChanged(int state);

protected:
    void drawImage(QPainter& dc) override;
    void doLButtonDown(const QMouseEvent& event, const QPoint& point) override;
    void doLButtonUp(const QMouseEvent& event, const QPoint& point) override;
    void doRButtonDown(const QMouseEvent& event, const QPoint& point) override;
    void doRButtonUp(const QMouseEvent& event, const QPoint& point) override;
    void doMouseMove(const QMouseEvent& event, const QPoint& point) override;
    void doCaptureChanged() override;

private:
    QPoint mousePixelAt(const QPoint& point) const;
    void buttonDown(const QMouseEvent& event, const QPoint& point, int button);
    void buttonUp();
    // Repaints the zoomed squares of the pixels changed since the last call.
    void updateChanged();

    CPixelEdit m_edit;
    int m_nZoom = 1;
    int m_nTool = kPencil;
    bool m_bLeftDrawing = false;
    bool m_bRightDrawing = false;
    QPoint m_lastPainted{-1, -1};
};
