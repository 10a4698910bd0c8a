// The edit-control engine at full document size: 8,000,000 characters of assembly-like
// text. Whole-text figures are also given as a ratio (x_base) to the baseline: one memcpy
// of the file's bytes, the cost of merely touching the text once.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "codeedit/document.h"
#include "codeedit/search.h"
#include "codeedit/syntax.h"
#include "bench/source_text.h"

using namespace codeedit;
using bench::FileText;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double gBaseline = 0; // seconds

double Baseline() {
    if (gBaseline == 0) {
        const std::string& f = FileText();
        std::vector<char> dst(f.size());
        std::vector<double> runs;
        for (int r = 0; r < 9; ++r) {
            auto t0 = Clock::now();
            std::memcpy(dst.data(), f.data(), f.size());
            benchmark::DoNotOptimize(dst.data());
            runs.push_back(Seconds(t0, Clock::now()));
        }
        std::sort(runs.begin(), runs.end());
        gBaseline = runs[runs.size() / 2];
    }
    return gBaseline;
}

void Load(Document& doc) {
    const std::string& f = FileText();
    doc.BeginLoad();
    for (std::size_t at = 0; at < f.size(); at += 64 * 1024)
        doc.AppendLoad(std::string_view(f).substr(at, 64 * 1024));
    doc.EndLoad();
}

void InitKeywords() {
    KeywordTable& k = SharedKeywords();
    if (k.GroupCount() > 0)
        return;
    k.SetGroup(0x404080, "eax,ah,al,ax,ebx,bh,bl,bx,ecx,ch,cl,cx,edx,dh,dl,dx,esi,edi,ebp,esp");
    k.SetGroup(0x4000000, "invoke,call,");
    k.SetGroup(0xFF8000, "addr,offset,lengthof,sizeof,ptr,uses,");
    k.SetGroup(0xA6, "db,dw,dd,dq,df,dt,d,byte,sbyte,tbyte,word,sword,dword,sdword,fword,qword,real4,real8,real10,");
    k.SetGroup(0xFFD000, ".if,.elseif,.else,.endif,.while,.break,.endw,.continue,.repeat,.until,local,struct,ends,");
    k.SetGroup(0xFF0000, "mov,cmp,je,jne,jmp,jz,jnz,proc,endp,ret,include,includelib,equ,macro,endm,test,nop,int,");
}

void StyleScreen(const Document& doc, Pos firstLine, std::vector<StyleRun>& runs, std::string& buf) {
    for (Pos l = firstLine; l < firstLine + 60 && l < doc.LineCount(); ++l) {
        Pos start = doc.LineStart(l);
        Pos n = doc.LineLength(l);
        buf.resize(static_cast<std::size_t>(n));
        doc.CopyText(start, n, buf.data());
        ScanLine(buf, SharedKeywords(), runs);
        benchmark::DoNotOptimize(runs.data());
    }
}

void Report(benchmark::State& state, double seconds) {
    state.counters["us"] = seconds * 1e6;
    state.counters["x_base"] = seconds / Baseline();
}

double Percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void PlaceMarkers(Document& doc) {
    Markers& m = doc.GetMarkers();
    std::mt19937 rng(5);
    for (int n = 1; n <= Markers::kBookmarkCount; ++n)
        m.SetBookmark(static_cast<Pos>(rng() % doc.LineCount()), n);
    for (int i = 0; i < 990; ++i)
        m.SetHighlight(static_cast<Pos>(rng() % doc.LineCount()), 1 + static_cast<int>(rng() % 6));
}

} // namespace

static void BM_Baseline(benchmark::State& state) {
    const std::string& f = FileText();
    std::vector<char> dst(f.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), f.data(), f.size());
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["baseline_ms"] = Baseline() * 1e3;
    state.counters["bytes"] = static_cast<double>(f.size());
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond);

