#pragma once

#include "ui/dlgrecordeditor.h"

class CImageViewer;

// The Texts Editor: one group of the text database at a time, drawn in the
// game font, as a display text and as an editable text in the editor's
// notation ("{#}" between strings, "{$%.3u$}" for a byte). Apply encodes the
// group and stores it in memory; the main window's save writes the files.
// The Patch button runs the text patcher on the game's program, which the
// game needs to read a rewritten database.
class CDlgTextsEditor : public CDlgRecordEditor {
public:
    explicit CDlgTextsEditor(QWidget* parent);

protected:
    QString getChangesPrompt() const override;
    // Encodes the editable text and stores it as the current group.
    bool applyChanges() override;
    // Shows the group chosen in the combo afresh.
    void loadRecord(bool reload) override;
    bool OnInitDialog() override;
    bool OnCommand(int id) override;

private:
    void OnSelendokComboTextBlock();
    void updateRelation();
    void updatePictureAndDisplay();
    void loadEditableText();
    void OnDisplayFlags();
    void OnNotationFlags();
    // Searches the groups from header record start on, by step.
    void find(int start, int step);
    void OnPatch();
    int currentRecord() const;

    // The first id of the group shown; none forces the next selection to show one.
    std::optional<int> m_nTextId;
    // Bit 0: special symbols not applied; bit 1: shown.
    int m_nDisplayFlags = 2;
    // The search hit in the display text, to be selected once its group is shown.
    int m_nFoundPos = -1;
    CImageViewer* m_viewer = nullptr;
};
