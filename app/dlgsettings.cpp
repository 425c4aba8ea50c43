/*
 * Lets the user change game folder, game language and dialog font, which are read from the shared
 * game data and written back to it. A new folder or language marks that a restart is needed, while
 * a new font is applied at once to this program's windows. Browsing changes the shared folder
 * before OK is pressed, so the folder found on opening is kept for comparison and for Cancel.
 */
#include "dlgsettings.h"

#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "gamedata/wndmgr.h"
#include "platform/messagebox.h"
#include "platform/seam.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <QComboBox>
#include <QLineEdit>

CDlgSettings::CDlgSettings(QWidget* parent) : Dialog(DialogResource(IDD_SETTINGS), parent)
{
    onCommand(IDC_BUTTON_BROWSE, [this] { OnButtonBrowse(); });
    onCommand(IDC_BUTTON_CHANGE_FONT, [this] { OnButtonChangeFont(); });
}

bool CDlgSettings::OnInitDialog()
{
    CWizardryData* wiz = GetWizData();
    SetFontOnAllChildren(this, wiz->m_font ? &*wiz->m_font : nullptr, true);
    auto* language = item<QComboBox>(IDC_COMBO_LANGUAGE);
    // The position in the list is the language number itself (0 English, 1 German, 2 Russian), so
    // the order must not change.
    language->addItems({QStringLiteral("English"), QStringLiteral("German"), QStringLiteral("Russian")});
    language->setCurrentIndex(wiz->m_nLanguage);
    m_strOldPath = wiz->m_strWizPath;
    item<QLineEdit>(IDC_EDIT_WIZPATH)->setText(m_strOldPath);
    item<QLineEdit>(IDC_EDIT_FONT)->setText(wiz->getFontName());
    return true;
}

void CDlgSettings::OnButtonBrowse()
{
    if (GetWizData()->chooseGameFolder())
        item<QLineEdit>(IDC_EDIT_WIZPATH)->setText(GetWizData()->m_strWizPath);
}

void CDlgSettings::OnButtonChangeFont()
{
    const CWizardryData* wiz = GetWizData();
    QFont font = wiz->m_font.value_or(this->font());
    // Starts from the family in the edit field, so a font picked earlier in the same dialog is
    // offered again.
    font.setFamily(item<QLineEdit>(IDC_EDIT_FONT)->text());
    // Empty when the user cancels; the field then keeps its text.
    if (const auto face = TheSeam().chooseFont(this, font)) {
        m_bFont = true;
        item<QLineEdit>(IDC_EDIT_FONT)->setText(*face);
    }
}

void CDlgSettings::OnOK()
{
    CWizardryData* wiz = GetWizData();
    const QString path = item<QLineEdit>(IDC_EDIT_WIZPATH)->text();
    if (path.isEmpty()) {
        MessageBox(this,
                   QStringLiteral("Please, specify Game Installation Path. Editor cannot continue without access "
                                  "to Game Installation Path."),
                   MB_OK);
        return;
    }
    // Compared with the folder kept on opening, since Browse may already have changed the one in
    // the game data.
    if (path != m_strOldPath) {
        m_bRestart = true;
        wiz->setWizPath(path);
    }
    const int language = item<QComboBox>(IDC_COMBO_LANGUAGE)->currentIndex();
    // The combo box reports -1 when nothing is selected, and the language then stays.
    if (language >= 0 && language != wiz->m_nLanguage) {
        m_bRestart = true;
        wiz->m_nLanguage = language;
    }
    EndDialog(IDOK);
    wiz->setFontName(item<QLineEdit>(IDC_EDIT_FONT)->text());
    GetWndMgr()->applyFont();
}

void CDlgSettings::OnCancel()
{
    // Only the folder needs undoing: language and font reach the game data in OnOK alone.
    GetWizData()->setWizPath(m_strOldPath);
    EndDialog(IDCANCEL);
}
