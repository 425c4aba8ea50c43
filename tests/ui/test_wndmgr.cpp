/*
 * Checks the order in which a window list brings its windows forward and which index it holds as
 * current. Small widgets write their name to a shared list when raised, so a test can compare that
 * list with the expected sequence. The fixture registers A, B and C and then empties the list, so
 * a test sees only what its own calls raise.
 */
#include "gamedata/wndmgr.h"
#include "raisespy.h"
#include "sandbox.h"

#include <QDialog>
#include <QEvent>

namespace {

// Records which window was last brought forward.
class Window : public QWidget {
public:
    Window(QString name, QStringList& raised) : m_name(std::move(name)), m_raised(raised) {}

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange && isVisible())
            m_raised << m_name;
        return QWidget::event(event);
    }

private:
    QString m_name;
    QStringList& m_raised;
};

class WndMgrTest : public SandboxTest {
protected:
    WndMgrTest()
    {
        for (Window* window : {&a, &b, &c}) {
            window->show();
            windows.addWindow(window);
        }
        raised.clear();
    }
    QStringList raised;
    // The windows keep a reference to the name list, so it is declared before them and outlives
    // them.
    Window a{"A", raised}, b{"B", raised}, c{"C", raised};
    CWndMgr windows;
};

TEST_F(WndMgrTest, ClosingAWindowBringsTheNextOneForward)
{
    windows.removeWindow(&b);
    EXPECT_EQ(raised.last(), "C");
    windows.removeWindow(&c);
    EXPECT_EQ(raised.last(), "A") << "after the last window the first one comes";
    EXPECT_EQ(windows.windowCount(), 1);
}

TEST_F(WndMgrTest, CyclingWrapsBothWays)
{
    // C, added last, is current at the start, so the first step wraps to A. Then come B, back to
    // A, wrapping to C, and B.
    windows.activateNext();
    windows.activateNext();
    windows.activatePrevious();
    windows.activatePrevious();
    windows.activatePrevious();
    EXPECT_EQ(raised, QStringList({"A", "B", "A", "C", "B"}));
}

TEST_F(WndMgrTest, ASecondRemovalRestartsTheCycleAtTheFirstWindow)
{
    windows.removeWindow(&b);
    windows.removeWindow(&b);
    // B is no longer found, which leaves the index at the count of the two remaining windows, one
    // past the end. The next step therefore wraps to A.
    EXPECT_EQ(windows.currentIndex(), 2);
    raised.clear();
    windows.activateNext();
    EXPECT_EQ(raised, QStringList{"A"});
}

TEST_F(WndMgrTest, TheClearedHandleOfADestroyedWindowNamesNoEntry)
{
    auto* gone = new Window("D", raised);
    windows.addWindow(gone);
    delete gone; // registered, but gone without removing itself
    windows.removeWindow(nullptr);
    EXPECT_EQ(windows.windowCount(), 4);
    EXPECT_EQ(windows.currentIndex(), 4);
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(WndMgrTest, TheCurrentWindowFollowsActivityAndAModalChildStandsForIt)
{
    EXPECT_EQ(windows.setCurrentWindow(&b), 3);
    QDialog modal(&c);
    modal.setModal(true);
    modal.show();
    RaiseSpy spy(&modal);
    // B is at index 1, so the step reaches C at index 2.
    windows.activateNext();
    EXPECT_EQ(windows.currentIndex(), 2);
    EXPECT_TRUE(spy.raised) << "the modal dialog of C comes forward";
    EXPECT_TRUE(raised.isEmpty()) << "C itself stays where it is";
}

TEST(WndMgrEmptyTest, NothingHappensWithoutWindows)
{
    CWndMgr windows;
    windows.activateNext();
    windows.activateCurrent();
    EXPECT_EQ(windows.currentIndex(), -1);
}

} // namespace
