#include <benchmark/benchmark.h>

#include "core/settings.h"
#include "tests/support/memory_settings_store.h"

// One close and the next start: every value written, then read back into fresh defaults.
static void BM_SettingsRoundTrip(benchmark::State& state) {
    vantor::Settings s;
    const vantor::Rect32 desktop{0, 0, 1280, 1024}, window{10, 10, 735, 547};
    for (auto _ : state) {
        vantor::test::MemorySettingsStore store;
        vantor::SaveSettings(s, store, desktop, window, nullptr);
        vantor::Settings loaded;
        vantor::LoadSettings(loaded, store, "C:\\Vantor\\");
        benchmark::DoNotOptimize(loaded.colorsCust[0]);
    }
}
BENCHMARK(BM_SettingsRoundTrip);
