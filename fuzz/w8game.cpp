#include "w8game.h"
#include "fuzzsupport.h"
#include "w8.h"

namespace fuzz {

QString FreshW8Folder()
{
    static const QByteArray data = fixtures::SlfArchive({
        {"databases\\items.dbs", {}},
        {"databases\\spelltables.dbs", {}},
        {"databases\\monsters.dbs", {}},
        {"databases\\itemtables.dbs", {}},
        {"databases\\missiletables.dbs", {}},
        {"databases\\fact.dbs", {}},
        {"databases\\levels.dbs", {}},
        {"databases\\npc.dbs", {}},
        {"databases\\encountertables.dbs", {}},
        {"databases\\itemdesc.dbs", {}},
        {"databases\\spelldesc.dbs", {}},
        {"strings\\stringdata.dat", {}},
    });
    static const QByteArray levels = fixtures::SlfArchive({{"arnika\\arnika2.sts", {}}, {"arnika\\arnika2.pvl", {}}});
    const QString folder = FreshGameFolder();
    WriteGameFile(folder, "data/data.slf", data);
    WriteGameFile(folder, "levels/levels.slf", levels);
    return folder;
}

}  // namespace fuzz
