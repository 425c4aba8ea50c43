#include "userhelper.h"

#include <QFile>

CUserHelper::~CUserHelper()
{
    QFile::remove(QStringLiteral("tmp_sound.wav"));
}

void CUserHelper::Initialize(const QString& programFolder)
{
    m_strProgramFolder = programFolder;
}