// Stream in (CR LF to CR, line index built) and style the first screen.
static void BM_Load(benchmark::State& state) {
    InitKeywords();
    std::vector<StyleRun> runs;
    std::string buf;
    std::vector<double> times;
    std::size_t heap = 0;
    Pos length = 0, lines = 0;
    for (auto _ : state) {
        std::size_t before = HeapInUse();
        auto t0 = Clock::now();
        {
            Document doc;
            Load(doc);
            StyleScreen(doc, 0, runs, buf);
            times.push_back(Seconds(t0, Clock::now()));
            heap = HeapInUse() - before;
            length = doc.Length();
            lines = doc.LineCount();
            state.counters["engine_bytes_per_char"] = static_cast<double>(doc.MemoryUsage()) / length;
        }
    }
    Report(state, Percentile(times, 0.5));
    state.counters["heap_bytes_per_char"] = static_cast<double>(heap) / length;
    state.counters["chars"] = length;
    state.counters["lines"] = lines;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(15);

// Single-character inserts and deletes at random places, with undo records and 1,000 marks.
static void BM_RandomEdit(benchmark::State& state) {
    Document doc;
    Load(doc);
    PlaceMarkers(doc);
    std::mt19937 rng(3);
    std::vector<double> times;
    times.reserve(200000);
    for (auto _ : state) {
        Pos pos = static_cast<Pos>(rng() % static_cast<unsigned>(doc.Length()));
        bool insert = (rng() & 1) != 0;
        auto t0 = Clock::now();
        if (insert)
            doc.Insert(pos, "x");
        else
            doc.Delete(pos, 1);
        times.push_back(Seconds(t0, Clock::now()));
    }
    state.counters["p50_us"] = Percentile(times, 0.5) * 1e6;
    state.counters["p99_us"] = Percentile(times, 0.99) * 1e6;
    state.counters["max_us"] = Percentile(times, 1.0) * 1e6;
    state.counters["p99_x_base"] = Percentile(times, 0.99) / Baseline();
}
BENCHMARK(BM_RandomEdit)->Iterations(100000);

// Typing at the caret in the middle of the text: one character at a time, joined into runs.
static void BM_Typing(benchmark::State& state) {
    Document doc;
    Load(doc);
    Pos caret = doc.LineStart(doc.LineCount() / 2);
    const char* word = "mov eax, ebx ";
    std::vector<double> perChar;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i)
            doc.Insert(caret++, std::string_view(word + i % 13, 1), UndoMode::Typing);
        perChar.push_back(Seconds(t0, Clock::now()) / 1000);
    }
    state.counters["median_us_per_char"] = Percentile(perChar, 0.5) * 1e6;
    state.counters["x_base"] = Percentile(perChar, 0.5) / Baseline();
}
BENCHMARK(BM_Typing)->Iterations(500);

// Undo, then redo, of 100,000 random-position edits; memory with that history. Five runs,
// each on a fresh document: median, best and worst.
static void BM_UndoRedo(benchmark::State& state) {
    std::vector<double> undo, redo;
    for (auto _ : state) {
        state.PauseTiming();
        std::size_t before = HeapInUse();
        Document doc;
        Load(doc);
        std::size_t loaded = doc.MemoryUsage();
        std::mt19937 rng(9 + static_cast<unsigned>(undo.size()));
        for (int i = 0; i < 100000; ++i) {
            Pos pos = static_cast<Pos>(rng() % static_cast<unsigned>(doc.Length()));
            if (rng() & 1)
                doc.Insert(pos, "x");
            else
                doc.Delete(pos, 1);
        }
        state.counters["heap_bytes_per_char_after_edits"] = static_cast<double>(HeapInUse() - before) / doc.Length();
        state.counters["bytes_per_one_char_edit"] = static_cast<double>(doc.MemoryUsage() - loaded) / 100000;
        state.counters["engine_bytes_per_char_after_edits"] =
            static_cast<double>(doc.MemoryUsage()) / doc.Length();
        state.ResumeTiming();
        auto t0 = Clock::now();
        int undone = 0;
        while (doc.CanUndo()) {
            doc.Undo();
            ++undone;
        }
        auto t1 = Clock::now();
        while (doc.CanRedo())
            doc.Redo();
        auto t2 = Clock::now();
        state.counters["steps"] = undone;
        undo.push_back(Seconds(t0, t1));
        redo.push_back(Seconds(t1, t2));
    }
    state.counters["undo_ms"] = Percentile(undo, 0.5) * 1e3;
    state.counters["undo_best_ms"] = Percentile(undo, 0) * 1e3;
    state.counters["undo_worst_ms"] = Percentile(undo, 1) * 1e3;
    state.counters["redo_ms"] = Percentile(redo, 0.5) * 1e3;
    state.counters["redo_best_ms"] = Percentile(redo, 0) * 1e3;
    state.counters["redo_worst_ms"] = Percentile(redo, 1) * 1e3;
    state.counters["undo_x_base"] = Percentile(undo, 0.5) / Baseline();
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond)->Iterations(5);

