// Find in Files over 200 files, 20 MB of assembly source on disk (a folder below the
// system's temporary folder, read through the file system each run), plain and by
// regular expression; and Replace All by regular expression in the 8 MB document.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/source_text.h"
#include "codeedit/document.h"
#include "search/file_search.h"
#include "search/find_replace.h"
#include "search/text_matcher.h"

using namespace vantor;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFiles = 200;
constexpr std::size_t kFileSize = 100 * 1000; // 200 x 100 KB = 20 MB

// The disk through POSIX calls, as the editor's source does it through Win32.
class PosixSource : public FileSource {
public:
    bool List(const std::string &folder, std::vector<FolderEntry> &entries, std::string &reason) override {
        DIR *dir = opendir(folder.c_str());
        if (!dir) {
            reason = "cannot be listed";
            return false;
        }
        while (dirent *e = readdir(dir)) {
            std::string name = e->d_name;
            struct stat st {};
            if (stat((folder + name).c_str(), &st) == 0)
                entries.push_back({name, S_ISDIR(st.st_mode)});
        }
        closedir(dir);
        return true;
    }
    bool Read(const std::string &path, std::string &bytes, std::string &reason) override {
        FILE *f = std::fopen(path.c_str(), "rb");
        if (!f) {
            reason = "cannot be opened";
            return false;
        }
        std::fseek(f, 0, SEEK_END);
        long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        bytes.resize(static_cast<std::size_t>(size));
        std::size_t got = size > 0 ? std::fread(&bytes[0], 1, bytes.size(), f) : 0;
        bytes.resize(got);
        std::fclose(f);
        return true;
    }
};

