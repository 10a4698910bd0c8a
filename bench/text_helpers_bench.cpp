#include <benchmark/benchmark.h>

#include "core/text_helpers.h"

static void BM_FormatNumberGrouped(benchmark::State& state) {
    std::uint32_t v = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vantor::FormatNumber(v, 6, 10, true, true));
        v = v * 1664525u + 1013904223u;
    }
}
BENCHMARK(BM_FormatNumberGrouped);
