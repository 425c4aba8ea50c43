#pragma once

#include "ui/dlgfieldeditor.h"

class CExtListCtrl;
class CPictureStatic;

// The Item Editor of Wizardry 8 (dialog 210): one record of items.dbs at a
// time in a working copy. Every field is shown read-only and changed through
// a spin, a combo, a check box, a check list or a small dialog, each a row of
// the binding table; Apply stores the copy and the description in the loaded
// databases. Beside the fields it shows the item's picture and lists where the
// item is used: loot, locations, monsters, traders and RPCs.
class CDlgItemEditorW8 : public CDlgFieldEditor {
public:
    explicit CDlgItemEditorW8(QWidget* parent = nullptr);
    ~CDlgItemEditorW8() override;

protected:
    void setUpControls() override;
    // The description and the modifiers brought into the range the editor shows.
    void onRecordCopied() override;
    void onRecordLoaded() override;
    // The description, when it was changed.
    bool applyOwnChanges() override;

private:
    void setUpDecorations();
    void fillCombos();
    // The matter combo of the item's kind takes the place of the other.
    void showTypeControls();
    void showAppearance();
    void fillUsageLists();
    void openLootUsage(int row);
    void openOtherUsage(int row);

    CExtListCtrl* m_listRaces = nullptr;
    CExtListCtrl* m_listProfessions = nullptr;
    CExtListCtrl* m_listLootUsage = nullptr;
    CExtListCtrl* m_listOtherUsage = nullptr;
    CPictureStatic* m_picIcon = nullptr;
    // The description edit reported a change since the last Apply.
    bool m_bDescriptionChanged = false;
};
