/*
 * Shows a borrowed list of images as labelled icons and returns the index of the one picked.
 * OnInitDialog puts a list widget in place of the template's control, and fill adds the images in
 * order, so a row number is also an image index. SelectItemPicture wraps this for an item and
 * changes the item only after OK.
 */
#include "dlgselectimage.h"
#include "dialogfunctions.h"

#include "gamedata/edition.h"
#include "gamedata/globals.h"
#include "gamedata/itemformat.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/format.h"
#include "platform/winconst.h"
#include "resources/dialogs.h"
#include "resources/ids.h"

#include <QListWidget>

CDlgSelectImage::CDlgSelectImage(QWidget* parent)
    : CDlgResizable(DialogResource(IDD_SELECT_IMAGE), QStringLiteral("WizSelectImage"), parent)
{
    onDblClk(IDC_SELECT_IMAGE_LIST, [this](int) { OnOK(); });
}

// Only the pointer is kept, so the images must outlive the run; a null list shows no icons.
void CDlgSelectImage::setImageList(const std::vector<QImage>* images, int current, bool numbered)
{
    m_pImages = images;
    m_nCurrent = current;
    m_bNumbered = numbered;
}

bool CDlgSelectImage::OnInitDialog()
{
    CDlgResizable::OnInitDialog();
    ApplyDialogFont(this);
    addAnchor(IDC_SELECT_IMAGE_LIST, ANCHOR_SIZEX | ANCHOR_SIZEY);
    addAnchor(IDOK, ANCHOR_MOVEX | ANCHOR_MOVEY);
    addAnchor(IDCANCEL, ANCHOR_MOVEX | ANCHOR_MOVEY);
    m_list = new QListWidget;
    m_list->setViewMode(QListView::IconMode);
    // The icons flow anew as the dialog is sized.
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setWordWrap(true);
    replaceControl(IDC_SELECT_IMAGE_LIST, m_list);
    fill();
    return true;
}

QString CDlgSelectImage::label(int image) const
{
    const CWizardryData* wiz = GetWizData();
    if (IsW8())
        return wiz->getItemPictureName(image);
    // Image 7 is labelled "[007]".
    if (IsBane() || m_bNumbered)
        return FormatText(QStringLiteral("[%.3i]"), image);
    const QString name = GetTextHelper()->getUnidentifiedName(image);
    return name.isEmpty() ? QStringLiteral("<blank>") : name;
}

void CDlgSelectImage::fill()
{
    m_list->clear();
    const int count = m_pImages ? int(m_pImages->size()) : 0;
    // Starts at -1 by -1 and grows on each axis separately: images of 32 by 48 and 64 by 32 give
    // 64 by 48. Without images the width stays -1, which the grid size below raises to 0.
    QSize largest;
    for (int i = 0; i < count; ++i) {
        const QImage& image = (*m_pImages)[std::size_t(i)];
        largest = largest.expandedTo(image.size());
        m_list->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), label(i)));
    }
    m_list->setIconSize(largest);
    // Room for a label of two lines under each icon.
    m_list->setGridSize(QSize(std::max(largest.width(), 0) + 8 * fontMetrics().averageCharWidth(),
                              largest.height() + 2 * fontMetrics().height() + 8));
    // The lookup gives null for an index outside the list, so a current image of -1 selects
    // nothing here.
    if (QListWidgetItem* current = m_list->item(m_nCurrent)) {
        m_list->setCurrentItem(current);
        m_list->scrollToItem(current);
    }
}

void CDlgSelectImage::OnOK()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // Without a selection the dialog stays open; a double click takes this same path.
    if (selected.isEmpty())
        return;
    m_nCurrent = m_list->row(selected.front());
    EndDialog(IDOK);
}

bool SelectItemPicture(QWidget* parent, uint8_t* item)
{
    CDlgSelectImage dialog(parent);
    dialog.setImageList(&GetWizData()->getItemGlyphs(1), GetItemAppearance(item), false);
    if (dialog.DoModal() != IDOK)
        return false;
    SetItemAppearance(item, dialog.getCurrent());
    return true;
}
