/*
 * Builds dialogs from templates held in memory and checks how they respond to keys, clicks and
 * calls from the program. Many tests bind handlers or override virtual methods that append to a
 * log, drive the controls through QTest or directly, and then compare the whole log, so a missing,
 * doubled or misplaced event fails. Modal runs of the dialog and message boxes are answered
 * beforehand through the seam that comes with SandboxTest, so they wait for no user.
 */
#include "platform/appkeys.h"
#include "platform/dialog.h"
#include "platform/messagebox.h"
#include "platform/updown.h"
#include "sandbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Positions and sizes are in dialog units, for the window (200 by 100) as for its controls. The
// modal test names this template to the seam by its id, 901.
const DialogTemplate kTemplate{
    901,
    "Test Dialog",
    200,
    100,
    {
        {10, ControlKind::Edit, "text", 10, 10, 100, 12},
        {11, ControlKind::PushButton, "&Browse...", 120, 10, 50, 14},
        {-1, ControlKind::Label, "label", 10, 30, 100, 8},
        {1, ControlKind::DefPushButton, "OK", 90, 80, 50, 14},
        {2, ControlKind::PushButton, "Cancel", 145, 80, 50, 14},
    },
};

// Records each virtual call and command in the order of arrival. OnOK and OnCancel do not call the
// base class, so one test can send several of them to the same dialog.
class TestDialog : public Dialog {
public:
    explicit TestDialog(QWidget* parent = nullptr) : Dialog(kTemplate, parent)
    {
        onCommand(11, [this] { log << "browse"; });
    }
    QStringList log;

protected:
    bool OnInitDialog() override
    {
        log << "init";
        return true;
    }
    void OnOK() override { log << "ok"; }
    void OnCancel() override { log << "cancel"; }
    void OnDestroy() override { log << "destroy"; }
};

class DialogTest : public SandboxTest {};

TEST_F(DialogTest, ControlsAreBuiltFromTheTemplateAndFoundById)
{
    TestDialog dialog;
    dialog.Create();
    EXPECT_EQ(dialog.windowTitle(), "Test Dialog");
    ASSERT_TRUE(dialog.item<QLineEdit>(10));
    EXPECT_EQ(dialog.item<QLineEdit>(10)->text(), "text");
    EXPECT_EQ(dialog.GetDlgItem(-1), nullptr) << "static controls without an id are not addressable";
    EXPECT_EQ(dialog.GetDlgItem(99), nullptr);
    // Dialog units scale with the font: twice the units, twice the pixels.
    const QRect one = dialog.mapDialogRect(10, 8, 40, 16);
    // Doubled units may miss doubled pixels by one, because each mapping rounds to whole pixels.
    const QRect two = dialog.mapDialogRect(20, 16, 80, 32);
    EXPECT_NEAR(two.width(), 2 * one.width(), 1);
    EXPECT_NEAR(two.height(), 2 * one.height(), 1);
    EXPECT_EQ(dialog.GetDlgItem(11)->geometry(), dialog.mapDialogRect(120, 10, 50, 14));
    EXPECT_EQ(dialog.size(), dialog.mapDialogRect(0, 0, 200, 100).size());
    // Each font maps through its own units, whichever was measured before.
    QFont large = dialog.font();
    large.setPointSizeF(large.pointSizeF() * 2);
    dialog.setFont(large);
    // Twice the point size need not give exactly twice the width, as glyph metrics are rounded
    // too; growth by more than half is enough to show that the large font was measured.
    EXPECT_GT(dialog.mapDialogRect(20, 16, 80, 32).width(), two.width() * 3 / 2);
    EXPECT_GT(dialog.mapDialogRect(20, 16, 80, 32).height(), two.height() * 3 / 2);
    // Going back to the first font must give exactly the first rectangle, so units kept from the
    // large font would show here.
    dialog.setFont(Dialog::TemplateFont());
    EXPECT_EQ(dialog.mapDialogRect(20, 16, 80, 32), two);
}

