#pragma once

#include "platform/dialog.h"

#include <QIcon>
#include <QString>

// The base of every editor of one game record. It keeps the record's index,
// knows whether a launcher runs it modally or a main window opened it
// modeless, owns the editor's modified flag with its Apply and Discard
// buttons, and asks whether to keep the changes when the editor closes. The
// derived editor keeps the working copy, fills the controls and stores it.
//
// Enter never closes an editor; Esc, the close box and the cancel command
// close it after the question. A modeless editor is in the window list from
// its initialisation until its window is gone, and deletes itself then.
class CDlgRecordEditor : public Dialog {
public:
    explicit CDlgRecordEditor(const DialogTemplate& dialogTemplate, QWidget* parent = nullptr);

    // A launcher sets both before the modal run.
    int m_nRecord = 0;
    bool m_bModal = false;

    // Every edit sets it; Apply and Discard clear it. Enables Apply and Discard.
    void setModified(bool modified);
    bool isModified() const { return m_bModified; }

protected:
    // The save question, with the editor's own noun.
    virtual QString getChangesPrompt() const;
    // Stores the working copy and clears the modified flag; false when the store failed.
    virtual bool applyChanges() { return true; }
    // Fills the controls from the working copy, first copied from the game
    // data when reload is set; sets m_bLoaded while the controls are filled.
    virtual void loadRecord(bool /*reload*/) {}
    // True when the editor may close: nothing changed, No, or Yes with a
    // successful store.
    virtual bool querySaveChanges();

    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    bool OnCommand(int id) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    bool event(QEvent* event) override;

    void onApply();
    void onDiscard();

    QIcon m_hSmallIcon; // the derived editor loads it
    // Clear while loadRecord fills the controls, so that filling them marks nothing modified.
    bool m_bLoaded = false;
    int m_nFocusCtrlId = 0; // takes the focus after Apply and Discard
    int m_nApplyId = 0;
    int m_nDiscardId = 0;

private:
    bool m_bModified = false;
};
