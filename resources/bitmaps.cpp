#include "bitmaps.h"

QImage BitmapResource(int id)
{
    return QImage(QStringLiteral(":/bitmaps/%1.png").arg(id));
}
