#include "codeedit/markers.h"

#include <algorithm>

namespace codeedit {

namespace {
bool ValidNumber(int n) { return n >= 1 && n <= Markers::kBookmarkCount; }

auto FindLine(std::vector<std::pair<Pos, int>>& v, Pos line) {
    return std::lower_bound(v.begin(), v.end(), line, [](const std::pair<Pos, int>& e, Pos l) { return e.first < l; });
}
} // namespace

void Markers::SetBookmark(Pos line, int number) {
    if (line < 0)
        return;
    int old = BookmarkAt(line);
    if (old != 0) {
        bookmarks_[old] = -1;
        if (current_ == old)
            current_ = 0;
    }
    if (!ValidNumber(number))
        return;
    bookmarks_[number] = line;
    current_ = number;
}

int Markers::BookmarkAt(Pos line) const {
    for (int n = 1; n <= kBookmarkCount; ++n)
        if (bookmarks_[n] == line && line >= 0)
            return n;
    return 0;
}

Pos Markers::BookmarkLine(int number) const { return ValidNumber(number) ? bookmarks_[number] : -1; }

int Markers::NextBookmark(Pos line) const {
    int after = 0, first = 0;
    for (int n = 1; n <= kBookmarkCount; ++n) {
        Pos l = bookmarks_[n];
        if (l < 0)
            continue;
        if (l > line && (after == 0 || l < bookmarks_[after]))
            after = n;
        if (first == 0 || l < bookmarks_[first])
            first = n;
    }
    if (after != 0)
        return after;
    return (first != 0 && bookmarks_[first] != line) ? first : -1;
}

int Markers::PreviousBookmark(Pos line) const {
    int before = 0, last = 0;
    for (int n = 1; n <= kBookmarkCount; ++n) {
        Pos l = bookmarks_[n];
        if (l < 0)
            continue;
        if (l < line && (before == 0 || l > bookmarks_[before]))
            before = n;
        if (last == 0 || l > bookmarks_[last])
            last = n;
    }
    if (before != 0)
        return before;
    return (last != 0 && bookmarks_[last] != line) ? last : -1;
}

void Markers::ClearBookmarks() {
    std::fill(std::begin(bookmarks_), std::end(bookmarks_), -1);
    current_ = 0;
}

void Markers::FillBookmarkTable(std::int32_t pairs[2 * kTablePairs]) const {
    std::fill(pairs, pairs + 2 * kTablePairs, 0);
    int k = 0;
    for (int n = 1; n <= kBookmarkCount; ++n) {
        if (bookmarks_[n] < 0)
            continue;
        pairs[2 * k] = n;
        pairs[2 * k + 1] = bookmarks_[n];
        ++k;
    }
    if (current_ != 0) {
        pairs[2 * (kTablePairs - 1)] = current_;
        pairs[2 * (kTablePairs - 1) + 1] = bookmarks_[current_];
    }
}

void Markers::SetHighlight(Pos line, int kind) {
    if (line < 0)
        return;
    auto it = FindLine(highlights_, line);
    bool present = it != highlights_.end() && it->first == line;
    if (kind <= 0 || kind > 6) {
        if (present)
            highlights_.erase(it);
    } else if (present) {
        it->second = kind;
    } else {
        highlights_.insert(it, {line, kind});
    }
}

int Markers::HighlightAt(Pos line) const {
    auto& v = const_cast<std::vector<std::pair<Pos, int>>&>(highlights_);
    auto it = FindLine(v, line);
    return (it != v.end() && it->first == line) ? it->second : 0;
}

void Markers::ClearHighlights(int kind) {
    if (kind == kAllHighlights)
        highlights_.clear();
    else
        highlights_.erase(std::remove_if(highlights_.begin(), highlights_.end(),
                                         [kind](const std::pair<Pos, int>& e) { return e.second == kind; }),
                          highlights_.end());
}

void Markers::LinesInserted(Pos line, Pos count) {
    if (count <= 0)
        return;
    for (int n = 1; n <= kBookmarkCount; ++n)
        if (bookmarks_[n] >= line)
            bookmarks_[n] += count;
    for (auto it = FindLine(highlights_, line); it != highlights_.end(); ++it)
        it->first += count;
}

void Markers::LinesRemoved(Pos line, Pos count) {
    if (count <= 0)
        return;
    for (int n = 1; n <= kBookmarkCount; ++n) {
        Pos& l = bookmarks_[n];
        if (l < line)
            continue;
        if (l < line + count) {
            l = -1;
            if (current_ == n)
                current_ = 0;
        } else {
            l -= count;
        }
    }
    auto first = FindLine(highlights_, line);
    auto last = FindLine(highlights_, line + count);
    for (auto it = last; it != highlights_.end(); ++it)
        it->first -= count;
    highlights_.erase(first, last);
}

LineMarks Markers::MarksOf(Pos line, Pos count) const {
    LineMarks marks;
    if (count <= 0)
        return marks;
    for (int n = 1; n <= kBookmarkCount; ++n) {
        Pos l = bookmarks_[n];
        if (l >= line && l < line + count) {
            marks.bookmarks.emplace_back(l - line, n);
            if (current_ == n)
                marks.current = n;
        }
    }
    for (const auto& h : highlights_)
        if (h.first >= line && h.first < line + count)
            marks.highlights.emplace_back(h.first - line, h.second);
    return marks;
}

void Markers::Restore(Pos line, const LineMarks& marks) {
    const int current = current_;
    for (const auto& b : marks.bookmarks)
        SetBookmark(line + b.first, b.second);
    current_ = marks.current ? marks.current : current;
    if (current_ && bookmarks_[current_] < 0)
        current_ = 0;
    for (const auto& h : marks.highlights)
        SetHighlight(line + h.first, h.second);
}

void Markers::Clear() {
    ClearBookmarks();
    highlights_.clear();
}

} // namespace codeedit
