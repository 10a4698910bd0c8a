// The symbol index on include sets and documents of real size: the build of a 1 MB include
// set (about 40,000 declarations), the update after a keystroke in an 8 MB document, a
// completion list and a parameter tip over 100,000 names, find references over 200 files.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "code_intelligence/symbol_index.h"
#include "tests/code_intelligence/include_fixture.h"

using namespace vantor;

namespace {

class MemorySource : public FileSource {
public:
    std::map<std::string, std::string> files; // by PathKey
    bool Stat(const std::string &path, std::uint64_t *size, std::uint64_t *time) override {
        auto it = files.find(PathKey(path));
        if (it == files.end())
            return false;
        *size = it->second.size();
        *time = 1;
        return true;
    }
    bool Read(const std::string &path, std::string *text) override {
        auto it = files.find(PathKey(path));
        if (it == files.end())
            return false;
        *text = it->second;
        return true;
    }
};

struct Workspace {
    MemorySource source;
    IndexRequest request;
    std::size_t includeBytes = 0, declarations = 0;
};

// windows.inc of ~26,000 EQUs and 1,000 STRUCTs, user32/kernel32 of 2 x 1,500 PROTOs: 1 MB.
Workspace &OneMegabyteSet() {
    static Workspace w = [] {
        Workspace w;
        fixture::IncludeSet set = fixture::MakeIncludeSet(26000, 1000, 1500);
        w.source.files[PathKey("C:\\masm32\\include\\windows.inc")] = set.windowsInc;
        w.source.files[PathKey("C:\\masm32\\include\\user32.inc")] = set.user32Inc;
        w.source.files[PathKey("C:\\masm32\\include\\kernel32.inc")] = set.kernel32Inc;
        w.includeBytes = set.windowsInc.size() + set.user32Inc.size() + set.kernel32Inc.size();
        w.declarations = static_cast<std::size_t>(set.constants + set.structures + set.fields + set.prototypes +
                                                  set.aliases + 1);
        w.request.documentPath = "C:\\p\\main.asm";
        w.request.documentText = std::make_shared<const std::string>(set.program);
        w.request.folders.document = "C:\\p\\";
        w.request.folders.masmInclude = "C:\\masm32\\include\\";
        return w;
    }();
    return w;
}

// An 8 MB program: procedures with locals, data, labels and invoke lines.
const std::string &EightMegabyteDocument() {
    static std::string text = [] {
        std::string s = ".386\r\n.model flat, stdcall\r\ninclude \\masm32\\include\\windows.inc\r\n"
                        "include \\masm32\\include\\user32.inc\r\ninclude \\masm32\\include\\kernel32.inc\r\n.data\r\n";
        for (unsigned i = 0; i < 20000; ++i)
            s += fixture::Format("szText%u db \"text %u\", 0\r\n", i, i);
        s += ".code\r\n";
        unsigned n = 0;
        while (s.size() < 8000000) {
            s += fixture::Format("Proc%u PROC uses ebx hWnd:DWORD, uMsg:DWORD\r\n    LOCAL rc:RECT\r\n", n);
            for (unsigned k = 0; k < 6; ++k)
                s += fixture::Format("    invoke MessageBox, hWnd, addr szText%u, addr szText%u, MB_OK\r\n"
                                     "    mov eax, rc.left ; next\r\n",
                                     k, k);
            s += fixture::Format("  @@:\r\nloop%u:\r\n    ret\r\nProc%u ENDP\r\n\r\n", n, n);
            ++n;
        }
        return s;
    }();
    return text;
}

void BM_IndexOneMegabyteIncludeSet(benchmark::State &state) {
    Workspace &w = OneMegabyteSet();
    for (auto _ : state) {
        DeclarationCache cache; // nothing cached: every file scanned
        SymbolIndex index = BuildSymbolIndex(w.request, w.source, cache, nullptr);
        benchmark::DoNotOptimize(index.rest->Sorted().size());
    }
    state.counters["include_bytes"] = static_cast<double>(w.includeBytes);
    state.counters["declarations"] = static_cast<double>(w.declarations);
}
BENCHMARK(BM_IndexOneMegabyteIncludeSet)->Unit(benchmark::kMillisecond);

// The worker's share of a keystroke in an 8 MB document: the document rescanned and
// sorted, the include layer kept (its files unchanged).
void BM_UpdateAfterKeystroke8MbWorker(benchmark::State &state) {
    Workspace &w = OneMegabyteSet();
    DeclarationCache cache;
    IndexRequest r = w.request;
    r.documentText = std::make_shared<const std::string>(EightMegabyteDocument());
    SymbolIndex previous = BuildSymbolIndex(r, w.source, cache, nullptr);
    for (auto _ : state) {
        SymbolIndex next = BuildSymbolIndex(r, w.source, cache, &previous);
        benchmark::DoNotOptimize(next.document->Sorted().size());
    }
}
BENCHMARK(BM_UpdateAfterKeystroke8MbWorker)->Unit(benchmark::kMillisecond);

// The UI thread's share: the document's text handed to the worker as one shared copy,
// and the finished index taken over.
void BM_UpdateAfterKeystroke8MbUiThread(benchmark::State &state) {
    const std::string &text = EightMegabyteDocument();
    auto done = std::make_shared<SymbolIndex>();
    std::shared_ptr<SymbolIndex> current;
    for (auto _ : state) {
        auto copy = std::make_shared<const std::string>(text);
        benchmark::DoNotOptimize(copy->data());
        current = done;
    }
}
BENCHMARK(BM_UpdateAfterKeystroke8MbUiThread)->Unit(benchmark::kMillisecond);

// 100,000 names in the include layer; the prefix "WM" as a user types it.
Workspace &HundredThousandNames() {
    static Workspace w = [] {
        Workspace w;
        fixture::IncludeSet set = fixture::MakeIncludeSet(80000, 1000, 4000);
        w.source.files[PathKey("C:\\inc\\windows.inc")] = set.windowsInc;
        w.source.files[PathKey("C:\\inc\\user32.inc")] = set.user32Inc;
        w.source.files[PathKey("C:\\inc\\kernel32.inc")] = set.kernel32Inc;
        w.request.documentPath = "C:\\p\\main.asm";
        w.request.documentText = std::make_shared<const std::string>(
            "include windows.inc\r\ninclude user32.inc\r\ninclude kernel32.inc\r\n"
            "WndProc PROC hWnd:DWORD, uMsg:DWORD\r\n  LOCAL wmId:DWORD\r\n  \r\nWndProc ENDP\r\n");
        w.request.folders.document = "C:\\p\\";
        w.request.folders.masmInclude = "C:\\inc\\";
        return w;
    }();
    return w;
}

std::vector<std::string> Keywords() {
    std::vector<std::string> k;
    for (const char *w : {"mov", "movzx", "movsx", "add", "sub", "push", "pop", "call", "ret", "invoke", "while",
                          "wait", "eax", "ebx", "ecx", "edx", "esi", "edi", "esp", "ebp", ".if", ".while"})
        k.emplace_back(w);
    return k;
}

void BM_CompletionTwoCharsOver100kNames(benchmark::State &state) {
    Workspace &w = HundredThousandNames();
    DeclarationCache cache;
    SymbolIndex index = BuildSymbolIndex(w.request, w.source, cache, nullptr);
    const std::vector<std::string> keywords = Keywords();
    std::size_t shown = 0;
    for (auto _ : state) {
        std::vector<Completion> list = CompleteNames(index, "WM", 5, keywords, 500); // as the list asks
        shown = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["names"] = static_cast<double>(index.rest->Sorted().size() + index.document->Sorted().size());
    state.counters["listed"] = static_cast<double>(shown);
}
BENCHMARK(BM_CompletionTwoCharsOver100kNames)->Unit(benchmark::kMicrosecond);

void BM_ParameterTipAfterComma(benchmark::State &state) {
    Workspace &w = HundredThousandNames();
    DeclarationCache cache;
    SymbolIndex index = BuildSymbolIndex(w.request, w.source, cache, nullptr);
    const std::string line = "    invoke UserApi1501, hWnd, eax,";
    for (auto _ : state) {
        ParameterTip tip;
        bool ok = MakeParameterTip(index, FindCallAtCaret(line, static_cast<int>(line.size())), 5, &tip);
        benchmark::DoNotOptimize(ok);
        if (!ok)
            state.SkipWithError("no tip");
    }
}
BENCHMARK(BM_ParameterTipAfterComma)->Unit(benchmark::kMicrosecond);

// 200 modules of 100 KB each (20 MB): every use of one procedure's name.
void BM_FindReferences200Files20Mb(benchmark::State &state) {
    static std::vector<std::string> files = [] {
        std::vector<std::string> out;
        std::minstd_rand rng(7);
        for (int f = 0; f < 200; ++f) {
            std::string s;
            unsigned n = 0;
            while (s.size() < 100000) {
                unsigned r = static_cast<unsigned>(rng() % 8);
                if (r == 0)
                    s += fixture::Format("    invoke Worker%u, eax, ecx ; call Worker%u\r\n", r + n % 50, n);
                else if (r == 1)
                    s += fixture::Format("szMsg%u db \"Worker%u here\", 0\r\n", n, n % 50);
                else if (r == 2)
                    s += fixture::Format("Worker%u PROC uses ebx a:DWORD\r\n", n % 50);
                else
                    s += fixture::Format("    mov eax, [ebx+%u]\r\n    add eax, ecx\r\n", n % 64 * 4);
                ++n;
            }
            out.push_back(std::move(s));
        }
        return out;
    }();
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<WordUse> uses;
        for (const std::string &f : files)
            FindWordUses(f, "Worker7", uses);
        found = uses.size();
        benchmark::DoNotOptimize(uses.data());
    }
    state.counters["uses"] = static_cast<double>(found);
}
BENCHMARK(BM_FindReferences200Files20Mb)->Unit(benchmark::kMillisecond);

} // namespace
