#pragma once

#include "ui/dlgfieldeditor.h"

#include <QTimer>

class CExtListCtrl;
class CImageViewer;
class CPictureStatic;
class QLabel;

// The Item Editor of Wizardry VI and VII (dialog 102): one item record at a
// time in a working copy. Every field is shown read-only and changed through a
// spin, a combo, a check box, a check list or a small dialog, each a row of
// the editor's binding table; Apply stores the copy in the scenario image.
// Beside the fields it lists where the item is used, shows its icon and, for
// a readable item, its text in the game font, and explains four fields in tips.
class CDlgItemEditor : public CDlgFieldEditor {
public:
    explicit CDlgItemEditor(QWidget* parent = nullptr);
    ~CDlgItemEditor() override;

protected:
    void setUpControls() override;
    void onRecordLoaded() override;
    // Any command hides the tip first.
    bool OnCommand(int id) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fillCombos();
    void fillGiftOfIncidents();
    // The text of a readable item beside the fields, growing the dialog to
    // the right while it is shown.
    void updateTextPanel();
    void showTip(int stringId, int buttonId);
    void hideTip();

    CExtListCtrl* m_listRaces = nullptr;
    CExtListCtrl* m_listProfessions = nullptr;
    CExtListCtrl* m_listLoot = nullptr;
    CExtListCtrl* m_listIncidents = nullptr;
    CPictureStatic* m_picIcon = nullptr;
    CImageViewer* m_viewText = nullptr;
    QLabel* m_tip = nullptr;
    QTimer m_tipTimer;         // timer 2: hides the tip after 20 seconds
    bool m_bTextPanel = false; // expanded
};
