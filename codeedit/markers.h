// Per-line marks of a document: ten numbered bookmarks plus the current one, and
// line highlights. They follow the lines as text is inserted and removed.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace codeedit {

using Pos = std::int32_t;

// The marks of a run of lines, by line offset from the run's first line: what a deletion
// took away, so that undoing it can put them back.
struct LineMarks {
    std::vector<std::pair<Pos, int>> bookmarks;  // (offset, number)
    std::vector<std::pair<Pos, int>> highlights; // (offset, kind)
    int current = 0;                             // the current number, when it was among them
    bool Empty() const { return bookmarks.empty() && highlights.empty(); }
};

class Markers {
public:
    static constexpr int kBookmarkCount = 10;
    static constexpr int kTablePairs = 11;
    static constexpr int kAllHighlights = 9;

    // number 1-10 sets that bookmark on the line and makes it current; a line holds at most
    // one number, so a number set on a marked line replaces the old one. 0 removes the
    // bookmark of the line. Lines are not checked against the text here.
    void SetBookmark(Pos line, int number);
    int BookmarkAt(Pos line) const;        // 0 when none
    Pos BookmarkLine(int number) const;    // -1 when not set
    // Nearest bookmark after (before) the line, wrapping around the document; -1 when none.
    int NextBookmark(Pos line) const;
    int PreviousBookmark(Pos line) const;
    void ClearBookmarks();
    int CurrentBookmark() const { return current_; }
    // Set bookmarks in number order as (number, line), unused pairs zero; pair 11 holds the
    // current number and its line.
    void FillBookmarkTable(std::int32_t pairs[2 * kTablePairs]) const;

    // kind 1-6; 0 removes the line's highlight.
    void SetHighlight(Pos line, int kind);
    int HighlightAt(Pos line) const;       // 0 when none
    void ClearHighlights(int kind);        // kAllHighlights clears every kind
    // Highlighted lines in line order, for painting a range of lines.
    const std::vector<std::pair<Pos, int>>& Highlights() const { return highlights_; }

    // Lines from `line` on move down by count.
    void LinesInserted(Pos line, Pos count);
    // Lines [line, line + count) vanish with their marks; later lines move up.
    void LinesRemoved(Pos line, Pos count);
    void Clear();

    // The marks on lines [line, line + count), as LinesRemoved is about to drop them.
    LineMarks MarksOf(Pos line, Pos count) const;
    // Puts marks back from `line` on; the current bookmark stays unless it was among them.
    void Restore(Pos line, const LineMarks& marks);

private:
    Pos bookmarks_[kBookmarkCount + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // index = number
    int current_ = 0;
    std::vector<std::pair<Pos, int>> highlights_; // sorted by line
};

} // namespace codeedit
