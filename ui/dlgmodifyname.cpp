/*
 * Edits one name in either of two modes. setGameName or setText picks the mode and stores the text
 * and limit before the run, OnInitDialog fills the edit from them, and OnOK reads it back. Only
 * the game-name mode also produces bytes.
 */
#include "dlgmodifyname.h"
#include "dialogfunctions.h"

#include "gamedata/edition.h"
#include "gamedata/gametext.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <QLineEdit>

CDlgModifyName::CDlgModifyName(QWidget* parent) : Dialog(DialogResource(IDD_MODIFY_NAME), parent) {}

void CDlgModifyName::setGameName(const QByteArray& name, int limit)
{
    m_strText = GameTextToString(name);
    m_nLimit = limit;
    m_bWide = false;
}

void CDlgModifyName::setText(const QString& text, int limit)
{
    m_strText = text;
    m_nLimit = limit;
    m_bWide = true;
}

bool CDlgModifyName::OnInitDialog()
{
    ApplyDialogFont(this);
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    const CWizardryData* wiz = GetWizData();
    if (m_bWide || IsW8())
        ShowDlgItem(this, IDC_NAME_SYMBOLS, false);
    else if (wiz->m_nLanguage != 0)
        SetDlgItemText(IDC_NAME_SYMBOLS, QStringLiteral("Special symbols: '/' - caret symbol"));
    auto* edit = item<QLineEdit>(IDC_EDIT_NAME);
    edit->setMaxLength(m_nLimit);
    edit->setText(m_strText);
    return true;
}

void CDlgModifyName::OnOK()
{
    m_strText = GetDlgItemText(IDC_EDIT_NAME);
    // The edit's maximum length counts characters; this cut holds the converted bytes to the same
    // number, so a limit of 8 leaves at most 8 bytes.
    if (!m_bWide)
        m_gameName = StringToGameText(m_strText).left(m_nLimit);
    EndDialog(IDOK);
}
