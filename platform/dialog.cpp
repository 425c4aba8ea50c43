/*
 * Builds a dialog of Qt widgets from a Windows-style template and gives window classes the calls
 * and notifications of a Windows dialog. DoModal and Create both build the controls once and then
 * run OnInitDialog; each control carries its id as a property, and those with a positive id are
 * also kept in a map for lookup. Qt signals become calls of the handler registered for the id,
 * while buttons, menu entries, Enter, Escape and the close button meet in sendCommand and
 * OnCommand. DestroyWindow takes a window down once, its owned windows first.
 */
#include "dialog.h"
#include "gamefiles.h"
#include "seam.h"
#include "updown.h"
#include "winconst.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtMath>
#include <algorithm>

namespace {

// The dynamic property that ties a widget to its control id. createControl and replaceControl set
// it, GetDlgCtrlID reads it.
const char* const kIdProperty = "controlId";

// Scales with a 64-bit product and rounds halves away from zero, for a positive denominator: 7 * 6
// / 4 is (42 + 2) / 4 = 11, and -7 gives (-42 - 2) / 4 = -11.
int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// Makes the widget for a template entry and applies the styles that depend on its kind. Place,
// enabled state, visibility and id are left to createControl, which treats them alike for every
// kind.
QWidget* CreateWidget(const ControlTemplate& control, QWidget* parent)
{
    const QString text = QString::fromUtf8(control.text ? control.text : "");
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        // Inside a QDialog a push button is auto-default unless told otherwise, and would become
        // the default on getting the focus; here SetDefID alone names the default button.
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, parent);
        box->setTristate(control.style & CS_AUTO3STATE);
        return box;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, parent);
        // All controls are children of the dialog itself, so Qt's auto-exclusion would make one
        // group of all its radio buttons. With it off, checking one button leaves the others as
        // they are.
        radio->setAutoExclusive(false);
        return radio;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | (control.style & CS_CENTER  ? Qt::AlignHCenter
                                            : control.style & CS_RIGHT ? Qt::AlignRight
                                                                       : Qt::AlignLeft));
        if (control.style & CS_SUNKEN)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return picture;
    }
    case ControlKind::Edit:
        if (control.style & CS_MULTILINE) {
            auto* edit = new QTextEdit(parent);
            edit->setAcceptRichText(false);
            edit->setTabChangesFocus(true); // as in every edit of a dialog; CTabEdit takes tabs
            edit->setReadOnly(control.style & CS_READONLY);
            edit->setPlainText(text);
            return edit;
        } else {
            auto* edit = new QLineEdit(text, parent);
            edit->setReadOnly(control.style & CS_READONLY);
            if (control.style & CS_NUMBER) {
                // An empty text and a lone sign pass too, so code that reads the number has to
                // expect them.
                static const QRegularExpression wholeNumber(QStringLiteral("[+-]?[0-9]*"));
                edit->setValidator(new QRegularExpressionValidator(wholeNumber, edit));
            }
            return edit;
        }
    case ControlKind::ComboList:
    case ControlKind::ComboEdit: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(control.kind == ControlKind::ComboEdit);
        if (control.style & CS_SORT)
            combo->setInsertPolicy(QComboBox::InsertAlphabetically);
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSortingEnabled(control.style & CS_SORT);
        return list;
    }
    case ControlKind::ListView: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        list->setHeaderHidden(control.style & CS_NOCOLUMNHEADER);
        return list;
    }
    case ControlKind::TreeView: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        return tree;
    }
    case ControlKind::Tab:
        return new QTabBar(parent);
    case ControlKind::UpDown:
        return new UpDownControl(parent);
    case ControlKind::Progress:
        return new QProgressBar(parent);
    case ControlKind::Trackbar: {
        auto* slider = new QSlider(control.style & CS_VERTICAL ? Qt::Vertical : Qt::Horizontal, parent);
        // A vertical trackbar of Windows has its minimum at the top, and the up key moves towards it.
        slider->setInvertedAppearance(slider->orientation() == Qt::Vertical);
        slider->setInvertedControls(slider->orientation() == Qt::Vertical);
        return slider;
    }
    }
    // Reached by a kind that has no case above: a plain widget still holds the control's place and
    // id.
    return new QWidget(parent);
}

