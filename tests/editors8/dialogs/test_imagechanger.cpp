/*
 * Drives the image changer dialog through its Open button and its three colour sliders, and
 * compares the picture in its viewer with one computed here. Picture makes the source pixels, open
 * writes them to a file and feeds that file to the dialog, and Expected works out the result from
 * the same source pixels and the current shifts. Since Expected starts from the source each time,
 * a dialog that shifted its own shown picture again would fail.
 */
#include "bmpbuilder.h"
#include "editors8/dlgimagechanger.h"
#include "gamedata/bitmapfile.h"
#include "gamedata/globals.h"
#include "gamedata/wizardrydata.h"
#include "platform/winconst.h"
#include "resources/ids.h"
#include "sandbox.h"
#include "ui/imageviewer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QSlider>

namespace {

// A 24-bit picture whose channels differ from pixel to pixel and reach both ends of their range.
fixtures::BmpPicture Picture(int width, int height, int seed)
{
    fixtures::BmpPicture picture{width, height, 24, {}, {}};
    // Pixels are packed as red, green, blue from the high byte down. With seed 1, pixel 1 has red
    // 38, green 94 and blue 60, so 0x265E3C. The factors are odd, so a channel repeats only after
    // 256 pixels, and another seed gives another picture.
    for (int i = 0; i < width * height; ++i)
        picture.pixels.push_back(uint32_t((i * 37 + seed) % 256) << 16 | uint32_t((i * 91 + 3 * seed) % 256) << 8 |
                                 uint32_t((i * 53 + 7 * seed) % 256));
    return picture;
}

class ImageChangerTest : public SandboxTest {
protected:
    // The global pointer is set before Create, so the dialog finds its data from the start. The
    // destructor clears it before the members go, so changer is destroyed while the pointer is
    // already null.
    ImageChangerTest()
    {
        g_pWizData = &wiz;
        changer.Create();
    }
    ~ImageChangerTest() override { g_pWizData = nullptr; }

    // Chooses the picture, written as a file, with the Open button.
    QString open(const fixtures::BmpPicture& picture, const QString& name)
    {
        const QString file = path(name);
        WriteFileBytes(file, fixtures::BmpFileBytes(picture));
        // The answer has to be queued before the command is sent, because the file is asked for
        // while the command runs.
        seam.answerFile(file);
        changer.sendCommand(IDC_BUTTON_OPEN_BITMAP);
        return file;
    }
    QSlider* slider(int id) { return changer.item<QSlider>(id); }
    QImage shown() const { return changer.item<CImageViewer>(IDC_CHANGED_PICTURE)->bitmap(); }

    // The doubled picture with each channel shifted and kept within 0 to 255.
    static QImage Expected(const fixtures::BmpPicture& picture, int red, int green, int blue)
    {
        QImage image(2 * picture.width, 2 * picture.height, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Halving both coordinates makes each source pixel a block of 2 by 2. In a picture
                // 10 wide, the point (5, 3) takes source pixel 1 * 10 + 2 = 12.
                const uint32_t colour = picture.pixels[size_t((y / 2) * picture.width + x / 2)];
                // The channels become int before the shift is added, as an unsigned sum below zero
                // would wrap round to a huge value. Red 200 shifted by 250 gives 450 and is kept
                // at 255; green 3 shifted by -5 gives -2 and is kept at 0.
                image.setPixel(x, y,
                               qRgb(std::clamp(int(colour >> 16) + red, 0, 255),
                                    std::clamp(int(colour >> 8 & 0xFF) + green, 0, 255),
                                    std::clamp(int(colour & 0xFF) + blue, 0, 255)));
            }
        return image;
    }

