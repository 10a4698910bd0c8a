// Capturing a tool's output: the per-chunk path the build worker runs for each
// 1,023-byte read (import-library check, append to the log, messages marked,
// batches handed to the window), and the parse of 10 MB of output. Target for
// the parse: at least 50 MB/s.
#include <benchmark/benchmark.h>

#include <string>

#include "building/build_output.h"
#include "building/tool_messages.h"

using namespace vantor;

namespace {

// What a noisy real build prints: banner, per-module lines, warnings with
// follow-ups from include files and macros, errors and link messages.
std::string ToolOutput(std::size_t bytes) {
    std::string text;
    for (int n = 1; text.size() < bytes; ++n) {
        const std::string k = std::to_string(n);
        text += " Assembling: Module" + k + ".asm\r\n";
        text += "C:\\masm32\\include\\windows.inc(" + k + ") : warning A4011: multiple .MODEL directives found\r\n";
        text += "Module" + k + ".asm(" + k + ") : Warning A4095: Multiple .MODEL directives, .MODEL ignored\r\n";
        text += " macros.inc(" + k + "): Included by\r\n";
        text += "  Module" + k + ".asm(6): Main line code\r\n";
        text += "C:\\My Projects\\x\\sub\\m2.asm(" + k + ") : Error A2209: Syntax error: bogus\r\n";
        text += " mymac(1)[Module" + k + ".asm]: Macro called from\r\n";
        text += "Module" + k + ".asm: 12 lines, 2 passes, 0 ms, 1 warnings, 1 errors\r\n";
        text += "Module" + k + ".obj : error LNK2001: unresolved external symbol _Foo" + k + "@4\r\n";
        text += "   Creating library Demo.lib and object Demo.exp\r\n";
        text += " " + std::string(60, '.') + " line of ordinary tool chatter " + k + "\r\n";
    }
    text.resize(bytes);
    return text;
}

void Feed(BuildLog& log, const std::string& output, bool batches) {
    std::size_t chunks = 0;
    for (std::size_t at = 0; at < output.size(); at += kToolChunkSize) {
        std::string_view chunk(output.data() + at, std::min(kToolChunkSize, output.size() - at));
        log.AddToolOutput(chunk);
        if (IsImportLibraryChunk(chunk))
            log.AddToolOutput("\r");
        // About what a 50 ms batch holds while a fast tool writes.
        if (batches && ++chunks % 64 == 0) {
            benchmark::DoNotOptimize(log.TakeShown());
            benchmark::DoNotOptimize(log.TakeMessages());
        }
    }
    log.EndTool();
}

void BM_ChunkOneMegabyte(benchmark::State& state) {
    const std::string output = ToolOutput(1 << 20);
    for (auto _ : state) {
        BuildLog log(256 * 1024);
        log.BeginTool();
        Feed(log, output, true);
        benchmark::DoNotOptimize(log.ToolErrors());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(output.size()));
}
BENCHMARK(BM_ChunkOneMegabyte)->Unit(benchmark::kMillisecond);

// Every line of 10 MB is parsed, past the shown limit too. Target: >= 50 MB/s.
void BM_ParseTenMegabytes(benchmark::State& state) {
    const std::string output = ToolOutput(10 << 20);
    std::size_t messages = 0;
    for (auto _ : state) {
        BuildLog log(256 * 1024);
        log.BeginTool();
        Feed(log, output, false);
        messages = log.TakeMessages().size();
        benchmark::DoNotOptimize(messages);
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.SetLabel("target >= 50 MB/s");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(output.size()));
}
BENCHMARK(BM_ParseTenMegabytes)->Unit(benchmark::kMillisecond);

} // namespace
