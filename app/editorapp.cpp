/*
 * Starts the editor, handles its application-wide keys and shuts it down again. Start-up creates
 * the shared objects, registers the editors and the settings dialog, loads the game data and
 * texts, and ends by opening the main window that fits the loaded game. When that window is
 * destroyed the event loop quits, and shutdown then frees the windows before the shared objects
 * they use. If the settings asked for a restart, the program is launched again as the last step.
 */
#include "editorapp.h"
#include "dlgmain.h"
#include "dlgmainw8.h"
#include "dlgsettings.h"

#include "editors67/editors67.h"
#include "editors8/editors8.h"
#include "editors8/npcscript.h"
#include "gamedata/edition.h"
#include "gamedata/globals.h"
#include "gamedata/launchers.h"
#include "gamedata/log.h"
#include "gamedata/mp3player.h"
#include "gamedata/texthelper.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "platform/appkeys.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/seam.h"
#include "platform/windowops.h"

#include <QApplication>

CEditorApp::CEditorApp(QStringList arguments) : m_arguments(std::move(arguments)) {}

CEditorApp::~CEditorApp() = default;

bool CEditorApp::InitInstance()
{
    // Cleared first, so that shutdown can delete all five whatever start-up reached; deleting a
    // null pointer does nothing.
    g_pWizData = nullptr;
    g_pTextHelper = nullptr;
    g_pUserHelper = nullptr;
    g_pWndMgr = nullptr;
    g_pMP3Player = nullptr;

    StartLog();

    g_pMP3Player = new CMP3Player;
    WriteLog("CMP3Player created sucessfully");
    g_pWndMgr = new CWndMgr;
    WriteLog("CWndMgr created sucessfully");
    g_pUserHelper = new CUserHelper;
    WriteLog("CUserHelper created sucessfully");
    g_pTextHelper = new CTextHelper;
    WriteLog("CTextHelper created sucessfully");
    g_pWizData = new CWizardryData;
    WriteLog("CWizardryData created sucessfully");

    // Each profile gets a registry key of its own: the arguments "my" and "game" give a key ending
    // in "my game\". Without arguments the key set by CWizardryData stays. It must be settled
    // before Initialize runs.
    if (!commandLine().isEmpty())
        g_pWizData->m_strRegKey = QStringLiteral("SOFTWARE\\*Vellumark* (custom)\\%1\\").arg(commandLine());
    WriteLog("Regkey now is:");
    WriteLogW(g_pWizData->m_strRegKey);

    m_keyFilter = std::make_unique<AppKeyFilter>(
        [this](int virtualKey, bool shift) { return PreTranslateMessage(virtualKey, shift); });
    // Installed on the application object, so it sees the keys of every window.
    qApp->installEventFilter(m_keyFilter.get());

    WriteLog("Calling g_pWizData->Initialize()...");
    // The editors, the settings dialog and the script copier are registered before Initialize, so
    // that they are in place while it runs.
    RegisterEditors67();
    RegisterEditors8();
    RegisterSettingsDialog([] {
        CDlgSettings settings;
        return settings.DoModal();
    });
    InstallNpcScriptCopier();
    g_pWizData->Initialize();
    // The objects made so far are left for ExitInstance to free.
    if (!g_pWizData->m_bInitialized)
        return false;
    WriteLog("g_pWizData->Initialize() returned TRUE");

    WriteLog("Calling g_pTextHelper->LoadStringArrays()...");
    g_pTextHelper->LoadStringArrays();
    WriteLog("g_pTextHelper->LoadStringArrays() returned.");

    m_strProgramPath = QCoreApplication::applicationFilePath();
    // Keeps the closing slash: "/opt/app/editor" gives "/opt/app/". Qt uses forward slashes here
    // on every platform.
    const QString programFolder = m_strProgramPath.left(m_strProgramPath.lastIndexOf('/') + 1);
    WriteLog("Calling g_pUserHelper->Initialize...");
    WriteLogW(registry::Folder());
    // The program's folder is read-only once installed: the user files go to
    // the user's folder, and the ones an older version kept beside the program
    // are read from there until then.
    g_pUserHelper->Initialize(registry::Folder(), programFolder);
    WriteLog("g_pUserHelper->Initialize returned.");

    createMainWindow();
    return true;
}

void CEditorApp::createMainWindow()
{
    const bool w8 = IsW8();
    WriteLog(w8 ? "Creating CDlgMainW8..." : "Creating CDlgMain...");
    // The cast gives both branches a common type; the two window classes are siblings, so their
    // pointers have none by themselves.
    CDlgMainBase* mainWindow = w8 ? static_cast<CDlgMainBase*>(new CDlgMainW8) : new CDlgMain;
    WriteLog(w8 ? "CDlgMainW8 created." : "CDlgMain created.");
    SetAppMainWindow(mainWindow);
    // Destroying the main window ends the program.
    QObject::connect(mainWindow, &QObject::destroyed, qApp, &QCoreApplication::quit);
    WriteLog(w8 ? "Calling pdlg->Create(IDD_MAIN_W8_DIALOG)..." : "Calling pdlg->Create(IDD_MAIN_DIALOG)...");
    mainWindow->Create();
}

bool CEditorApp::PreTranslateMessage(int virtualKey, bool shift)
{
    if (virtualKey == 'S') {
        CWizardryData* data = GetWizData();
        // The key counts as taken even when there is nothing to save or the answer is No.
        if (data && data->isModified() &&
            AppMessageBox(QStringLiteral("Scenario data has been modified in memory. Do you want to save "
                                         "changes to scenario file?"),
                          MB_YESNO) == IDYES)
            data->saveAllData();
        return true;
    }
    if (virtualKey == AppKeyFilter::VK_TAB) {
        if (CWndMgr* windows = GetWndMgr()) {
            if (shift)
                windows->activatePrevious();
            else
                windows->activateNext();
        }
        return true;
    }
    if (virtualKey == 'M') {
        BringWindowToTop(AppMainWindow());
        return true;
    }
    // Other keys go on to the window that has the focus.
    return false;
}

int CEditorApp::ExitInstance()
{
    // Read now, because the game data is deleted before the flag is needed.
    const bool restart = g_pWizData && g_pWizData->m_bRestart;
    if (m_keyFilter)
        qApp->removeEventFilter(m_keyFilter.get());

    // The windows go first, the main window with every window it owns: a
    // closing editor still writes its options through the game data.
    delete AppMainWindow();
    SetAppMainWindow(nullptr);

    delete g_pUserHelper;
    g_pUserHelper = nullptr;
    delete g_pWndMgr;
    g_pWndMgr = nullptr;
    delete g_pTextHelper;
    g_pTextHelper = nullptr;
    // Deleted after the windows and helpers, so that it is still there while they close.
    delete g_pWizData;
    g_pWizData = nullptr;
    delete g_pMP3Player;
    g_pMP3Player = nullptr;

    // Launched only after everything is released, with the same path and arguments, so the new run
    // uses the same settings profile.
    if (restart)
        TheSeam().startProgram({m_strProgramPath, m_arguments, QString(), false});
    return 0;
}
