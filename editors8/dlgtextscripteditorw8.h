#pragma once

#include "ui/dlgresizable.h"

#include <QString>

class CTabEdit;

// One Wizardry 8 text script (a monster model or behaviour script, a spell
// appearance or missile script) as plain text, written at once as the loose
// file beside the archive that holds it. The opener sets the script's name
// (lower case) and kind before the run and asks for the names after it.
class CDlgTextScriptEditorW8 : public CDlgResizable {
public:
    explicit CDlgTextScriptEditorW8(QWidget* parent = nullptr);

    QString m_strScriptName; // without folder or extension, in lower case
    int m_nKind = 0;         // a script kind, 8 to 11

    QString getScriptName() const { return m_strScriptName; }
    // After a save under a new name, asks whether the opener's record (called
    // by its kind word) should use it: the new name on Yes, else empty.
    QString getNewScriptName(const QString& kindWord) const;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    QString looseFileShown() const;
    void setCaption();
    void OnChangeText();
    void OnSave();
    void OnSaveAs();
    bool saveScript(const QString& name, bool asNew);

    CTabEdit* m_edit = nullptr;
    bool m_bModified = false;
    bool m_bSavedAs = false;
    bool m_bCrLf = false; // the file ends its lines with CR LF, and so does a save
};

// Runs the editor modally on the script, as the script openers of the game
// data ask for it.
struct ScriptEdit;
ScriptEdit EditTextScript(QWidget* parent, const QString& name, int kind, const QString& recordWord);
