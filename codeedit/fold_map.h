// Folding of a document's blocks: where they are (PROC/ENDP, MACRO/ENDM, STRUCT/ENDS,
// .IF/.ENDIF, .WHILE/.ENDW, .REPEAT/.UNTIL, IF../ENDIF, runs of three or more comment
// lines) and which of them are folded, with the row arithmetic of a view that hides the
// folded lines. Folding is a view matter: the text is never touched.
#pragma once
#include <set>
#include <string_view>
#include <vector>

#include "codeedit/document.h"

namespace codeedit {

struct FoldRange {
    Pos first = 0; // the line that stays visible
    Pos last = 0;  // the block's last line; first + 1 .. last are hidden when folded
    bool comment = false; // a run of comment lines
    bool operator==(const FoldRange &o) const { return first == o.first && last == o.last; }
};

// The blocks of a text whose lines end with CR, LF or CR LF, ordered by first line. A
// closer without its opener is ignored; an opener never closed folds nothing; a closer
// that skips open blocks of other kinds closes them unfolded.
std::vector<FoldRange> ComputeFoldRanges(std::string_view text);
std::vector<FoldRange> ComputeFoldRanges(const Document &doc);
// True when a line opens or closes a block, is a comment line or starts a COMMENT block:
// an edit that leaves only other lines behind cannot change the blocks.
bool AffectsFolds(std::string_view line);

class FoldState {
public:
    // New blocks after an edit: folds whose first line still begins a block stay folded.
    void SetRanges(std::vector<FoldRange> ranges);
    const std::vector<FoldRange> &Ranges() const { return ranges_; }

    // 0: no block begins on line; 1: a block begins there, unfolded; 2: folded.
    int StateAt(Pos line) const;
    bool Toggle(Pos line); // false when no block begins on line
    void FoldAll();
    void UnfoldAll();
    // Unfolds whatever hides line; false when it was not hidden.
    bool Reveal(Pos line);
    bool IsHidden(Pos line) const;
    // True when line begins or ends a block or lies in a run of comments.
    bool OnBoundary(Pos line) const;
    bool HasHidden() const { return !hidden_.empty(); }

    // Rows of a view: the visible lines counted from 0.
    Pos RowOf(Pos line) const; // a hidden line gets the row after its fold's first line
    Pos LineOfRow(Pos row, Pos lineCount) const;
    Pos RowCount(Pos lineCount) const;

    // Keeps folds on their lines as lines come and go; an edit on a fold's first line, or
    // one that removes it, unfolds that block.
    void OnTextChanged(const TextChange &change);

private:
    void Rebuild();
    const FoldRange *RangeAt(Pos first) const;

    std::vector<FoldRange> ranges_;
    std::set<Pos> folded_; // first lines
    struct Hidden {
        Pos from, to; // inclusive
        Pos before;   // hidden lines in the intervals before this one
    };
    std::vector<Hidden> hidden_;
};

} // namespace codeedit