// The scroll code of a slider's move; -1 for none.
int ScrollCode(QAbstractSlider::SliderAction action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return -1;
    }
}

// Calls back on a double click in an item view, with the row under the cursor (-1 for none).
class DoubleClickWatcher : public QObject {
public:
    // The view is the watcher's parent and deletes it. The filter sits on the viewport because an
    // item view gets its mouse events there, which also makes the event's position the one indexAt
    // expects.
    DoubleClickWatcher(QAbstractItemView* view, std::function<void(int)> onDoubleClick,
                       std::function<void(int)> onRightDoubleClick)
        : QObject(view), m_view(view), m_onDoubleClick(std::move(onDoubleClick)),
          m_onRightDoubleClick(std::move(onRightDoubleClick))
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = m_view->indexAt(mouse->position().toPoint()).row();
        if (mouse->button() == Qt::LeftButton)
            m_onDoubleClick(row);
        else if (mouse->button() == Qt::RightButton)
            m_onRightDoubleClick(row);
        // The event is only observed: the view still handles the double click itself.
        return false;
    }

private:
    QAbstractItemView* m_view;
    std::function<void(int)> m_onDoubleClick;
    std::function<void(int)> m_onRightDoubleClick;
};

// A static text shows "&&" as "&" and takes a lone "&" as the mark of its
// mnemonic; a label without a buddy would show both as they are written.
QString WithoutMnemonics(const QString& text)
{
    // "&Gold && Gems" becomes "Gold & Gems": the first "&" is dropped, and of the pair the second
    // is kept and skipped over. A lone "&" at the end is dropped as well.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '&')
            shown += text[i];
        else if (i + 1 < text.size() && text[i + 1] == '&')
            shown += text[++i];
    }
    return shown;
}

// A static text's mnemonic gives the focus to the next control that takes it, as on Windows.
void SetLabelBuddies(const std::vector<std::pair<const ControlTemplate*, QWidget*>>& made)
{
    // The list has to be in template order, since the search for a buddy starts at the entry after
    // the label. Labels whose text has no "&" are left alone.
    for (auto label = made.begin(); label != made.end(); ++label) {
        auto* text = qobject_cast<QLabel*>(label->second);
        if (label->first->kind != ControlKind::Label || !text || !text->text().contains('&'))
            continue;
        const auto buddy = std::find_if(label + 1, made.end(),
                                        [](const auto& next) { return next.second->focusPolicy() != Qt::NoFocus; });
        if (buddy != made.end())
            text->setBuddy(buddy->second);
        else
            text->setText(WithoutMnemonics(text->text()));
    }
}

// Windows' dialog base units of a font. Every control of every dialog is
// mapped through them, nearly always in the one template font, so the font
// last measured keeps its units.
QSize DialogBaseUnits(const QFont& font)
{
    // The empty size makes the first call measure, whatever font it is given.
    static QFont measured;
    static QSize units;
    if (units.isEmpty() || font != measured) {
        const QFontMetrics metrics(font);
        // The width unit is the average over the 52 letters, rounded to the nearest pixel: 338
        // pixels give 338 / 26 = 13 and (13 + 1) / 2 = 7, for an average of 6.5.
        const int width =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // A line as text is laid out, which may be a pixel taller than the font's
        // rounded height: Windows' unit is the height a line of text takes.
        units = {(width / 26 + 1) / 2, qCeil(QFontMetricsF(font).height())};
        measured = font;
    }
    return units;
}

} // namespace

