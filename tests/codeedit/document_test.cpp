#include "codeedit/document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace codeedit;

namespace {

// The line index the text implies, computed the slow way.
void ExpectIndexMatches(const Document& doc, const std::string& text, const std::string& where) {
    ASSERT_EQ(doc.Length(), static_cast<Pos>(text.size())) << where;
    std::vector<Pos> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r')
            starts.push_back(static_cast<Pos>(i) + 1);
    ASSERT_EQ(doc.LineCount(), static_cast<Pos>(starts.size())) << where;
    for (std::size_t l = 0; l < starts.size(); ++l) {
        ASSERT_EQ(doc.LineStart(static_cast<Pos>(l)), starts[l]) << where << " line " << l;
        Pos end = l + 1 < starts.size() ? starts[l + 1] - 1 : static_cast<Pos>(text.size());
        ASSERT_EQ(doc.LineLength(static_cast<Pos>(l)), end - starts[l]) << where << " line " << l;
    }
    // Every line again in a scattered order, as jumps and searches ask.
    std::vector<std::size_t> order(starts.size());
    for (std::size_t l = 0; l < order.size(); ++l)
        order[l] = l;
    std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(starts.size())));
    for (std::size_t l : order)
        ASSERT_EQ(doc.LineStart(static_cast<Pos>(l)), starts[l]) << where << " scattered line " << l;
    // Positions around every line start, where an off-by-one would show.
    for (std::size_t l = 0; l < starts.size(); ++l) {
        for (Pos p : {starts[l] - 1, starts[l], starts[l] + 1}) {
            if (p < 0 || p > static_cast<Pos>(text.size()))
                continue;
            Pos line = static_cast<Pos>(l);
            if (p < starts[l])
                line = static_cast<Pos>(l) - 1;
            else if (l + 1 < starts.size() && p >= starts[l + 1])
                line = static_cast<Pos>(l) + 1;
            ASSERT_EQ(doc.LineFromPosition(p), line) << where << " pos " << p;
        }
    }
    ASSERT_EQ(doc.GetText(), text) << where;
}

} // namespace

TEST(DocumentLines, EditsAcrossLineBreaks) {
    struct Case {
        const char* start;
        Pos pos;
        Pos removed;
        const char* inserted;
        const char* result;
    };
    const Case cases[] = {
        {"ab\rcd\ref", 2, 1, "", "abcd\ref"},         // join two lines
        {"ab\rcd\ref", 1, 5, "", "aef"},              // remove two breaks at once
        {"ab\rcd", 1, 0, "x\ry\rz", "ax\ry\rzb\rcd"}, // insert two breaks
        {"ab\rcd", 0, 0, "\r", "\rab\rcd"},           // break at the very start
        {"ab\rcd", 5, 0, "\r", "ab\rcd\r"},           // break at the very end: empty last line
        {"ab\rcd", 2, 1, "\r\r", "ab\r\rcd"},         // replace a break by two
        {"ab\rcd", 0, 5, "", ""},                     // everything
        {"a\r\nb", 1, 0, "x\r\ny\nz", "ax\ry\rz\rb"}, // inserted line ends become CR
    };
    for (const Case& c : cases) {
        Document doc;
        doc.SetText(c.start);
        doc.Replace(c.pos, c.removed, c.inserted);
        ExpectIndexMatches(doc, c.result, std::string(c.start) + " @" + std::to_string(c.pos));
    }
}

TEST(DocumentLines, RandomEditsKeepIndex) {
    std::mt19937 rng(7);
    Document doc;
    std::string model = "start\rof\rthe text\r";
    doc.SetText(model);
    const char* pieces[] = {"x", "\r", "ab\rcd", "\r\r", "long piece of text without breaks", ""};
    for (int step = 0; step < 400; ++step) {
        Pos len = static_cast<Pos>(model.size());
        Pos pos = static_cast<Pos>(rng() % (len + 1));
        Pos removed = static_cast<Pos>(rng() % 4 == 0 ? rng() % (len - pos + 1) : 0);
        std::string text = pieces[rng() % 6];
        doc.Replace(pos, removed, text);
        model.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(removed), text);
        if (step % 20 == 0)
            ExpectIndexMatches(doc, model, "step " + std::to_string(step));
    }
    ExpectIndexMatches(doc, model, "end");
}