static Document& SharedDoc() {
    static Document* doc = [] {
        auto* d = new Document;
        Load(*d);
        // A few edits so that gaps sit inside blocks, as they do in use.
        std::mt19937 rng(2);
        for (int i = 0; i < 1000; ++i)
            d->Insert(static_cast<Pos>(rng() % static_cast<unsigned>(d->Length())), "y");
        return d;
    }();
    return *doc;
}

// Lines drawn from the whole text (a million draws, so the index is not all in cache).
static void BM_LineStartRandom(benchmark::State& state) {
    Document& doc = SharedDoc();
    std::mt19937 rng(4);
    std::vector<Pos> lines(1 << 20);
    for (Pos& l : lines)
        l = static_cast<Pos>(rng() % static_cast<unsigned>(doc.LineCount()));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.LineStart(lines[i++ & (lines.size() - 1)]));
}
BENCHMARK(BM_LineStartRandom);

static void BM_LineStartSequential(benchmark::State& state) {
    Document& doc = SharedDoc();
    Pos l = 0, count = doc.LineCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.LineStart(l));
        if (++l == count)
            l = 0;
    }
}
BENCHMARK(BM_LineStartSequential);

static void BM_LineFromPosition(benchmark::State& state) {
    Document& doc = SharedDoc();
    std::mt19937 rng(6);
    std::vector<Pos> pos(4096);
    for (Pos& p : pos)
        p = static_cast<Pos>(rng() % static_cast<unsigned>(doc.Length()));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.LineFromPosition(pos[i++ & 4095]));
}
BENCHMARK(BM_LineFromPosition);

static void BM_LineCount(benchmark::State& state) {
    Document& doc = SharedDoc();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.LineCount());
}
BENCHMARK(BM_LineCount);

// Inserting and deleting a whole line while 10 bookmarks and 990 highlights must follow.
static void BM_MarkersLineEdit(benchmark::State& state) {
    Document doc;
    Load(doc);
    PlaceMarkers(doc);
    std::mt19937 rng(8);
    std::vector<double> times;
    for (auto _ : state) {
        Pos line = static_cast<Pos>(rng() % static_cast<unsigned>(doc.LineCount() - 1));
        Pos at = doc.LineStart(line);
        auto t0 = Clock::now();
        doc.Insert(at, "        nop\r");
        doc.Delete(at, 12);
        times.push_back(Seconds(t0, Clock::now()) / 2);
    }
    state.counters["p50_us"] = Percentile(times, 0.5) * 1e6;
    state.counters["p99_us"] = Percentile(times, 0.99) * 1e6;
    state.counters["x_base"] = Percentile(times, 0.5) / Baseline();
}
BENCHMARK(BM_MarkersLineEdit)->Iterations(20000);

