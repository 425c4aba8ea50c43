#pragma once

#include <QImage>
#include <QPushButton>
#include <vector>

class Dialog;

// A push button that draws an image (its own copy of a bitmap, or an image of
// an image list) and its text: side by side and centred as a group, or at
// fixed positions.
class CImageButton : public QPushButton {
public:
    explicit CImageButton(const QString& text = {}, QWidget* parent = nullptr);

    // Takes the place of the dialog's button of that id with its text; a click
    // sends the id's command to the dialog. Null when the dialog has no such button.
    static CImageButton* replaceDlgItem(Dialog& dialog, int id);

    // The button keeps a copy of the bitmap at that size (0 keeps the bitmap's
    // own); false for a bitmap that cannot be copied, which changes nothing.
    bool setBitmap(const QImage& bitmap, int width, int height);
    // The image is picture index of the list, which the caller keeps.
    void setImageList(const std::vector<QImage>* images, int index);
    // The gap between image and text of the centred group; returns the previous gap.
    int setSpacing(int gap);
    // Fixed positions, -1 centring on that axis; each returns the previous position.
    QPoint setImagePos(int x, int y);
    QPoint setTextPos(int x, int y);
    // Each -1 coordinate becomes (client extent - object extent) / 2, rounded down.
    QPoint resolveCentredPos(const QPoint& point, int width, int height) const;
    // The size the image is drawn at, empty without one: its own, or smaller
    // in the same shape where the centred group would leave the button.
    QSize imageSize() const;
    QPoint imagePos() const { return m_ptImage; }
    QPoint textPos() const { return m_ptText; }
    // Where the focus outline goes: inset by min(3, min(width, height) / 4).
    QRect focusRect() const;

    // The bitmap, else the image-list image; null without either.
    QImage image() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage listImage() const;
    // The width the text takes, its mnemonic marker left out.
    int textWidth() const;

    bool m_bAutoLayout = true;
    QPoint m_ptImage{-1, -1};
    QPoint m_ptText{-1, -1};
    int m_nGap = 8;
    QImage m_bmpImage;
    int m_cxImage = 0;
    int m_cyImage = 0;
    const std::vector<QImage>* m_pImageList = nullptr;
    int m_nImageIndex = -1;
    bool m_bFocusRect = true;
};
