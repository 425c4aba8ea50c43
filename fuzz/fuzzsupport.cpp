#include "fuzzsupport.h"

#include "platform/scriptedseam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

// Fontconfig, under Qt's fonts, keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace fuzz {

namespace {

QString ScratchRoot()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    return (memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath()) +
           QStringLiteral("/quill-fuzz-XXXXXX");
}

volatile uint8_t g_sink;

}  // namespace

void Prepare()
{
    // Questions are answered with Cancel or nothing; the fuzzer only looks for crashes. Each input gets a seam
    // of its own, so that the questions of one are not kept for the next.
    static std::unique_ptr<ScriptedSeam> seam;
    seam.reset();
    // Made once and kept to the end of the process: the fuzzer ends it with exit().
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    seam = std::make_unique<ScriptedSeam>();
}

QString FreshGameFolder()
{
    static QTemporaryDir root(ScratchRoot());
    const QString folder = root.filePath(QStringLiteral("game"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void WriteGameFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void Touch(const uint8_t* data, size_t size)
{
    for (size_t i = 0; data && i < size; ++i)
        g_sink = g_sink ^ data[i];
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

int U16At(const QByteArray& bytes, qsizetype at)
{
    return at >= 0 && at + 2 <= bytes.size() ? uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 : 0;
}

}  // namespace fuzz
