/*
 * Tests a dialog that can be resized, whose controls follow its edges by anchor flags and whose
 * position is stored under a name. A small subclass anchors a fixed set of controls; the tests
 * resize, minimise or drag it and compare control rectangles with those of the designed size. The
 * rest close a dialog and open another of the same name to see the placement come back from the
 * registry store. That store is keyed by the active profile and the dialog's name, so both are
 * varied.
 */
#include "placementrecord.h"
#include "platform/registry.h"
#include "ui/dlgresizable.h"
#include "ui/sizegrip.h"
#include "uitest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSettings>

namespace {

enum { kList = 1001, kSide = 1002, kBottom = 1003, kCorner = 1004, kBar = 1005, kGrowing = 1006, kFixed = 1007 };

// Positions and sizes are in dialog units, so tests must pass them through mapDialogRect before
// comparing them with pixels.
const DialogTemplate kTemplate{
    960,
    "Resizable",
    200,
    120,
    {
        {kList, ControlKind::ListView, "", 7, 7, 150, 78},
        {kSide, ControlKind::PushButton, "Side", 163, 7, 30, 14},
        {kFixed, ControlKind::Label, "fixed", 163, 30, 30, 8},
        {kBar, ControlKind::Label, "bar", 7, 88, 150, 8},
        {kBottom, ControlKind::PushButton, "Bottom", 7, 100, 50, 14},
        {kGrowing, ControlKind::Edit, "", 60, 100, 20, 14},
        {kCorner, ControlKind::PushButton, "Corner", 143, 100, 50, 14},
    },
};

class TestDialog : public CDlgResizable {
public:
    // An empty name makes a dialog that neither reads nor writes a placement, which the layout
    // tests use to start from the designed size.
    explicit TestDialog(QString persistName) : CDlgResizable(kTemplate, std::move(persistName)) {}

protected:
    bool OnInitDialog() override
    {
        CDlgResizable::OnInitDialog();
        addAnchor(kList, ANCHOR_SIZEX | ANCHOR_SIZEY);
        addAnchor(kSide, ANCHOR_MOVEX);
        // The height of this button must therefore stay as designed: it moves sideways when the
        // dialog grows and does nothing else.
        addAnchor(kSide, ANCHOR_SIZEY); // the first flags stay
        addAnchor(kBottom, ANCHOR_MOVEY);
        addAnchor(kCorner, ANCHOR_MOVEX | ANCHOR_MOVEY);
        addAnchor(kBar, ANCHOR_SIZEX | ANCHOR_MOVEY | ANCHOR_REDRAW);
        addAnchor(kGrowing, ANCHOR_MOVEX | ANCHOR_SIZEX);
        // Anchoring an id with no control must be harmless, both here and on each later resize.
        addAnchor(4242, ANCHOR_MOVEX); // no such control
        return true;
    }
};

class ResizableTest : public UiTest {
protected:
    // The profile must already end in a backslash. With "SOFTWARE\X\" and "WizTest" the key is
    // "SOFTWARE\X\DialogsData\WizTest\".
    static QString placementKey(const QString& profile, const QString& name)
    {
        return profile + "DialogsData\\" + name + "\\";
    }
    std::optional<QByteArray> stored(const QString& name) const
    {
        return registry::ReadBinary(placementKey(wiz.m_strRegKey, name), "Placement");
    }
    // Where and how big a dialog opens when nothing is stored for it.
    QRect defaultGeometry()
    {
        TestDialog dialog("");
        dialog.Create();
        const QRect geometry = dialog.geometry();
        dialog.DestroyWindow();
        return geometry;
    }
};

TEST_F(ResizableTest, AnchoredControlsKeepTheirDistancesToTheEdgesTheirFlagsName)
{
    TestDialog dialog("");
    dialog.Create();
    // Size and rectangles are taken after Create and before the first resize; every expected
    // rectangle below is worked out from them.
    const QSize designed = dialog.size();
    std::map<int, QRect> initial;
    for (int id : {kList, kSide, kFixed, kBar, kBottom, kGrowing, kCorner})
        initial[id] = dialog.GetDlgItem(id)->geometry();

    // Per control: how far its left, top, width and height follow dx and dy.
    const struct {
        // The factors are 0 or 1 and multiply the growth. For the bar, with 0, 1, 1, 0 and a
        // growth of 60 by 40, the top moves down 40 and the width grows 60, while the left and the
        // height stay.
        int id;
        int left, top, width, height;
    } follows[] = {
        {kList, 0, 0, 1, 1},   {kSide, 1, 0, 0, 0},    {kFixed, 0, 0, 0, 0},  {kBar, 0, 1, 1, 0},
        {kBottom, 0, 1, 0, 0}, {kGrowing, 1, 0, 1, 0}, {kCorner, 1, 1, 0, 0},
    };
    // Each size is measured against the one before, the designed size last.
    for (const QSize grown : {QSize(60, 40), QSize(15, 70), QSize(0, 0)}) {
        dialog.resize(designed + grown);
        EXPECT_EQ(dialog.size(), designed + grown);
        for (const auto& f : follows) {
            const QRect& from = initial[f.id];
            const QRect expected(from.x() + f.left * grown.width(), from.y() + f.top * grown.height(),
                                 from.width() + f.width * grown.width(), from.height() + f.height * grown.height());
            EXPECT_EQ(dialog.GetDlgItem(f.id)->geometry(), expected)
                << "control " << f.id << " grown by " << grown.width() << " x " << grown.height();
        }
        const auto* grip = dialog.findChild<CSizeGrip*>();
        ASSERT_TRUE(grip);
        EXPECT_EQ(grip->geometry(), QRect(dialog.width() - 13, dialog.height() - 13, 13, 13));
    }
}

TEST_F(ResizableTest, MinimisingAndRestoringKeepsTheAnchoredLayout)
{
    TestDialog dialog("");
    dialog.Create();
    const QSize grown = dialog.size() + QSize(60, 40);
    dialog.resize(grown);
    const QRect list = dialog.GetDlgItem(kList)->geometry();
    const QRect corner = dialog.GetDlgItem(kCorner)->geometry();

    dialog.showMinimized();
    // A minimised window may be told its client area is empty, as on Windows.
    QResizeEvent empty(QSize(0, 0), grown);
    QApplication::sendEvent(&dialog, &empty);
    EXPECT_EQ(dialog.GetDlgItem(kCorner)->geometry(), corner);
    dialog.showNormal();
    // The size is set again after restoring, so the comparison does not rest on the size the
    // platform gives the restored window.
    dialog.resize(grown);
    EXPECT_EQ(dialog.size(), grown);
    EXPECT_EQ(dialog.GetDlgItem(kList)->geometry(), list);
    EXPECT_EQ(dialog.GetDlgItem(kCorner)->geometry(), corner);
}

TEST_F(ResizableTest, TheDialogCannotBeMadeSmallerThanDesigned)
{
    TestDialog dialog("");
    dialog.Create();
    const QSize designed = dialog.size();
    const QRect list = dialog.GetDlgItem(kList)->geometry();
    dialog.resize(designed - QSize(50, 30));
    EXPECT_EQ(dialog.size(), designed);
    // The limit holds for each direction on its own: the 20 extra pixels of width are accepted
    // while the height is held at the designed value. The list then gets wider but not lower.
    dialog.resize(designed.width() + 20, designed.height() - 30);
    EXPECT_EQ(dialog.size(), QSize(designed.width() + 20, designed.height()));
    EXPECT_EQ(dialog.GetDlgItem(kList)->geometry(), list.adjusted(0, 0, 20, 0));
}

TEST_F(ResizableTest, DraggingTheGripSizesTheDialogFromTheCorner)
{
    TestDialog dialog("");
    dialog.Create();
    const QSize designed = dialog.size();
    auto* grip = dialog.findChild<CSizeGrip*>();
    ASSERT_TRUE(grip);
    const auto send = [grip](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        // The global point is worked out from where the grip is at the time of each call, so a
        // local move from 5,5 to 35,25 is a drag of 30 by 20 on the screen.
        QMouseEvent event(type, local, grip->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(grip, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(35, 25), Qt::LeftButton);
    // By now the grip has moved with the corner, so the same local point lies a further 30 by 20
    // away on the screen. The size must stay as the move left it.
    send(QEvent::MouseButtonRelease, QPoint(35, 25), Qt::NoButton);
    EXPECT_EQ(dialog.size(), designed + QSize(30, 20));
    EXPECT_EQ(grip->pos(), QPoint(dialog.width() - 13, dialog.height() - 13));
    EXPECT_EQ(grip->grab().size(), QSize(13, 13));
}

TEST_F(ResizableTest, ADialogReopensWhereItWasClosedPerNameAndProfile)
{
    const QRect designed = defaultGeometry();
    const QRect moved(150, 160, designed.width() + 60, designed.height() + 40);
    {
        TestDialog dialog("WizTest");
        dialog.Create();
        dialog.setGeometry(moved);
        // Destroying the window is what stores the placement, so it has to happen before the next
        // dialog of this name is created.
        dialog.DestroyWindow();
    }
    // The file behind the registry functions is read directly, to pin down where the value lies
    // and that it is 44 bytes long.
    QSettings file(path("config/quillmere/registry.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value("SOFTWARE/*Vellumark* (default)/DialogsData/WizTest/Placement").toByteArray().size(), 44);

    TestDialog reopened("WizTest");
    reopened.Create();
    EXPECT_EQ(reopened.geometry(), moved);
    // The template rectangle in pixels, shifted by the 60 and 40 that the stored size exceeds the
    // designed one, is where a control anchored to the corner belongs.
    EXPECT_EQ(reopened.GetDlgItem(kCorner)->geometry(), reopened.mapDialogRect(143, 100, 50, 14).translated(60, 40))
        << "the anchored controls follow the stored size";
    reopened.showMaximized();
    reopened.DestroyWindow();
    TestDialog maximised("WizTest");
    maximised.Create();
    EXPECT_TRUE(maximised.isMaximized());
    // The maximised state and the normal rectangle are stored together, so restoring the window
    // later still leads back to the old place.
    EXPECT_EQ(maximised.normalGeometry(), moved);

    TestDialog otherName("WizOther");
    otherName.Create();
    EXPECT_EQ(otherName.geometry(), designed);
    // Switching the profile changes the key, so the same dialog name finds nothing stored and
    // opens at its default place.
    wiz.m_strRegKey = "SOFTWARE\\*Vellumark* (custom)\\other\\";
    TestDialog otherProfile("WizTest");
    otherProfile.Create();
    EXPECT_EQ(otherProfile.geometry(), designed);
}

TEST_F(ResizableTest, TwoDialogsOfOneNameShareOnePlacementAndTheLastClosedWins)
{
    const QRect designed = defaultGeometry();
    const QRect left(40, 50, designed.width() + 10, designed.height() + 10);
    const QRect right(400, 60, designed.width() + 30, designed.height() + 20);
    // Both closing orders are run, so the result cannot come from the order of creation. In the
    // first pass the second dialog writes its rectangle and the first overwrites it; the other
    // pass is the reverse.
    for (const bool leftLast : {true, false}) {
        TestDialog first("WizShared");
        TestDialog second("WizShared");
        first.Create();
        second.Create();
        first.setGeometry(left);
        second.setGeometry(right);
        (leftLast ? second : first).DestroyWindow();
        (leftLast ? first : second).DestroyWindow();

        TestDialog reopened("WizShared");
        reopened.Create();
        EXPECT_EQ(reopened.geometry(), leftLast ? left : right);
    }
}

TEST_F(ResizableTest, APlacementValueOfAnotherSizeIsIgnored)
{
    const QRect designed = defaultGeometry();
    const QByteArray placement = PlacementRecord(1, QRect(150, 160, designed.width() + 60, designed.height() + 40));
    // The values are one byte short, one byte long and empty: 43, 45 and 0 bytes. The placement
    // inside is otherwise good, so the length alone must make the dialog ignore it.
    for (const QByteArray& value : {placement.left(43), placement + '\0', QByteArray()}) {
        ASSERT_TRUE(registry::WriteBinary(placementKey(wiz.m_strRegKey, "WizTest"), "Placement", value));
        TestDialog dialog("WizTest");
        dialog.Create();
        EXPECT_EQ(dialog.geometry(), designed) << value.size() << " bytes";
    }
    // The same bytes at full length are accepted, which shows that the cases above failed for
    // their size and not for their content.
    ASSERT_TRUE(registry::WriteBinary(placementKey(wiz.m_strRegKey, "WizTest"), "Placement", placement));
    TestDialog dialog("WizTest");
    dialog.Create();
    EXPECT_EQ(dialog.geometry(), QRect(150, 160, designed.width() + 60, designed.height() + 40));
}

TEST_F(ResizableTest, AModalRunStoresItsPlacementAndAnUnnamedDialogNone)
{
    TestDialog dialog("WizTest");
    // The script returns at once, so the placement is stored by the end of the modal run itself,
    // without a call to DestroyWindow in the test.
    seam.answerModal(960, [](QDialog&) { return IDOK; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(stored("WizTest"));
    EXPECT_EQ(stored("WizTest")->size(), 44);

    TestDialog unnamed("");
    unnamed.Create();
    unnamed.DestroyWindow();
    // Looks under the key an empty name would give, to show that an unnamed dialog leaves no value
    // there for others to share.
    EXPECT_FALSE(stored(""));
}

} // namespace
