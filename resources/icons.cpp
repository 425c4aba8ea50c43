#include "icons.h"

#include <QFile>
#include <QHash>
#include <mutex>

QIcon IconResource(int id)
{
    // Loaded once, so that the pixmaps drawn from an icon are found again in
    // Qt's pixmap cache instead of being drawn and added anew for every copy.
    // Never destroyed: its pixmaps must not outlive the application object.
    static std::mutex mutex;
    static auto& loaded = *new QHash<int, QIcon>;
    const std::lock_guard lock(mutex);
    const auto found = loaded.constFind(id);
    if (found != loaded.cend())
        return *found;
    const QString path = QStringLiteral(":/icons/%1.png").arg(id);
    const QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    loaded.insert(id, icon);
    return icon;
}
