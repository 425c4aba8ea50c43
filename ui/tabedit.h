#pragma once

#include <QTextEdit>

// A multi-line edit in which Tab, with or without Shift, replaces the selection
// by a tab character as an undoable edit instead of moving the focus.
class CTabEdit : public QTextEdit {
public:
    explicit CTabEdit(QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
};