    // Declared before changer, so it is built first and destroyed last.
    CWizardryData wiz; // where the viewer's menu keeps the folder it saved in
    CDlgImageChanger changer;
};

TEST_F(ImageChangerTest, APictureIsShownAtTwiceItsSize)
{
    // The later tests rely on these figures: a page step from 0 gives 5 or -5, and the ends give
    // 250 or -250.
    for (const int id : {IDC_SLIDER_RED, IDC_SLIDER_GREEN, IDC_SLIDER_BLUE}) {
        EXPECT_EQ(slider(id)->orientation(), Qt::Vertical);
        EXPECT_EQ(slider(id)->minimum(), -250);
        EXPECT_EQ(slider(id)->maximum(), 250);
        EXPECT_EQ(slider(id)->pageStep(), 5);
        EXPECT_EQ(slider(id)->value(), 0);
    }
    const fixtures::BmpPicture picture = Picture(10, 7, 1);
    open(picture, "ten.bmp");
    ASSERT_EQ(seam.asked().size(), 1u);
    EXPECT_EQ(seam.asked()[0].text, "Select BMP file");
    EXPECT_EQ(seam.asked()[0].file.defaultExtension, "bmp");
    ASSERT_EQ(shown().size(), QSize(20, 14));
    // Comparing QImages also compares their formats, so the shown one is first brought to the
    // format Expected uses.
    EXPECT_EQ(shown().convertToFormat(QImage::Format_RGB32), Expected(picture, 0, 0, 0));
}

TEST_F(ImageChangerTest, TheShiftsAreAddedToThePictureAsOpenedAndKeptInRange)
{
    const fixtures::BmpPicture picture = Picture(10, 7, 2);
    open(picture, "ten.bmp");
    slider(IDC_SLIDER_RED)->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(changer.GetDlgItemText(IDC_EDIT_RED_SHIFT), "250");
    EXPECT_EQ(shown(), Expected(picture, 250, 0, 0)) << "every red channel above 5 becomes 255";
    slider(IDC_SLIDER_GREEN)->triggerAction(QAbstractSlider::SliderPageStepSub);
    slider(IDC_SLIDER_BLUE)->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(changer.GetDlgItemText(IDC_EDIT_GREEN_SHIFT), "-5");
    EXPECT_EQ(changer.GetDlgItemText(IDC_EDIT_BLUE_SHIFT), "-250");
    EXPECT_EQ(shown(), Expected(picture, 250, -5, -250)) << "never the shown picture shifted again";
    // Going back shows that nothing was lost to the limits. At -250 no blue was above 5, yet at 0
    // the full blue returns; a green of 3 was cut to 0 by the shift of -5 and is 3 again, where
    // adding 5 to the shown picture would give 5.
    slider(IDC_SLIDER_RED)->triggerAction(QAbstractSlider::SliderToMinimum);
    slider(IDC_SLIDER_GREEN)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    slider(IDC_SLIDER_BLUE)->setSliderPosition(0);
    EXPECT_EQ(shown(), Expected(picture, -250, 0, 0));
}

TEST_F(ImageChangerTest, DraggingShowsEveryPlaceAndLettingGoRecoloursNothing)
{
    const fixtures::BmpPicture picture = Picture(4, 3, 3);
    open(picture, "small.bmp");
    QSlider* red = slider(IDC_SLIDER_RED);
    // While the slider is held down, a new position counts as a drag.
    red->setSliderDown(true);
    red->setSliderPosition(40);
    EXPECT_EQ(shown(), Expected(picture, 40, 0, 0));
    // A recolouring would write the shift into this field, so the odd text serves as a marker that
    // survives only if letting go does nothing.
    changer.SetDlgItemText(IDC_EDIT_RED_SHIFT, "untouched");
    red->setSliderDown(false);
    EXPECT_EQ(changer.GetDlgItemText(IDC_EDIT_RED_SHIFT), "untouched");
    EXPECT_EQ(red->value(), 40);
}

TEST_F(ImageChangerTest, ASecondFileResetsTheSlidersAndStartsInTheFirstOnesFolder)
{
    open(Picture(10, 7, 4), "first/one.bmp");
    slider(IDC_SLIDER_GREEN)->triggerAction(QAbstractSlider::SliderToMaximum);
    // The second picture differs in size as well as colour, so remains of the first would show.
    const fixtures::BmpPicture second = Picture(3, 5, 5);
    open(second, "first/two.bmp");
    // Each open asks for one file, so entry 1 is the second request.
    EXPECT_EQ(seam.asked()[1].file.initialFolder, path("first"));
    EXPECT_EQ(slider(IDC_SLIDER_GREEN)->value(), 0);
    EXPECT_EQ(changer.GetDlgItemText(IDC_EDIT_GREEN_SHIFT), "0");
    EXPECT_EQ(shown(), Expected(second, 0, 0, 0));
}

TEST_F(ImageChangerTest, CancelChangesNothingAndAnUnreadableFileShowsNoPicture)
{
    const fixtures::BmpPicture picture = Picture(10, 7, 6);
    open(picture, "ten.bmp");
    // An empty path is the answer of a cancelled file dialog; the picture and its shifts stay.
    seam.answerFile({});
    changer.sendCommand(IDC_BUTTON_OPEN_BITMAP);
    EXPECT_EQ(shown(), Expected(picture, 0, 0, 0));

    // The text starts with the BM mark of a bitmap file but has no usable header after it. Unlike
    // a cancel, this failure also removes the picture shown before.
    WriteFileBytes(path("broken.bmp"), "BM not a bitmap");
    seam.answerFile(path("broken.bmp")).answerMessage(IDOK);
    changer.sendCommand(IDC_BUTTON_OPEN_BITMAP);
    EXPECT_EQ(seam.messages(), QStringList{path("broken.bmp") + " cannot be read as a bitmap file."});
    EXPECT_TRUE(shown().isNull());
    slider(IDC_SLIDER_RED)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(changer.GetDlgItemText(IDC_EDIT_RED_SHIFT), "1") << "a slider without a picture shows its value";
}

TEST_F(ImageChangerTest, TheShiftedPictureIsSavedThroughTheViewersMenu)
{
    const fixtures::BmpPicture picture = Picture(10, 7, 7);
    open(picture, "ten.bmp");
    slider(IDC_SLIDER_RED)->triggerAction(QAbstractSlider::SliderToMaximum);
    slider(IDC_SLIDER_BLUE)->setSliderPosition(-40);
    // Both answers are queued first, because sendEvent returns only after the menu and the save it
    // leads to are done.
    seam.answerPopup(ID_SAVE_IMAGE_BMP).answerFile(path("shifted.bmp"));
    auto* viewer = changer.item<CImageViewer>(IDC_CHANGED_PICTURE);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), viewer->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(viewer, &menu);
    EXPECT_TRUE(seam.allAnswered());
    // The saved file is read back and must hold the doubled picture, 20 by 14, with the shifts
    // applied. Its format after loading may differ, hence the conversion.
    EXPECT_EQ(LoadBitmapFile(path("shifted.bmp")).convertToFormat(QImage::Format_RGB32),
              Expected(picture, 250, 0, -40));
    EXPECT_EQ(ReadFileBytes(path("ten.bmp")), fixtures::BmpFileBytes(picture)) << "the opened file is left as it was";
}

} // namespace
