#pragma once

#include "ui/dlgresizable.h"
#include "ui/modelesswindow.h"

#include <QString>

class CExtListCtrl;
class QEvent;

// Every string of the Wizardry 8 string table, each changed on a double click
// (at once into the loaded table), and the string roles through which the
// program finds its names: Ctrl+N goes to the next role's first string, a
// right click makes the selected string the first of a role.
class CDlgStringEditorW8 : public CModelessWindow<CDlgResizable> {
public:
    explicit CDlgStringEditorW8(QWidget* parent = nullptr);

    // What a row shows of a string: at most 100 characters, then "...".
    static QString DisplayText(const QString& text);

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setIcon();
    void fillStrings();
    void OnCtrlN();
    void OnRclickStrings();
    void OnDblclkStrings(int row);
    // Selects and focuses the row alone and scrolls it into view.
    void selectRow(int row);

    CExtListCtrl* m_listStrings = nullptr;
};
