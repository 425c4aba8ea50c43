#pragma once

class CMP3Player;
class CTextHelper;
class CUserHelper;
class CWizardryData;
class CWndMgr;

// The five shared objects, made and deleted by the application object. Code
// reaches them through the accessors; each is null before it is made.
extern CWizardryData* g_pWizData;
extern CTextHelper* g_pTextHelper;
extern CUserHelper* g_pUserHelper;
extern CWndMgr* g_pWndMgr;
extern CMP3Player* g_pMP3Player;

CWizardryData* GetWizData();
CTextHelper* GetTextHelper();
CUserHelper* GetUserHelper();
CWndMgr* GetWndMgr();
CMP3Player* GetMP3Player();
