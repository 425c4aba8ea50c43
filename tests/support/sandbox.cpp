/*
 * Moves the process into a temporary folder tree for one test and back again afterwards. The
 * current folder and XDG_CONFIG_HOME belong to the whole process, so the constructor saves both
 * before changing them and the destructor restores them.
 */
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

SandboxTest::SandboxTest()
{
    m_oldCurrentFolder = QDir::currentPath();
    m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    QDir(m_root.path()).mkpath(QStringLiteral("config"));
    QDir(m_root.path()).mkpath(QStringLiteral("current"));
    QDir(m_root.path()).mkpath(QStringLiteral("game"));
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
    QDir::setCurrent(path(QStringLiteral("current")));
    seam.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
}

SandboxTest::~SandboxTest()
{
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time m_root removes it.
    QDir::setCurrent(m_oldCurrentFolder);
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

void SandboxTest::TearDown()
{
    EXPECT_TRUE(seam.allAnswered()) << seam.pending() << " scripted answer(s) were never asked for";
}

QString SandboxTest::path(const QString& relative) const
{
    return m_root.filePath(relative);
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}
