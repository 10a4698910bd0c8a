/*
 * Keeps procedure lines sorted by number while the text is edited. A change must run as
 * BeginChange, Feed for its pieces, then EndChange: old entries are dropped and later ones
 * shifted, new ones gather in fresh_, and the end merges them into lines_.
 */
#include "code_intelligence/procedure_map.h"

#include <algorithm>

namespace vantor {
namespace {

bool LineBefore(const std::pair<int, std::string> &entry, int line) {
    return entry.first < line;
}

} // namespace

void ProcedureMap::BeginChange(int first, int oldEnd, int newEnd) {
    first = std::max(0, first);
    oldEnd = std::max(first, oldEnd);
    newEnd = std::max(first, newEnd);
    auto from = std::lower_bound(lines_.begin(), lines_.end(), first, LineBefore);
    auto to = std::lower_bound(from, lines_.end(), oldEnd, LineBefore);
    // When lines [10, 12) become [10, 15), the shift is 3: entries at 10 and 11 go, and one at 12
    // moves to 15.
    const int shift = newEnd - oldEnd;
    if (shift != 0)
        for (auto it = to; it != lines_.end(); ++it)
            it->first += shift;
    lines_.erase(from, to);
    fresh_.clear();
    splitter_ = LineSplitter();
    next_ = first;
    end_ = newEnd;
}

void ProcedureMap::Feed(std::string_view piece) {
    splitter_.Feed(piece, [this](std::string_view text, bool brk) {
        Line(text, brk);
        return next_ < end_;
    });
}

void ProcedureMap::EndChange(bool reachesEnd) {
    if (reachesEnd)
        splitter_.Finish([this](std::string_view text, bool brk) {
            Line(text, brk);
            return true;
        });
    // The fresh entries are ascending and fit the gap BeginChange left, so one insertion keeps the
    // order.
    auto at = std::lower_bound(lines_.begin(), lines_.end(), fresh_.empty() ? end_ : fresh_.front().first, LineBefore);
    lines_.insert(at, std::make_move_iterator(fresh_.begin()), std::make_move_iterator(fresh_.end()));
    fresh_.clear();
    splitter_ = LineSplitter();
}

void ProcedureMap::Line(std::string_view text, bool endsWithBreak) {
    if (next_ >= end_)
        return;
    if (auto entry = ProcedureEntryOfLine(text, endsWithBreak))
        fresh_.emplace_back(next_, std::move(*entry));
    ++next_;
}

std::string ProcedureMap::ProcedureAt(int line) const {
    auto it = std::lower_bound(lines_.begin(), lines_.end(), line + 1, LineBefore);
    if (it == lines_.begin())
        return {};
    return std::prev(it)->second;
}

} // namespace vantor
