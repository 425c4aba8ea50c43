#pragma once

#include "dlgmainbase.h"

#include <QImage>

// The main window of Wizardry VI and VII: the launch pad of the editors and
// viewers.
class CDlgMain : public CDlgMainBase {
public:
    CDlgMain();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    static const CommandRow<CDlgMain> kCommands[];

    void pruneMenu();
    QString caption() const;

    // The picture behind the buttons, shown in an image viewer in place of its placeholder.
    QImage m_bmpBackground;
};
