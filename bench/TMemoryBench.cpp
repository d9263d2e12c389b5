/*
 * Times filling a new TMemory with 64, 4096 or 65,536 integers one call at a time, its
 * construction and destruction included.
 */
#include "foundation/TMemory.h"

#include <benchmark/benchmark.h>

static void AppendInt32(benchmark::State &state)
{
    for (auto _ : state) {
        TMemory m;
        for (int i = 0; i < state.range(0); ++i)
            m.AppendInt32(i);
        benchmark::DoNotOptimize(m.Data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AppendInt32)->Arg(64)->Arg(4096)->Arg(1 << 16);
