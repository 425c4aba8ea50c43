#pragma once

#include "gamedata/editionconstants.h"
#include "installation.h"
#include "mapeditor/mapdata.h"
#include "namegroups.h"
#include "uitest.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTreeWidget>
#include <memory>

// A double click on the item of a tree or list view, as the mouse gives it.
inline void DoubleClickItem(QTreeWidget* view, QTreeWidgetItem* item)
{
    const QPoint at = view->visualItemRect(item).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &click);
}

// A synthetic installation of one edition, loaded as the program loads it,
// with the shared objects the map code reaches. Before a load the game data
// is `wiz`, which loaded nothing.
class MapTest : public LoadedGameTest {
protected:
    CWizardryData& load(fixtures::Edition edition)
    {
        prepare(edition);
        return load();
    }

    // An installation of the edition with the name groups of its game, for the test to add to.
    fixtures::Installation& prepare(fixtures::Edition edition)
    {
        QDir(gameFolder()).removeRecursively(); // no file of an edition loaded before
        game = std::make_unique<fixtures::Installation>(gameFolder(), edition);
        game->text.groups = fixtures::NameGroups(edition);
        return *game;
    }

    // Writes the installation as it stands and starts the data on it.
    CWizardryData& load()
    {
        game->write();
        start(game->folder());
        return *data;
    }

    // Level n of the loaded data in a model of its own.
    CMapData level(int n)
    {
        CMapData map;
        map.loadMap({data->getLevelMapBlock(n), data->getLevelEventBlock(n), n, false});
        return map;
    }

    std::unique_ptr<fixtures::Installation> game;
};
