#pragma once

#include "dlgmainbase.h"
#include "ui/iconmenu.h"

class CImageViewer;

// The main window of Wizardry 8: picture buttons and a menu that open the
// Wizardry 8 editors and the shared lists, round a level-loading picture of
// the game picked at random; and the fix of the monsters' ids.
class CDlgMainW8 : public CDlgMainBase {
public:
    CDlgMainW8();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    static const CommandRow<CDlgMainW8> kCommands[];

    void setMenuIcons();
    void showLevelPicture();
    void setButtonPictures();
    void OnImageChanger();
    void OnRummageSlf();
    void OnFixMonsterIds();

    CImageViewer* m_levelPicture = nullptr;
    CIconMenu m_iconMenu;
};
