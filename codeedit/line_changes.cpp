#include "codeedit/line_changes.h"

#include <algorithm>

namespace codeedit {

void LineChangeTracker::OnTextChanged(const TextChange& change) {
    const Pos count = doc_.LineCount();
    // The lines after the change are the same lines as before it, counted from the end.
    const Pos tail = std::max<Pos>(0, count - 1 - (change.line + change.linesAdded));
    if (!pending_) {
        pending_ = true;
        first_ = change.line;
        tail_ = tail;
        oldCount_ = count - change.linesAdded + change.linesRemoved;
        return;
    }
    first_ = std::min(first_, change.line);
    tail_ = std::min(tail_, tail);
}

bool LineChangeTracker::Take(LinesChanged& out) {
    if (!pending_)
        return false;
    pending_ = false;
    const Pos count = doc_.LineCount();
    out.first = first_;
    out.newEnd = std::max(first_, count - tail_);
    out.oldEnd = std::max(first_, oldCount_ - tail_);
    return true;
}

} // namespace codeedit
