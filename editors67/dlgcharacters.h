#pragma once

#include "platform/dialog.h"

#include <cstdint>
#include <vector>

class CExtListCtrl;
class QImage;

// The three read-only dialogs the Save File Viewer opens modally on the
// character it shows. Each holds the character record of the viewer (a
// record of the save-file layout), set before DoModal; nothing is written.

// "Character's items" (dialog 150): the two groups of inventory entries.
class CDlgCharItems : public Dialog {
public:
    explicit CDlgCharItems(QWidget* parent = nullptr);
    const uint8_t* m_pRecord = nullptr;

protected:
    bool OnInitDialog() override;

private:
    // The entries first to first + count - 1 as rows at their entry's number.
    void fillGroup(CExtListCtrl* list, int first, int count, bool withMarks);
    void openRow(CExtListCtrl* list, int row);

    CExtListCtrl* m_listFirst = nullptr;
    CExtListCtrl* m_listSecond = nullptr;
};

// "Character vs NPCs" (dialog 152): the character's attitude towards every monster that stands for an NPC.
class CDlgCharNPCs : public Dialog {
public:
    explicit CDlgCharNPCs(QWidget* parent = nullptr);
    const uint8_t* m_pRecord = nullptr;

protected:
    bool OnInitDialog() override;

private:
    std::vector<QImage> m_ilMonsters;
};

// "Character vs Proffesions" (dialog 149): for every profession, the
// attributes the character would have after changing to it, or what it lacks.
class CDlgCharProfessions : public Dialog {
public:
    explicit CDlgCharProfessions(QWidget* parent = nullptr);
    const uint8_t* m_pRecord = nullptr;

protected:
    bool OnInitDialog() override;

private:
    void addProfession(CExtListCtrl* list, int profession);
};

// The race's base values of the first seven attributes, summed as signed
// bytes; 0 for a race the game's table lacks.
int SumRaceBaseAttributes(uint8_t race);
