#pragma once

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "platform/winconst.h"
#include "sandbox.h"

// A sandbox with the shared objects that dialogs reach: the game data (its
// profile key and dialog font) and the window list.
class UiTest : public SandboxTest {
protected:
    UiTest()
    {
        g_pWizData = &wiz;
        g_pWndMgr = &windows;
    }
    ~UiTest() override
    {
        g_pWizData = nullptr;
        g_pWndMgr = nullptr;
    }

    CWizardryData wiz;
    CWndMgr windows;
};
