/*
 * Shows a chosen bitmap file at twice its size with a shift added to its red, green and blue.
 * OnButtonOpen reads the pixels into m_pPixels once, and applyColourShift computes m_hBitmap from
 * them anew, so shifts do not pile up and sliders back at 0 give the opened colours again.
 * m_hBitmap, m_bmInfo and m_pPixels belong together and change together; a null m_hBitmap stands
 * for no picture.
 */
#include "dlgimagechanger.h"

#include "gamedata/bitmapfile.h"
#include "gamedata/memorydc.h"
#include "platform/format.h"
#include "platform/messagebox.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"
#include "ui/dialogfunctions.h"
#include "ui/imageviewer.h"

#include <QFileInfo>
#include <QSlider>
#include <algorithm>

namespace {

constexpr int kSliders[] = {IDC_SLIDER_RED, IDC_SLIDER_GREEN, IDC_SLIDER_BLUE};
constexpr int kShiftEdits[] = {IDC_EDIT_RED_SHIFT, IDC_EDIT_GREEN_SHIFT, IDC_EDIT_BLUE_SHIFT};
constexpr int kLargestShift = 250;

// Paints the 2 x 2 block of source pixel (x, y).
void SetDoubledPixel(QImage& bitmap, int x, int y, QRgb colour)
{
    // Source pixel (3, 1) fills columns 6 and 7 of rows 2 and 3. The cast needs four bytes a
    // pixel, so the bitmap must have a 32-bit format.
    for (int row = 2 * y; row < 2 * y + 2; ++row) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(row));
        line[2 * x] = line[2 * x + 1] = colour;
    }
}

} // namespace

CDlgImageChanger::CDlgImageChanger(QWidget* parent) : Dialog(DialogResource(IDD_IMAGE_CHANGER), parent)
{
    onCommand(IDC_BUTTON_OPEN_BITMAP, [this] { OnButtonOpen(); });
    for (const int id : kSliders)
        onScroll(id, [this](int code) { OnVScroll(code); });
}

QSlider* CDlgImageChanger::slider(int id) const
{
    return item<QSlider>(id);
}

bool CDlgImageChanger::OnInitDialog()
{
    m_viewer = new CImageViewer;
    m_viewer->createFromPlaceholder(*this, IDC_CHANGED_PICTURE);
    m_viewer->setAutoSize(true, true);
    for (const int id : kSliders) {
        slider(id)->setSingleStep(1);
        slider(id)->setPageStep(5);
        slider(id)->setRange(-kLargestShift, kLargestShift);
        slider(id)->setValue(0);
    }
    // No picture is open yet, so this only puts the three zeros into the edits.
    applyColourShift();
    return true;
}

void CDlgImageChanger::OnButtonOpen()
{
    const QString path = ChooseOpenFile(this, QStringLiteral("Select BMP file"),
                                        {{QStringLiteral("BMP type (*.bmp)"), QStringLiteral("*.bmp")}},
                                        QStringLiteral("bmp"), m_strFolder);
    if (path.isEmpty())
        return;
    // The old picture and its pixels are dropped before the new file is read, so a file that fails
    // to load leaves no picture and the sliders at 0.
    m_viewer->setBitmap({});
    m_strFolder = QFileInfo(path).path();
    for (const int id : kSliders)
        slider(id)->setValue(0);
    m_hBitmap = {};
    m_pPixels.clear();

    const QImage picture = LoadBitmapFile(path);
    if (picture.isNull()) {
        applyColourShift();
        MessageBox(this, FormatText(QStringLiteral("%s cannot be read as a bitmap file."), path), MB_ICONERROR);
        return;
    }
    m_bmInfo = picture.size() * 2;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            m_pPixels.push_back(picture.pixel(x, y));
    m_hBitmap = CreateCompatibleBitmap(m_bmInfo.width(), m_bmInfo.height());
    applyColourShift();
    GrowDialogAround(this, m_viewer);
}

void CDlgImageChanger::OnVScroll(int code)
{
    // The final place of the thumb and the end of a move show nothing new.
    if (code != SB_THUMBPOSITION && code != SB_ENDSCROLL)
        applyColourShift();
}

void CDlgImageChanger::applyColourShift()
{
    int shifts[3];
    for (int i = 0; i < 3; ++i) {
        // sliderPosition() follows the thumb during a drag, even where value() would wait for its
        // release.
        shifts[i] = slider(kSliders[i])->sliderPosition();
        SetDlgItemInt(kShiftEdits[i], shifts[i]);
    }
    if (m_hBitmap.isNull())
        return;
    const int width = m_bmInfo.width() / 2;
    // A channel of 200 with a shift of 100 gives 300 and is kept at 255; 30 with -50 gives 0.
    const auto shifted = [](int channel, int shift) { return std::clamp(channel + shift, 0, 255); };
    // The pixels lie row by row: with a width of 5, index 7 is pixel (2, 1).
    for (size_t i = 0; i < m_pPixels.size(); ++i) {
        const QRgb colour = m_pPixels[i];
        SetDoubledPixel(m_hBitmap, int(i) % width, int(i) / width,
                        qRgb(shifted(qRed(colour), shifts[0]), shifted(qGreen(colour), shifts[1]),
                             shifted(qBlue(colour), shifts[2])));
    }
    m_viewer->setBitmap(m_hBitmap);
    m_viewer->repaint();
}
