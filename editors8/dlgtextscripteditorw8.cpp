/*
 * Edits one text script read from an archive and writes it out as a loose file. The caller sets
 * name and kind, runs the dialog, then asks for the resulting names; EditTextScript wraps that
 * order. Loading turns line ends into plain LF and notes whether CR LF was found, and saveScript
 * turns them back. Both save commands and the question on closing go through saveScript, which
 * alone clears the changed mark after a write and takes over a new name.
 */
#include "dlgtextscripteditorw8.h"

#include "gamedata/codepage.h"
#include "gamedata/globals.h"
#include "gamedata/launchers.h"
#include "gamedata/recordkinds.h"
#include "gamedata/userhelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors8.h"
#include "resources/menus.h"
#include "resources/strings.h"
#include "ui/dlgmodifyname.h"
#include "ui/tabedit.h"

#include <QTimer>

namespace {

constexpr int kNameLimit = 47;

} // namespace

CDlgTextScriptEditorW8::CDlgTextScriptEditorW8(QWidget* parent)
    : CDlgResizable(DialogResource(IDD_TEXT_SCRIPT_EDITOR_W8), QStringLiteral("Wiz8TextScriptEditor"), parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    onEditChange(IDC_SCRIPT_TEXT, [this] { OnChangeText(); });
    onCommand(ID_SCRIPT_SAVE, [this] { OnSave(); });
    onCommand(ID_SCRIPT_SAVE_AS, [this] { OnSaveAs(); });
}

// Needs m_strScriptName and m_nKind already set, because the script is read here and the caption
// is built from them.
bool CDlgTextScriptEditorW8::OnInitDialog()
{
    CDlgResizable::OnInitDialog();
    m_edit = new CTabEdit;
    m_edit->setLineWrapMode(QTextEdit::WidgetWidth);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    replaceControl(IDC_SCRIPT_TEXT, m_edit);
    // The tab stops of a Windows edit: every eight average characters.
    m_edit->setTabStopDistance(8 * m_edit->fontMetrics().averageCharWidth());
    addAnchor(IDC_SCRIPT_TEXT, ANCHOR_SIZEX | ANCHOR_SIZEY);
    setMenu(LoadMenuResource(IDR_TEXT_SCRIPT_MENU));
    setWindowIcon(GetUserHelper()->getScriptIcon());

    CWizardryData* wiz = GetWizData();
    std::vector<uint8_t> bytes;
    if (!wiz->readArchiveFile(GetKindResourcePath(m_strScriptName, m_nKind), bytes, GetKindArchivePath(m_nKind))) {
        MessageBox(this, QStringLiteral("Script file not found!"), MB_OK);
        // Closed once the run has begun, without the question: nothing changed.
        QTimer::singleShot(0, this, [this] { sendCommand(IDCANCEL); });
        return true;
    }
    QString text = AnsiToString(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()),
                                CodePageOfLanguage(wiz->m_nLanguage));
    // One CR LF anywhere marks the whole file, so a script with mixed line ends is saved with CR
    // LF throughout.
    m_bCrLf = text.contains(QLatin1String("\r\n"));
    m_edit->setPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Filling the edit can itself report a change, so the mark is cleared only after the text is
    // in.
    m_bModified = false;
    setCaption();
    return true;
}

QString CDlgTextScriptEditorW8::looseFileShown() const
{
    return CWizardryData::buildSiblingPath(GetKindArchivePath(m_nKind), GetKindResourcePath(m_strScriptName, m_nKind));
}

void CDlgTextScriptEditorW8::setCaption()
{
    setWindowTitle(FormatText(LoadResString(157), looseFileShown(), m_bModified ? QStringLiteral(" *") : QString()));
}

void CDlgTextScriptEditorW8::OnChangeText()
{
    m_bModified = true;
    setCaption();
}

// After a successful save under a new name, m_strScriptName is that name, so this goes on writing
// the new file.
void CDlgTextScriptEditorW8::OnSave()
{
    saveScript(m_strScriptName, false);
}

void CDlgTextScriptEditorW8::OnSaveAs()
{
    CDlgModifyName dialog;
    dialog.setText(m_strScriptName, kNameLimit);
    dialog.setCaption(QStringLiteral("Specify a new name for the script file."));
    // Lower case, because m_strScriptName is kept that way; a cancelled dialog writes nothing.
    if (dialog.DoModal() == IDOK)
        saveScript(dialog.getText().toLower(), true);
}

// Returns whether the file was written. On failure the name, the changed mark and the caption stay
// as they were, so closing still asks about the unsaved text.
bool CDlgTextScriptEditorW8::saveScript(const QString& name, bool asNew)
{
    QString text = m_edit->toPlainText();
    // The edit gives LF alone; "a", LF, "b" goes out as four characters when the script had CR LF.
    if (m_bCrLf)
        text.replace('\n', QLatin1String("\r\n"));
    CWizardryData* wiz = GetWizData();
    if (!wiz->writeArchiveTextFile(GetKindResourcePath(name, m_nKind), GetKindArchivePath(m_nKind), text, asNew)) {
        MessageBox(this, QStringLiteral("Failed to save file!"), MB_ICONERROR);
        return false;
    }
    // The new name is taken over only once its file exists, and is added to the loaded names of
    // this kind. m_bSavedAs then stays set through later plain saves, so the opener can still be
    // offered the name.
    if (asNew) {
        m_strScriptName = name;
        m_bSavedAs = true;
        wiz->addResourceName(m_nKind, name);
    }
    m_bModified = false;
    setCaption();
    return true;
}

// The dialog stays open on Cancel and also when the save after Yes fails, so the text is not lost;
// No drops the changes and closes.
void CDlgTextScriptEditorW8::OnCancel()
{
    if (m_bModified) {
        switch (MessageBox(this, QStringLiteral("Script has changed. Do you want to save it before exit?"),
                           MB_YESNOCANCEL)) {
        case IDCANCEL:
            return;
        case IDYES:
            if (!saveScript(m_strScriptName, false))
                return;
            break;
        default:
            break;
        }
    }
    CDlgResizable::OnCancel();
}

QString CDlgTextScriptEditorW8::getNewScriptName(const QString& kindWord) const
{
    // Without a save under a new name there is nothing to offer, so no question appears.
    if (!m_bSavedAs)
        return {};
    const int answer = AppMessageBox(FormatText(LoadResString(158), kindWord), MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES ? m_strScriptName : QString();
}

// The first result is the name the editor ended with, which is new after a save under another name
// even if the user answers No. The second is filled only on Yes, and an empty recordWord skips the
// question.
ScriptEdit EditTextScript(QWidget* parent, const QString& name, int kind, const QString& recordWord)
{
    CDlgTextScriptEditorW8 editor(parent);
    editor.m_strScriptName = name;
    editor.m_nKind = kind;
    editor.DoModal();
    return {editor.getScriptName(), recordWord.isEmpty() ? QString() : editor.getNewScriptName(recordWord)};
}