QFont Dialog::TemplateFont()
{
    // The templates were drawn for "MS Sans Serif" 8, which Linux lacks.
    // Liberation Sans stands in for it at the size whose widths match that
    // font's, so texts wrap where the templates expect them to.
    static const bool substituted = [] {
        // A static initializer runs once, so the substitution is registered a single time however
        // many dialogs ask for the font.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(7.5);
    return font;
}

// Only the font is set here; the controls wait for build(). The font has to come first, because
// every template coordinate is converted through its units.
Dialog::Dialog(const DialogTemplate& dialogTemplate, QWidget* parent) : QDialog(parent), m_template(dialogTemplate)
{
    setFont(TemplateFont());
}

Dialog::~Dialog() = default;

// A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the base
// height. With base units of 6 by 13, a control of 50 by 14 becomes 75 by 23 pixels, from 75 and
// 22.75.
QRect Dialog::mapDialogRect(int x, int y, int cx, int cy) const
{
    const QSize base = DialogBaseUnits(font());
    return {MulDiv(x, base.width(), 4), MulDiv(y, base.height(), 8), MulDiv(cx, base.width(), 4),
            MulDiv(cy, base.height(), 8)};
}

// The strip above the controls that the menu bar takes. build() measures it before it creates a
// control, as createControl shifts each one down by it.
int Dialog::clientTop() const
{
    return m_menuHeight;
}

// Runs once for an object, so a dialog that is run modally again keeps its widgets and what they
// hold. Handlers may be registered before or after, as they are looked up when a signal arrives.
void Dialog::build()
{
    if (m_built)
        return;
    m_built = true;
    setWindowTitle(QString::fromUtf8(m_template.caption ? m_template.caption : ""));
    if (m_template.menuId != 0) {
        m_menuBar = new QMenuBar(this);
        m_menuBar->setNativeMenuBar(false);
        // The bar's height with one entry, whatever entries it gets later.
        m_menuBar->addMenu(QStringLiteral("X"));
        m_menuHeight = m_menuBar->sizeHint().height();
        m_menuBar->clear();
    }
    // Keeps each widget with its template entry, in template order. Buddies can only be set when
    // all controls exist, because a label's buddy comes after it.
    std::vector<std::pair<const ControlTemplate*, QWidget*>> made;
    for (const ControlTemplate& control : m_template.controls)
        made.emplace_back(&control, createControl(control));
    SetLabelBuddies(made);
    const QRect client = mapDialogRect(0, 0, m_template.cx, m_template.cy);
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, client.width(), clientTop());
    // The menu bar's height is added to the template's, so the bar takes no room from the
    // controls.
    setFixedSize(client.width(), client.height() + clientTop());
}

// Creates one control, places it below the menu bar and makes it known by its id.
QWidget* Dialog::createControl(const ControlTemplate& control)
{
    QWidget* widget = CreateWidget(control, this);
    QRect rect = mapDialogRect(control.x, control.y, control.cx, control.cy);
    rect.translate(0, clientTop());
    // A template gives a combo box the height of its opened list, so the closed box is held to the
    // height the widget asks for.
    if (control.kind == ControlKind::ComboList || control.kind == ControlKind::ComboEdit)
        rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
    widget->setGeometry(rect);
    widget->setEnabled(!(control.style & CS_DISABLED));
    widget->setVisible(!(control.style & CS_HIDDEN));
    widget->setProperty(kIdProperty, control.id);
    // Controls with id 0 or a negative id, as static texts often have, cannot be looked up. Of two
    // controls with the same id the later one is found.
    if (control.id > 0)
        m_controls[control.id] = widget;
    // Connected last, so the text and styles set so far run no handler.
    connectNotifications(widget, control.id, control.kind);
    return widget;
}

