/*
 * Fills a tree of spells grouped under six top-level realm items and builds the icon list they
 * draw from. BuildSpellIconList returns the index of the not-learned icon, the value
 * InsertSpellItems expects as iconBase, because the school icons follow it at fixed offsets.
 * FillSpellTree creates or relabels the realm items, empties them and leaves the spells to
 * InsertSpellItems, which filters them, picks image and text and adds each as a child.
 * FillW8SpellTree does the whole job from another record layout. Spell items carry the spell
 * number as item data and realm items -1 - realm, so a negative value marks a realm.
 */
#include "spelltree.h"

#include "gamedata/edition.h"
#include "gamedata/editionconstants.h"
#include "gamedata/globals.h"
#include "gamedata/littleendian.h"
#include "gamedata/picdraw.h"
#include "gamedata/picturefiles.h"
#include "gamedata/recordlayouts.h"
#include "gamedata/texthelper.h"
#include "gamedata/wizardrydata.h"
#include "platform/dialog.h"
#include "platform/format.h"
#include "platform/imagelist.h"
#include "platform/syscolors.h"
#include "resources/bitmaps.h"
#include "resources/ids.h"
#include "resources/strings.h"

#include <QPainter>
#include <QTreeWidget>

namespace {

constexpr int kCellWidth = 20, kCellHeight = 19;
constexpr int kRealmCount = 6;
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

// Wizardry VII: the cells cut from monster picture 3, and where each lies in its frame.
constexpr int kW7RealmCells = 29;
constexpr QPoint kW7CellOffsets[kW7RealmCells] = {
    {4, 0}, {4, 0}, {4, 0}, {4, 0},  {4, 0}, {4, 0}, {5, 2}, {3, 2}, {2, 2}, {5, 2},
    {5, 2}, {0, 0}, {5, 3}, {11, 2}, {6, 0}, {4, 0}, {4, 0}, {2, 0}, {2, 0}, {0, 0},
    {0, 0}, {3, 0}, {5, 0}, {5, 0},  {5, 0}, {5, 0}, {6, 0}, {6, 0}, {6, 0},
};
// The strip cell that stands for each realm: realm 2 uses cell 11.
constexpr int kW7RealmIcons[kRealmCount] = {0, 6, 11, 15, 22, 26};
constexpr int kW7SpellPicture = 3;
// Wizardry VI: glyphs of "wfont2.ega".
constexpr int kBaneFirstRealmGlyph = 35;
// The item image drawn as the not-learned icon.
constexpr int kNotLearnedItemImage = 127;

// Offsets from the icon base of the school icons by school mask; 0 keeps the realm's icon.
constexpr int kSchoolIconOffsets[16] = {0, 10, 11, 7, 12, 4, 3, 1, 13, 5, 2, 6, 8, 0, 9, 0};
// The global skills of the four schools, in the order of the school bits 1, 2, 4, 8.
constexpr int kSchoolSkills[4] = {34, 36, 35, 37};

// The spells in a Wizardry VI/VII tree: those a character can hold, or all.
int SpellsConsidered(const SpellCharacter* character)
{
    return character ? g_nRecordSpellCount : g_nSpellCount;
}

void DrawBaneRealmCells(QImage& strip)
{
    const CWizardryData* wiz = GetWizData();
    for (int i = 0; i < kRealmCount; ++i) {
        const std::optional<PictureFrame> glyph =
            pichelperReadEgaTile(QStringLiteral("wfont2.ega"), kBaneFirstRealmGlyph + i);
        // A missing glyph leaves its cell as BuildSpellIconList filled it, black.
        if (!glyph)
            continue;
        for (int y = 0; y < glyph->height; ++y)
            for (int x = 0; x < glyph->width; ++x) {
                const uint8_t index = glyph->pixels[std::size_t(y * glyph->width + x)];
                if (index == g_byTransparentIndex)
                    continue;
                // Each glyph pixel becomes a 2x2 block inside a margin of 2: pixel (3, 1) of glyph
                // 1 starts at x = 2 + 20 + 6 = 28 and y = 2 + 2 = 4, and d runs through the
                // block's four points.
                for (int d = 0; d < 4; ++d)
                    strip.setPixel(2 + kCellWidth * i + 2 * x + d % 2, 2 + 2 * y + d / 2, wiz->m_palette[index]);
            }
    }
}

// A picture with fewer frames leaves the cells it lacks empty: of the mask colour.
void DrawW7RealmCells(QImage& strip, const std::vector<QImage>& frames, QRgb mask)
{
    QPainter painter(&strip);
    for (int i = 0; i < kW7RealmCells; ++i) {
        if (std::size_t(i) < frames.size())
            painter.drawImage(QPoint(kCellWidth * i, 0), frames[std::size_t(i)],
                              QRect(kW7CellOffsets[i], QSize(kCellWidth, kCellHeight)));
        else
            painter.fillRect(kCellWidth * i, 0, kCellWidth, kCellHeight, QColor(mask));
    }
}

QTreeWidgetItem* SelectedItem(CSpellTree* tree, QTreeWidgetItem* item, bool current)
{
    if (current) {
        tree->setCurrentItem(item);
        item->setSelected(true);
    }
    return item;
}

void ShowSelected(CSpellTree* tree)
{
    if (QTreeWidgetItem* item = tree->currentItem())
        tree->scrollToItem(item);
}

} // namespace

