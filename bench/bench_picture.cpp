// The picture editor's fill of a whole 320 x 200 screen and its undo, against
// a plain flood fill of the same area on a QImage.
#include "editors67/pixeledit.h"

#include <QImage>
#include <QPoint>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Each fill takes the whole screen, which holds one colour, to the next colour.
void BM_CanvasFill(benchmark::State& state)
{
    std::vector<uint8_t> screen(kWidth * kHeight, 0);
    CPixelEdit edit;
    edit.setFrame(kWidth, kHeight, screen.data());
    int colour = 0;
    for (auto _ : state) {
        edit.clearHistory();
        edit.floodFill(kWidth / 2, kHeight / 2, ++colour & 0xFF);
        edit.takeChanged();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_CanvasFill)->Unit(benchmark::kMicrosecond);

void BM_CanvasUndoFill(benchmark::State& state)
{
    std::vector<uint8_t> screen(kWidth * kHeight, 0);
    CPixelEdit edit;
    edit.setFrame(kWidth, kHeight, screen.data());
    for (auto _ : state) {
        state.PauseTiming();
        edit.clearHistory();
        edit.floodFill(kWidth / 2, kHeight / 2, 1);
        state.ResumeTiming();
        edit.undo();
        edit.takeChanged();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_CanvasUndoFill)->Unit(benchmark::kMicrosecond);

// The floor: a stack of pixels to visit, four neighbours each, straight on the image's lines.
void BM_QImageFloodFill(benchmark::State& state)
{
    QImage screen(kWidth, kHeight, QImage::Format_Indexed8);
    screen.fill(0);
    std::vector<QPoint> stack;
    int colour = 0;
    for (auto _ : state) {
        const int target = colour & 0xFF;
        const int value = ++colour & 0xFF;
        stack.assign(1, QPoint(kWidth / 2, kHeight / 2));
        while (!stack.empty()) {
            const QPoint p = stack.back();
            stack.pop_back();
            uchar* pixel = screen.scanLine(p.y()) + p.x();
            if (*pixel != target)
                continue;
            *pixel = uchar(value);
            if (p.x() > 0)
                stack.emplace_back(p.x() - 1, p.y());
            if (p.x() + 1 < kWidth)
                stack.emplace_back(p.x() + 1, p.y());
            if (p.y() > 0)
                stack.emplace_back(p.x(), p.y() - 1);
            if (p.y() + 1 < kHeight)
                stack.emplace_back(p.x(), p.y() + 1);
        }
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_QImageFloodFill)->Unit(benchmark::kMicrosecond);

} // namespace
