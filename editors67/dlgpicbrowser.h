#pragma once

#include "ui/modelesswindow.h"

#include <QImage>

class CImageViewer;

// The picture browser (dialog 146): the PIC files of the game folder frame by
// frame, each frame centred in the window on the monster background. It saves
// every frame of a file as bitmap files and opens the Picture Editor on the
// frame shown. A modeless window of the window list; several may be open.
class CDlgPicBrowser : public CModelessWindow<Dialog> {
public:
    explicit CDlgPicBrowser(QWidget* parent = nullptr);

    int currentFrame() const { return m_nFrame; }
    int frameCount() const { return m_nCount; }

protected:
    bool OnInitDialog() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Navigation comes at most every 150 ms, so a held key or a fast wheel
    // does not outrun the drawing; true when this one may go on.
    bool acceptNavigation();
    void OnSelendokFiles();
    void showFrame();
    void step(int by);
    void OnSaveAll();
    void OnEditPicture();
    // Frame n as the browser shows and saves it, null when it cannot be drawn;
    // the result is the file's frame count.
    int drawFrame(int n, QImage& bitmap) const;

    CImageViewer* m_view = nullptr;
    QImage m_bitmap;
    QString m_strFile;
    int m_nSelected = -1;
    int m_nFrame = 0;
    int m_nCount = 0;
    quint32 m_nLastNavigation;
};
