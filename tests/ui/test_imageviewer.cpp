/*
 * Checks a scrolling picture control: its place in the dialog, scroll limits, bars, background,
 * context menu, mouse capture and cursors. The fixture puts a viewer with a client area of 100 x
 * 80 where a placeholder was, and most tests load a 300 x 200 picture into it. Scrolling is driven
 * through the real scroll bars and compared with both getScrollPos and the rendered pixels. Menu
 * and file choices are queued on seam before the menu is opened, because the viewer asks for them
 * while it handles the event.
 */
#include "controltest.h"
#include "platform/syscolors.h"
#include "resources/ids.h"
#include "ui/imageviewer.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QImageReader>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

// The viewer with the operations a derived control uses, and a record of what reached them.
class Viewer : public CImageViewer {
public:
    using CImageViewer::CImageViewer;
    using CImageViewer::ReleaseCapture;
    using CImageViewer::SetCapture;

    QList<QPoint> leftDowns;
    int captureEnds = 0;

protected:
    // The point is recorded as it arrives, so a test can tell client coordinates from widget
    // coordinates.
    void doLButtonDown(const QMouseEvent&, const QPoint& point) override { leftDowns << point; }
    void doCaptureChanged() override { ++captureEnds; }
};

class ImageViewerTest : public ControlTest {
protected:
    ImageViewerTest()
    {
        viewer->createFromPlaceholder(dialog, 10);
        viewer->resize(102, 82); // a client area of 100 x 80 inside the static edge
    }

