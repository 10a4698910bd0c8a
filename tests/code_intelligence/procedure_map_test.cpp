/*
 * Checks a per-line record of the enclosing procedure that is updated from changed line ranges,
 * along with the tracker that reports those ranges. Edits go to the document, which notifies the
 * tracker; Take hands out one merged range, Apply feeds the map just those lines, and the answers
 * are compared with a scan of the whole text. The tracker has to be registered before the first
 * SetText, because the map starts empty and learns the initial lines from that first range.
 */
#include "code_intelligence/procedure_map.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codeedit/document.h"
#include "codeedit/line_changes.h"

namespace vantor {
namespace {

using codeedit::Pos;

// Feeds the map the lines an edit changed, as the editor does from the control's text.
void Apply(ProcedureMap &map, const codeedit::Document &doc, const codeedit::LinesChanged &c) {
    // Ranges are half open: old lines [first, oldEnd) give way to new lines [first, newEnd).
    map.BeginChange(c.first, c.oldEnd, c.newEnd);
    const Pos count = doc.LineCount();
    const Pos from = doc.LineStart(c.first);
    // A range that reaches the end has no line newEnd to ask for, so the document length closes
    // it.
    const Pos to = c.newEnd < count ? doc.LineStart(c.newEnd) : doc.Length();
    doc.ForEachSpan(from, to - from, [&](const char *p, std::size_t n) { map.Feed(std::string_view(p, n)); });
    map.EndChange(c.newEnd >= count);
}

std::string FullScan(const std::string &text, int line) {
    OutlineRequest request;
    request.target = OutlineTarget::ProcedureList;
    request.category = kOutlineProcedureAtLine;
    request.targetLine = line;
    return ScanOutlineText(text, request).lastEntry;
}

// After random edits, undos and redos (several folded into one change now and then), the map
// answers for every line what a full procedure-at-line scan of the text answers.
TEST(ProcedureMap, IncrementalEqualsFullScan) {
    const char *pieces[] = {"Foo PROC", " proc", "\tPROC\t", "Bar", " ", "\t", "\r", "\r", "\r\n", "; ",
                            "mov ", " mov ", "PROCX", "x", "endp", "WndProc PROC uses ebx"};
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        codeedit::Document doc;
        codeedit::LineChangeTracker tracker(doc);
        doc.AddListener(&tracker);
        ProcedureMap map;
        doc.SetText("start:\rA PROC\r  ret\rA ENDP\rB proc\r");
        for (int step = 0; step < 150; ++step) {
            const int edits = 1 + static_cast<int>(rng() % 3);
            for (int e = 0; e < edits; ++e) {
                const unsigned what = rng() % 10;
                if (what == 0) {
                    doc.Undo();
                } else if (what == 1) {
                    doc.Redo();
                } else if (what == 2 && step % 40 == 0) {
                    doc.SetText(doc.GetText()); // a reload
                } else {
                    std::string insert;
                    for (unsigned k = rng() % 4; k > 0; --k)
                        insert += pieces[rng() % (sizeof pieces / sizeof *pieces)];
                    const Pos pos = static_cast<Pos>(rng() % static_cast<unsigned>(doc.Length() + 1));
                    const Pos length = static_cast<Pos>(rng() % 6);
                    doc.Replace(pos, length, insert);
                }
            }
            codeedit::LinesChanged change;
            // Take is false when no edit took effect, such as an undo with no history; the map
            // must then still answer from what it holds.
            if (tracker.Take(change))
                Apply(map, doc, change);
            const std::string text = doc.GetText();
            for (Pos line = 0; line < doc.LineCount(); ++line)
                ASSERT_EQ(map.ProcedureAt(line), FullScan(text, line)) << "seed " << seed << " step " << step
                                                                       << " line " << line;
        }
        doc.RemoveListener(&tracker);
    }
}

TEST(ProcedureMap, ChangedLines) {
    codeedit::Document doc;
    codeedit::LineChangeTracker tracker(doc);
    doc.AddListener(&tracker);
    doc.SetText("a\rb\rc\rd\re");
    codeedit::LinesChanged c;
    ASSERT_TRUE(tracker.Take(c));
    EXPECT_EQ(c.first, 0);
    EXPECT_EQ(c.newEnd, 5);
    EXPECT_FALSE(tracker.Take(c)) << "nothing since";
    struct Case {
        Pos pos, length;
        const char *text;
        Pos first, oldEnd, newEnd;
    };
    const Case cases[] = {
        {2, 1, "x", 1, 2, 2},        // within a line
        {2, 0, "\r\r", 1, 2, 4},     // two lines more
        {1, 4, "", 0, 4, 1},         // three line breaks less
        {5, 0, "z", 2, 3, 3},        // the last line
    };
    for (const Case &k : cases) {
        doc.Replace(k.pos, k.length, k.text);
        ASSERT_TRUE(tracker.Take(c));
        EXPECT_EQ(c.first, k.first) << k.pos;
        EXPECT_EQ(c.oldEnd, k.oldEnd) << k.pos;
        EXPECT_EQ(c.newEnd, k.newEnd) << k.pos;
    }
    // Two edits far apart fold into one range holding both.
    doc.SetText("0\r1\r2\r3\r4\r5");
    tracker.Take(c);
    doc.Replace(doc.LineStart(1), 0, "\r");
    doc.Replace(doc.LineStart(5), 1, "");
    ASSERT_TRUE(tracker.Take(c));
    EXPECT_EQ(c.first, 1);
    EXPECT_EQ(c.oldEnd, 5);
    EXPECT_EQ(c.newEnd, 6);
    doc.RemoveListener(&tracker);
}

} // namespace
} // namespace vantor
