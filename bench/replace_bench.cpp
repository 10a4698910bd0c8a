// Replace All and the tab-stop conversion on the 8 MB source: the matches are gathered by
// the engine's search, the new text built in one pass and applied as one edit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/source_text.h"
#include "codeedit/document.h"
#include "codeedit/search.h"
#include "search/find_replace.h"
#include "text_tools/tab_stops.h"

using namespace vantor;

namespace {

using Clock = std::chrono::steady_clock;

// The engine's document as the target, answering No at the end.
class DocumentTarget : public SearchTarget {
public:
    explicit DocumentTarget(codeedit::Document &doc) : doc_(doc) {}
    TextRange Find(const std::string &what, long min, long max, unsigned flags) override {
        codeedit::FindResult r = codeedit::FindText(doc_, what, min, max, flags);
        return TextRange{r.start, r.end};
    }
    long Length() override { return doc_.Length(); }
    TextRange Selection() override { return sel_; }
    void Select(TextRange range) override { sel_ = range; }
    void ReplaceSelection(const std::string &text) override { doc_.Replace(sel_.start, sel_.end - sel_.start, text); }
    std::string TextOf(long start, long end) override { return doc_.GetText(start, end - start); }
    void ReplaceRange(long start, long end, const std::string &text) override { doc_.Replace(start, end - start, text); }
    void ShowMatch() override {}
    bool AskRestart(bool) override { return false; }

private:
    codeedit::Document &doc_;
    TextRange sel_;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void ReplaceAll(benchmark::State &state, const char *what, const char *with, bool matchCase) {
    codeedit::Document doc;
    std::vector<double> times;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetText(bench::FileText());
        FindState find;
        DialogInput in;
        in.what = what;
        in.with = with;
        in.matchCase = matchCase;
        DocumentTarget target(doc);
        PrepareDialogSearch(find, in, TextRange{0, 0}, true);
        state.ResumeTiming();
        auto t0 = Clock::now();
        count = ReplaceAllMatches(find, target);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["ms"] = Median(times) * 1e3;
    state.counters["replacements"] = count;
    state.counters["undo_steps"] = doc.CanUndo() ? 1 : 0;
}

} // namespace

// About 100,000 matches of an instruction; a longer replacement, so the text grows.
static void BM_ReplaceAll100k(benchmark::State &s) { ReplaceAll(s, "mov", "movzx", true); }
BENCHMARK(BM_ReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(9);

// A megabyte of source indented with tabs: every tab becomes the spaces to its stop.
static void BM_TabStopsOneMegabyte(benchmark::State &state) {
    const std::string text = bench::TabbedText();
    std::vector<double> times;
    int count = 0;
    codeedit::Document doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetText(text);
        state.ResumeTiming();
        auto t0 = Clock::now();
        // The dialog reads the text, converts it and applies the span as one edit.
        TabConversion c = ConvertTabsToSpaces(doc.GetText(), 3);
        doc.Replace(c.start, c.end - c.start, c.text);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        count = c.count;
    }
    state.counters["ms"] = Median(times) * 1e3;
    state.counters["tabs"] = count;
}
BENCHMARK(BM_TabStopsOneMegabyte)->Unit(benchmark::kMillisecond)->Iterations(20);
