/*
 * Shows the loaded string table as a list and lets the user edit strings and choose the first
 * string of each role. A row's number is the string's index in the table, and the role table's
 * first values are such indexes too, so rows must keep the table's order. Text changes go through
 * StoreString and role changes straight into the shared W8StringRoleTable, both at once; the list
 * is then brought up to date by hand, row by row.
 */
#include "dlgstringeditorw8.h"

#include "gamedata/globals.h"
#include "gamedata/records8.h"
#include "gamedata/stiimage.h"
#include "gamedata/stringroles.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/popupmenu.h"
#include "platform/seam.h"
#include "platform/waitcursor.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors8.h"
#include "ui/dlgmodifytext.h"
#include "ui/extlistctrl.h"

#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>

namespace {

constexpr int kShownLength = 100;
constexpr int kButtonFontLetters = 26;
// Serves both as the backdrop the letter is drawn on and as the colour masked out of it, so the
// two uses must stay the same.
constexpr QRgb kIconBackground = 0xFF606080; // RGB 96, 96, 128
enum Column { kColumnString, kColumnRole };

const char* const kNote =
    "Note: Those strings are used to display various thing in this editor: attributes, classes, races, locations and "
    "such. If you experience some problems with it, you should reassign according string role(s).\nTo find next "
    "string role in the list view press 'Ctrl+N' combination. To assign a role use right mouse click and choose a "
    "role from the menu.\nAfter role reassignment editor will use specified string as the first string for specified "
    "role. Reassigned roles will be stored in the text file next to editor executable.\nDoubleclick a string to "
    "view/change it.";

} // namespace

CDlgStringEditorW8::CDlgStringEditorW8(QWidget* parent)
    : CModelessWindow<CDlgResizable>(DialogResource(IDD_STRING_EDITOR_W8), QStringLiteral("WizW8StringEditor"), parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    onDblClk(IDC_STRINGS_LIST, [this](int row) { OnDblclkStrings(row); });
}

QString CDlgStringEditorW8::DisplayText(const QString& text)
{
    // The dots come on top of the limit: 100 characters are shown whole, while 101 become 100 and
    // three dots, 103 in all.
    return text.size() <= kShownLength ? text : text.left(kShownLength) + QStringLiteral("...");
}

bool CDlgStringEditorW8::OnInitDialog()
{
    CModelessWindow<CDlgResizable>::OnInitDialog();
    setIcon();
    addAnchor(IDC_STRINGS_LIST, ANCHOR_SIZEX | ANCHOR_SIZEY);
    addAnchor(IDC_STRINGS_NOTE, ANCHOR_SIZEX);
    m_listStrings = new CExtListCtrl;
    m_listStrings->createFromPlaceholder(*this, IDC_STRINGS_LIST);
    m_listStrings->insertColumn(kColumnString, QStringLiteral("String"));
    m_listStrings->insertColumn(kColumnRole, QStringLiteral("Role"));
    m_listStrings->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this policy Qt emits customContextMenuRequested, which the next line connects to the
    // role menu.
    m_listStrings->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_listStrings, &QWidget::customContextMenuRequested, this, [this] { OnRclickStrings(); });
    // Key presses go to the list while it has the focus, so the dialog sees Ctrl+N only by
    // filtering the list's events.
    m_listStrings->installEventFilter(this);
    SetDlgItemText(IDC_STRINGS_NOTE, QString::fromLatin1(kNote));
    fillStrings();
    return true;
}

// A letter of the game's button font, chosen at random.
void CDlgStringEditorW8::setIcon()
{
    // The remainder picks an image from 0 to 25.
    const QImage letter = pichelperGetStiBitmap(QStringLiteral("fonts\\buttonfont.sti"),
                                                TheSeam().random() % kButtonFontLetters, false, kIconBackground);
    // Without the font image the window keeps the icon it has.
    if (letter.isNull())
        return;
    QPixmap picture = QPixmap::fromImage(letter);
    // Pixels of the backdrop colour become transparent, leaving the letter alone.
    picture.setMask(picture.createMaskFromColor(QColor::fromRgb(kIconBackground)));
    setWindowIcon(QIcon(picture));
}

