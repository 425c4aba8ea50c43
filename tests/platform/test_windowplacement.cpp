#include "platform/windowplacement.h"
#include "sandbox.h"

#include <QWidget>
#include <QtEndian>

namespace {

// A placement record laid out by hand: eleven 32-bit little-endian fields.
QByteArray Record(qint32 length, qint32 showState, QRect normal)
{
    const qint32 fields[11] = {length, 0, showState, -1, -1, -1, -1, normal.left(), normal.top(),
                               normal.left() + normal.width(), normal.top() + normal.height()};
    QByteArray bytes(44, '\0');
    for (int i = 0; i < 11; ++i)
        qToLittleEndian(fields[i], bytes.data() + 4 * i);
    return bytes;
}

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
    EXPECT_EQ(GetWindowPlacement(&window), Record(44, 1, QRect(100, 120, 300, 200)));
    window.showMaximized();
    EXPECT_EQ(GetWindowPlacement(&window), Record(44, 3, QRect(100, 120, 300, 200)))
        << "a maximised window keeps the rectangle it returns to";
    EXPECT_FALSE(GetWindowPlacement(nullptr));
}

TEST_F(WindowPlacementTest, ARecordPutsTheWindowBackInItsPlaceAndState)
{
    EXPECT_TRUE(SetWindowPlacement(&window, Record(44, 1, QRect(40, 50, 320, 240))));
    EXPECT_EQ(window.geometry(), QRect(40, 50, 320, 240));
    EXPECT_TRUE(SetWindowPlacement(&window, Record(44, 3, QRect(60, 70, 200, 100))));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.normalGeometry(), QRect(60, 70, 200, 100));
}

TEST_F(WindowPlacementTest, OnlyAPlacementRecordIsApplied)
{
    const QByteArray good = Record(44, 1, QRect(40, 50, 320, 240));
    for (const QByteArray& bad : {good.left(43), good + '\0', Record(40, 1, QRect(40, 50, 320, 240))})
        EXPECT_FALSE(SetWindowPlacement(&window, bad));
    EXPECT_FALSE(SetWindowPlacement(nullptr, good));
    EXPECT_EQ(window.geometry(), QRect(100, 120, 300, 200));
}

}  // namespace
