#include "bitmaps.h"

#include <QHash>
#include <mutex>

QImage BitmapResource(int id)
{
    // Decoded once: every start of the game data cuts its image lists from the same few bitmaps.
    static std::mutex mutex;
    static QHash<int, QImage> decoded;
    const std::lock_guard lock(mutex);
    const auto found = decoded.constFind(id);
    if (found != decoded.cend())
        return *found;
    QImage image(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    decoded.insert(id, image);
    return image;
}
