#pragma once

#include "platform/dialog.h"

#include <QImage>
#include <QRgb>
#include <vector>

class CImageViewer;
class QSlider;

// Previews a colour shift of a bitmap file: the picture at twice its size,
// with the values of the red, green and blue sliders added to every pixel's
// channels, each kept within 0 to 255. It writes nothing; the viewer's menu
// saves or copies what is shown.
class CDlgImageChanger : public Dialog {
public:
    explicit CDlgImageChanger(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    QSlider* slider(int id) const;
    void OnButtonOpen();
    void OnVScroll(int code);
    // The sliders' values go to their edits and, once a picture is open, onto it.
    void applyColourShift();

    CImageViewer* m_viewer = nullptr;
    QString m_strFolder;         // of the file opened last
    QImage m_hBitmap;            // what is shown: the picture at twice its size
    QSize m_bmInfo;              // the size shown
    std::vector<QRgb> m_pPixels; // the picture as opened, row by row from the top
};
