/*
 * Steps through the pictures of the game folder's PIC files and shows one frame at a time.
 * Choosing a file, the buttons and the wheel pass the same time gate before they change the file
 * or frame number, and showFrame() then draws from the file again, so no decoded frames are kept
 * apart from the one on view. The frame count is refreshed by each drawing, and 0 means there is
 * nothing to show or step through.
 */
#include "dlgpicbrowser.h"
#include "dlgeditimage.h"

#include "gamedata/bitmapfile.h"
#include "gamedata/globals.h"
#include "gamedata/picdraw.h"
#include "gamedata/wizardrydata.h"
#include "platform/combobox.h"
#include "platform/format.h"
#include "platform/gamefiles.h"
#include "platform/seam.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "resources/ids_editors67.h"
#include "resources/strings.h"
#include "ui/dialogfunctions.h"
#include "ui/imageviewer.h"

#include <QComboBox>
#include <QWheelEvent>

namespace {

constexpr quint32 kNavigationMilliseconds = 150;
// The frames are drawn at their stored size.
constexpr int kBrowserScale = 2;

} // namespace

CDlgPicBrowser::CDlgPicBrowser(QWidget* parent)
    : CModelessWindow<Dialog>(DialogResource(IDD_PIC_BROWSER), parent), m_nLastNavigation(TheSeam().tickCount())
{
    onSelEndOk(IDC_PICS_FILES, [this] { OnSelendokFiles(); });
    onCommand(IDC_PICS_NEXT, [this] {
        if (acceptNavigation())
            step(1);
    });
    onCommand(IDC_PICS_PREVIOUS, [this] {
        if (acceptNavigation())
            step(-1);
    });
    onCommand(IDC_PICS_SAVE_ALL, [this] { OnSaveAll(); });
    onCommand(IDC_PICS_EDIT, [this] { OnEditPicture(); });
}

bool CDlgPicBrowser::OnInitDialog()
{
    CModelessWindow<Dialog>::OnInitDialog();
    ApplyDialogFont(this);
    setWindowIcon(LoadIconResource(IDI_PIC_BROWSER, 16, 16));
    m_view = new CImageViewer;
    m_view->createFromPlaceholder(*this, IDC_PICS_VIEW);
    m_view->setAutoSize(true, true);
    m_view->hide();

    // The game folder's own files, by their absolute path: the current folder stays the program's.
    auto* files = item<QComboBox>(IDC_PICS_FILES);
    for (const FolderEntry& entry : FolderEntries(GetWizData()->m_strWizPath))
        if (!entry.folder && entry.name.endsWith(QStringLiteral(".pic"), Qt::CaseInsensitive))
            AddComboString(files, entry.name);
    files->setCurrentIndex(files->count() > 0 ? 0 : -1);
    // Cleared so that the first selection, made by the next line, passes acceptNavigation(); the
    // constructor's time could be less than 150 ms ago.
    m_nLastNavigation = 0;
    OnSelendokFiles();
    return true;
}

bool CDlgPicBrowser::acceptNavigation()
{
    const quint32 now = TheSeam().tickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x90 it
    // gives 160, which passes.
    if (now - m_nLastNavigation < kNavigationMilliseconds)
        return false;
    m_nLastNavigation = now;
    return true;
}

void CDlgPicBrowser::OnSelendokFiles()
{
    auto* files = item<QComboBox>(IDC_PICS_FILES);
    if (!acceptNavigation()) {
        // A refused choice puts the combo box back, so it keeps naming the file whose frames are
        // shown.
        files->setCurrentIndex(m_nSelected);
        return;
    }
    m_nSelected = files->currentIndex();
    if (m_nSelected < 0)
        return;
    m_strFile = files->currentText();
    m_view->setBitmap({});
    m_bitmap = QImage();
    m_nCount = 0;
    m_nFrame = 0;
    showFrame();
}

int CDlgPicBrowser::drawFrame(int n, QImage& bitmap) const
{
    std::vector<QImage> bitmaps;
    const int count = pichelperGetPicFrames(m_strFile, bitmaps, kBrowserScale, n, n + 1, kMonsterBackground);
    bitmap = bitmaps.empty() ? QImage() : bitmaps.front();
    return count;
}

void CDlgPicBrowser::showFrame()
{
    m_view->hide();
    QImage bitmap;
    m_nCount = drawFrame(m_nFrame, bitmap);
    if (m_nCount == 0)
        return;
    m_bitmap = bitmap;
    m_view->setBitmap(m_bitmap);
    SetDlgItemText(IDC_PICS_FRAMES, FormatText(LoadResString(39), m_nFrame + 1, m_nCount));
    const QRect client = rect().adjusted(0, clientTop(), 0, 0);
    // The viewer sizes itself to its bitmap, so it is centred after setBitmap() and shown last,
    // already in place.
    m_view->move(client.left() + (client.width() - m_view->width()) / 2,
                 client.top() + (client.height() - m_view->height()) / 2);
    m_view->show();
}

void CDlgPicBrowser::step(int by)
{
    if (m_nCount == 0)
        return;
    // Adding the count keeps the remainder from going negative: of 5 frames, one step back from
    // frame 0 gives (0 - 1 + 5) % 5 = 4.
    m_nFrame = (m_nFrame + by + m_nCount) % m_nCount;
    showFrame();
}

void CDlgPicBrowser::wheelEvent(QWheelEvent* event)
{
    const int turn = event->angleDelta().y();
    if (turn != 0 && acceptNavigation())
        step(turn < 0 ? 1 : -1);
}

void CDlgPicBrowser::OnSaveAll()
{
    const QString path = GetWizData()->chooseBitmapSaveFile(this);
    const qsizetype extension = path.indexOf(QStringLiteral(".bmp"), 0, Qt::CaseInsensitive);
    // An empty path has no extension either, so nothing is written.
    if (extension < 0)
        return;
    for (int n = 0; n < m_nCount; ++n) {
        QImage frame;
        drawFrame(n, frame);
        // A frame that cannot be drawn is skipped, but its number is not reused, so the file
        // numbers still match the frame numbers, counted from 0.
        if (!frame.isNull())
            SaveDibToBmpFile(FormatText(LoadResString(40), path.left(extension), n, path.mid(extension)), frame);
    }
}

void CDlgPicBrowser::OnEditPicture()
{
    if (m_strFile.isEmpty())
        return;
    CDlgEditImage editor(this);
    editor.setImageFile(kPicFile, m_nFrame, m_strFile);
    editor.m_nZoom = 4;
    editor.DoModal();
    // The edit may have changed the number of frames, so the browser returns to frame 0, and
    // showFrame() reads the file and its count again.
    if (editor.fileChanged()) {
        m_nFrame = 0;
        showFrame();
    }
}