CSpellTree::CSpellTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void CSpellTree::createFromPlaceholder(Dialog& parent, int id)
{
    if (parent.GetDlgItem(id))
        parent.replaceControl(id, this);
}

QTreeWidgetItem* CSpellTree::insertItem(QTreeWidgetItem* parent, const QString& text, int image, int itemData)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    setItemImage(item, image);
    item->setData(0, kDataRole, itemData);
    return item;
}

void CSpellTree::setItemImage(QTreeWidgetItem* item, int image)
{
    // A number outside the list is still stored but leaves the icon the item had.
    if (m_pImages && image >= 0 && std::size_t(image) < m_pImages->size())
        item->setIcon(0, QIcon(QPixmap::fromImage((*m_pImages)[std::size_t(image)])));
    item->setData(0, kImageRole, image);
}

int CSpellTree::getItemData(const QTreeWidgetItem* item)
{
    // 0 for no item is also the number of the first spell, so a caller that must tell them apart
    // has to test the item itself.
    return item ? item->data(0, kDataRole).toInt() : 0;
}

int CSpellTree::getItemImage(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kImageRole).toInt() : -1;
}

int GetRealmIcon(int realm)
{
    if (realm < 0 || realm >= kRealmCount)
        return 0;
    return IsBane() ? realm : kW7RealmIcons[realm];
}

int BuildSpellIconList(std::vector<QImage>& list)
{
    CWizardryData* wiz = GetWizData();
    const QRgb window = GetSysColor(COLOR_WINDOW).rgb();
    std::vector<QImage> frames;
    int n = kRealmCount;
    if (!IsBane()) {
        const int frameCount = pichelperGetMonsterPicFrames(kW7SpellPicture, frames, 2, 0, 0, window);
        // The realm icons and the icon base stay where the game's picture puts them.
        n = std::max(frameCount, kW7RealmCells);
    }
    QImage strip((n + 1) * kCellWidth, kCellHeight, QImage::Format_RGB32);
    strip.fill(Qt::black);
    if (IsBane())
        DrawBaneRealmCells(strip);
    else
        DrawW7RealmCells(strip, frames, window);
    {
        QPainter painter(&strip);
        const QRect notLearned(n * kCellWidth, 0, kCellWidth, kCellHeight);
        painter.fillRect(notLearned, QColor(window));
        const std::vector<QImage>& images = wiz->getItemImages();
        if (images.size() > std::size_t(kNotLearnedItemImage))
            painter.drawImage(notLearned, images[kNotLearnedItemImage]);
    }
    list.clear();
    // The order fixes the numbers: the strip yields 0 to n and the school icons follow from n + 1,
    // so an offset of 1 in kSchoolIconOffsets is the first of them. Each bitmap has its own mask
    // colour.
    AddMaskedImages(list, strip, kCellWidth, kCellHeight, window);
    AddMaskedImages(list, BitmapResource(IDB_SCHOOL_ICONS), kCellWidth, kCellHeight, qRgb(255, 255, 255));
    return n;
}

std::array<QTreeWidgetItem*, 6> GetSpellRealmItems(CSpellTree* tree)
{
    std::array<QTreeWidgetItem*, 6> realms{};
    // topLevelItem gives null past the end, so a tree with fewer realms yields null entries, which
    // the callers skip.
    for (int i = 0; i < kRealmCount; ++i)
        realms[std::size_t(i)] = tree->topLevelItem(i);
    return realms;
}

int FillSpellTree(CSpellTree* tree, const SpellCharacter* character, int iconBase, int flags, int currentSpell)
{
    // Realm items are made for an empty tree and reused after that, so a refill renames them and
    // replaces what lies below.
    if (tree->topLevelItemCount() == 0)
        for (int realm = 0; realm < kRealmCount; ++realm)
            tree->insertItem(nullptr, QString(), GetRealmIcon(realm), -1 - realm);
    const std::array<QTreeWidgetItem*, 6> realms = GetSpellRealmItems(tree);
    for (int realm = 0; realm < kRealmCount; ++realm) {
        QTreeWidgetItem* item = realms[std::size_t(realm)];
        if (!item)
            continue;
        QString text = GetTextHelper()->getMagicSphereName(realm);
        if (character) {
            const std::size_t r = std::size_t(realm);
            text = character->maxPoints[r] != 0 ? FormatText(LoadResString(24), text, character->points[r],
                                                             character->maxPoints[r], character->regeneration[r])
                                                : FormatText(LoadResString(25), text, character->regeneration[r]);
        }
        item->setText(0, text);
        // takeChildren hands over ownership, so the old spell items are deleted here; pointers to
        // them do not survive a refill.
        qDeleteAll(item->takeChildren());
    }
    return InsertSpellItems(tree, character, iconBase, flags, currentSpell);
}

