/*
 * Fills the image lists of item pictures and condition icons from ".sti" images. Both kinds are
 * drawn on the mask colour, which AddMaskedImages then receives together with the cell size. Item
 * pictures are numbered as they are read, and the two maps keep those numbers, so the list has to
 * be filled in the same order.
 */
#include "memorydc.h"
#include "stiimage.h"
#include "wizardrydata.h"

#include "platform/imagelist.h"

#include <array>

namespace {

// The background of the item pictures and condition icons, transparent in their lists.
constexpr QRgb kPictureMask = qRgb(0x60, 0x60, 0x80);

// The condition icons in the order of the character states; drained stands
// three times, in three colourings.
constexpr std::array<const char*, 16> kConditionIcons{
    "asleep", "paralyzed", "poisoned",  "hexed",   "diseased", "dead",    "unconscious", "blind",
    "afraid", "missing",   "possessed", "drained", "drained",  "drained", "nauseated",   "insane",
};
// These are positions in kConditionIcons, the second and third "drained", and must move with them.
constexpr int kGreenAsRedIcon = 12;
constexpr int kRedBlueExchangedIcon = 13;

} // namespace

// Runs in two passes because the common cell must fit the largest picture before the first is
// drawn. A picture of empty size is skipped without using up an index. The set of names is emptied
// afterwards, so it must be filled again before another call.
void CWizardryData::loadItemPictures()
{
    m_mapPictureIndex.clear();
    m_mapPictureName.clear();
    std::vector<StiImage> pictures;
    QSize cell;
    for (const QString& name : m_setItemPictures) {
        StiImage picture = ReadStiFile("items\\" + name + ".sti");
        const QSize size = picture.size(0);
        if (size.isEmpty())
            continue;
        const int index = int(pictures.size());
        m_mapPictureIndex[name] = index;
        m_mapPictureName[index] = name;
        cell = cell.expandedTo(size);
        pictures.push_back(std::move(picture));
    }
    m_setItemPictures.clear();

    m_ilItemGlyphsLarge.clear();
    for (const StiImage& picture : pictures) {
        QImage image = CreateCompatibleBitmap(cell.width(), cell.height());
        image.fill(kPictureMask);
        pichelperDrawSti(image, 0, 0, picture, 0, true);
        AddMaskedImages(m_ilItemGlyphsLarge, image, cell.width(), cell.height(), kPictureMask);
    }
}

void CWizardryData::loadConditionIcons()
{
    std::vector<QString> names;
    for (const char* icon : kConditionIcons)
        names.push_back(QStringLiteral("icons\\conditions\\%1.sti").arg(QLatin1StringView(icon)));
    const std::vector<int> subImages(names.size(), 0);
    QSize cell;
    QImage strip = pichelperGetStiStrip(names, subImages, cell, kPictureMask);
    // Icons stand side by side: with cells 20 wide, icon 12 starts at x 240.
    const auto iconRect = [&cell](int icon) { return QRect(QPoint(icon * cell.width(), 0), cell); };
    pichelperRecolorBitmap(strip, 0, iconRect(kGreenAsRedIcon), kPictureMask);
    pichelperRecolorBitmap(strip, 1, iconRect(kRedBlueExchangedIcon), kPictureMask);
    m_ilCharStates.clear();
    AddMaskedImages(m_ilCharStates, strip, cell.width(), cell.height(), kPictureMask);
}
