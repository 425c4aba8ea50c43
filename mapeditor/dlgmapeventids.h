#pragma once

#include "platform/dialog.h"

#include <QImage>
#include <cstdint>
#include <vector>

class CExtListCtrl;
class CMapData;

// Map Event IDs: every event ID of a level with the state it starts a new
// game in and whether an event of the level carries it; a double click flips
// the state, and the events carrying the selected ID are listed. OK stores the
// level's row of states into the game data at once.
class CDlgMapEventIDs : public Dialog {
public:
    explicit CDlgMapEventIDs(QWidget* parent);

    // Copies the level's row of initial states from the game data.
    void setMap(CMapData* level);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void DoDataExchange();
    void OnDblclkIds(int row);
    void OnItemChangedIds();
    bool isInactive(int id) const;
    void showState(int row);

    CExtListCtrl* m_listEvents;
    CExtListCtrl* m_listIds;
    std::vector<QImage> m_ilStates;
    CMapData* m_pMap = nullptr;
    std::vector<uint8_t> m_abyRow; // empty when the game data has no row for the level
};