// Turns the widget's Qt signals into the dialog's notifications. The lambdas hold the id and not
// the handler, so a handler set or replaced later takes effect without connecting again. A widget
// may match only one of the casts; a type that matches none reports nothing.
void Dialog::connectNotifications(QWidget* control, int id, ControlKind kind)
{
    // clicked comes from the user or from click(), not from setChecked, so code that sets a check
    // box sends no command.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        connect(button, &QAbstractButton::clicked, this, [this, id] { sendCommand(id); });
    // activated reports a choice by the user, even of the entry already current, and stays silent
    // when code changes the index.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        connect(combo, &QComboBox::activated, this, [this, id] { Run(m_selEndOk, id); });
    // textChanged also follows a change made by code, so SetDlgItemText on an edit runs its change
    // handler. A handler that writes to its own edit is called again.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        connect(line, &QLineEdit::textChanged, this, [this, id] { Run(m_editChange, id); });
    if (auto* edit = qobject_cast<QTextEdit*>(control))
        connect(edit, &QTextEdit::textChanged, this, [this, id] { Run(m_editChange, id); });
    if (auto* upDown = qobject_cast<UpDownControl*>(control))
        connect(upDown, &UpDownControl::deltaPos, this, [this, id](int delta) { Run(m_deltaPos, id, delta); });
    if (auto* slider = qobject_cast<QSlider*>(control)) {
        connect(slider, &QAbstractSlider::actionTriggered, this, [this, id](int action) {
            const int code = ScrollCode(QAbstractSlider::SliderAction(action));
            if (code >= 0)
                Run(m_scroll, id, code);
        });
        // Letting go of the thumb gives two calls, the final position and then the end of the
        // scroll.
        connect(slider, &QAbstractSlider::sliderReleased, this, [this, id] {
            Run(m_scroll, id, int(SB_THUMBPOSITION));
            Run(m_scroll, id, int(SB_ENDSCROLL));
        });
    }
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if (!view)
        return;
    // Not leaked: the view owns the watcher and deletes it with itself.
    new DoubleClickWatcher(
        view, [this, id](int row) { Run(m_dblClk, id, row); }, [this, id](int row) { Run(m_rDblClk, id, row); });
    // A tree view reports the change of its current item only. The kind has to be checked, since a
    // list view is a QTreeWidget too and needs the row reports below.
    if (auto* tree = qobject_cast<QTreeWidget*>(view); tree && kind == ControlKind::TreeView) {
        connect(tree, &QTreeWidget::currentItemChanged, this, [this, id] { Run(m_selChanged, id); });
        return;
    }
    // Windows reports the row that lost the selection before the one that got it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, id](const QItemSelection& selected, const QItemSelection& deselected) {
                // A selected row has an index for each of its columns; taking column 0 alone
                // reports it once.
                for (const auto& [range, isSelected] : {std::pair{deselected, false}, std::pair{selected, true}})
                    for (const QModelIndex& index : range.indexes())
                        if (index.column() == 0)
                            Run<const ItemChange&>(m_itemChanged, id, ItemChange{index.row(), isSelected});
            });
}

QWidget* Dialog::GetDlgItem(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

// Puts a widget of a special class in the place of the template's control. The new widget takes
// over id, geometry, stacking, visibility and tab position, and the dialog becomes its parent. The
// old widget is deleted, so pointers to it from GetDlgItem must not be kept across this call.
void Dialog::replaceControl(int id, QWidget* control)
{
    QWidget* old = GetDlgItem(id);
    const auto source = std::find_if(m_template.controls.begin(), m_template.controls.end(),
                                     [id](const ControlTemplate& c) { return c.id == id; });
    // An id that the template lacks counts as a list view, so an item view added this way reports
    // its rows.
    connectNotifications(control, id, source == m_template.controls.end() ? ControlKind::ListView : source->kind);
    control->setParent(this);
    control->setProperty(kIdProperty, id);
    if (old) {
        control->setGeometry(old->geometry());
        control->stackUnder(old);
        // isVisibleTo tells whether the control would show along with the dialog; isVisible would
        // be false for every control while the dialog itself is still hidden.
        control->setVisible(old->isVisibleTo(this));
        // Tab reaches it where it reached the template's control.
        QWidget::setTabOrder(old, control);
        // Last, because geometry, stacking, visibility and tab order are all taken from the old
        // widget.
        delete old;
    }
    m_controls[id] = control;
}

// Walks up from the focused widget to the first one with an id, as the focus may be in an inner
// part, such as the line edit of an editable combo box. Returns 0 when there is none.
int Dialog::focusedControlId() const
{
    for (QWidget* widget = focusWidget(); widget && widget != this; widget = widget->parentWidget()) {
        const int id = GetDlgCtrlID(widget);
        if (id != 0)
            return id;
    }
    return 0;
}

// A widget without the property gives an invalid QVariant, which converts to 0, the same answer as
// for null.
int Dialog::GetDlgCtrlID(const QWidget* control)
{
    return control ? control->property(kIdProperty).toInt() : 0;
}

// An id without a control gives an empty string, since qobject_cast passes null on; so does a
// control that has no text of its own.
QString Dialog::GetDlgItemText(int id) const
{
    QWidget* control = GetDlgItem(id);
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text();
    if (auto* edit = qobject_cast<QTextEdit*>(control))
        return edit->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(control))
        return group->title();
    return {};
}

