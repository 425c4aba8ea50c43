/*
 * Checks the picture browser dialog against a game folder with two picture sets, a file that is no
 * picture and a folder named like one. The fixture writes these before a test opens the dialog,
 * and its helpers act through the dialog's controls after setting the seam's tick count, so the
 * limit between two moves is tested without waiting. File and modal answers have to be queued on
 * the seam before the command that asks for them.
 */
#include "editors67/dlgeditimage.h"
#include "editors67/dlgpicbrowser.h"
#include "gamedata/bitmapfile.h"
#include "gamedata/picdraw.h"
#include "gamedata/wndmgr.h"
#include "picturetest.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"

#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QListWidget>
#include <QPointer>

using fixtures::Frame;
using fixtures::PatternFrame;

namespace {

// The browser on a game folder of Wizardry VII pictures.
class PicBrowserTest : public PictureFileTest {
protected:
    PicBrowserTest()
    {
        g_pWndMgr = &windows;
        // The three channels run differently, index 100 giving 100, 44 and 155, so each index has
        // a colour of its own and a wrong index shows in a comparison.
        for (int i = 0; i < 256; ++i)
            wiz.m_palette[size_t(i)] = qRgb(i, (i * 3) % 256, 255 - i);
        wiz.m_nPaletteCount = 256;
        for (int n = 0; n < 7; ++n)
            seven.push_back(PatternFrame(16 + 8 * (n % 2), 16, n, 255));
        WriteFileBytes(gameFile("seven.PIC"), fixtures::CodsPicBytes(seven));
        WriteFileBytes(gameFile("Three.pic"), fixtures::CodsPicBytes({kA, kB, kC}));
        WriteFileBytes(gameFile("vcfont1.vga"), "not a picture set");
        // A directory that matches the name pattern, which the list must leave out.
        QDir(gameFolder()).mkdir("folder.pic");
    }
    ~PicBrowserTest() override
    {
        // The dialog goes first, while the window manager is still set and alive. The QPointer is
        // null if the dialog was already deleted, and deleting null does nothing.
        delete browser;
        g_pWndMgr = nullptr;
    }

    void open()
    {
        seam.setTickCount(5000);
        browser = new CDlgPicBrowser;
        browser->Create();
    }
    QComboBox* files() const { return browser->item<QComboBox>(IDC_PICS_FILES); }
    void choose(const QString& name, quint32 at)
    {
        seam.setTickCount(at);
        // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted
        // by hand.
        files()->setCurrentIndex(files()->findText(name));
        emit files()->activated(files()->currentIndex());
    }
    void press(int id, quint32 at)
    {
        seam.setTickCount(at);
        browser->sendCommand(id);
    }
    QString framesText() const { return browser->GetDlgItemText(IDC_PICS_FRAMES); }

    const Frame kA = PatternFrame(16, 8, 1, 255);
    const Frame kB = PatternFrame(24, 16, 2, 255);
    const Frame kC = PatternFrame(8, 8, 3, 255);
    std::vector<Frame> seven;
    CWndMgr windows;
    QPointer<CDlgPicBrowser> browser;
};

TEST_F(PicBrowserTest, ThePicFilesOfTheGameFolderAreListedSortedAndTheCurrentFolderStays)
{
    const QString current = QDir::currentPath();
    open();
    QStringList listed;
    for (int i = 0; i < files()->count(); ++i)
        listed << files()->itemText(i);
    EXPECT_EQ(listed, (QStringList{"seven.PIC", "Three.pic"}));
    EXPECT_EQ(files()->currentIndex(), 0);
    EXPECT_EQ(framesText(), "1 of 7");
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(windows.windowCount(), 1);
}

TEST_F(PicBrowserTest, NavigationWithin150MsOfTheLastIsRefusedAndFramesWrapAround)
{
    open();
    press(IDC_PICS_PREVIOUS, 5000);
    EXPECT_EQ(framesText(), "1 of 7") << "at once after the first file was shown";
    press(IDC_PICS_PREVIOUS, 5150);
    EXPECT_EQ(framesText(), "7 of 7") << "before the first comes the last";
    press(IDC_PICS_NEXT, 5250);
    EXPECT_EQ(framesText(), "7 of 7") << "100 ms after the last move";
    // 150 ms after the move at 5150: the refused press at 5250 did not restart the wait.
    press(IDC_PICS_NEXT, 5300);
    EXPECT_EQ(framesText(), "1 of 7");
    choose("Three.pic", 5350);
    EXPECT_EQ(files()->currentText(), "seven.PIC") << "a choice that came too soon is taken back";
    choose("Three.pic", 5500);
    EXPECT_EQ(framesText(), "1 of 3");
    EXPECT_EQ(browser->currentFrame(), 0);
}

TEST_F(PicBrowserTest, SaveAllWritesEachFrameBesideTheChosenNameWithItsNumber)
{
    open();
    choose("Three.pic", 6000);
    seam.answerFile(QDir(path("shots")).filePath("pic.bmp"));
    QDir().mkpath(path("shots"));
    browser->sendCommand(IDC_PICS_SAVE_ALL);
    EXPECT_EQ(QDir(path("shots")).entryList(QDir::Files),
              (QStringList{"pic_frm00.bmp", "pic_frm01.bmp", "pic_frm02.bmp"}));
    for (int n = 0; n < 3; ++n) {
        const QImage saved(path(QString("shots/pic_frm%1.bmp").arg(n, 2, 10, QChar('0'))));
        const QImage drawn = pichelperGetPicFrame("Three.pic", n, 2, kMonsterBackground);
        // Both go to one format first, so that the comparison is about pixels and not about how
        // each image is stored.
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32)) << n;
    }

    seam.answerFile(path("shots/other.png"));
    browser->sendCommand(IDC_PICS_SAVE_ALL);
    EXPECT_EQ(QDir(path("shots")).entryList(QDir::Files).size(), 3) << "a name without .bmp saves nothing";
}

TEST_F(PicBrowserTest, AfterTheEditorInsertedAFrameTheBrowserShowsTheFirstOfTheNewCount)
{
    open();
    // Two moves more than 150 ms apart lead from frame 0 to frame 2, the frame the editor must
    // open on.
    press(IDC_PICS_NEXT, 6000);
    press(IDC_PICS_NEXT, 7000);
    seam.answerModal(IDD_EDIT_IMAGE, [&](QDialog& shown) {
        auto& editor = static_cast<CDlgEditImage&>(shown);
        EXPECT_EQ(editor.imageFile(), "seven.PIC");
        EXPECT_EQ(editor.currentFrame(), 2);
        editor.sendCommand(IDC_IMAGE_INSERT);
        EXPECT_EQ(editor.item<QListWidget>(IDC_IMAGE_FRAMES)->count(), 8);
        // Closing with Cancel does not take the insertion back, as the count of 8 below shows.
        editor.sendCommand(IDCANCEL);
        return shown.result();
    });
    browser->sendCommand(IDC_PICS_EDIT);
    EXPECT_EQ(framesText(), "1 of 8");
}

} // namespace
