#pragma once

#include "platform/dialog.h"

#include <QImage>
#include <cstdint>
#include <vector>

class CSpellTree;

// The spells of the loaded game under their six realms, with a spell level
// unless the caller wants none; the user picks a spell.
class CDlgSelectSpell : public Dialog {
public:
    explicit CDlgSelectSpell(QWidget* parent = nullptr);

    // The current spell (-1 none) and level; a negative level hides the level and "&None".
    void setSpell(int spell, int level);
    // After OK: the choice; "&None" gives spell 0 and level 0.
    int getSpell() const { return m_nSpell; }
    int getLevel() const { return m_nLevel; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void buildImageList();

    CSpellTree* m_tree = nullptr;
    std::vector<QImage> m_ilSpells;
    int m_nIconBase = 0;
    int m_nSpell = -1;
    int m_nLevel = -1;
};

// The Item Editor's spell: the Select spell dialog on the item's spell (none
// when it holds none) and spell level; true on OK, when the item takes both.
bool SelectItemSpell(QWidget* parent, uint8_t* item);