// A search through the whole text for a word that is not there: one with letters that never
// occur (its first and last), and one as a user types it, whose bytes are all common.
static void FindAbsent(benchmark::State& state, const char* what, unsigned flags, bool backward) {
    Document& doc = SharedDoc();
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = Clock::now();
        FindResult r = backward ? FindText(doc, what, doc.Length(), 0, flags) : FindText(doc, what, 0, -1, flags | kFindDown);
        times.push_back(Seconds(t0, Clock::now()));
        benchmark::DoNotOptimize(r);
        if (r.start != -1)
            state.SkipWithError("found an absent word");
    }
    Report(state, Percentile(times, 0.5));
}
constexpr const char kOddWord[] = "GetWindowTextLengthZ";
constexpr const char kOperand[] = "edx, [esi+255]"; // the offsets in the text are multiples of 4
static void BM_FindForwardMatchCase(benchmark::State& s) { FindAbsent(s, kOddWord, kFindMatchCase, false); }
static void BM_FindForwardAnyCase(benchmark::State& s) { FindAbsent(s, kOddWord, 0, false); }
static void BM_FindForwardWholeWord(benchmark::State& s) { FindAbsent(s, kOddWord, kFindMatchCase | kFindWholeWord, false); }
static void BM_FindBackwardMatchCase(benchmark::State& s) { FindAbsent(s, kOddWord, kFindMatchCase, true); }
static void BM_FindBackwardAnyCase(benchmark::State& s) { FindAbsent(s, kOddWord, 0, true); }
static void BM_FindOperandMatchCase(benchmark::State& s) { FindAbsent(s, kOperand, kFindMatchCase, false); }
static void BM_FindOperandAnyCase(benchmark::State& s) { FindAbsent(s, kOperand, 0, false); }
static void BM_FindOperandBackward(benchmark::State& s) { FindAbsent(s, kOperand, kFindMatchCase, true); }
BENCHMARK(BM_FindForwardMatchCase)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindForwardAnyCase)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindForwardWholeWord)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindBackwardMatchCase)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindBackwardAnyCase)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindOperandMatchCase)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindOperandAnyCase)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FindOperandBackward)->Unit(benchmark::kMillisecond)->Iterations(20);

// Every match of a word that is there, one search after another as Find Next goes.
static void FindEvery(benchmark::State& state, const char* what, unsigned flags) {
    Document& doc = SharedDoc();
    std::vector<double> times;
    int found = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        found = 0;
        for (Pos at = 0;;) {
            FindResult r = FindText(doc, what, at, -1, flags | kFindDown);
            if (r.start < 0)
                break;
            ++found;
            at = r.end;
        }
        times.push_back(Seconds(t0, Clock::now()));
    }
    Report(state, Percentile(times, 0.5));
    state.counters["matches"] = found;
}
static void BM_FindEveryOperand(benchmark::State& s) { FindEvery(s, "edx, [esi+252]", kFindMatchCase); }
static void BM_FindEverySendMessage(benchmark::State& s) { FindEvery(s, "sendmessage", 0); }
BENCHMARK(BM_FindEveryOperand)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FindEverySendMessage)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_StreamOutCrLf(benchmark::State& state) {
    Document& doc = SharedDoc();
    std::vector<char> out(static_cast<std::size_t>(doc.Length() + doc.LineCount()));
    std::vector<double> times;
    for (auto _ : state) {
        std::size_t used = 0;
        auto t0 = Clock::now();
        doc.StreamOutCrLf([&](const char* p, std::size_t n) {
            std::memcpy(out.data() + used, p, n);
            used += n;
            return true;
        });
        times.push_back(Seconds(t0, Clock::now()));
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, Percentile(times, 0.5));
}
BENCHMARK(BM_StreamOutCrLf)->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_GetWholeText(benchmark::State& state) {
    Document& doc = SharedDoc();
    std::vector<char> out(static_cast<std::size_t>(doc.Length()) + 1);
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Pos n = doc.CopyText(0, doc.Length(), out.data());
        out[static_cast<std::size_t>(n)] = '\0';
        times.push_back(Seconds(t0, Clock::now()));
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, Percentile(times, 0.5));
}
BENCHMARK(BM_GetWholeText)->Unit(benchmark::kMillisecond)->Iterations(20);

// Styled runs of a 60-line screen at random places, line text fetched from the document.
static void BM_StyleScreen(benchmark::State& state) {
    InitKeywords();
    Document& doc = SharedDoc();
    std::vector<StyleRun> runs;
    std::string buf;
    std::mt19937 rng(10);
    std::vector<double> times;
    for (auto _ : state) {
        Pos first = static_cast<Pos>(rng() % static_cast<unsigned>(doc.LineCount() - 60));
        auto t0 = Clock::now();
        StyleScreen(doc, first, runs, buf);
        times.push_back(Seconds(t0, Clock::now()));
    }
    Report(state, Percentile(times, 0.5));
}
BENCHMARK(BM_StyleScreen)->Iterations(5000);
