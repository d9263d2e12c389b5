#include "foundation/fonts/FontCodePoints.h"
#include "platform/fonts/FontCmap.h"
#include "support/BigEndianBytes.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// A 'cmap' table whose one Windows Unicode subtable (format 12) repeats the group that
// claims every code count times, as a damaged font may.
std::string RepeatedWholeRangeCmap(uint32_t count)
{
    std::string table;
    AppendU16(table, 0); // version
    AppendU16(table, 1); // subtables
    AppendU16(table, 3); // Windows
    AppendU16(table, 1); // Unicode BMP
    AppendU32(table, 12);
    AppendU16(table, 12); // format
    AppendU16(table, 0);
    AppendU32(table, 16 + 12 * count); // length
    AppendU32(table, 0);               // language
    AppendU32(table, count);
    for (uint32_t i = 0; i < count; ++i) {
        AppendU32(table, 0);
        AppendU32(table, 0xFFFFFFFF);
        AppendU32(table, 1);
    }
    return table;
}

// The coverage of such a table costs about as much as one pass over all of Unicode,
// however often the group repeats.
void CodePointsOfRepeatedGroups(benchmark::State &state)
{
    const auto cmap = platform::FontCmap::Parse(RepeatedWholeRangeCmap(uint32_t(state.range(0))));
    if (!cmap) {
        state.SkipWithError("the table did not parse");
        return;
    }
    for (auto _ : state) {
        bool found = false;
        benchmark::DoNotOptimize(FontCodePoints(&*cmap, found));
    }
}
BENCHMARK(CodePointsOfRepeatedGroups)->Arg(1)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
