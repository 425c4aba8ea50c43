#pragma once

#include "gamedata/saveworld.h"
#include "platform/dialog.h"

#include <QImage>
#include <array>
#include <map>
#include <vector>

class CExtListCtrl;
class CPictureStatic;
class QLabel;
struct MapMarker;

// "Save File World Info" (dialog 151): the world part of a save file, read
// from the file itself: where the party stands, the game time and the
// party's running effects with tips; Wizardry VII also shows the items lying
// in the world, the wandering NPCs, the alliances, the state of an NPC's
// incident and what can be bought there. Levels are drawn in the Map dialog.
// Nothing is written.
class CDlgSaveWorldInfo : public Dialog {
public:
    explicit CDlgSaveWorldInfo(QWidget* parent = nullptr);
    // The save file, set before DoModal.
    QString m_strPath;

protected:
    bool OnInitDialog() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A world item as the list shows it: the item (-1 when not identified) and where it lies.
    struct ListedItem {
        int item;
        int level;
        int quadrant;
        int x;
        int y;
        int icon;
    };

    void setUpLists();
    void fillIncidents();
    void readWorld();
    void showParty();
    void fillWorldItems();
    void fillAlliances();
    void fillWanderers();
    void showEffects();
    void showIncident();
    void fillSales(const uint8_t* monster, int loot);
    // The level with the party (when it stands there), the item and the world items on it.
    void showLevel(int level, const ListedItem* item, int highlightedQuadrant = -1);
    void showNote(const QString& text);

    SaveWorld m_world;
    bool m_bRead = false;
    std::vector<ListedItem> m_listed;
    std::vector<QImage> m_ilMonsters;
    CExtListCtrl* m_listItems = nullptr;
    CExtListCtrl* m_listAlliances = nullptr;
    CExtListCtrl* m_listWanderers = nullptr;
    CExtListCtrl* m_listSales = nullptr;
    std::array<CPictureStatic*, kEffectSlotCount> m_effects{};
    std::map<int, QString> m_tips; // by picture
    int m_nShownTip = -1;
    QLabel* m_tip = nullptr;
};
