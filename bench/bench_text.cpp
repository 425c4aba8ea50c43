// Decoding a whole Huffman-coded text database of the game's size.
#include "textdb.h"

#include "gamedata/textcodec.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TextDecode(benchmark::State& state)
{
    const fixtures::CodeTable codes = fixtures::FixtureCodes();
    QByteArray records;
    qsizetype characters = 0;
    for (int i = 0; i < 5000; ++i) {
        QByteArray text;
        // Lengths run from 10 to 119 bytes and values from 1 to 255, so no text holds a zero byte.
        for (int n = 0; n < 10 + i % 110; ++n)
            text.append(char(1 + (i * 7 + n * 13 + n * n) % 255));
        records += fixtures::HuffmanRecord(codes, text);
        characters += text.size();
    }
    // The tree is built before the timed loop, so its cost stays out of the result.
    const HuffmanTree tree(fixtures::TreeFile(codes));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeTextBlock(tree, records));
    // Items are decoded characters, which makes the reported rate characters per second.
    state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_TextDecode)->Unit(benchmark::kMillisecond);

} // namespace