// A static text shows "&&" as one "&" and no mark for its mnemonic, whether
// its template or the program wrote it, with a control to focus or without.
TEST_F(DialogTest, AStaticTextShowsItsAmpersandsAsWindowsDoes)
{
    const DialogTemplate labels{
        902,
        "Labels",
        200,
        60,
        {
            {20, ControlKind::Label, "Charges:", 10, 10, 100, 8},
            {21, ControlKind::Label, "&Name:", 10, 20, 40, 8},
            {22, ControlKind::Edit, "", 50, 20, 100, 12},
            {23, ControlKind::Label, "Salt && &pepper", 10, 40, 100, 8},
        },
    };
    Dialog dialog(labels);
    dialog.Create();
    // Gives the text as the user sees it. A QLabel with a buddy reads "&" as a mnemonic mark, so
    // an "&" not followed by another is dropped: "&Name:" becomes "Name:" and "&&" becomes "&".
    // Without a buddy QLabel draws the text as it stands, so it must already be the visible one.
    const auto shown = [&dialog](int id) {
        const auto* label = dialog.item<QLabel>(id);
        return label->buddy() ? QString(label->text()).remove(QRegularExpression("&(?!&)")) : label->text();
    };
    dialog.SetDlgItemText(20, "Charges for spell && invoke:");
    EXPECT_EQ(shown(20), "Charges for spell & invoke:");
    // The mnemonic of a label needs a target: the edit that follows it in the template.
    EXPECT_EQ(dialog.item<QLabel>(21)->buddy(), dialog.GetDlgItem(22));
    EXPECT_EQ(shown(21), "Name:");
    EXPECT_EQ(shown(23), "Salt & pepper") << "no control after it to focus";
}

TEST_F(DialogTest, KeysAndTheCloseBoxArriveAsCommands)
{
    TestDialog dialog;
    dialog.Create();
    dialog.GetDlgItem(10)->setFocus();
    QTest::keyClick(dialog.GetDlgItem(10), Qt::Key_Return);
    QTest::keyClick(dialog.GetDlgItem(10), Qt::Key_Escape);
    // A focused push button takes Enter for itself.
    dialog.GetDlgItem(11)->setFocus();
    QTest::keyClick(dialog.GetDlgItem(11), Qt::Key_Return);
    // Closing the window arrives as a cancel, the second one in the log after the Escape key's.
    dialog.close();
    qobject_cast<QPushButton*>(dialog.GetDlgItem(1))->click();
    EXPECT_EQ(dialog.log, QStringList({"init", "ok", "cancel", "browse", "cancel", "ok"}));
    // click() presses OK without moving the focus, so Browse, focused last, still has it.
    EXPECT_EQ(dialog.focusedControlId(), 11);
    // Enter does nothing while OK is disabled.
    dialog.GetDlgItem(1)->setEnabled(false);
    dialog.GetDlgItem(10)->setFocus();
    QTest::keyClick(dialog.GetDlgItem(10), Qt::Key_Return);
    // Still the six entries compared above: the Enter key added neither an "ok" nor anything else.
    EXPECT_EQ(dialog.log.size(), 6);
}

