#pragma once

// How to write a record editor on this base
//
// 1. The kind. Its row in gamedata/recordkinds.cpp gives what the base needs:
//    the count, size, getter, store, file and name field of its records, and
//    the noun of the save question. A kind that lacks a fact gets a column there.
// 2. The fields. Every byte the editor reads or writes is a field of the
//    kind's layout in gamedata/recordlayouts.* (a row per field with its offset,
//    width and sign per edition; a text with its length and encoding; entries
//    as an entry array with their own layout), never a literal offset.
// 3. The dialog. Its template in resources/dialogs_*.cpp, its ids in
//    resources/ids_*.h. The base runs the record choosers (an index-ordered
//    and a name-sorted combo, or the sorted one alone), the edit that shows
//    the record's number, Apply and Discard: name them in FieldEditorControls.
// 4. The class, in editors67/ or editors8/: derive from CDlgFieldEditor and
//    hand its constructor the template, the kind, the controls and the
//    binding rows (ui/bindingtable.h: one row per control, each bound to a
//    field of the layout). The base keeps the working copy (m_record) and
//    the rows (m_fields), loads, applies, discards and asks. Override only
//    what is the editor's own:
//      setUpControls()     its own controls (lists, pictures) and the entries
//                          of its combos, once before the first record shows;
//      onRecordCopied()    what it prepares in a copy just taken, before the
//                          rows fill the controls;
//      onRecordLoaded()    what it shows beside the rows (where the record is
//                          used, a picture), after they are filled;
//      applyOwnChanges()   what it stores beside the record (a description);
//      recordName(n)       only where the choosers name records otherwise than
//                          the kind's name field (loot, missiles).
//    What several editors share is bound in one line: bindNameSearch,
//    bindSwap, bindRecreate (ui/dlgtwineditor.h) and bindDuplicate below;
//    a group's extras through m_fields.onRefresh.
// 5. Register its launcher (RegisterEditorLauncher in editors67/editors67.cpp
//    or editors8/editors8.cpp), open it from its main-window button and give
//    the demo (tests/fixtures/demo.cpp) records it shows readably.
// The two item editors are the examples: editors67/dlgitemeditor.* and
// editors8/dlgitemeditorw8.*.

#include "bindingtable.h"
#include "dlgtwineditor.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The controls the base runs.
struct FieldEditorControls {
    RecordCombos combos; // orderId 0: only the name-sorted chooser
    int indexId = 0;     // the edit that shows the record's number; 0 none
    int applyId = 1222;
    int discardId = 1224;
};
inline constexpr FieldEditorControls kItemEditorControls{kItemCombos, 1159, 1234, 1235};

// The base of every editor of one record of a kind: it owns the working copy,
// takes it from the stored record, fills the controls through the binding
// rows, stores it through the kind's store on Apply and renames the record in
// the choosers; the record editor's questions and buttons come with it.
class CDlgFieldEditor : public CDlgTwinEditor {
protected:
    CDlgFieldEditor(const DialogTemplate& dialogTemplate, QWidget* parent, int kind,
                    const FieldEditorControls& controls, std::vector<Binding> rows);

    // The kind's name of record n and its number of records.
    QString recordName(int n) const override;
    int recordCount() const override;

    virtual void setUpControls() {}
    virtual void onRecordCopied() {}
    virtual void onRecordLoaded() {}
    // False keeps the editor modified, as a failed store does.
    virtual bool applyOwnChanges() { return true; }

    // "New...": after the save question, a copy of the record the user picks
    // in the picker (the caption as its title) becomes the last record; ready,
    // when given, completes what lies beside it by its number; the copy is
    // shown and the rename button pressed.
    void bindDuplicate(int buttonId, const QString& caption, int renameId, std::function<void(int)> ready = {});

    bool OnInitDialog() override;
    bool applyChanges() override;
    void loadRecord(bool reload) override;

    const int m_nKind;
    std::vector<uint8_t> m_record; // the working copy
    BindingTable m_fields;

private:
    int m_nIndexId;
};
