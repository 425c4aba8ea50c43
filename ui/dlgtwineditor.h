#pragma once

#include "dlgrecordeditor.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The record choosers of an editor: one combo lists the records in index
// order, the other sorted by name with the index as item data. An editor
// with the sorted one alone has an orderId of 0.
struct RecordCombos {
    int orderId;
    int sortedId;
};
inline constexpr RecordCombos kItemCombos{1991, 1992};
inline constexpr RecordCombos kMonsterCombos{1994, 1993};

// The record choosers of an editor, and what the editors of several kinds
// share beside them (the name search, the swap and the recreation of the
// item editors): written once here. Record editors derive from
// CDlgFieldEditor (dlgfieldeditor.h), which adds the working copy.
class CDlgTwinEditor : public CDlgRecordEditor {
protected:
    // noun names the record in the save question ("item", "monster").
    CDlgTwinEditor(const DialogTemplate& dialogTemplate, QWidget* parent, RecordCombos combos, const QString& noun);

    // "You have made changes to current item. Save them to memory?"
    QString getChangesPrompt() const override;

    // The display name of record n in the loaded game; the choosers, the
    // search and the swap question show it.
    virtual QString recordName(int n) const = 0;
    virtual int recordCount() const = 0;

    // The choosers get every record's name; the sorted one keeps its index as item data.
    void FillRecordCombos();
    // SelectItemCombo, SelectMonsterCombo: selects record n without a
    // notification, in the index-ordered chooser with byIndex, else in the
    // sorted one (no entry selected when none has n as data).
    void SelectRecordCombo(bool byIndex, int n);
    // The record's new name in both choosers (applyChanges).
    void RenameRecordCombos(int n, const QString& name);
    // Shows record n as the user had chosen it in a chooser (the index-ordered
    // one where the editor has it): the first load of an editor.
    void ChooseRecord(int n);

    // The name search of the item editors: the mask edit and the Find, Find
    // Next and Find Prev buttons; notFound is the string shown when the search
    // runs off an end.
    void bindNameSearch(int maskId, int findId, int nextId, int prevId, int notFound);
    // The swap of the item editors: the record moves to another index (1 and
    // up), from record 0 too when firstSwaps is set; exchange swaps the two
    // stored records.
    void bindSwap(int buttonId, bool firstSwaps, std::function<void(int, int)> exchange);
    // The recreation of the item editors: the working copy takes the fields
    // of an item the user picks and shows them as a change.
    void bindRecreate(int buttonId, std::vector<uint8_t>& item);

private:
    void OnSelendokComboId();
    void OnSelendokComboName();
    // Makes record n current in both choosers after the save question; false
    // when the question kept the editor as it was.
    bool moveTo(int n);
    // Makes record n current in both choosers and shows it as stored.
    void showRecord(int n);
    void findName(int maskId, int start, int step, int notFound);
    void swapRecord(const std::function<void(int, int)>& exchange);

    RecordCombos m_combos;
    QString m_noun;
};
