#include "codeedit/document.h"

#include <gtest/gtest.h>

#include <vector>

using namespace codeedit;

namespace {
// Six lines "l0" .. "l5", every line marked: bookmark n+1 and highlight kind (n % 6) + 1 on line n.
void Fill(Document& doc) {
    doc.SetText("l0\rl1\rl2\rl3\rl4\rl5");
    for (Pos line = 0; line < 6; ++line) {
        doc.GetMarkers().SetBookmark(line, line + 1);
        doc.GetMarkers().SetHighlight(line, line % 6 + 1);
    }
}

// For each line of the text: the bookmark number on it (0 none).
std::vector<int> BookmarksByLine(const Document& doc) {
    std::vector<int> v;
    for (Pos l = 0; l < doc.LineCount(); ++l) {
        v.push_back(doc.GetMarkers().BookmarkAt(l));
        int kind = v.back() == 0 ? 0 : (v.back() - 1) % 6 + 1;
        EXPECT_EQ(doc.GetMarkers().HighlightAt(l), kind) << "highlight and bookmark travel together, line " << l;
    }
    return v;
}
} // namespace

TEST(Markers, FollowEditedLines) {
    struct Case {
        const char* name;
        Pos pos;
        Pos removed;
        const char* inserted;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"break inside a line keeps its mark", 1, 0, "\r", {1, 0, 2, 3, 4, 5, 6}},
        {"break at a line start moves the mark down", 3, 0, "\r\r", {1, 0, 0, 2, 3, 4, 5, 6}},
        {"joining lines drops the joined line's mark", 2, 1, "", {1, 3, 4, 5, 6}},
        {"whole lines removed take their marks", 3, 6, "", {1, 4, 5, 6}},
        {"removal from mid-line over two breaks", 4, 6, "", {1, 2, 5, 6}},
        {"text without breaks moves nothing", 7, 1, "xyz", {1, 2, 3, 4, 5, 6}},
        {"replacement across lines", 1, 7, "a\rb", {1, 0, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        Document doc;
        Fill(doc);
        doc.Replace(c.pos, c.removed, c.inserted);
        EXPECT_EQ(BookmarksByLine(doc), c.expected) << c.name;
    }
}

TEST(Markers, UndoOfABreakPutsMarksBack) {
    Document doc;
    Fill(doc);
    doc.Insert(3, "\r"); // start of line 1
    doc.Undo();
    EXPECT_EQ(BookmarksByLine(doc), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    doc.Insert(2, "\r"); // end of line 0
    doc.Undo();
    EXPECT_EQ(BookmarksByLine(doc), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Markers, BookmarkNumbersAndTable) {
    Markers m;
    m.SetBookmark(40, 3);
    m.SetBookmark(7, 5);
    EXPECT_EQ(m.CurrentBookmark(), 5);
    std::int32_t table[22];
    m.FillBookmarkTable(table);
    const std::int32_t expected[22] = {3, 40, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 7};
    EXPECT_TRUE(std::equal(table, table + 22, expected));

    m.SetBookmark(40, 5); // a number moves; the line's old number goes
    EXPECT_EQ(m.BookmarkLine(5), 40);
    EXPECT_EQ(m.BookmarkLine(3), -1);
    EXPECT_EQ(m.BookmarkAt(7), 0);
    m.SetBookmark(40, 0);
    EXPECT_EQ(m.BookmarkAt(40), 0);
    EXPECT_EQ(m.CurrentBookmark(), 0);
    EXPECT_EQ(m.BookmarkLine(11), -1);
}

TEST(Markers, NextAndPreviousWrapAround) {
    Markers m;
    EXPECT_EQ(m.NextBookmark(0), -1);
    m.SetBookmark(10, 2);
    EXPECT_EQ(m.NextBookmark(10), -1); // only the caret line's own
    m.SetBookmark(30, 7);
    m.SetBookmark(20, 4);
    struct Case {
        Pos line;
        int next;
        int previous;
    };
    const Case cases[] = {{0, 2, 7}, {10, 4, 7}, {15, 4, 2}, {20, 7, 2}, {30, 2, 4}, {99, 2, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.NextBookmark(c.line), c.next) << c.line;
        EXPECT_EQ(m.PreviousBookmark(c.line), c.previous) << c.line;
    }
}

TEST(Markers, HighlightKindsClearSeparately) {
    Markers m;
    m.SetHighlight(1, 5);
    m.SetHighlight(2, 6);
    m.SetHighlight(3, 5);
    m.SetHighlight(4, 1);
    m.SetHighlight(4, 2); // one kind per line
    EXPECT_EQ(m.HighlightAt(4), 2);
    m.ClearHighlights(5);
    EXPECT_EQ(m.HighlightAt(1), 0);
    EXPECT_EQ(m.HighlightAt(3), 0);
    EXPECT_EQ(m.HighlightAt(2), 6);
    m.SetHighlight(2, 0);
    EXPECT_EQ(m.HighlightAt(2), 0);
    m.ClearHighlights(Markers::kAllHighlights);
    EXPECT_TRUE(m.Highlights().empty());
}
