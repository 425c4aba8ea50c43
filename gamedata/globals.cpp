#include "globals.h"

CWizardryData* g_pWizData = nullptr;
CTextHelper* g_pTextHelper = nullptr;
CUserHelper* g_pUserHelper = nullptr;
CWndMgr* g_pWndMgr = nullptr;
CMP3Player* g_pMP3Player = nullptr;

CWizardryData* GetWizData()
{
    return g_pWizData;
}

CTextHelper* GetTextHelper()
{
    return g_pTextHelper;
}

CUserHelper* GetUserHelper()
{
    return g_pUserHelper;
}

CWndMgr* GetWndMgr()
{
    return g_pWndMgr;
}

CMP3Player* GetMP3Player()
{
    return g_pMP3Player;
}
