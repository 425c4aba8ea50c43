#include "fuzzsupport.h"

#include "platform/gamefiles.h"
#include "platform/memoryfiles.h"
#include "platform/scriptedseam.h"

#include <QGuiApplication>
#include <QPixmapCache>
#include <algorithm>
#include <cstdlib>
#include <memory>

// Fontconfig, under Qt's fonts, keeps its caches to the end of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace fuzz {

namespace {

volatile uint8_t g_sink;

} // namespace

Run::Run()
{
    static bool started = false;
    if (!started) {
        started = true;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        // Qt keeps the pixmap of every icon made in its cache, and the keys
        // even past a clear: each input would look like a leak, and the fuzzer
        // would run it twice and scan the heap to check.
        QPixmapCache::setCacheLimit(0);
    }
    m_seam = std::make_unique<ScriptedSeam>();
}

Run::~Run()
{
    ClearMemoryFiles();
}

QString FreshGameFolder()
{
    ClearMemoryFiles();
    const QString folder = QStringLiteral("/fuzz/game");
    MakeFolder(QStringLiteral("/fuzz"));
    MakeFolder(folder);
    return folder;
}

void WriteGameFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + '/' + name;
    for (qsizetype slash = path.indexOf('/', folder.size() + 1); slash >= 0; slash = path.indexOf('/', slash + 1))
        MakeFolder(path.left(slash));
    WriteWholeFile(path, bytes);
}

// Without coverage: the reads are what counts, and a branch per byte only slows the fuzzers down.
__attribute__((no_sanitize("coverage"))) void Touch(const uint8_t* data, size_t size)
{
    for (size_t i = 0; data && i < size; ++i)
        g_sink = g_sink ^ data[i];
}

std::vector<int> FramesToRead(int count, int limit)
{
    std::vector<int> frames;
    for (int n = 0; n < std::min(count, limit); ++n)
        frames.push_back(n);
    frames.push_back(count);
    return frames;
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

QByteArray WithTextHeaderCountNearItsRecords(QByteArray headers, int recordSize)
{
    const int count = std::max<int>(int(headers.size() - 2), 0) / recordSize + 1;
    if (U16At(headers, 0) > count) {
        headers[0] = char(count & 0xFF);
        headers[1] = char(count >> 8);
    }
    return headers;
}

} // namespace fuzz