TEST_F(DialogTest, AModalRunGoesThroughTheSeamWithTheTemplateIdAndDestroysTheWindowAfter)
{
    TestDialog dialog;
    // The callback stands in for the user: it runs after OnInitDialog and before OnDestroy, as the
    // place of "browse" in the log shows, and what it returns becomes the result of DoModal. The
    // cast holds because the dialog run here is a TestDialog.
    seam.answerModal(901, [](QDialog& shown) {
        static_cast<TestDialog&>(shown).sendCommand(11);
        return IDOK;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.log, QStringList({"init", "browse", "destroy"}));
    EXPECT_TRUE(dialog.isDestroyed());

    seam.answerModal(901, [](QDialog&) { return IDCANCEL; });
    // The object was destroyed as a window by the first run, yet a second DoModal has to
    // initialize and destroy it once more.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the object runs again";
    EXPECT_EQ(dialog.log, QStringList({"init", "browse", "destroy", "init", "destroy"}));
}

TEST_F(DialogTest, DestroyingAWindowDestroysTheWindowsItOwnsFirst)
{
    // Declared before the windows, which keep a reference to it, so that it outlives them.
    QStringList order;
    struct Owned : TestDialog {
        Owned(QWidget* parent, QStringList& sink, QString label) : TestDialog(parent), order(sink), name(label)
        {
            // Makes it a window of its own although it has a parent; a parent here means
            // ownership, not embedding.
            setWindowFlag(Qt::Window);
        }
        void OnDestroy() override { order << name; }
        QStringList& order;
        QString name;
    };
    Owned main(nullptr, order, "main");
    // Deleted by main as its Qt parent, so the test does not delete it.
    auto* editor = new Owned(&main, order, "editor");
    main.Create();
    editor->Create();
    main.DestroyWindow();
    // A second call must do nothing: the order below holds each name once.
    main.DestroyWindow();
    EXPECT_EQ(order, QStringList({"editor", "main"}));
    EXPECT_TRUE(editor->isDestroyed());
    EXPECT_FALSE(main.isVisible());
}

TEST_F(DialogTest, ReplacedControlTakesThePlaceAndTheId)
{
    TestDialog dialog;
    dialog.Create();
    const QRect place = dialog.GetDlgItem(10)->geometry();
    auto* custom = new QPushButton("custom");
    // The new button starts without a parent, so the dialog has to supply that together with id
    // 10, the edit's rectangle and its place in the tab order.
    dialog.replaceControl(10, custom);
    EXPECT_EQ(dialog.GetDlgItem(10), custom);
    EXPECT_EQ(custom->geometry(), place);
    EXPECT_EQ(custom->parentWidget(), &dialog);
    EXPECT_EQ(custom->nextInFocusChain(), dialog.GetDlgItem(11)) << "Tab goes on from it as from the edit";
}

TEST_F(DialogTest, MessageBoxesAreAskedWithTheirStyle)
{
    seam.answerMessage(IDNO);
    // The answer is set before the call, since the box returns it at once. The style must reach
    // the seam with all its bits, the default button's included.
    EXPECT_EQ(AppMessageBox("Save?", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3), IDNO);
    ASSERT_EQ(seam.asked().size(), 1u);
    EXPECT_EQ(seam.asked()[0].caption, "*Vellumark*");
    EXPECT_EQ(seam.asked()[0].style, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));
}

TEST_F(DialogTest, ApplicationKeysAreTakenBeforeTheFocusedWindowAlsoInAModalLoop)
{
    QList<QPair<int, bool>> keys;
    AppKeyFilter filter([&keys](int key, bool shift) {
        keys << qMakePair(key, shift);
        // The key is recorded before the answer, so 'X' appears in the list too. Should Ctrl+X go
        // on to the edit, Cut finds no selection there and the text stays the same.
        return key != 'X';
    });
    // A filter on the application object sees an event before the widget it is meant for, in a
    // nested event loop as well.
    qApp->installEventFilter(&filter);

    QDialog modal;
    auto* edit = new QLineEdit(&modal);
    modal.show();
    edit->setFocus();
    QString typed;
    // The timer fires only once exec() below runs its loop, so the keys are pressed inside the
    // modal loop. accept() at the end is what lets exec() return.
    QTimer::singleShot(0, &modal, [&] {
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
        // Qt reports Shift+Tab as a key of its own, Key_Backtab; the handler must get it as VK_TAB
        // with shift set.
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_S); // no Ctrl: the edit gets it
        typed = edit->text();
        // Six keys are pressed but four are expected: the plain S and this one with Alt never get
        // to the handler.
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier); // a system key
        modal.accept();
    });
    modal.exec();
    qApp->removeEventFilter(&filter);

    const QList<QPair<int, bool>> expected{
        {AppKeyFilter::VK_TAB, false}, {AppKeyFilter::VK_TAB, true}, {'S', false}, {'X', false}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(typed, "s") << "the taken keys never reached the edit";
}