    // Gives null if there is no such child. shows() uses the result unchecked, so it relies on
    // both bars existing even while they are hidden.
    QScrollBar* bar(Qt::Orientation orientation) const
    {
        for (QScrollBar* scrollBar : viewer->findChildren<QScrollBar*>())
            if (scrollBar->orientation() == orientation)
                return scrollBar;
        return nullptr;
    }
    // Asks whether the bar would show if the viewer did, so the answer does not depend on the
    // dialog being on screen.
    bool shows(Qt::Orientation orientation) const { return bar(orientation)->isVisibleTo(viewer); }
    // Depends on the style, so the scroll limits below are computed from it and not written as
    // fixed numbers.
    int barThickness() const { return viewer->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
    // The client pixel as shown, inside the one-pixel edge.
    QRgb shown(int x, int y) { return Shot(*viewer).pixel(x + 1, y + 1); }

    void openMenu()
    {
        // sendEvent delivers at once: by the time openMenu returns, the menu has been answered and
        // its command carried out.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewer->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewer, &event);
    }

    // The dialog is the parent and deletes the viewer, so the fixture does not.
    Viewer* viewer = new Viewer(&dialog);
    const QImage picture = Gradient(300, 200);
};

TEST_F(ImageViewerTest, TheViewerTakesThePlaceholdersPlaceAndId)
{
    EXPECT_EQ(dialog.GetDlgItem(10), viewer);
    EXPECT_TRUE(viewer->isVisible());
    // A local child of the dialog is fine here: it is destroyed first and takes itself off the
    // parent's list.
    Viewer absent(&dialog);
    absent.createFromPlaceholder(dialog, 99);
    EXPECT_FALSE(absent.isVisible()) << "no placeholder, no viewer";
}

TEST_F(ImageViewerTest, APictureLargerThanTheViewerScrollsByStepsPagesAndThumb)
{
    viewer->setBitmap(picture);
    ASSERT_TRUE(shows(Qt::Vertical));
    ASSERT_TRUE(shows(Qt::Horizontal));
    EXPECT_EQ(shown(0, 0), picture.pixel(0, 0));

    QScrollBar* vertical = bar(Qt::Vertical);
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(viewer->getScrollPos(), QPoint(0, 0)) << "no line step set";
    viewer->m_nVStep = 10;
    vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(viewer->getScrollPos(), QPoint(0, 10));
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // 10 + 80 = 90; the page is the whole client height, although the horizontal bar covers part
    // of it.
    EXPECT_EQ(viewer->getScrollPos(), QPoint(0, 90)) << "a page is the client height";
    vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(viewer->getScrollPos(), QPoint(0, 80));
    EXPECT_EQ(shown(0, 0), picture.pixel(0, 80));
    // The scroll position is the picture pixel at the client's top-left corner, so client row 20
    // shows picture row 80 + 20.
    EXPECT_EQ(shown(30, 20), picture.pixel(30, 100));

    // The thumb dragged past the end stops where the picture's last row meets the horizontal bar.
    vertical->setSliderPosition(1000);
    // The horizontal bar hides some of the 80 rows, so the limit grows by its thickness; without
    // that the last rows could not be reached.
    EXPECT_EQ(viewer->getScrollPos(), QPoint(0, 200 - 80 + barThickness()));
    QScrollBar* horizontal = bar(Qt::Horizontal);
    // Three pages of 100 would reach 300, past the limit, so the position is held at 200 plus the
    // bar's thickness.
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(viewer->getScrollPos().x(), 300 - 100 + barThickness());
    EXPECT_EQ(shown(0, 0), picture.pixel(200 + barThickness(), 120 + barThickness()));

    // A wider viewer takes the position back so that no empty strip is left at the right.
    viewer->resize(152, 82);
    // The client is now 150 wide, so the limit drops by 50 and the old position would lie beyond
    // it.
    EXPECT_EQ(viewer->getScrollPos().x(), 300 - 150 + barThickness());
    EXPECT_EQ(horizontal->value(), viewer->getScrollPos().x());

    viewer->setBitmap(picture);
    EXPECT_EQ(viewer->getScrollPos(), QPoint(0, 0)) << "a new bitmap starts at the top-left corner";
}

TEST_F(ImageViewerTest, TheBarsFollowThePictureSize)
{
    struct Case {
        QSize picture;
        bool vertical;
        bool horizontal;
    };
    const int bar = barThickness();
    // One bar can call for the other. A picture of 101 x (81 - bar) is one column too wide; the
    // horizontal bar then leaves 80 - bar rows, one too few, so the vertical bar appears as well.
    // The last case is the same with the directions swapped, and 100 x 80 fits exactly.
    for (const Case& c :
         {Case{{100, 80}, false, false}, Case{{101, 40}, false, true}, Case{{101, 81 - bar}, true, true},
          Case{{40, 81}, true, false}, Case{{101 - bar, 81}, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        viewer->setBitmap(Gradient(c.picture.width(), c.picture.height()));
        EXPECT_EQ(shows(Qt::Vertical), c.vertical);
        EXPECT_EQ(shows(Qt::Horizontal), c.horizontal);
    }
}

TEST_F(ImageViewerTest, ASmallPictureLeavesButtonFaceStripsAndAutoSizeFitsThePicture)
{
    viewer->setBitmap(Gradient(50, 40));
    const QRgb face = GetSysColor(COLOR_BTNFACE).rgb();
    EXPECT_EQ(shown(10, 10), Gradient(50, 40).pixel(10, 10));
    // The three points lie right of the picture, beyond its corner and below it, so both strips
    // and the area where they meet are covered.
    EXPECT_EQ(shown(60, 10), face);
    EXPECT_EQ(shown(60, 70), face);
    EXPECT_EQ(shown(10, 50), face);
    viewer->setBitmap(QImage());
    EXPECT_EQ(shown(10, 10), face) << "an empty control";

    viewer->setAutoSize(true, true);
    viewer->setBitmap(picture);
    // With auto size on, the client area grows from 100 x 80 to the picture's size, which leaves
    // nothing to scroll.
    EXPECT_EQ(viewer->contentsRect().size(), QSize(300, 200));
    EXPECT_FALSE(shows(Qt::Vertical));
    EXPECT_FALSE(shows(Qt::Horizontal));
}

TEST_F(ImageViewerTest, TheContextMenuSavesThePictureThroughTheChooser)
{
    viewer->setBitmap(picture);
    const QString file = path("shots/view.bmp");
    // Writing a file does not create its folder, so the folder has to be there first.
    QDir().mkpath(path("shots"));
    // The answers are used in the order of the questions: the menu first, then the file chooser,
    // which is why the chooser is asked()[1].
    seam.answerPopup(ID_SAVE_IMAGE_BMP).answerFile(file);
    openMenu();
    ASSERT_EQ(seam.asked().size(), 2u);
    EXPECT_EQ(seam.asked()[1].text, "Select a file to save bitmap");
    EXPECT_EQ(seam.asked()[1].file.defaultExtension, "bmp");
    // Images of different formats do not compare equal, so the one read back is converted first.
    EXPECT_EQ(QImageReader(file).read().convertToFormat(picture.format()), picture);
    EXPECT_EQ(wiz.m_strBmpSavePath, path("shots/")) << "the chooser remembers the folder";

    seam.answerPopup(ID_SAVE_IMAGE_BMP).answerFile(QString());
    // The file from the first save has to go, or the folder would not be empty whatever the
    // cancelled save did.
    QFile::remove(file);
    openMenu();
    EXPECT_TRUE(QDir(path("shots")).isEmpty()) << "a cancelled chooser writes nothing";
}

TEST_F(ImageViewerTest, TheContextMenuCopiesThePictureToTheClipboard)
{
    viewer->setBitmap(picture);
    // Scrolled away from the corner, so a copy of just the visible part would not match.
    viewer->setScrollPos(QPoint(20, 30));
    seam.answerPopup(ID_COPY_IMAGE);
    openMenu();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(picture.format()), picture) << "the whole picture";
}

TEST_F(ImageViewerTest, ADerivedControlGetsClientPointsAndTheEndOfItsCapture)
{
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(11, 21));
    // The click is given in widget coordinates; the one-pixel edge is taken off, so (11, 21)
    // arrives as (10, 20).
    EXPECT_EQ(viewer->leftDowns, QList<QPoint>{QPoint(10, 20)});
    viewer->ReleaseCapture();
    EXPECT_EQ(viewer->captureEnds, 0) << "no capture was taken";
    viewer->SetCapture();
    viewer->ReleaseCapture();
    // The second release finds no capture, so the count stays at 1.
    viewer->ReleaseCapture();
    EXPECT_EQ(viewer->captureEnds, 1);
}

TEST_F(ImageViewerTest, TheMapAndPictureToolsCursorsAreThePrograms)
{
    std::vector<QImage> pictures;
    // Both ends are included, and each shape is compared with those before it, so no two of the 36
    // cursors may look alike.
    for (int id = 156; id <= 191; ++id) {
        viewer->setCursorResource(id);
        const QCursor cursor = viewer->cursor();
        // Stops the test here, since a cursor of another shape has no pixmap to compare.
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor) << id;
        EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0)) << "the arrow's tip";
        const QImage shape = cursor.pixmap().toImage();
        EXPECT_EQ(shape.size(), QSize(32, 32));
        EXPECT_EQ(std::ranges::count(pictures, shape), 0) << id << " looks like another cursor";
        pictures.push_back(shape);
    }
    // The cursor of 191 is still set at this point, so the arrow shows that an unknown id replaces
    // it and does not leave it in place.
    viewer->setCursorResource(192);
    EXPECT_EQ(viewer->cursor().shape(), Qt::ArrowCursor) << "no such cursor";
}

} // namespace