int InsertSpellItems(CSpellTree* tree, const SpellCharacter* character, int iconBase, int flags, int currentSpell)
{
    // Spells are added to the realms without emptying them: a second call with other flags puts
    // its spells after those already there.
    const std::array<QTreeWidgetItem*, 6> realms = GetSpellRealmItems(tree);
    // The schools the character's profession may use, as school bits.
    int schools = 0;
    if ((flags & kFilterBySchools) && character) {
        const uint64_t skills = GetWizData()->m_gameInfo.professionSkills.at(std::size_t(character->profession));
        for (int s = 0; s < 4; ++s) {
            const uint8_t bit = GlobalSkillsLayout::bits[kSchoolSkills[s]];
            // A skill's bit comes from a table and may be kAbsent, which must be tested before the
            // shift uses it.
            if (bit != GlobalSkillsLayout::kAbsent && (skills >> bit & 1))
                schools |= 1 << s;
        }
    }
    int inserted = 0;
    for (int spell = 0; spell < SpellsConsidered(character); ++spell) {
        const uint8_t* info = GetWizData()->getSpellInfo(spell);
        // A spell without info gets kRealmCount as its realm, so the range test below drops it
        // too.
        const int realm = info ? ReadField(info, SpellInfoLayout::realm) : kRealmCount;
        if (realm >= kRealmCount || !realms[std::size_t(realm)])
            continue;
        const int mask = ReadField(info, SpellInfoLayout::schools) & 0xF;
        // With schools 5 (bits 1 and 4), mask 6 stays because 6 & 5 is 4, and mask 2 goes. Mask 0
        // goes for any character.
        if ((flags & kFilterBySchools) && character && (mask & schools) == 0)
            continue;
        // One bit per spell, lowest first: spell 19 is bit 3 of byte 2. Spells past the end of the
        // bytes count as not learned; without a character all count as learned.
        const bool learned = !character || (std::size_t(spell / 8) < character->learned.size() &&
                                            (character->learned[std::size_t(spell / 8)] >> (spell % 8) & 1));
        if (learned ? !(flags & kShowLearned) : !(flags & kShowUnknown))
            continue;
        int image = GetRealmIcon(realm);
        // Mask 3 gives iconBase + 7. Masks 0, 13 and 15 have offset 0 and keep the realm's icon.
        if ((flags & kSchoolIcons) && kSchoolIconOffsets[mask] != 0)
            image = iconBase + kSchoolIconOffsets[mask];
        QString text = FormatText(LoadResString(105), GetTextHelper()->getSpellName(spell),
                                  ReadField(info, SpellInfoLayout::label1), ReadField(info, SpellInfoLayout::label2));
        // With school icons the picture is taken by the school, so a question mark before the name
        // marks the unlearned spell; otherwise the icon at iconBase does.
        if (!learned) {
            if (flags & kSchoolIcons)
                text.prepend('?');
            else
                image = iconBase;
        }
        SelectedItem(tree, tree->insertItem(realms[std::size_t(realm)], text, image, spell), spell == currentSpell);
        ++inserted;
    }
    ShowSelected(tree);
    return inserted;
}

// Appends six realm items on each call, so it needs an empty tree to end up with just six. The
// realm number serves directly as image number, while resistance names are asked for with realm +
// 1.
int FillW8SpellTree(CSpellTree* tree, int currentSpell)
{
    std::array<QTreeWidgetItem*, 6> realms{};
    for (int realm = 0; realm < kRealmCount; ++realm)
        realms[std::size_t(realm)] =
            tree->insertItem(nullptr, GetTextHelper()->getResistanceName(realm + 1), realm, -1 - realm);
    int inserted = 0;
    for (int spell = 0; spell < g_nSpellCount; ++spell) {
        const uint8_t* record = GetWizData()->getSpellTableRecord(spell);
        if (!record)
            continue;
        // A record with neither its level nor its cost is no spell.
        const int level = ReadField(record, SpellLayoutW8::level);
        const int cost = ReadField(record, SpellLayoutW8::manaCost);
        const int realm = ReadField(record, SpellLayoutW8::sphere);
        if ((level == 0 && cost == 0) || realm < 0 || realm >= kRealmCount)
            continue;
        const QString text = FormatText(LoadResString(105), GetTextHelper()->getSpellName(spell), level, cost);
        SelectedItem(tree, tree->insertItem(realms[std::size_t(realm)], text, realm, spell), spell == currentSpell);
        ++inserted;
    }
    ShowSelected(tree);
    return inserted;
}
