#pragma once

#include "platform/dialog.h"

#include <QString>

// The Modify phrase dialog: one phrase of an NPC's script, which the game
// matches in upper case. OK is enabled only while the edit holds a text.
class CDlgModifyPhrase : public Dialog {
public:
    explicit CDlgModifyPhrase(QWidget* parent = nullptr);

    QString m_strPhrase; // set before the run; after OK the phrase in upper case

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnChangeEditPhrase();
};
