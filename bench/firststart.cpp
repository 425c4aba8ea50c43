// One start of the game data, or one read of the files a start reads, as the
// first in a fresh process, the way a user meets it: no picture decoded, no
// image list cut and no folder listed before. The load benchmarks run it:
//     first_start initialize|read <game>
// prints the nanoseconds it took and, after a start, the heap the loaded game
// keeps per byte the start reads.
#include "benchdata.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <malloc.h>

namespace {

// The heap bytes in use, small and mapped blocks.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const std::optional<benchgames::Game> game =
        arguments.size() == 3 ? benchgames::GameNamed(arguments[2]) : std::nullopt;
    if (!game || !benchgames::Ready())
        return 2;
    const bool start = arguments[1] == QLatin1String("initialize");
    // A start's ranges are listed after it: their listing would leave the
    // folder's names in the heap the start then allocates from.
    std::vector<benchgames::Range> reads;
    if (!start)
        reads = benchgames::StartReads(*game);

    const size_t heapBefore = HeapInUse();
    const auto began = std::chrono::steady_clock::now();
    std::unique_ptr<StartedGame> started;
    std::vector<char> buffer;
    if (start) {
        started = std::make_unique<StartedGame>(*game);
        if (started->data().m_bW8)
            started->data().loadW8StringFiles();
    } else {
        ReadRanges(reads, buffer);
    }
    const auto took = std::chrono::steady_clock::now() - began;
    if (start && !started->data().m_bInitialized)
        return 1;
    const size_t heapKept = HeapInUse() - heapBefore;
    const double heapPerByte =
        start ? double(heapKept) / double(benchgames::TotalLength(benchgames::StartReads(*game))) : 0;
    std::printf("%lld %g\n", static_cast<long long>(std::chrono::nanoseconds(took).count()), heapPerByte);
    return 0;
}
