// Opening and saving a source the size of a large project file, and the hex view.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "codeedit/document.h"
#include "codeedit/syntax.h"
#include "documents/hex_dump.h"

namespace {

// An assembly source of about `bytes` bytes with CR LF line ends.
std::string MakeSource(std::size_t bytes) {
    static const char *const kLines[] = {
        "WndProc proc hWin:DWORD, uMsg:DWORD, wParam:DWORD, lParam:DWORD\r\n",
        "    .if uMsg == WM_COMMAND          ; menu and accelerator commands\r\n",
        "        invoke SendMessage, hEdit, EM_STREAMIN, SF_TEXT, addr editstream\r\n",
        "        mov eax, [ebx+4]\r\n",
        "    .endif\r\n",
        "szCaption db \"Vantor V5.0 - \", 0\r\n",
        "\r\n",
    };
    std::string text;
    text.reserve(bytes + 128);
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += kLines[i % (sizeof kLines / sizeof kLines[0])];
    return text;
}

void OpenSource(benchmark::State &state) {
    const std::string file = MakeSource(static_cast<std::size_t>(state.range(0)));
    codeedit::KeywordTable keywords;
    keywords.SetGroup(0xFF0000, "invoke,proc,endp,mov,db,dd,dw,.if,.endif,SendMessage");
    std::vector<codeedit::StyleRun> runs;
    for (auto _ : state) {
        codeedit::Document doc;
        doc.BeginLoad();
        for (std::size_t pos = 0; pos < file.size(); pos += 4096)
            doc.AppendLoad(std::string_view(file).substr(pos, 4096)); // the stream's chunk size
        doc.EndLoad();
        std::size_t styled = 0;
        for (codeedit::Pos line = 0; line < doc.LineCount(); ++line) {
            codeedit::ScanLine(doc.GetLineText(line), keywords, runs);
            styled += runs.size();
        }
        benchmark::DoNotOptimize(styled);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(OpenSource)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void SaveSource(benchmark::State &state) {
    const std::string file = MakeSource(static_cast<std::size_t>(state.range(0)));
    codeedit::Document doc;
    doc.SetText(file);
    for (auto _ : state) {
        std::string out;
        out.reserve(file.size());
        doc.StreamOutCrLf([&](const char *data, std::size_t size) {
            out.append(data, size);
            return true;
        });
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(SaveSource)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

void HexDumpFormat(benchmark::State &state) {
    const std::string file = MakeSource(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vantor::FormatHexDump(reinterpret_cast<const std::uint8_t *>(file.data()), file.size()).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(HexDumpFormat)->Arg(1000000)->Unit(benchmark::kMillisecond);

void HexDumpParse(benchmark::State &state) {
    const std::string file = MakeSource(static_cast<std::size_t>(state.range(0)));
    const std::string dump = vantor::FormatHexDump(reinterpret_cast<const std::uint8_t *>(file.data()), file.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(vantor::ParseHexDump(dump).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(HexDumpParse)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