// Holds one control for each kind of notification, plus a second trackbar. Only 26 has
// CS_VERTICAL; 25 shows that a trackbar without it lies horizontally.
const DialogTemplate kNotifying{
    902,
    "Notifications",
    200,
    160,
    {
        {20, ControlKind::ComboList, "", 10, 10, 80, 60},
        {21, ControlKind::Edit, "", 10, 30, 80, 12},
        {22, ControlKind::UpDown, "", 92, 30, 10, 12},
        {23, ControlKind::ListView, "", 10, 50, 80, 60},
        {24, ControlKind::TreeView, "", 100, 50, 80, 60},
        {25, ControlKind::Trackbar, "", 10, 120, 80, 20},
        {26, ControlKind::Trackbar, "", 170, 10, 20, 100, CS_VERTICAL},
    },
};

// Each notification arrives at its id's handler, once, and only from what
// Windows raises it for.
TEST_F(DialogTest, NotificationsArriveAtTheHandlersBoundToTheirIds)
{
    Dialog dialog(kNotifying);
    QStringList log;
    // The handlers are bound before Create, so anything raised while the controls are set up would
    // spoil the check for an empty log further down.
    dialog.onSelEndOk(20, [&] { log << "selendok"; });
    dialog.onEditChange(21, [&] { log << "change"; });
    dialog.onDeltaPos(22, [&](int delta) { log << QStringLiteral("delta %1").arg(delta); });
    dialog.onItemChanged(23, [&](const Dialog::ItemChange& change) {
        log << QStringLiteral("row %1 %2").arg(change.row).arg(change.selected ? "selected" : "deselected");
    });
    dialog.onDblClk(23, [&](int row) { log << QStringLiteral("dblclk %1").arg(row); });
    dialog.onSelChanged(24, [&] { log << "tree selchanged"; });
    dialog.onScroll(25, [&](int code) { log << QStringLiteral("scroll %1").arg(code); });
    dialog.Create();

    auto* combo = dialog.item<QComboBox>(20);
    combo->addItems({"a", "b", "c"});
    combo->setCurrentIndex(1);
    EXPECT_TRUE(log.isEmpty()) << "filling and selecting by the program raise nothing";
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 2);

    // Unlike the combo box, an edit also notifies when the program sets its text, so this call and
    // the key press below give two "change" entries.
    dialog.SetDlgItemText(21, "set");
    QTest::keyClick(dialog.GetDlgItem(21), Qt::Key_X);

    // Up reports -1 and down 1.
    dialog.item<UpDownControl>(22)->pressUp();
    dialog.item<UpDownControl>(22)->pressDown();

    auto* list = dialog.item<QTreeWidget>(23);
    for (const char* text : {"one", "two"})
        new QTreeWidgetItem(list, QStringList{text});
    list->setCurrentItem(list->topLevelItem(0));
    // Moving from row 0 to row 1 gives two entries, the old row's deselection before the new row's
    // selection.
    list->setCurrentItem(list->topLevelItem(1));
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    // Two pixels inside the lower left corner lies below both rows, so the handler gets -1 for no
    // row. The selection stays, as no row entry follows.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->viewport()->rect().bottomLeft() + QPoint(2, -2));

    auto* tree = dialog.item<QTreeWidget>(24);
    auto* root = new QTreeWidgetItem(tree, QStringList{"root"});
    tree->setCurrentItem(new QTreeWidgetItem(root, QStringList{"leaf"}));

    auto* slider = dialog.item<QSlider>(25);
    // Set by the program, this raises nothing. The steps after it log the Win32 scroll codes: 1
    // (line down) for the key, 7 (bottom) for the jump to the maximum, 5 (thumb track) for the
    // drag, then 4 (thumb position) and 8 (end scroll) for the release.
    slider->setValue(3);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    slider->triggerAction(QAbstractSlider::SliderToMaximum);
    slider->setSliderDown(true);
    slider->setSliderPosition(2);
    slider->setSliderDown(false);

    const QStringList expected{"selendok", "change",         "change",           "delta -1",
                               "delta 1",  "row 0 selected", "row 0 deselected", "row 1 selected",
                               "dblclk 1", "dblclk -1",      "tree selchanged",  "scroll 1",
                               "scroll 7", "scroll 5",       "scroll 4",         "scroll 8"};
    EXPECT_EQ(log, expected);
}