// A combo box that is not editable matches no branch and keeps its entry.
void Dialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* control = GetDlgItem(id);
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        edit->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        combo->setEditText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // With a buddy the label itself handles the "&" marks; without one they have to be taken
        // out, as SetLabelBuddies does for the template's text.
        label->setText(label->buddy() ? text : WithoutMnemonics(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    }
}

void Dialog::SetDlgItemInt(int id, int value)
{
    SetDlgItemText(id, QString::number(value));
}

// One handler is kept for each id: a later call replaces the earlier one, here and in the
// registrations below.
void Dialog::onCommand(int id, std::function<void()> handler)
{
    m_commands[id] = std::move(handler);
}

void Dialog::onSelEndOk(int id, std::function<void()> handler)
{
    m_selEndOk[id] = std::move(handler);
}

void Dialog::onEditChange(int id, std::function<void()> handler)
{
    m_editChange[id] = std::move(handler);
}

void Dialog::onDeltaPos(int id, std::function<void(int)> handler)
{
    m_deltaPos[id] = std::move(handler);
}

void Dialog::onDblClk(int id, std::function<void(int)> handler)
{
    m_dblClk[id] = std::move(handler);
}

void Dialog::onRDblClk(int id, std::function<void(int)> handler)
{
    m_rDblClk[id] = std::move(handler);
}

void Dialog::onItemChanged(int id, std::function<void(const ItemChange&)> handler)
{
    m_itemChanged[id] = std::move(handler);
}

void Dialog::onSelChanged(int id, std::function<void()> handler)
{
    m_selChanged[id] = std::move(handler);
}

void Dialog::onScroll(int id, std::function<void(int code)> handler)
{
    m_scroll[id] = std::move(handler);
}

void Dialog::onStateChanging(int id, std::function<void(StateChange&)> handler)
{
    m_stateChanging[id] = std::move(handler);
}

void Dialog::onStateReapplied(int id, std::function<void(const StateChange&)> handler)
{
    m_stateReapplied[id] = std::move(handler);
}

// The explicit reference type passes the caller's own object on, so what the handler changes in it
// is seen by the control that asked.
void Dialog::NotifyStateChanging(int id, StateChange& change)
{
    Run<StateChange&>(m_stateChanging, id, change);
}

void Dialog::NotifyStateReapplied(int id, const StateChange& change)
{
    Run<const StateChange&>(m_stateReapplied, id, change);
}

// Marks the button for display and keeps the id for keyPressEvent, which uses it even when no push
// button has that id.
void Dialog::SetDefID(int id)
{
    m_nDefId = id;
    for (auto* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        button->setDefault(GetDlgCtrlID(button) == id);
}

void Dialog::sendCommand(int id)
{
    OnCommand(id);
}

// A registered handler goes first, so one for IDOK or IDCANCEL takes the place of OnOK or
// OnCancel. Returns false when nobody took the command.
bool Dialog::OnCommand(int id)
{
    const auto handler = m_commands.find(id);
    if (handler != m_commands.end()) {
        handler->second();
        return true;
    }
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), clientTop());
}

// The menu is stored even when the template has none, but then there is no bar to show it.
void Dialog::setMenu(Menu menu)
{
    m_menu = std::move(menu);
    DrawMenuBar();
}

