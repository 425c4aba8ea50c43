/*
 * Opens modeless windows on the heap and checks how they close, how the application's window list
 * follows them and what a resizable one stores in the registry. The fixture tracks the windows
 * through guarded pointers, because a closed window deletes itself once its deferred delete is
 * processed. Window activation is simulated by sending the event directly.
 */
#include "platform/registry.h"
#include "ui/dlgresizable.h"
#include "ui/modelesswindow.h"
#include "uitest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The two buttons carry the standard OK and Cancel ids, so a click on them sends those commands to
// the window.
enum { kFilter = 1001, kDefault = IDOK, kClose = IDCANCEL };

const DialogTemplate kTemplate{
    975,
    "Viewer",
    160,
    60,
    {
        {kFilter, ControlKind::Edit, "", 7, 7, 100, 12},
        {kDefault, ControlKind::DefPushButton, "Default", 110, 7, 45, 14},
        {kClose, ControlKind::PushButton, "Close", 110, 40, 45, 14},
    },
};

class Viewer : public CModelessWindow<Dialog> {
public:
    Viewer() : CModelessWindow(kTemplate) {}
};

class ResizableList : public CModelessWindow<CDlgResizable> {
public:
    // The name given here becomes part of the registry key that the placement test reads.
    ResizableList() : CModelessWindow(kTemplate, QStringLiteral("WizTestList")) {}
};

class ModelessWindowTest : public UiTest {
protected:
    ~ModelessWindowTest() override
    {
        // A window that has already deleted itself leaves a null pointer here, and deleting null
        // does nothing. The ones still open are freed.
        for (const QPointer<Dialog>& window : m_windows)
            delete window.data();
    }

    // A window as a main window opens it.
    template <class Window> Window* open()
    {
        auto* window = new Window;
        m_windows << window;
        window->Create();
        return window;
    }

    static void activate(QWidget* window)
    {
        // Sending the event by hand keeps the test independent of whether the platform really
        // activates the window.
        QEvent event(QEvent::WindowActivate);
        QApplication::sendEvent(window, &event);
    }

private:
    QList<QPointer<Dialog>> m_windows;
};

TEST_F(ModelessWindowTest, EnterNeverClosesAWindowAndClosingAsksNothing)
{
    // Esc, the close box and a button that sends the cancel command alike. The
    // scripted seam fails the test on any question.
    const std::function<void(Dialog*)> closers[] = {
        [](Dialog* window) { QTest::keyClick(window->GetDlgItem(kFilter), Qt::Key_Escape); },
        [](Dialog* window) { window->close(); },
        [](Dialog* window) { window->item<QPushButton>(kClose)->click(); },
    };
    // Closing ends the window's life, so each way of closing gets a fresh one.
    for (const auto& closeWindow : closers) {
        QPointer<Dialog> window = open<Viewer>();
        QTest::keyClicks(window->GetDlgItem(kFilter), "abc");
        QTest::keyClick(window->GetDlgItem(kFilter), Qt::Key_Return);
        window->item<QPushButton>(kDefault)->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isDestroyed());

        closeWindow(window);
        EXPECT_TRUE(window->isDestroyed());
        EXPECT_FALSE(window->isVisible());
        // No event loop runs in the test, so the pending deletion must be delivered by hand. Until
        // then the object exists and can still be asked whether its window is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "the object deletes itself after its window is gone";
    }
    EXPECT_TRUE(seam.asked().empty());
}

TEST_F(ModelessWindowTest, AWindowIsInTheWindowListUntilItsWindowIsGone)
{
    Dialog* first = open<Viewer>();
    Dialog* second = open<ResizableList>();
    Dialog* third = open<Viewer>();
    EXPECT_EQ(windows.windowCount(), 3);
    // Positions follow the order of opening, so the second window is at index 1.
    activate(second);
    EXPECT_EQ(windows.currentIndex(), 1);
    activate(first);
    EXPECT_EQ(windows.currentIndex(), 0);

    second->DestroyWindow();
    EXPECT_EQ(windows.windowCount(), 2);
    // Two windows are left at positions 0 and 1, so 2 points at none of them until the next
    // activation sets it again.
    EXPECT_EQ(windows.currentIndex(), 2) << "the second removal finds nothing and leaves the position past the end";
    // The third window has moved up from position 2 to 1 after the removal.
    activate(third);
    EXPECT_EQ(windows.currentIndex(), 1);
    first->DestroyWindow();
    third->DestroyWindow();
    EXPECT_EQ(windows.windowCount(), 0);
}

TEST_F(ModelessWindowTest, AResizableListStoresItsPlacementWhenItCloses)
{
    Dialog* list = open<ResizableList>();
    list->resize(list->size() + QSize(30, 20));
    QTest::keyClick(list->GetDlgItem(kFilter), Qt::Key_Escape);
    const auto stored = registry::ReadBinary(wiz.m_strRegKey + "DialogsData\\WizTestList\\", "Placement");
    // The test stops here when nothing was stored, because the next line dereferences the result.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 44);
    EXPECT_EQ(windows.windowCount(), 0);
}

} // namespace
