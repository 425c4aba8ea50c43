#pragma once

#include "platform/dialog.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class CExtListCtrl;

// The record picker: any record of a kind (items, monsters, loot, incidents
// on Wizardry VI/VII, and on Wizardry 8 NPCs, encounter tables, missiles,
// facts and spells) or the name of a
// Wizardry 8 resource file (scripts, item models, sounds) chosen from a
// sortable list, with "&None" when asked. A double click opens the record in
// its editor, a script in the script editor, or plays a sound.
class CDlgSelectObject : public Dialog {
public:
    // Keeps a record (null for missiles) of the kind when it returns true.
    using Filter = std::function<bool(const uint8_t* record, int kind)>;

    CDlgSelectObject(QWidget* parent, bool showNone);
    ~CDlgSelectObject() override;

    QString getSelectedName() const { return m_strCurrentName; }

    // In and out: -1 and empty after "&None"; a name row gives index 0.
    int m_nCurrentIndex = 0;
    QString m_strCurrentName;
    int m_nKind = 0;
    // Empty keeps the title by kind.
    QString m_strCaption;
    Filter m_pfnFilter;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool isNameKind() const;
    void fillFromNames();
    void fillFromRecords();
    // Selects, focuses and shows the row; none for -1. The columns are fitted.
    void showRow(int row);
    void openRow(int row);
    int compareRows(int row1, int row2, int column, int direction) const;

    CExtListCtrl* m_list = nullptr;
    std::vector<QImage> m_ilMonsters;
    bool m_bShowNone;
};
