// Folding of an 8 MB source with 10,000 procedures: the fold map built from the text, and
// the row lookups a repaint makes with every block folded.
#include <benchmark/benchmark.h>

#include <string>

#include "codeedit/document.h"
#include "codeedit/fold_map.h"
#include "tests/code_intelligence/include_fixture.h"

using namespace codeedit;

namespace {

// 10,000 procedures with .IF and .WHILE blocks and comment headers, filled to 8 MB with
// ordinary code lines inside each procedure.
const Document &EightMegabytesOfProcedures() {
    static Document doc;
    static bool made = false;
    if (!made) {
        std::string s = ".386\r\n.model flat, stdcall\r\n.code\r\n";
        const unsigned procedures = 10000;
        const std::size_t perProcedure = 8000000 / procedures;
        for (unsigned n = 0; n < procedures; ++n) {
            const std::size_t start = s.size();
            s += fixture::Format("; ---------------------------\r\n; Proc%u: does its part\r\n"
                                 "; ---------------------------\r\nProc%u PROC uses ebx hWnd:DWORD\r\n",
                                 n, n);
            s += "    .if eax == 1\r\n        inc ebx\r\n    .endif\r\n    .while ecx\r\n        dec ecx\r\n"
                 "    .endw\r\n";
            while (s.size() - start < perProcedure - 40)
                s += "    mov eax, [ebx+4]    ; next field\r\n";
            s += fixture::Format("    ret\r\nProc%u ENDP\r\n", n);
        }
        doc.SetText(s);
        made = true;
    }
    return doc;
}

void BM_FoldMap8MbTenThousandProcedures(benchmark::State &state) {
    const Document &doc = EightMegabytesOfProcedures();
    std::size_t blocks = 0;
    for (auto _ : state) {
        FoldState folds;
        folds.SetRanges(ComputeFoldRanges(doc));
        blocks = folds.Ranges().size();
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["bytes"] = static_cast<double>(doc.Length());
}
BENCHMARK(BM_FoldMap8MbTenThousandProcedures)->Unit(benchmark::kMillisecond);

// One repaint of 60 rows while everything is folded: the line of each row.
void BM_FoldedRepaintRowLookups(benchmark::State &state) {
    const Document &doc = EightMegabytesOfProcedures();
    FoldState folds;
    folds.SetRanges(ComputeFoldRanges(doc));
    folds.FoldAll();
    const Pos lines = doc.LineCount();
    const Pos rows = folds.RowCount(lines);
    Pos top = 0;
    for (auto _ : state) {
        Pos first = folds.RowOf(folds.LineOfRow(top, lines));
        for (Pos r = 0; r < 60; ++r)
            benchmark::DoNotOptimize(folds.LineOfRow(first + r, lines));
        top = (top + 37) % rows;
    }
    state.counters["rows_folded"] = static_cast<double>(rows);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_FoldedRepaintRowLookups)->Unit(benchmark::kMicrosecond);

} // namespace
