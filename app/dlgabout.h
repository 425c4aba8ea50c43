#pragma once

#include "platform/dialog.h"

#include <QImage>

class CImageViewer;

// The program's credits as a picture drawn in the loaded game's own font (the
// message font of Wizardry VI and VII, one of four fonts of Wizardry 8, picked
// anew at each opening), beside the plain credits. Both main windows open it
// modally.
class CDlgAbout : public Dialog {
public:
    explicit CDlgAbout(QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;

private:
    QImage renderCredits() const;

    CImageViewer* m_viewer = nullptr;
    QImage m_bitmap;
};
