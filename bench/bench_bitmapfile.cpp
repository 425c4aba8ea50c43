// Writing a picture as a bitmap file: the large pictures the map view and the
// picture tools save, against copying the picture's bytes once.
#include "gamedata/bitmapfile.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>

namespace {

// A square picture with bytes that vary by row: row y is filled with y % 251, so row 300 holds 49.
// The fill covers the whole stride, padding included. Indexed pictures get all 256 colours, so
// each byte is a valid index.
QImage Picture(int side, QImage::Format format)
{
    QImage picture(side, side, format);
    if (format == QImage::Format_Indexed8) {
        for (int i = 0; i < 256; ++i)
            picture.setColor(i, qRgb(i, 255 - i, i / 2));
    }
    for (int y = 0; y < side; ++y)
        std::memset(picture.scanLine(y), y % 251, size_t(picture.bytesPerLine()));
    return picture;
}

// The arguments are the side and the pixel format. The header information is built anew in each
// pass, so its cost is part of the figure.
void BM_BitmapFileBytes(benchmark::State& state)
{
    const QImage picture = Picture(int(state.range(0)), QImage::Format(state.range(1)));
    for (auto _ : state) {
        std::optional<BitmapInfo> info = BuildBitmapInfo(picture);
        benchmark::DoNotOptimize(BitmapFileBytes(picture, *info));
    }
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}
BENCHMARK(BM_BitmapFileBytes)
    ->Args({5790, QImage::Format_RGB32})
    ->Args({5790, QImage::Format_Indexed8})
    ->Args({640, QImage::Format_RGB32})
    ->Unit(benchmark::kMillisecond);

// QByteArray copies the pixels into memory of its own, so the floor includes an allocation: 5790 x
// 5790 x 4 = 134,096,400 bytes per pass.
void BM_CopyPictureBytes(benchmark::State& state)
{
    const QImage picture = Picture(int(state.range(0)), QImage::Format_RGB32);
    for (auto _ : state) {
        QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}
BENCHMARK(BM_CopyPictureBytes)->Arg(5790)->Unit(benchmark::kMillisecond);

} // namespace