struct RemoveAtExit {
    std::string folder;
    ~RemoveAtExit() {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
};

// 200 slices of the 8 MB source, each cut at a line end, in two sub-folders and the top.
const std::string &Folder() {
    static std::string folder = [] {
        char pattern[] = "/tmp/vantor-fif-XXXXXX";
        std::string root = mkdtemp(pattern);
        root += '/';
        mkdir((root + "inc").c_str(), 0700);
        mkdir((root + "modules").c_str(), 0700);
        const std::string &text = bench::FileText();
        std::size_t at = 0;
        for (int i = 0; i < kFiles; ++i) {
            if (at + kFileSize >= text.size())
                at = (at * 7 + 12345) % (text.size() / 2);
            std::size_t start = text.find('\n', at) + 1;
            std::size_t end = text.find('\n', start + kFileSize) + 1;
            const char *sub = i % 3 == 0 ? "" : (i % 3 == 1 ? "inc/" : "modules/");
            std::string path = root + sub + "m" + std::to_string(i) + (i % 5 == 0 ? ".inc" : ".asm");
            FILE *f = std::fopen(path.c_str(), "wb");
            std::fwrite(text.data() + start, 1, end - start, f);
            std::fclose(f);
            at = end;
        }
        static RemoveAtExit remover{root};
        return root;
    }();
    return folder;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void SearchFiles(benchmark::State &state, SearchQuery query, double targetMs) {
    TextMatcher matcher;
    if (!matcher.Prepare(query, nullptr)) {
        state.SkipWithError("bad expression");
        return;
    }
    FolderQuery folder;
    folder.folder = Folder();
    folder.separator = '/';
    PosixSource disk;
    std::atomic<bool> stop{false};
    std::vector<double> times;
    SearchTotals totals;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        auto t0 = Clock::now();
        totals = SearchFolder(folder, matcher, disk, nullptr, stop, [&](FileResult &&r) { bytes += r.size; });
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["ms"] = Median(times) * 1e3;
    state.counters["target_ms"] = targetMs;
    state.counters["files"] = totals.filesSearched;
    state.counters["hits"] = totals.hits;
    state.counters["MB_matched_files"] = static_cast<double>(bytes) / 1e6;
}

} // namespace

// Plain text, the dialog's default (case ignored): a call that is in every file.
static void BM_FindInFilesPlain(benchmark::State &s) { SearchFiles(s, {"SendMessage", false, false, false}, 100); }
BENCHMARK(BM_FindInFilesPlain)->Unit(benchmark::kMillisecond)->Iterations(15);

// A memory operand with its case: many short hits.
static void BM_FindInFilesPlainMatchCase(benchmark::State &s) { SearchFiles(s, {"[esi+4]", true, false, false}, 100); }
BENCHMARK(BM_FindInFilesPlainMatchCase)->Unit(benchmark::kMillisecond)->Iterations(15);

// A name that occurs nowhere: every byte is looked at.
static void BM_FindInFilesAbsent(benchmark::State &s) { SearchFiles(s, {"QueryPerformanceCounter", false, false, false}, 100); }
BENCHMARK(BM_FindInFilesAbsent)->Unit(benchmark::kMillisecond)->Iterations(15);

// Regular expressions: a call with its first argument, and a memory operand.
static void BM_FindInFilesRegexInvoke(benchmark::State &s) {
    SearchFiles(s, {"invoke\\s+SendMessage,\\s*(\\w+)", false, false, true}, 1000);
}
BENCHMARK(BM_FindInFilesRegexInvoke)->Unit(benchmark::kMillisecond)->Iterations(7);

static void BM_FindInFilesRegexOperand(benchmark::State &s) {
    SearchFiles(s, {"mov\\s+e[sd]i,\\s*\\[e[a-d]x\\+\\d+\\]", true, false, true}, 1000);
}
BENCHMARK(BM_FindInFilesRegexOperand)->Unit(benchmark::kMillisecond)->Iterations(7);

// Procedure heads, anchored at line starts: every line is tried.
static void BM_FindInFilesRegexLineStart(benchmark::State &s) {
    SearchFiles(s, {"^\\s*(\\w+)\\s+proc\\b", false, false, true}, 1000);
}
BENCHMARK(BM_FindInFilesRegexLineStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// The worst kind measured: it starts with a class of most bytes, so nothing is skipped.
static void BM_FindInFilesRegexWide(benchmark::State &s) { SearchFiles(s, {"\\w+\\s*==\\s*9\\d", true, false, true}, 1000); }
BENCHMARK(BM_FindInFilesRegexWide)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

// The engine's document with the regular-expression search the dialogs use.
class RegexDocument : public SearchTarget {
public:
    explicit RegexDocument(codeedit::Document &doc) : doc_(doc) {}
    TextRange Find(const std::string &what, long min, long max, unsigned flags) override {
        if (text_.empty())
            text_ = doc_.GetText();
        bool found = false;
        regex_.Prepare(what, (flags & kSearchMatchCase) != 0, (flags & kSearchWholeWord) != 0, nullptr);
        MatchSpan m = regex_.Find(text_, min, max, (flags & kSearchDown) != 0, found);
        return found ? TextRange{static_cast<long>(m.start), static_cast<long>(m.end)} : TextRange{-1, -1};
    }
    std::string ReplacementFor(TextRange match, const std::string &with, unsigned) override {
        return regex_.Expand(text_, match.start, match.end, with);
    }
    long Length() override { return doc_.Length(); }
    TextRange Selection() override { return sel_; }
    void Select(TextRange range) override { sel_ = range; }
    void ReplaceSelection(const std::string &text) override { doc_.Replace(sel_.start, sel_.end - sel_.start, text); }
    std::string TextOf(long start, long end) override { return doc_.GetText(start, end - start); }
    void ReplaceRange(long start, long end, const std::string &text) override {
        doc_.Replace(start, end - start, text);
        text_.clear();
    }
    void ShowMatch() override {}
    bool AskRestart(bool) override { return false; }

private:
    codeedit::Document &doc_;
    std::string text_;
    DocumentRegex regex_;
    TextRange sel_;
};

} // namespace

// Replace All by expression with a group in the 8 MB document (every mov into eax to edx).
static void BM_ReplaceAllRegexMov(benchmark::State &state) {
    codeedit::Document doc;
    std::vector<double> times;
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc.SetText(bench::FileText());
        FindState find;
        DialogInput in;
        in.what = "mov\\s+(e[a-d]x),";
        in.with = "mov $1,";
        in.matchCase = true;
        in.regex = true;
        RegexDocument target(doc);
        PrepareDialogSearch(find, in, TextRange{0, 0}, true);
        state.ResumeTiming();
        auto t0 = Clock::now();
        count = ReplaceAllMatches(find, target);
        times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["ms"] = Median(times) * 1e3;
    state.counters["target_ms"] = 200;
    state.counters["replacements"] = count;
}
BENCHMARK(BM_ReplaceAllRegexMov)->Unit(benchmark::kMillisecond)->Iterations(5);
