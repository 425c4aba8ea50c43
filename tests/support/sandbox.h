#pragma once

#include "platform/scriptedseam.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A test that runs in a world of its own: a fresh temporary folder as the
// current folder, a registry file of its own and a scripted seam that fails
// the test on any question it was not told to expect.
class SandboxTest : public ::testing::Test {
protected:
    SandboxTest();
    ~SandboxTest() override;
    void TearDown() override;

    // A path below the sandbox.
    QString path(const QString& relative) const;
    // The sandbox's folder for game installations.
    QString gameFolder() const { return path(QStringLiteral("game")); }

    ScriptedSeam seam;

private:
    QTemporaryDir m_root;
    QString m_oldCurrentFolder;
    QByteArray m_oldConfigHome;
};

QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// Failures show texts as text rather than as 16-bit units.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
