/*
 * Gives rows of a report list a drop-down button each and lets one combo box serve them all. The
 * buttons and a copy of each row's choices sit in two maps keyed by row number, and m_nCurRow
 * names the row whose choices the box holds. A press fills the box and opens it at that row; a
 * pick then changes the row's text and image and is kept in the row's copy, where getChoice finds
 * it. As the keys are row numbers, code that moves rows has to remove and add the buttons again.
 */
#include "choicelistctrl.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr int kButtonWidth = 16;
constexpr int kButtonGap = 2; // between the button and the second column
constexpr int kChoiceHeight = 16;
constexpr int kMaxDropHeight = 100;

} // namespace

void CChoiceList::setSize(int n)
{
    // The assigns replace the old contents anyway; this call is what puts the selection back to 0.
    removeAll();
    // A negative n counts as 0, since a plain cast to size_t would ask for a huge vector.
    m_pImages.assign(size_t(std::max(n, 0)), 0);
    m_astrTexts.assign(size_t(std::max(n, 0)), QString());
}

void CChoiceList::setAt(int index, const QString& text, int image)
{
    // Nothing grows here, so setSize has to come first with enough room.
    if (index < 0 || index >= getCount())
        return;
    m_astrTexts[size_t(index)] = text;
    m_pImages[size_t(index)] = image;
}

void CChoiceList::removeAll()
{
    m_pImages.clear();
    m_astrTexts.clear();
    m_nSelected = 0;
}

CChoiceListCtrl::CChoiceListCtrl(QWidget* parent) : CListCtrl(parent)
{
    // Scrolling by bar, wheel or keys, and columns that change, move the buttons along.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CChoiceListCtrl::repositionButtons);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &CChoiceListCtrl::repositionButtons);
    connect(header(), &QHeaderView::sectionResized, this, &CChoiceListCtrl::repositionButtons);
}

void CChoiceListCtrl::addChoiceButton(int row, const CChoiceList& choices)
{
    if (!m_wndCombo) {
        m_wndCombo = new QComboBox(this);
        m_wndCombo->setGeometry(0, 0, 100, 300);
        m_wndCombo->setIconSize(iconSize());
        m_wndCombo->hide();
        // activated comes only from a pick by the user, so filling the box and setting its index
        // in buttonPressed do not reach choiceMade.
        connect(m_wndCombo, &QComboBox::activated, this, &CChoiceListCtrl::choiceMade);
    }
    auto* button = new QToolButton(viewport());
    button->setArrowType(Qt::DownArrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(getButtonRect(row));
    button->show();
    connect(button, &QToolButton::clicked, this, [this, row] { buttonPressed(row); });
    // For a new row the map yields a null pointer, which delete ignores; otherwise the former
    // button goes.
    delete m_mapButtons[row];
    m_mapButtons[row] = button;
    m_mapChoices[row] = choices;
}

void CChoiceListCtrl::removeChoiceButtons()
{
    for (const auto& [row, button] : m_mapButtons)
        delete button;
    m_mapButtons.clear();
    m_mapChoices.clear();
    // With -1 the next press refills the box, even for the same row number.
    m_nCurRow = -1;
}

int CChoiceListCtrl::getChoice(int row) const
{
    const auto choices = m_mapChoices.find(row);
    return choices == m_mapChoices.end() ? 0 : choices->second.m_nSelected;
}

QToolButton* CChoiceListCtrl::getChoiceButton(int row) const
{
    const auto button = m_mapButtons.find(row);
    return button == m_mapButtons.end() ? nullptr : button->second;
}

QRect CChoiceListCtrl::getButtonRect(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return {};
    const QRect cell = visualRect(indexFromItem(item));
    // With the second column at x = 120, right is 118 and the button covers x 102 to 117.
    const int right = header()->sectionViewportPosition(1) - kButtonGap;
    return QRect(QPoint(right - kButtonWidth, cell.top()), QPoint(right - 1, cell.bottom()));
}

void CChoiceListCtrl::repositionButtons()
{
    for (const auto& [row, button] : m_mapButtons)
        button->move(getButtonRect(row).topLeft());
}

void CChoiceListCtrl::resizeEvent(QResizeEvent* event)
{
    CListCtrl::resizeEvent(event);
    repositionButtons();
}

void CChoiceListCtrl::buttonPressed(int row)
{
    const CChoiceList& choices = m_mapChoices[row];
    if (row != m_nCurRow) {
        m_nCurRow = row;
        m_wndCombo->clear();
        for (int i = 0; i < choices.getCount(); ++i) {
            const QImage picture = smallImage(choices.getImage(i));
            const QIcon icon = picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
            // The item data is the position in the row's choices, which choiceMade reads back.
            m_wndCombo->addItem(icon, choices.getText(i), i);
        }
        m_wndCombo->setCurrentIndex(choices.m_nSelected);
    }
    // The closed box stands at the bottom of the row, from the list's left edge to the button.
    const QRect button = getButtonRect(row);
    // Ten choices give min(160, 100) = 100 and so 6 visible entries; three give 48 and 3. An empty
    // list still asks for 1.
    const int height = std::min(choices.getCount() * kChoiceHeight, kMaxDropHeight);
    m_wndCombo->setMaxVisibleItems(std::max(1, height / kChoiceHeight));
    const QRect box(QPoint(0, 0),
                    QSize(viewport()->mapTo(this, button.bottomRight()).x() + 1, m_wndCombo->sizeHint().height()));
    // The button's place is in viewport coordinates but the box is a child of the list, hence
    // mapTo. With the button's bottom at 59 and a box 24 high, the top is 59 - 24 + 1 = 36.
    m_wndCombo->setGeometry(box.translated(0, viewport()->mapTo(this, button.bottomLeft()).y() - box.height() + 1));
    m_wndCombo->showPopup();
}

void CChoiceListCtrl::choiceMade(int index)
{
    if (index < 0 || m_nCurRow < 0)
        return;
    const int choice = m_wndCombo->itemData(index).toInt();
    CChoiceList& choices = m_mapChoices[m_nCurRow];
    if (choice >= 0 && choice < choices.getCount()) {
        setItemText(m_nCurRow, 0, choices.getText(choice));
        setItemImage(m_nCurRow, choices.getImage(choice));
        choices.m_nSelected = choice;
    }
    setFocus();
}
