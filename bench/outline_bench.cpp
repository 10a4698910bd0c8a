// The outline scan and the caret procedure on an 8 MB MASM program, and on a 128 KB line of
// many matches; the properties list's refresh after an edit from its cache. The baseline is
// one pass over the same bytes (memcpy).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "bench/source_text.h"
#include "codeedit/document.h"
#include "codeedit/line_changes.h"
#include "code_intelligence/outline.h"
#include "code_intelligence/outline_cache.h"
#include "code_intelligence/procedure_map.h"

using namespace vantor;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The text as the control holds it: line breaks as single CRs, in its storage pieces.
const codeedit::Document &ProgramDocument() {
    static codeedit::Document *doc = [] {
        auto *d = new codeedit::Document;
        d->SetText(bench::ProgramText());
        return d;
    }();
    return *doc;
}

double CopySeconds(std::size_t bytes) {
    std::vector<char> from(bytes, 'x'), to(bytes);
    std::vector<double> runs;
    for (int r = 0; r < 9; ++r) {
        auto t0 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        runs.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return Median(runs);
}

void ScanDocument(benchmark::State &state, int category) {
    const codeedit::Document &doc = ProgramDocument();
    OutlineRequest request;
    request.category = category;
    std::vector<double> times;
    std::size_t entries = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        OutlineScan scan(request);
        doc.ForEachSpan(0, doc.Length(), [&](const char *p, std::size_t n) { scan.Feed(std::string_view(p, n)); });
        OutlineResult r = scan.Finish();
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        entries = r.entries.size();
    }
    const double t = Median(times);
    state.counters["ms"] = t * 1e3;
    state.counters["MB_per_s"] = doc.Length() / t / 1e6;
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["x_copy"] = t / CopySeconds(static_cast<std::size_t>(doc.Length()));
}

} // namespace

static void BM_OutlineProcedures(benchmark::State &s) { ScanDocument(s, kOutlineProcedures); }
static void BM_OutlineLabels(benchmark::State &s) { ScanDocument(s, kOutlineLabels); }
static void BM_OutlineDataArea(benchmark::State &s) { ScanDocument(s, kOutlineDataArea); }
static void BM_OutlineMacros(benchmark::State &s) { ScanDocument(s, kOutlineMacros); }
BENCHMARK(BM_OutlineProcedures)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_OutlineLabels)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_OutlineDataArea)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_OutlineMacros)->Unit(benchmark::kMillisecond)->Iterations(15);

// One 128 KB line of procedure keywords and data patterns: every match builds an entry.
static void BM_OutlineLongLine(benchmark::State &state) {
    std::string line = ".data\r\nx";
    while (line.size() < 128 * 1024)
        line += " PROC dd x";
    line += "\r\n";
    std::vector<double> times;
    std::size_t entries = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int category : {kOutlineProcedures, kOutlineDataArea}) {
            OutlineRequest request;
            request.category = category;
            entries = ScanOutlineText(line, request).entries.size();
        }
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count() / 2);
    }
    state.counters["ms"] = Median(times) * 1e3;
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_OutlineLongLine)->Unit(benchmark::kMillisecond)->Iterations(20);

// The caret procedure after a keystroke: the map follows the one changed line, then answers.
static void BM_CaretProcedureAfterKeystroke(benchmark::State &state) {
    codeedit::Document doc;
    doc.SetText(bench::ProgramText());
    ProcedureMap map;
    map.BeginChange(0, 0, doc.LineCount());
    doc.ForEachSpan(0, doc.Length(), [&](const char *p, std::size_t n) { map.Feed(std::string_view(p, n)); });
    map.EndChange(true);
    const codeedit::Pos line = doc.LineCount() / 2;
    std::vector<double> times;
    std::string answer;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const codeedit::Pos at = doc.LineStart(line);
        doc.Insert(at, "\r"); // Enter: one line more
        map.BeginChange(line, line + 1, line + 2);
        doc.ForEachSpan(at, doc.LineStart(line + 2) - at, [&](const char *p, std::size_t n) { map.Feed(std::string_view(p, n)); });
        map.EndChange(false);
        answer = map.ProcedureAt(line + 1);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["us"] = Median(times) * 1e6;
    state.counters["procedures"] = static_cast<double>(map.Size());
    if (answer.empty())
        state.SkipWithError("no procedure found");
}
BENCHMARK(BM_CaretProcedureAfterKeystroke)->Iterations(2000);

// The properties list's refresh after an edit in the middle of the 8 MB program: the cache
// follows the change the document reports, rescans the lines near it and hands out every
// entry, as the editor's refresh does. Each timed edit is taken back, untimed, so every run
// edits the same text.
static void OutlineRefreshAfterEdit(benchmark::State &state, int category, const char *typed) {
    codeedit::Document doc;
    doc.SetText(bench::ProgramText());
    codeedit::LineChangeTracker tracker(doc);
    doc.AddListener(&tracker);
    OutlineRequest request;
    request.category = category;
    OutlineCache cache(request, static_cast<int>(doc.LineCount()));
    const OutlineLineReader read = [&](int first, int end, const std::function<bool(std::string_view)> &sink) {
        const codeedit::Pos from = doc.LineStart(first);
        const codeedit::Pos to = end < doc.LineCount() ? doc.LineStart(end) : doc.Length();
        doc.ForEachSpan(from, to - from, [&](const char *p, std::size_t n) { sink(std::string_view(p, n)); });
    };
    const std::size_t entries = cache.Result(read).entries.size();
    auto refresh = [&] {
        codeedit::LinesChanged c;
        if (tracker.Take(c))
            cache.Change(c.first, c.oldEnd, c.newEnd);
        return cache.Result(read);
    };
    const codeedit::Pos at = doc.LineStart(doc.LineCount() / 2);
    const codeedit::Pos n = static_cast<codeedit::Pos>(std::strlen(typed));
    std::vector<double> times;
    std::size_t after = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        doc.Insert(at, typed);
        after = refresh().entries.size();
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        doc.Delete(at, n);
        refresh();
    }
    state.counters["us"] = Median(times) * 1e6;
    state.counters["entries"] = static_cast<double>(after);
    if (after != entries)
        state.SkipWithError("the edit changed the entries");
    doc.RemoveListener(&tracker);
}
static void BM_OutlineRefreshAfterEnter(benchmark::State &s) { OutlineRefreshAfterEdit(s, kOutlineProcedures, "\r"); }
static void BM_OutlineRefreshAfterKeystroke(benchmark::State &s) { OutlineRefreshAfterEdit(s, kOutlineProcedures, "x"); }
static void BM_OutlineRefreshLabelsAfterEnter(benchmark::State &s) { OutlineRefreshAfterEdit(s, kOutlineLabels, "\r"); }
BENCHMARK(BM_OutlineRefreshAfterEnter)->Iterations(200);
BENCHMARK(BM_OutlineRefreshAfterKeystroke)->Iterations(200);
BENCHMARK(BM_OutlineRefreshLabelsAfterEnter)->Iterations(200);
