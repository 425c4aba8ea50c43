#pragma once

#include "gamedata/recordlayouts.h"
#include "ui/dlgfieldeditor.h"

#include <array>
#include <map>
#include <set>
#include <vector>

class CChoiceListCtrl;
class CExtListCtrl;

// The Loot Editor of Wizardry VI and VII (dialog 164): one loot record at a
// time in a working copy, six or eight entries (gold, an item range, an item
// range with a delay, experience, each with its chance) and the trap that
// guards them, each control a row of the binding table. Beside the record it
// shows what the loot gives, the monsters and incidents that give it and the
// map cells whose loot events hold it, one shown on the map by a double click.
// Loot records have no names in the game: the chooser shows the user's own.
class CDlgLootEditor : public CDlgFieldEditor {
public:
    explicit CDlgLootEditor(QWidget* parent = nullptr);

protected:
    QString recordName(int n) const override;
    void setUpControls() override;
    void onRecordCopied() override;
    void onRecordLoaded() override;
    bool applyChanges() override;

private:
    // A cell whose loot event gives the loot.
    struct Place {
        int level, quadrant, x, y;
    };
    // A number the user set: stored as it is, and at Apply a 0 becomes the default.
    struct Default {
        RecordField field;
        int value;
    };

    static std::vector<Binding> LootFields(CDlgLootEditor* editor);
    static std::vector<Binding> EntryFields(CDlgLootEditor* editor, int i);
    // The entry takes another type: what the new type reads that the old one
    // did not mean starts at the type's defaults.
    void retype(uint8_t* loot, int i, int type);
    // Shows the controls of the entry's type.
    void showEntryRow(int i);
    void fillReferrers();
    void fillPlaces();
    void showPlace(int row);

    CChoiceListCtrl* m_listContains = nullptr;
    CExtListCtrl* m_listTraps = nullptr;
    CExtListCtrl* m_listReferrers = nullptr;
    CExtListCtrl* m_listPlaces = nullptr;
    std::array<bool, 8> m_noItem{};    // an item entry the user made has no item chosen yet
    std::map<int, Default> m_defaults; // by offset in the record
    std::set<int> m_goldEdited;        // entries whose amounts the user set
    std::vector<Place> m_places;       // one per row of the places list
};