// Texts larger than one storage block, with insertions and removals that span blocks.
TEST(DocumentLines, RandomEditsAcrossBlocks) {
    std::mt19937 rng(11);
    std::string model;
    for (int i = 0; model.size() < 300000; ++i)
        model += "        mov     eax, " + std::to_string(i) + "\r";
    Document doc;
    doc.SetText(model);
    ExpectIndexMatches(doc, model, "loaded");
    std::string big(100000, 'q');
    for (int i = 0; i < 100000; i += 97)
        big[static_cast<std::size_t>(i)] = '\r';
    for (int step = 0; step < 300; ++step) {
        Pos len = static_cast<Pos>(model.size());
        Pos pos = static_cast<Pos>(rng() % (len + 1));
        Pos removed = 0;
        std::string text;
        switch (rng() % 5) {
        case 0: removed = static_cast<Pos>(rng() % std::min<Pos>(len - pos + 1, 150000)); break;
        case 1: text = big; break;
        case 2: removed = std::min<Pos>(len - pos, 1); break;
        case 3: { // a line break moves: as many lines, in other blocks
            std::size_t cr = model.find('\r', static_cast<std::size_t>(pos));
            if (cr != std::string::npos && model.size() > 1) {
                doc.Replace(static_cast<Pos>(cr), 1, "z");
                model[cr] = 'z';
                pos = static_cast<Pos>(rng() % model.size());
                removed = 1;
                text = "\r";
            }
            break;
        }
        default: text = (rng() % 2) ? "\r" : "z"; break;
        }
        doc.Replace(pos, removed, text);
        model.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(removed), text);
        if (step % 60 == 59)
            ExpectIndexMatches(doc, model, "step " + std::to_string(step));
    }
    ExpectIndexMatches(doc, model, "end");
}

// Line breaks that move between storage blocks while the line count stays: look-ups made
// just before and just after must both hold.
TEST(DocumentLines, LineBreaksMovedBetweenBlocks) {
    std::string model;
    for (int i = 0; model.size() < 200000; ++i)
        model += "    push " + std::to_string(i) + "\r";
    Document doc;
    doc.SetText(model);
    ExpectIndexMatches(doc, model, "loaded");
    for (int step = 0; step < 60; ++step) {
        // One break out near one end, one in near the other: later lines change blocks.
        std::size_t from = step % 2 ? model.find('\r', 150000) : model.find('\r', 100);
        std::size_t to = step % 2 ? 50 + step : 190000 - 3 * step;
        doc.Replace(static_cast<Pos>(from), 1, "y");
        model[from] = 'y';
        doc.Replace(static_cast<Pos>(to), 1, "\r");
        model[to] = '\r';
        ExpectIndexMatches(doc, model, "moved " + std::to_string(step));
    }
}

