#include "foundation/FontCodePoints.h"
#include "platform/FontCmap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

void Put16(std::string &out, uint32_t value)
{
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}

void Put32(std::string &out, uint32_t value)
{
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

// A 'cmap' table whose one Windows Unicode subtable (format 12) repeats the group that
// claims every code count times, as a damaged font may.
std::string RepeatedWholeRangeCmap(uint32_t count)
{
    std::string table;
    Put16(table, 0); // version
    Put16(table, 1); // subtables
    Put16(table, 3); // Windows
    Put16(table, 1); // Unicode BMP
    Put32(table, 12);
    Put16(table, 12); // format
    Put16(table, 0);
    Put32(table, 16 + 12 * count); // length
    Put32(table, 0);               // language
    Put32(table, count);
    for (uint32_t i = 0; i < count; ++i) {
        Put32(table, 0);
        Put32(table, 0xFFFFFFFF);
        Put32(table, 1);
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
