#include "filefunctions.h"
#include "globals.h"
#include "wizardrydata.h"

#include "platform/gamefiles.h"

#include <QFile>

QString JoinGamePath(const QString& folder, const QString& name)
{
    return folder + '\\' + name;
}

QString MakeGamePath(const QString& name)
{
    return JoinGamePath(GetWizData()->m_strWizPath, name);
}

qint64 GetFileLength(const QString& path)
{
    QFile file(NativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}
