#pragma once

#include "ui/bindingtable.h"
#include "ui/dlgtwineditor.h"

#include <cstdint>
#include <vector>

class CExtListCtrl;
class CPictureStatic;

// The Item Editor of Wizardry 8 (dialog 210): one record of items.dbs at a
// time in a working copy. Every field is shown read-only and changed through
// a spin, a combo, a check box, a check list or a small dialog, each a row of
// the binding table; Apply stores the copy and the description in the loaded
// databases. Beside the fields it shows the item's picture and lists where the
// item is used: loot, locations, monsters, traders and RPCs.
class CDlgItemEditorW8 : public CDlgTwinEditor {
public:
    explicit CDlgItemEditorW8(QWidget* parent = nullptr);
    ~CDlgItemEditorW8() override;

protected:
    QString recordName(int n) const override;
    int recordCount() const override;
    bool applyChanges() override;
    void loadRecord(bool reload) override;

    bool OnInitDialog() override;

private:
    void setUpControls();
    void setUpDecorations();
    void fillCombos();
    // The matter combo of the item's kind takes the place of the other.
    void showTypeControls();
    void showAppearance();
    void fillUsageLists();
    // "Create new item...": a copy of an item the user picks becomes the last
    // item, shown and then renamed.
    void createItem();
    void openLootUsage(int row);
    void openOtherUsage(int row);

    std::vector<uint8_t> m_item; // the working copy
    BindingTable m_fields;
    CExtListCtrl* m_listRaces = nullptr;
    CExtListCtrl* m_listProfessions = nullptr;
    CExtListCtrl* m_listLootUsage = nullptr;
    CExtListCtrl* m_listOtherUsage = nullptr;
    CPictureStatic* m_picIcon = nullptr;
    // The description edit reported a change since the last Apply.
    bool m_bDescriptionChanged = false;
};
