#pragma once

#include "listctrl.h"

#include <QString>
#include <map>
#include <vector>

class QComboBox;
class QToolButton;

// The choices of one row: a text and an image of the list's small images each,
// and the one chosen (0 at first).
class CChoiceList {
public:
    // Empties the list and makes room for n choices.
    void setSize(int n);
    void setAt(int index, const QString& text, int image);
    void removeAll();

    int getCount() const { return int(m_astrTexts.size()); }
    const QString& getText(int index) const { return m_astrTexts[size_t(index)]; }
    int getImage(int index) const { return m_pImages[size_t(index)]; }

    int m_nSelected = 0;

private:
    std::vector<int> m_pImages;
    std::vector<QString> m_astrTexts;
};

// A report list whose rows may carry a small drop-down button at the right end
// of their first column: it opens the row's choices, and the one picked takes
// the row's first text and image. The loot lists show an item range so, one
// item of it at a time.
class CChoiceListCtrl : public CListCtrl {
public:
    explicit CChoiceListCtrl(QWidget* parent = nullptr);

    // Gives the row a button that offers a copy of the choices.
    void addChoiceButton(int row, const CChoiceList& choices);
    void removeChoiceButtons();
    // The chosen entry of the row's choices; 0 for a row without.
    int getChoice(int row) const;
    QToolButton* getChoiceButton(int row) const;
    // The button's place: 16 pixels wide, ending 2 pixels left of the second column.
    QRect getButtonRect(int row) const;
    void repositionButtons();
    // The drop-down of the button pressed last, shared by every row.
    QComboBox* getChoiceBox() const { return m_wndCombo; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buttonPressed(int row);
    void choiceMade(int index);

    std::map<int, CChoiceList> m_mapChoices;
    std::map<int, QToolButton*> m_mapButtons;
    int m_nCurRow = -1;
    QComboBox* m_wndCombo = nullptr;
};
