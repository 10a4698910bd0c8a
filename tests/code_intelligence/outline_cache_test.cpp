#include "code_intelligence/outline_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "codeedit/document.h"
#include "codeedit/line_changes.h"

namespace vantor {
namespace {

using codeedit::Pos;

// Reads lines of a document as the editor reads its control: in pieces, here cut at random
// places (a CR LF may be cut in two), with the line breaks given.
struct Reader {
    const codeedit::Document &doc;
    std::string lineBreak = "\r";
    std::mt19937 *rng = nullptr;
    long linesRead = 0;

    std::string Text(Pos first, Pos end) const {
        std::string text;
        for (Pos line = first; line < end; ++line) {
            text += doc.GetLineText(line);
            if (line + 1 < doc.LineCount())
                text += lineBreak;
        }
        return text;
    }
    OutlineLineReader Get() {
        return [this](int first, int end, const std::function<bool(std::string_view)> &sink) {
            linesRead += end - first;
            const std::string text = Text(first, end);
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t n = rng ? 1 + (*rng)() % 40 : text.size();
                if (!sink(std::string_view(text).substr(at, n)))
                    return;
                at += n;
            }
        };
    }
};

std::vector<OutlineRequest> EveryListRequest() {
    std::vector<OutlineRequest> requests;
    for (int category = 0; category < kOutlineCategoryCount; ++category)
        for (bool ends : {true, false}) {
            OutlineRequest r;
            r.category = category;
            r.sectionsEndScan = ends;
            requests.push_back(r);
        }
    return requests;
}

std::string Describe(const OutlineRequest &r) {
    return "category " + std::to_string(r.category) + (r.sectionsEndScan ? " (source)" : " (include)");
}

// Lines of MASM sources and pieces of them, with every keyword whose state runs across lines.
const char *const kLines[] = {
    ".code", ".CODE", ".data", ".DATA", ".data?", "  .code", ".code ; here", "start:", "end start",
    "POINT STRUCT", "  x DWORD ?", "POINT ENDS", "RECT struct", "  left dd ?", "RECT ends",
    "MAX equ 10", "ID_OK EQU 1", "szText db \"hi\", 0", "value dd 0", "wVal dw 1", "buf BYTE 64 dup(?)",
    "hWnd DWORD ?", "r4 REAL4 1.0", "WndProc PROC hWnd:DWORD", "Alpha\tproc", "Beta PROC", "WndProc ENDP",
    "m1 MACRO arg", "ENDM", "@@:", "loop1:", "  jmp loop1", "\tmov eax, 1", "; comment PROC", "x: ; start:",
    "  mov dword ptr [x], 0", "s db 'a.code', 0", "t db 1,.data", "", "    invoke ExitProcess, 0"};
const char *const kPieces[] = {"PROC", " proc", " ", "\t", ":", ";", ".code", ".data", "start:", " equ ",
                               "STRUCT", "ENDS", " dd ", "MACRO", "x", "\r", "\r", "mov "};

template <std::size_t N> const char *Pick(std::mt19937 &rng, const char *const (&from)[N]) {
    return from[rng() % N];
}

std::string RandomLines(std::mt19937 &rng, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(Pick(rng, kLines)) + "\r";
    return text;
}

// One random edit as a user makes them: lines typed in or pasted, lines deleted, a line split
// or joined to the next, a few characters replaced, an undo or a redo.
void RandomEdit(std::mt19937 &rng, codeedit::Document &doc) {
    const Pos lines = doc.LineCount();
    const Pos line = static_cast<Pos>(rng() % static_cast<unsigned>(lines));
    const Pos start = doc.LineStart(line);
    switch (rng() % 9) {
    case 0: doc.Insert(start, RandomLines(rng, 1)); break;
    case 1: doc.Insert(start, RandomLines(rng, 1 + static_cast<int>(rng() % 40))); break;
    case 2: {
        const Pos end = std::min<Pos>(lines - 1, line + 1 + static_cast<Pos>(rng() % 30));
        doc.Delete(start, doc.LineStart(end) - start);
        break;
    }
    case 3: doc.Insert(start + static_cast<Pos>(rng() % static_cast<unsigned>(doc.LineLength(line) + 1)), "\r"); break;
    case 4:
        if (line + 1 < lines)
            doc.Delete(doc.LineEnd(line), 1);
        break;
    case 5: {
        const Pos at = start + static_cast<Pos>(rng() % static_cast<unsigned>(doc.LineLength(line) + 1));
        const Pos length = std::min<Pos>(doc.Length() - at, static_cast<Pos>(rng() % 4));
        doc.Replace(at, length, Pick(rng, kPieces));
        break;
    }
    case 6: doc.Undo(); break;
    case 7: doc.Redo(); break;
    default: doc.Replace(start, doc.LineLength(line), Pick(rng, kLines)); break;
    }
}

// After random edits (several folded into one change now and then, a reload now and then) the
// cached outline of every category is the one a whole scan of the same text gives, in every
// line-break form and wherever the pieces of text are cut.
TEST(OutlineCache, IncrementalEqualsFullScanAfterRandomEdits) {
    const std::vector<OutlineRequest> requests = EveryListRequest();
    const char *breaks[] = {"\r", "\r\n", "\n"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        codeedit::Document doc;
        codeedit::LineChangeTracker tracker(doc);
        doc.AddListener(&tracker);
        doc.SetText(RandomLines(rng, 150));
        Reader reader{doc, breaks[seed % 3], &rng};
        std::vector<OutlineCache> caches;
        for (const OutlineRequest &r : requests)
            caches.emplace_back(r, static_cast<int>(doc.LineCount()), 8); // small runs: many run boundaries
        codeedit::LinesChanged ignored;
        tracker.Take(ignored);
        for (int step = 0; step < 120; ++step) {
            if (step % 50 == 49) {
                doc.SetText(RandomLines(rng, 100 + static_cast<int>(rng() % 100)));
            } else {
                for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0; --edits)
                    RandomEdit(rng, doc);
            }
            codeedit::LinesChanged c;
            if (tracker.Take(c))
                for (OutlineCache &cache : caches)
                    cache.Change(c.first, c.oldEnd, c.newEnd);
            const std::string text = reader.Text(0, doc.LineCount());
            for (std::size_t k = 0; k < requests.size(); ++k) {
                ASSERT_EQ(caches[k].LineCount(), doc.LineCount());
                const OutlineResult full = ScanOutlineText(text, requests[k]);
                const OutlineResult cached = caches[k].Result(reader.Get());
                ASSERT_EQ(cached.entries, full.entries) << "seed " << seed << " step " << step << ", " << Describe(requests[k]);
                ASSERT_EQ(cached.lastEntry, full.lastEntry) << "seed " << seed << " step " << step;
            }
        }
        doc.RemoveListener(&tracker);
    }
}