void CDlgStringEditorW8::fillStrings()
{
    const CWaitCursor wait;
    const QStringList& strings = GetWizData()->getW8Strings();
    for (int n = 0; n < strings.size(); ++n)
        m_listStrings->insertItem(n, DisplayText(strings[n]));
    // A role whose first string lies outside the table gets no label. If two roles start at the
    // same string, the later one in the table is the one shown.
    for (const W8StringRole& role : W8StringRoleTable)
        if (role.first >= 0 && role.first < strings.size())
            m_listStrings->setItemText(role.first, kColumnRole, QString::fromLatin1(role.name));
    m_listStrings->fitColumns(0, true);
}

// Ctrl+N is acted on but not consumed: the event still goes to the base class. Further modifiers
// do not matter, so Ctrl+Shift+N works as well.
bool CDlgStringEditorW8::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listStrings && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_N && key->modifiers() & Qt::ControlModifier)
            OnCtrlN();
    }
    return CModelessWindow<CDlgResizable>::eventFilter(watched, event);
}

// Goes to the first role in table order that starts below the selected row, and back to the
// table's first role when there is none. With roles at 10, 50 and 90, row 50 leads to 90, and row
// 90 to 10.
void CDlgStringEditorW8::OnCtrlN()
{
    // In table order, compared unsigned: with no row selected (-1) no role comes after it.
    const auto selected = unsigned(m_listStrings->getFirstSelectedItem());
    int next = W8StringRoleTable[0].first;
    for (const W8StringRole& role : W8StringRoleTable)
        if (unsigned(role.first) > selected) {
            next = role.first;
            break;
        }
    selectRow(next);
}

void CDlgStringEditorW8::selectRow(int row)
{
    // A role may start outside the list; the selection then stays where it is.
    if (row < 0 || row >= m_listStrings->getItemCount())
        return;
    m_listStrings->clearSelection();
    m_listStrings->setItemSelected(row, true);
    m_listStrings->setFocusedItem(row);
    m_listStrings->scrollToItem(m_listStrings->topLevelItem(row));
}

// Acts on the first selected row, whichever way the menu was asked for.
void CDlgStringEditorW8::OnRclickStrings()
{
    const int row = m_listStrings->getFirstSelectedItem();
    if (row < 0)
        return;
    MenuItem roles{.popup = true};
    // The ids start at 1, so a result below 1 can stand for no choice; id 1 is table entry 0.
    for (int r = 0; r < kW8StringRoleCount; ++r)
        roles.children.push_back({FormatText(QStringLiteral("Assign string to   \"%s\" role"),
                                             QString::fromLatin1(W8StringRoleTable[r].name)),
                                  r + 1});
    const int chosen = TrackPopupMenu(this, roles, QCursor::pos());
    if (chosen < 1 || chosen > kW8StringRoleCount)
        return;
    W8StringRole& role = W8StringRoleTable[chosen - 1];
    // A role has one first string, so the label leaves the old row before the new one gets it. In
    // this order, choosing the role's present string again still leaves it labelled.
    if (role.first >= 0 && role.first < m_listStrings->getItemCount())
        m_listStrings->setItemText(role.first, kColumnRole, QString());
    role.first = row;
    m_listStrings->setItemText(row, kColumnRole, QString::fromLatin1(role.name));
}

void CDlgStringEditorW8::OnDblclkStrings(int row)
{
    const QStringList& strings = GetWizData()->getW8Strings();
    if (row < 0 || row >= strings.size())
        return;
    CDlgModifyText dialog(this);
    // The dialog gets the full string from the table, not the shortened text of the row.
    dialog.m_strText = strings[row];
    if (dialog.DoModal() != IDOK)
        return;
    StoreString(row, dialog.m_strText);
    // Read back from the table, so the row shows what was really stored, shortened again.
    m_listStrings->setItemText(row, kColumnString, DisplayText(GetWizData()->getW8Strings()[row]));
}