// Look-ups between edits, as painting and the caret make them, while edits move text within
// lines at one place, at places near each other and far apart, and change the line count.
TEST(DocumentLines, LineStartsFollowEditsBetweenLookUps) {
    std::string text;
    for (int i = 0; i < 45000; ++i)
        text += "    lea esi, [ebx+" + std::to_string(i) + "]\r";
    const Pos lines = static_cast<Pos>(std::count(text.begin(), text.end(), '\r')) + 1;
    std::vector<Pos> starts;
    auto findStarts = [&] {
        starts.assign(1, 0);
        for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1))
            starts.push_back(static_cast<Pos>(at) + 1);
    };
    struct Pattern {
        const char* name;
        std::vector<Pos> places; // lines the edits visit in turn
        const char* inserted;
        Pos removed;
    };
    const Pattern patterns[] = {
        {"typing in one place", {20000}, "x", 0},
        {"deleting in one place", {20000}, "", 1},
        {"replacing within a line", {300, 20000}, "abcd", 3},
        {"two places near each other", {20000, 20400, 19000}, "yz", 0},
        {"places far apart", {100, 44000, 2000, 40000}, "w", 0},
        {"line breaks typed and deleted", {30000, 500}, "\r", 0},
        {"line breaks joined", {30000, 500}, "", 1},
    };
    for (const Pattern& p : patterns) {
        Document doc;
        std::string model = text;
        doc.SetText(model);
        std::swap(model, text);
        for (Pos l = 0; l < lines; ++l) // enough look-ups for the fast index
            doc.LineStart(l);
        std::mt19937 rng(3);
        findStarts();
        for (int step = 0; step < 120; ++step) {
            const Pos line = p.places[static_cast<std::size_t>(step) % p.places.size()];
            const Pos pos = starts[static_cast<std::size_t>(line)] + 5 + step % 7;
            const Pos removed = std::min<Pos>(p.removed, static_cast<Pos>(text.size()) - pos);
            doc.Replace(pos, removed, p.inserted);
            text.replace(static_cast<std::size_t>(pos), static_cast<std::size_t>(removed), p.inserted);
            findStarts();
            const Pos count = static_cast<Pos>(starts.size());
            ASSERT_EQ(doc.LineCount(), count) << p.name;
            // Lines either side of each place, the ends, and a few anywhere.
            std::vector<Pos> probe{0, 1, count - 1};
            for (Pos at : p.places)
                for (Pos d = -2; d <= 2; ++d)
                    probe.push_back(std::clamp<Pos>(at + d, 0, count - 1));
            for (int k = 0; k < 4; ++k)
                probe.push_back(static_cast<Pos>(rng() % static_cast<unsigned>(count)));
            for (Pos l : probe)
                ASSERT_EQ(doc.LineStart(l), starts[static_cast<std::size_t>(l)]) << p.name << " step " << step << " line " << l;
        }
        ExpectIndexMatches(doc, text, p.name);
        std::swap(model, text);
    }
}

TEST(DocumentLines, QueriesOutsideTheText) {
    Document doc;
    doc.SetText("ab\rcd");
    EXPECT_EQ(doc.LineStart(2), -1);
    EXPECT_EQ(doc.LineStart(-1), -1);
    EXPECT_EQ(doc.LineEnd(0), 2);
    EXPECT_EQ(doc.LineEnd(1), 5);
    EXPECT_EQ(doc.LineLength(5), 0);
    EXPECT_EQ(doc.LineFromPosition(99), 1);
    EXPECT_EQ(doc.LineFromPosition(-4), 0);
    EXPECT_EQ(doc.CharAt(5), '\0');
    EXPECT_EQ(doc.GetText(3, 99), "cd");
    EXPECT_EQ(doc.GetLineText(1), "cd");
}

namespace {
struct Recorder : ChangeListener {
    std::vector<TextChange> changes;
    void OnTextChanged(const TextChange& c) override { changes.push_back(c); }
};
} // namespace

TEST(DocumentLines, ListenersSeeEachChange) {
    Document doc;
    doc.SetText("ab\rcd\ref");
    Recorder rec;
    doc.AddListener(&rec);
    doc.Replace(4, 3, "X\rY\rZ"); // "d\re" -> three lines
    doc.Undo();
    doc.RemoveListener(&rec);
    doc.Insert(0, "unseen");
    // The replacement, then its undo: the inserted text goes, the removed text comes back.
    struct Expected {
        Pos pos, removed, inserted, line, linesRemoved, linesAdded;
    };
    const Expected expected[] = {{4, 3, 5, 1, 1, 2}, {4, 5, 0, 1, 2, 0}, {4, 0, 3, 1, 0, 1}};
    ASSERT_EQ(rec.changes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TextChange& c = rec.changes[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.pos, e.pos) << i;
        EXPECT_EQ(c.removedLength, e.removed) << i;
        EXPECT_EQ(c.insertedLength, e.inserted) << i;
        EXPECT_EQ(c.line, e.line) << i;
        EXPECT_EQ(c.linesRemoved, e.linesRemoved) << i;
        EXPECT_EQ(c.linesAdded, e.linesAdded) << i;
    }
    EXPECT_EQ(doc.GetText(), "unseenab\rcd\ref");
}
