/*
 * Carries what both main windows do alike: setting up buttons and fonts, asking about unsaved
 * data, saving, and running the settings and about dialogs. Closing and restarting both pass
 * through the unsaved-data question before the window is destroyed, and the object is then deleted
 * through the event loop. A restart is only marked here, in the shared game data; the application
 * acts on it at shutdown.
 */
#include "dlgmainbase.h"
#include "dlgabout.h"
#include "dlgsettings.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "platform/messagebox.h"
#include "platform/seam.h"
#include "resources/dialogs.h"
#include "resources/icons.h"
#include "resources/ids.h"
#include "ui/imagebutton.h"

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>

CDlgMainBase::CDlgMainBase(int dialogId) : Dialog(DialogResource(dialogId))
{
    setWindowIcon(IconResource(IDI_MAINFRAME));
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // The zero timer puts the call off until Qt has finished handling the activation. With
        // this window as context, both the connection and a pending call lapse when it is deleted.
        if (state == Qt::ApplicationActive)
            QTimer::singleShot(0, this, [this] { OnActivateEditor(); });
    });
}

void CDlgMainBase::replaceButtons(std::span<const int> buttons)
{
    // Walks the template, not the list: a listed id without a control in the template is passed
    // over.
    for (const ControlTemplate& control : DialogResource(templateId()).controls)
        if (std::ranges::find(buttons, control.id) != buttons.end())
            CImageButton::replaceDlgItem(*this, control.id);
}

void CDlgMainBase::runFocusedButton(std::span<const int> buttons)
{
    const int focused = focusedControlId();
    if (std::ranges::find(buttons, focused) != buttons.end())
        sendCommand(focused);
}

void CDlgMainBase::initWindow()
{
    CWizardryData* wiz = GetWizData();
    wiz->setFontName(wiz->getFontName());
    SetFontOnAllChildren(this, wiz->m_font ? &*wiz->m_font : nullptr, true);
    // Has to run before a window picks its random pictures, as the Wizardry 8 window does right
    // after this call.
    TheSeam().seedRandom(TheSeam().tickCount());
}

bool CDlgMainBase::querySaveBeforeClosing()
{
    CWizardryData* wiz = GetWizData();
    if (!wiz->isModified())
        return true;
    // Cancel is the default button, so a hasty Enter keeps the window open. Yes lets it go only if
    // saving succeeds, No gives the changes up, and any other answer keeps it.
    switch (MessageBox(this,
                       QStringLiteral("Scenario data has been changed but not saved. Do you want to save your "
                                      "changes before exiting?"),
                       MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
        return wiz->saveAllData();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CDlgMainBase::OnCancel()
{
    if (querySaveBeforeClosing())
        DestroyWindow();
}

void CDlgMainBase::PostNcDestroy()
{
    // Not a plain delete, because the call comes from inside the object's own methods, which must
    // still return.
    deleteLater();
}

void CDlgMainBase::OnButtonSave()
{
    GetWizData()->saveAllData();
}

void CDlgMainBase::OnSettings()
{
    CWizardryData* wiz = GetWizData();
    // Copied before the dialog runs, because its OK writes the new folder and language straight
    // into the game data.
    const QString oldPath = wiz->m_strWizPath;
    const int oldLanguage = wiz->m_nLanguage;
    CDlgSettings settings(this);
    if (settings.DoModal() != IDOK)
        return;
    if (!settings.needsRestart()) {
        RedrawWindow(this);
        return;
    }
    // Unsaved data belongs to the loaded folder: it is asked about and saved
    // there before the restart; Cancel keeps the loaded game and its settings.
    const QString newPath = wiz->m_strWizPath;
    const int newLanguage = wiz->m_nLanguage;
    // Changing from folder A to B, A is put back for the question so that Yes saves into A; only
    // then does B return.
    wiz->m_strWizPath = oldPath;
    wiz->m_nLanguage = oldLanguage;
    if (!querySaveBeforeClosing())
        return;
    wiz->m_strWizPath = newPath;
    wiz->m_nLanguage = newLanguage;
    MessageBox(this, QStringLiteral("Program should be restarted now"), MB_ICONINFORMATION);
    wiz->m_bRestart = true;
    DestroyWindow();
}

void CDlgMainBase::OnAbout()
{
    CDlgAbout about(this);
    about.DoModal();
}

void CDlgMainBase::OnActivateEditor()
{
    GetWndMgr()->activateCurrent();
}
