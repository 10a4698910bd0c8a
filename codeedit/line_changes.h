// Which lines the edits since the last look changed, for whoever keeps per-line facts of a
// document (the editor's procedure map): the old lines [first, oldEnd) have become the lines
// [first, newEnd). Several edits fold into one range that holds them all.
#pragma once
#include "codeedit/document.h"

namespace codeedit {

struct LinesChanged {
    Pos first = 0;
    Pos oldEnd = 0;
    Pos newEnd = 0;
};

class LineChangeTracker : public ChangeListener {
public:
    explicit LineChangeTracker(const Document& doc) : doc_(doc) {}
    void OnTextChanged(const TextChange& change) override;
    // The lines changed since the last Take; false when nothing changed.
    bool Take(LinesChanged& out);

private:
    const Document& doc_;
    bool pending_ = false;
    Pos first_ = 0;
    Pos tail_ = 0;     // unchanged lines at the end of the text
    Pos oldCount_ = 0; // lines before the first pending change
};

} // namespace codeedit