// Builds the bar anew from m_menu, so a change to the stored menu shows only after this call.
// Actions and popups taken from the bar before it are not to be used afterwards.
void Dialog::DrawMenuBar()
{
    if (!m_menuBar)
        return;
    m_menuBar->clear();
    // A std::function rather than a plain lambda, because it calls itself for popups within
    // popups.
    const std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* menu,
                                                                               const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.popup)
                fill(menu->addMenu(item.text), item.children);
            else if (item.isSeparator())
                menu->addSeparator();
            else
                menu->addAction(item.text, this, [this, id = item.id] { sendCommand(id); })->setData(item.id);
        }
    };
    // Separators at the top level are skipped, so they take no position in the bar.
    for (const MenuItem& item : m_menu.items()) {
        if (item.popup)
            fill(m_menuBar->addMenu(item.text), item.children);
        else if (!item.isSeparator())
            m_menuBar->addAction(item.text, this, [this, id = item.id] { sendCommand(id); })->setData(item.id);
    }
}

// Counts the entries the bar shows, from 0. Null for a position out of range or an entry that is a
// plain command.
QMenu* Dialog::menuBarPopup(int position) const
{
    if (!m_menuBar)
        return nullptr;
    const QList<QAction*> actions = m_menuBar->actions();
    return position >= 0 && position < actions.size() ? actions[position]->menu() : nullptr;
}

// OnInitDialog runs at every call, on controls that exist already, before the modal loop starts.
int Dialog::DoModal()
{
    build();
    // Cleared so that an object can run modally more than once; otherwise the second run would end
    // without its OnDestroy.
    m_destroyed = false;
    OnInitDialog();
    const int result = TheSeam().runModal(*this, m_template.id);
    FolderHold::lookAgain();
    // The window goes when its modal run ends, as on Windows, so what a class
    // does on destruction (storing its placement) happens for modal runs too.
    DestroyWindow();
    return result;
}

// The modeless counterpart of DoModal: it returns as soon as the window is shown.
bool Dialog::Create()
{
    build();
    OnInitDialog();
    show();
    return true;
}

void Dialog::EndDialog(int result)
{
    done(result);
}

void Dialog::DestroyWindow()
{
    if (m_destroyed)
        return;
    // Set before anything else, so a call that comes back here from OnDestroy or from hiding the
    // window does nothing.
    m_destroyed = true;
    // Owned windows go first, as they do when Windows destroys an owner.
    for (Dialog* owned : findChildren<Dialog*>(Qt::FindDirectChildrenOnly))
        if (owned->isWindow())
            owned->DestroyWindow();
    OnDestroy();
    hide();
    // Comes last, and no member is used after it, because an override may delete the object, as is
    // the custom in MFC.
    PostNcDestroy();
}

// Sees the keys that the focused control did not take for itself. Enter and Escape are handled
// here in place of QDialog's own treatment, so that both go through sendCommand.
void Dialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused push button takes Enter for itself, as the default button would.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            // click() does nothing on a disabled button and otherwise sends the button's command
            // through its clicked signal.
            button->click();
            return;
        }
        // Enter presses the default button, which does nothing while it is disabled.
        if (const QWidget* button = GetDlgItem(m_nDefId); button && !button->isEnabled())
            return;
        sendCommand(m_nDefId);
        return;
    case Qt::Key_Escape:
        sendCommand(IDCANCEL);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Closing a visible window is only a request: the event is refused and IDCANCEL sent, so a handler
// can keep the window open. A window that is hidden or already destroyed just accepts.
void Dialog::closeEvent(QCloseEvent* event)
{
    if (m_destroyed || !isVisible()) {
        event->accept();
        return;
    }
    event->ignore();
    sendCommand(IDCANCEL);
}

// Sends QDialog's own way of cancelling through the command as well. An OnCancel that called
// reject() would come back here without end; EndDialog closes directly.
void Dialog::reject()
{
    sendCommand(IDCANCEL);
}
