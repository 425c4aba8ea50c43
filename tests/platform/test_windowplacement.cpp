/*
 * Checks the conversion between a live window and its 44-byte placement record in both directions.
 * Every test starts with a shown window at 100, 120 of 300 x 200. The expected records come from
 * PlacementRecord, so reading and writing are each held to the byte layout and not merely to one
 * another.
 */
#include "placementrecord.h"
#include "platform/windowplacement.h"
#include "sandbox.h"

#include <QWidget>

namespace {

class WindowPlacementTest : public SandboxTest {
protected:
    WindowPlacementTest()
    {
        window.setGeometry(100, 120, 300, 200);
        window.show();
    }
    QWidget window;
};

TEST_F(WindowPlacementTest, TheRecordHoldsTheShowStateAndTheNormalRectangle)
{
    EXPECT_EQ(GetWindowPlacement(&window), PlacementRecord(1, QRect(100, 120, 300, 200)));
    window.showMaximized();
    EXPECT_EQ(GetWindowPlacement(&window), PlacementRecord(3, QRect(100, 120, 300, 200)))
        << "a maximised window keeps the rectangle it returns to";
    EXPECT_FALSE(GetWindowPlacement(nullptr));
}

TEST_F(WindowPlacementTest, ARecordPutsTheWindowBackInItsPlaceAndState)
{
    EXPECT_TRUE(SetWindowPlacement(&window, PlacementRecord(1, QRect(40, 50, 320, 240))));
    EXPECT_EQ(window.geometry(), QRect(40, 50, 320, 240));
    EXPECT_TRUE(SetWindowPlacement(&window, PlacementRecord(3, QRect(60, 70, 200, 100))));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.normalGeometry(), QRect(60, 70, 200, 100));
}

TEST_F(WindowPlacementTest, OnlyAPlacementRecordIsApplied)
{
    const QByteArray good = PlacementRecord(1, QRect(40, 50, 320, 240));
    // One byte short, one byte long, and the right size with a length field of 40: the real size
    // and the stated length must both be 44.
    for (const QByteArray& bad : {good.left(43), good + '\0', PlacementRecord(1, QRect(40, 50, 320, 240), 40)})
        EXPECT_FALSE(SetWindowPlacement(&window, bad));
    EXPECT_FALSE(SetWindowPlacement(nullptr, good));
    EXPECT_EQ(window.geometry(), QRect(100, 120, 300, 200));
}

} // namespace
