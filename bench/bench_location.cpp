// A Wizardry 8 location file of 2000 monster entries and 2000 items, stepped
// through by index as a list fills its rows, against reading it alone.
#include "locations.h"

#include "gamedata/locationfile.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;

// Ids start at 1 and stay unique within each kind. For g = 5 this makes group 6 with monsters 11
// and 12, of which only the second has a script and is the group's reference, and items 11 and 12,
// the second with a chained value of 2.
std::vector<uint8_t> LargeLocation()
{
    fixtures::StsLocation location;
    for (int g = 0; g < kGroups; ++g) {
        location.groups.push_back({.id = g + 1, .members = 2, .behaveAs = g % 50, .reference = 2 * g + 2});
        for (int m = 1; m <= 2; ++m)
            location.monsters.push_back({.id = 2 * g + m,
                                         .group = g + 1,
                                         .monster = g % 50,
                                         .script = m == 2 ? "guard.msf" : "",
                                         .patrolPoints = quint32(g % 4)});
        location.items.push_back({.id = 2 * g + 1, .item = g % 300});
        location.items.push_back({.id = 2 * g + 2, .item = g % 300, .chained = g % 3});
    }
    const QByteArray bytes = fixtures::StsFileBytes(location);
    return {bytes.begin(), bytes.end()};
}

// The image is built once outside the timed loop, while each pass starts with a new LocationFile,
// so no state carries over from the pass before.
void BM_LocationIndex(benchmark::State& state)
{
    const std::vector<uint8_t> image = LargeLocation();
    for (auto _ : state) {
        LocationFile location;
        location.setImage(image);
        benchmark::DoNotOptimize(location.describeFault());
    }
}
BENCHMARK(BM_LocationIndex)->Unit(benchmark::kMillisecond);

// Each pass includes setImage, so the figure covers taking in the image as well as the three walks
// by index.
void BM_LocationEntries(benchmark::State& state)
{
    const std::vector<uint8_t> image = LargeLocation();
    for (auto _ : state) {
        LocationFile location;
        location.setImage(image);
        for (int g = 0; g < location.getGroupCount(); ++g)
            benchmark::DoNotOptimize(location.getMonsterGroup(g));
        for (int m = 0; m < location.getMonsterCount(); ++m)
            benchmark::DoNotOptimize(location.getMonsterEntry(m));
        for (int n = 0; n < location.getItemCount(); ++n)
            benchmark::DoNotOptimize(location.getItemRecordCount(n));
    }
    // Per group there are five entries: the group, two monsters and two items, 5000 in all for
    // 1000 groups.
    state.SetItemsProcessed(state.iterations() * 5 * kGroups);
}
BENCHMARK(BM_LocationEntries)->Unit(benchmark::kMillisecond);

} // namespace