// The cases where what runs across lines decides: each edit (old lines [first, oldEnd) replaced
// by new ones) changes the entries far from it, and the cache follows as a whole scan does.
TEST(OutlineCache, EditsThatChangeTheLinesAfterThem) {
    struct Case {
        const char *what;
        int category;
        bool sectionsEndScan;
        const char *line;    // the line replaced
        const char *becomes; // its new text, line breaks included
    };
    // Constants, a procedure and a label before the data, data with a structure, then code
    // with "start:" and procedures.
    std::vector<std::string> lines = {"ID equ 1", "Init PROC", "first:", ".data", "ID2 equ 2"};
    for (int i = 0; i < 8; ++i)
        lines.push_back("v" + std::to_string(i) + " dd 0");
    lines.insert(lines.end(), {"P STRUCT", "  a dd ?", "P ENDS"});
    for (int i = 0; i < 8; ++i)
        lines.push_back("w" + std::to_string(i) + " dw 0");
    lines.insert(lines.end(), {".code", "start:", "table dd 1, 2"});
    for (int i = 0; i < 8; ++i)
        lines.insert(lines.end(), {"Proc" + std::to_string(i) + " PROC", "  ret"});
    lines.push_back("end start");
    std::string base;
    for (const std::string &line : lines)
        base += line + (&line == &lines.back() ? "" : "\r");
    const Case cases[] = {
        {"a STRUCT opened early hides the data after it", kOutlineDataArea, true, "v1 dd 0", "Q STRUCT\r"},
        {"the structure's end taken away", kOutlineDataArea, true, "P ENDS", "\r"},
        {".data taken away: no data at all", kOutlineDataArea, true, ".data", "; none\r"},
        {".code taken away: the data runs to the end", kOutlineDataArea, true, ".code", "\r"},
        {".code in an include file ends nothing", kOutlineDataArea, false, "v2 dd 0", ".code\r"},
        {"a .data above ends the constants earlier", kOutlineConstants, true, "ID equ 1", ".data\rA equ 2\r"},
        {".data taken away lets constants through", kOutlineConstants, true, ".data", "; x\r"},
        {"start: taken away keeps what came before .code", kOutlineProcedures, true, "start:", "\r"},
        {"without .code, start: drops every procedure", kOutlineProcedures, true, ".code", "\r"},
        {".code earlier keeps more labels", kOutlineLabels, true, "Init PROC", ".code\rInit PROC\r"},
        {"the last line's keyword counts only with a break after it", kOutlineProcedures, true, "end start",
         "Last PROC\rNext PROC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        codeedit::Document doc;
        doc.SetText(base);
        Reader reader{doc};
        OutlineRequest request;
        request.category = c.category;
        request.sectionsEndScan = c.sectionsEndScan;
        OutlineCache cache(request, static_cast<int>(doc.LineCount()), 4);
        ASSERT_EQ(cache.Result(reader.Get()).entries, ScanOutlineText(reader.Text(0, doc.LineCount()), request).entries);
        codeedit::LineChangeTracker tracker(doc);
        doc.AddListener(&tracker);
        const Pos line = static_cast<Pos>(std::find(lines.begin(), lines.end(), c.line) - lines.begin());
        ASSERT_LT(line, doc.LineCount());
        const Pos start = doc.LineStart(line);
        const Pos end = line + 1 < doc.LineCount() ? doc.LineStart(line + 1) : doc.Length();
        doc.Replace(start, end - start, c.becomes);
        doc.RemoveListener(&tracker);
        codeedit::LinesChanged change;
        ASSERT_TRUE(tracker.Take(change));
        const OutlineResult before = ScanOutlineText(base, request);
        const OutlineResult after = ScanOutlineText(reader.Text(0, doc.LineCount()), request);
        ASSERT_NE(after.entries, before.entries) << "the case changes nothing";
        cache.Change(change.first, change.oldEnd, change.newEnd);
        EXPECT_EQ(cache.Result(reader.Get()).entries, after.entries);
    }
}

// In a large source an edit rescans the lines near it, not the text; a category switch or a
// new text is scanned whole, once.
TEST(OutlineCache, AnEditReadsOnlyTheRunsItTouched) {
    std::string text = ".data\rx dd 0\r.code\rstart:\r";
    for (int p = 0; p < 2000; ++p)
        text += "Proc" + std::to_string(p) + " PROC\r  mov eax, 1\r@@:\r  ret\rProc" + std::to_string(p) + " ENDP\r";
    codeedit::Document doc;
    doc.SetText(text);
    codeedit::LineChangeTracker tracker(doc);
    doc.AddListener(&tracker);
    Reader reader{doc};
    for (int category : {kOutlineProcedures, kOutlineLabels, kOutlineDataArea}) {
        SCOPED_TRACE(category);
        OutlineRequest request;
        request.category = category;
        OutlineCache cache(request, static_cast<int>(doc.LineCount()));
        reader.linesRead = 0;
        cache.Result(reader.Get());
        EXPECT_LE(reader.linesRead, doc.LineCount());
        const Pos middle = doc.LineCount() / 2;
        auto edit = [&](Pos at, std::string_view insert) {
            doc.Insert(at, insert);
            codeedit::LinesChanged c;
            ASSERT_TRUE(tracker.Take(c));
            cache.Change(c.first, c.oldEnd, c.newEnd);
            reader.linesRead = 0;
            EXPECT_EQ(cache.Result(reader.Get()).entries, ScanOutlineText(reader.Text(0, doc.LineCount()), request).entries);
            EXPECT_LE(reader.linesRead, 2 * kOutlineRunLines);
        };
        edit(doc.LineStart(middle), "\r");                 // Enter
        edit(doc.LineStart(middle) + 2, "x");               // a keystroke
        edit(doc.LineStart(middle), "Inner PROC\rin:\r");   // an entry typed in
        edit(doc.LineStart(3), "\r");                       // near the top
        edit(doc.LineEnd(doc.LineCount() - 1), "\rTail:"); // at the end
        reader.linesRead = 0;
        cache.Result(reader.Get());
        EXPECT_EQ(reader.linesRead, 0) << "nothing changed, nothing read";
        EXPECT_LE(cache.RunCount(), static_cast<std::size_t>(doc.LineCount() / kOutlineRunLines + 8));
    }
    doc.RemoveListener(&tracker);
}

} // namespace
} // namespace vantor
