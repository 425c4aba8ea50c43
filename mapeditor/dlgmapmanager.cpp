/*
 * Gives the map managers one way to start and finish: setSource loads the working copy from the
 * caller's level, the subclasses edit that copy, and OnOK or OnCancel loads it back or leaves it.
 * The caller's level is written in handBack alone.
 */
#include "dlgmapmanager.h"

#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/strings.h"

namespace {

constexpr int kPreserveChangesQuestion = 142;

} // namespace

CDlgMapManager::CDlgMapManager(int dialogId, QString persistName, QWidget* parent)
    : CDlgResizable(DialogResource(dialogId), std::move(persistName), parent)
{
}

void CDlgMapManager::setSource(CMapData* level)
{
    m_pMapSource = level;
    m_mapWork.loadMap({level->m_pMapBlock.data(), level->m_pEventBlock.data(), level->m_nMap, false});
}

void CDlgMapManager::handBack()
{
    m_pMapSource->loadMap({m_mapWork.m_pMapBlock.data(), m_mapWork.m_pEventBlock.data(), m_mapWork.m_nMap, true});
}

void CDlgMapManager::OnOK()
{
    // Without a change OK ends as IDCANCEL, so the caller sees that its level was not replaced.
    if (!m_mapWork.m_bChanged) {
        EndDialog(IDCANCEL);
        return;
    }
    handBack();
    EndDialog(IDOK);
}

void CDlgMapManager::OnCancel()
{
    if (!m_mapWork.m_bChanged) {
        EndDialog(IDCANCEL);
        return;
    }
    // The third button, Cancel, is the default, so a stray Enter neither keeps nor drops the
    // edits.
    switch (
        MessageBox(this, LoadResString(kPreserveChangesQuestion), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3)) {
    case IDYES:
        handBack();
        EndDialog(IDOK);
        break;
    case IDNO:
        EndDialog(IDCANCEL);
        break;
    default:
        break; // the dialog stays, with every change
    }
}
