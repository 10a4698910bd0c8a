// The per-chunk work of capturing a tool's output: the import-library check on
// each 1,023-byte chunk of 1 MB, and the failure and error-line searches over a
// full build output.
#include <benchmark/benchmark.h>

#include <string>

#include "project/build/build_output.h"

using namespace vantor;

namespace {

std::string ToolOutput(std::size_t bytes) {
    const std::string line = " Assembling: Demo.asm\r\nDemo.asm(12) : warning A4011: x\r\n";
    std::string text;
    while (text.size() < bytes)
        text += line;
    text.resize(bytes);
    return text;
}

void BM_ChunkOneMegabyte(benchmark::State& state) {
    const std::string output = ToolOutput(1 << 20);
    for (auto _ : state) {
        std::size_t breaks = 0;
        for (std::size_t at = 0; at < output.size(); at += kToolChunkSize) {
            std::string_view chunk(output.data() + at, std::min(kToolChunkSize, output.size() - at));
            breaks += IsImportLibraryChunk(chunk);
        }
        benchmark::DoNotOptimize(breaks);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(output.size()));
}
BENCHMARK(BM_ChunkOneMegabyte);

// After every tool the whole (at most 10,000-character) output is searched.
void BM_SearchFullOutput(benchmark::State& state) {
    std::string output = BuildHeader("Demo") + ToolOutput(kBuildOutputLimit - 40) + "Demo.asm(9) : error A2008: x\r\n";
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildOutputFailed(output));
        benchmark::DoNotOptimize(FindErrorLines(output, "Demo.asm"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(output.size()));
}
BENCHMARK(BM_SearchFullOutput);

} // namespace
