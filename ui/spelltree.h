#pragma once

#include <QImage>
#include <QTreeWidget>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class Dialog;

// The spell trees of the Select spell dialog and the save-file viewer: six
// realm items (item data -1 - realm) with the spells of the loaded game under
// them (item data the spell), and the icons they show.

// A tree whose items show images of an image list (not owned).
class CSpellTree : public QTreeWidget {
public:
    explicit CSpellTree(QWidget* parent = nullptr);
    // Takes the place of the dialog's tree control.
    void createFromPlaceholder(Dialog& parent, int id);
    void setImageList(const std::vector<QImage>* images) { m_pImages = images; }
    // An item with its text, image and item data, at the end of the parent's
    // children (of the top level for null).
    QTreeWidgetItem* insertItem(QTreeWidgetItem* parent, const QString& text, int image, int itemData);
    static int getItemData(const QTreeWidgetItem* item);
    static int getItemImage(const QTreeWidgetItem* item);
    // The item shows image n of the list, selected or not.
    void setItemImage(QTreeWidgetItem* item, int image);

private:
    const std::vector<QImage>* m_pImages = nullptr;
};

// What the save-file viewer's tree shows of a character.
struct SpellCharacter {
    int profession = 0;
    std::span<const uint8_t> learned; // spell n is bit n % 8 of byte n / 8
    std::array<int, 6> points{};      // per realm
    std::array<int, 6> maxPoints{};
    std::array<int, 6> regeneration{};
};

// Flags of FillSpellTree.
enum SpellTreeFlag : int {
    kShowLearned = 1, // without a character every spell counts as learned
    kShowUnknown = 2,
    kSchoolIcons = 8,
    kFilterBySchools = 0x10, // only the schools the character's profession may use
};

// The Wizardry VI/VII spell icons, 20 x 19: the realm pictures (six on
// Wizardry VI, 29 cut from monster picture 3 on Wizardry VII), the
// not-learned icon, then the school icons. Returns the number of realm cells,
// the index of the not-learned icon and the icon base of FillSpellTree.
int BuildSpellIconList(std::vector<QImage>& list);
// The image of a realm in that list.
int GetRealmIcon(int realm);

// The six realm items at the top of the tree; nulls for those it lacks.
std::array<QTreeWidgetItem*, 6> GetSpellRealmItems(CSpellTree* tree);
// Wizardry VI/VII: the realm items (kept when the tree has them) and the
// spells under them; the current spell is selected and shown. Returns the
// number of spells inserted.
int FillSpellTree(CSpellTree* tree, const SpellCharacter* character, int iconBase, int flags, int currentSpell);
int InsertSpellItems(CSpellTree* tree, const SpellCharacter* character, int iconBase, int flags, int currentSpell);
// Wizardry 8: the realms and every spell the spell table holds.
int FillW8SpellTree(CSpellTree* tree, int currentSpell);
