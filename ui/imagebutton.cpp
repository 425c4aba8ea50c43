/*
 * A push button that lets the style draw the bevel and then paints its own image, label and focus
 * outline over it. The setters record the image, its size and the layout mode and ask for a
 * repaint; paintEvent works out the places afresh, so a resized button needs no extra step. In
 * automatic layout image, gap and label are centred as one group and the image shrinks to fit;
 * setting a position by hand switches both parts to fixed positions.
 */
#include "imagebutton.h"

#include "platform/dialog.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace {

// Plain division rounds towards zero, which would shift content wider than the button: -3 gives -2
// here, not -1.
int HalfRoundedDown(int value)
{
    return value >= 0 ? value / 2 : (value - 1) / 2;
}

// The bevel an image keeps clear of on every side.
constexpr int kEdge = 2;

} // namespace

CImageButton::CImageButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    // Qt makes push buttons in a dialog auto-default, so Enter would press whichever has the
    // focus.
    setAutoDefault(false);
}

CImageButton* CImageButton::replaceDlgItem(Dialog& dialog, int id)
{
    const auto* old = dialog.item<QAbstractButton>(id);
    if (!old)
        return nullptr;
    auto* button = new CImageButton(old->text());
    button->setEnabled(old->isEnabled());
    dialog.replaceControl(id, button); // which routes its clicks as commands
    return button;
}

// A width or height of 0 or less means the bitmap's own, and proportions are not kept: 32x32 with
// width 16 and height 0 becomes 16x32. A null bitmap changes nothing.
bool CImageButton::setBitmap(const QImage& bitmap, int width, int height)
{
    if (bitmap.isNull())
        return false;
    const QSize size(width > 0 ? width : bitmap.width(), height > 0 ? height : bitmap.height());
    m_bmpImage = size == bitmap.size() ? bitmap : bitmap.scaled(size);
    m_cxImage = size.width();
    m_cyImage = size.height();
    update();
    return true;
}

void CImageButton::setImageList(const std::vector<QImage>* images, int index)
{
    // The list is kept by pointer and read again at each paint, so it must outlive its use here.
    m_pImageList = images;
    m_nImageIndex = index;
    const QSize size = listImage().size();
    m_cxImage = size.width();
    m_cyImage = size.height();
    update();
}

int CImageButton::setSpacing(int gap)
{
    m_bAutoLayout = true;
    update();
    return std::exchange(m_nGap, gap);
}

QPoint CImageButton::setImagePos(int x, int y)
{
    m_bAutoLayout = false;
    update();
    return std::exchange(m_ptImage, QPoint(x, y));
}

QPoint CImageButton::setTextPos(int x, int y)
{
    m_bAutoLayout = false;
    update();
    return std::exchange(m_ptText, QPoint(x, y));
}

// A coordinate of -1 stands for centred on that axis: 40 pixels in a width of 100 start at 30.
QPoint CImageButton::resolveCentredPos(const QPoint& point, int width, int height) const
{
    return {point.x() == -1 ? HalfRoundedDown(this->width() - width) : point.x(),
            point.y() == -1 ? HalfRoundedDown(this->height() - height) : point.y()};
}

int CImageButton::textWidth() const
{
    const QString label = text();
    const QFontMetrics metrics(font());
    // The ampersand that marks the mnemonic is not drawn, so its width comes off again.
    return metrics.horizontalAdvance(label) - (label.contains('&') ? metrics.horizontalAdvance('&') : 0);
}

QSize CImageButton::imageSize() const
{
    const QSize own(m_cxImage, m_cyImage);
    if (!m_bAutoLayout || own.isEmpty())
        return own;
    const int beside = text().isEmpty() ? 0 : m_nGap + textWidth();
    const QSize room(width() - 2 * kEdge - beside, height() - 2 * kEdge);
    if (own.width() <= room.width() && own.height() <= room.height())
        return own;
    // An 80x24 button without text has room for 76x20, so a 32x32 image becomes 20x20. The room
    // can be negative beside a long label, and keeping proportions can round a side to 0, hence
    // both lower limits of 1.
    return own.scaled(room.expandedTo({1, 1}), Qt::KeepAspectRatio).expandedTo({1, 1});
}

QRect CImageButton::focusRect() const
{
    // The inset is 3 pixels from a shorter side of 12 up, and a quarter of it below: 2 for a side
    // of 8.
    const int inset = std::min(3, std::min(width(), height()) / 4);
    return rect().adjusted(inset, inset, -inset, -inset);
}

QImage CImageButton::listImage() const
{
    if (!m_pImageList || m_nImageIndex < 0 || m_nImageIndex >= int(m_pImageList->size()))
        return {};
    return (*m_pImageList)[size_t(m_nImageIndex)];
}

QImage CImageButton::image() const
{
    return m_bmpImage.isNull() ? listImage() : m_bmpImage;
}

void CImageButton::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const int offset = isDown() ? 1 : 0;
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    option.state &= ~QStyle::State_HasFocus; // the focus outline is drawn below, inset
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &dc, this);

    const QString label = text();
    const QFontMetrics metrics(font());
    const int labelWidth = textWidth();
    const QSize drawn = imageSize();
    // With width 100, image 16, gap 4 and label 40 the group starts at 20 and the label at 40.
    const int groupX = HalfRoundedDown(width() - drawn.width() - m_nGap - labelWidth);
    const QImage picture = image();

    if (!picture.isNull()) {
        QPoint place = m_ptImage;
        if (m_bAutoLayout)
            place = label.isEmpty() ? QPoint(-1, -1) : QPoint(groupX, -1);
        place = resolveCentredPos(place, drawn.width(), drawn.height()) + QPoint(offset, offset);
        QPixmap pixmap = QPixmap::fromImage(
            drawn == picture.size() ? picture : picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        if (!isEnabled())
            pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
        dc.drawPixmap(place, pixmap);
    }
    if (!label.isEmpty()) {
        QPoint place = m_ptText;
        if (m_bAutoLayout)
            place = QPoint(picture.isNull() ? -1 : drawn.width() + m_nGap + groupX, -1);
        // Must be read before the -1 is resolved. A centred label sits one pixel higher: 14 high
        // in 24 it starts at 4, or at 5 while pressed.
        const bool centredY = place.y() == -1;
        place = resolveCentredPos(place, labelWidth, metrics.height()) + QPoint(offset, offset - (centredY ? 1 : 0));
        style()->drawItemText(&dc, QRect(place, QSize(labelWidth, metrics.height())),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextDontClip, palette(),
                              isEnabled(), label, QPalette::ButtonText);
    }
    if (m_bFocusRect && isEnabled() && hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = focusRect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &dc, this);
    }
}
