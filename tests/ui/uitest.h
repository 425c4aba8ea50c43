#pragma once

#include "gamedata/globals.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "platform/winconst.h"
#include "sandbox.h"

// A sandbox with the shared objects that dialogs reach: the game data (its
// profile key and dialog font), the window list and the user helper's pictures.
class UiTest : public SandboxTest {
protected:
    UiTest()
    {
        g_pWizData = &wiz;
        g_pWndMgr = &windows;
        g_pUserHelper = &user;
        user.Initialize(path("program/"));
    }
    ~UiTest() override
    {
        g_pWizData = nullptr;
        g_pWndMgr = nullptr;
        g_pUserHelper = nullptr;
    }

    CWizardryData wiz;
    CWndMgr windows;
    CUserHelper user;
};