// As on Windows: the minimum at the top, the up key and the top of the track towards it.
TEST_F(DialogTest, AVerticalTrackbarStandsWithItsMinimumAtTheTop)
{
    Dialog dialog(kNotifying);
    QList<int> codes;
    dialog.onScroll(26, [&](int code) { codes << code; });
    dialog.Create();
    dialog.show();
    auto* slider = dialog.item<QSlider>(26);
    ASSERT_EQ(slider->orientation(), Qt::Vertical);
    EXPECT_EQ(dialog.item<QSlider>(25)->orientation(), Qt::Horizontal);
    slider->setRange(-10, 10);
    slider->setValue(0);
    slider->setFocus();
    // From 0 the up key leads to -1 and two down keys to 1. A plain vertical QSlider does the
    // opposite: its up key raises the value.
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_EQ(slider->value(), -1);
    QTest::keyClick(slider, Qt::Key_Down);
    QTest::keyClick(slider, Qt::Key_Down);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(codes, (QList<int>{SB_LINEUP, SB_LINEDOWN, SB_LINEDOWN}));

    // Drawn against the middle, the minimum changes the track higher up than the maximum does.
    const auto shot = [slider](int value) {
        slider->setValue(value);
        return slider->grab().toImage();
    };
    const QImage middle = shot(0);
    // Finds the topmost row that differs from the middle picture. With the handle at the top that
    // row is near the upper edge; with the handle at the bottom it is where the middle handle used
    // to be. Pictures that do not differ give the full height, so a slider that never moved fails
    // the comparison below.
    const auto firstChangedRow = [&middle](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != middle.pixel(x, y))
                    return y;
        return image.height();
    };
    EXPECT_LT(firstChangedRow(shot(-10)), firstChangedRow(shot(10)));
}

TEST_F(DialogTest, AStateChangeHandlerMayReplaceTheNewState)
{
    // Create is not called: the notifications are sent by hand, and the handlers need no control
    // behind them.
    Dialog dialog(kNotifying);
    dialog.onStateChanging(23, [](Dialog::StateChange& change) {
        if (change.newState == 2)
            change.newState = 3;
    });
    QList<int> reapplied;
    dialog.onStateReapplied(23, [&](const Dialog::StateChange& change) { reapplied << change.row << change.newState; });
    Dialog::StateChange checked{4, 1, 2};
    // The handler works on the caller's own object, so its change from 2 to 3 can be read here
    // after the call.
    dialog.NotifyStateChanging(23, checked);
    EXPECT_EQ(checked.newState, 3);
    Dialog::StateChange other{4, 1, 2};
    dialog.NotifyStateChanging(24, other);
    EXPECT_EQ(other.newState, 2) << "a control without a handler keeps the user's state";
    // This goes to the other handler only; the first one would have turned the 2 into a 3.
    dialog.NotifyStateReapplied(23, {5, 2, 2});
    EXPECT_EQ(reapplied, QList<int>({5, 2}));
}

} // namespace
