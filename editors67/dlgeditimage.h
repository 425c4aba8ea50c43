#pragma once

#include "gamedata/picfile.h"
#include "gamedata/picturefiles.h"
#include "ui/dlgresizable.h"

#include <array>
#include <vector>

class CPaletteCtrl;
class CPictureStatic;
class CPixelCanvas;
class QListWidget;
class QPainter;

// The Picture Editor (dialog 204): the one editor of every picture, font,
// portrait and screen file of Wizardry VI and VII. It lists the frames of one
// file, paints the current one in a zoomed canvas with colours of the game
// palette, and writes a frame into the file when the user saves it; PIC files
// also take new frames, lose frames and change their frames' sizes. Frames
// move up and down by exchanging them in the file. What it writes is in the
// file when the write returns; the scenario data in memory is never touched.
class CDlgEditImage : public CDlgResizable {
public:
    explicit CDlgEditImage(QWidget* parent = nullptr);
    ~CDlgEditImage() override;

    // The file (relative to the game folder), its kind and the frame shown first.
    void setImageFile(ImageFileType kind, int firstFrame, const QString& file);
    // Font mode: no palette, the two buttons paint these colours.
    void setDrawColors(int right, int left);
    // Whether a frame was written, inserted, deleted or moved: the opener then
    // refreshes what it drew from the file.
    bool fileChanged() const { return m_bFileChanged; }
    int currentFrame() const { return m_nCurrent; }
    const QString& imageFile() const { return m_strFile; }
    ImageFileType imageKind() const { return m_nKind; }

    // Set by the opener before the dialog runs.
    int m_nZoom = 2;

    // The frame list's entries, drawn from the frames as the file holds them.
    QSize listItemSize(int n) const;
    void drawListItem(QPainter& dc, const QRect& item, int n, bool selected) const;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnDestroy() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int frameCount() const { return int(m_working.size()); }
    void anchorControls();
    // The canvas, the palette (not in font mode) and the colour swatches.
    void createViews();
    // Every frame of the file into both copies, and an entry each in the list.
    void readFrames();
    // Reads frame n again from the file into both copies.
    void rereadFrame(int n);
    uint8_t glyphWidthOf(int n) const;
    bool isFrameChanged() const;
    // The question before the current frame is left; true when the action may go on.
    bool queryLeaveFrame();
    void revertFrame();
    bool saveFrame();
    // Selects the entry as the program, not the user.
    void selectFrame(int n);
    // Makes frame n the current one and shows it, with a history of its own.
    void goToFrame(int n);
    void showFrame();
    void updateButtons();
    // A button that lost its enabled state passes the focus on to the first enabled of the others.
    void passFocus(int id, std::initializer_list<int> next);
    // A change of the file failed: the message, or that Wizardry VI pictures are never changed.
    void reportFailure(const QString& message);
    QString fileFailure(const char* action) const;

    void OnSelchangeFrames();
    void OnSave();
    void OnInsertFrame();
    void OnDeleteFrame();
    void OnExchangeFrames(int first);
    void OnTool(int id);
    void OnDeltaScale(int delta);
    void OnDeltaSize(int id, int delta);
    void OnDeltaGlyphWidth(int delta);
    void OnMousePixel(int column, int row);
    void OnColorPicked(int index, int button);
    void OnHistoryChanged(int state);
    void setColor(int button, int index);

    // The list draws Wizardry VII PIC frames at half size, the others at a zoom by kind.
    int listZoom() const;
    bool halfSizeList() const;

    QListWidget* m_listFrames = nullptr;
    bool m_bFileChanged = false;
    QString m_strFile;
    ImageFileType m_nKind = kFrameFile;
    int m_nCurrent = 0;
    CPixelCanvas* m_canvas = nullptr;
    CPaletteCtrl* m_palette = nullptr;
    CPictureStatic* m_swatchLeft = nullptr;
    CPictureStatic* m_swatchRight = nullptr;
    PicVariant m_nPicVariant = kMissingPic;
    // Index = frame: what the canvas edits, and each frame as the file holds it.
    std::vector<PictureFrame> m_working;
    std::vector<PictureFrame> m_stored;
    bool m_bFontMode = false;
    int m_nFontRight = 0;
    int m_nFontLeft = 0;
    // A font's glyph widths as its table holds them.
    std::array<uint8_t, kFontGlyphs> m_glyphWidths{};
    // A selection the dialog makes itself is no choice of the user's.
    bool m_bSelecting = false;
};
