#include "mp3player.h"

#include <QFile>

CMP3Player::~CMP3Player()
{
    QFile::remove(QStringLiteral("tmp_sound.mp3"));
}
