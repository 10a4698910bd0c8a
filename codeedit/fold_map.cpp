/*
 * Finds the foldable blocks of assembler source and does the line and row arithmetic for a view
 * that hides folded lines. A scanner is fed the lines in order, keeps a stack of open blocks and
 * the current run of comment lines, and hands back ranges sorted by first line. FoldState holds
 * those ranges, the folded first lines and the hidden intervals derived from both. Its methods
 * that change ranges or folds end in Rebuild, because the row queries read only the intervals.
 * Between scans, OnTextChanged shifts the old ranges along with the text.
 */
#include "codeedit/fold_map.h"

#include <algorithm>

namespace codeedit {
namespace {

constexpr int kCommentRun = 3; // comment lines that make a block

// A closer ends only an opener of the same kind. REPT, FOR, WHILE and the like count as Macro
// because ENDM ends them too, and UNION counts as Structure because ENDS does.
enum class Block : unsigned char { Procedure, Macro, Structure, HighIf, HighWhile, HighRepeat, Conditional };

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The dot belongs to a word, so .if and if stay different keywords; the colon does not, so a
// label's word stops before it.
bool WordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '$' || c == '?' || c == '.';
}

// keyword must be given in lower case, since only w is lowered before comparing.
bool Is(std::string_view w, std::string_view keyword) {
    if (w.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (Lower(w[i]) != keyword[i])
            return false;
    return true;
}

bool IsOneOf(std::string_view w, std::initializer_list<std::string_view> list) {
    for (std::string_view k : list)
        if (Is(w, k))
            return true;
    return false;
}

// Most lines are instructions: a first letter no block keyword has rules them out at once.
bool MayOpenOrClose(std::string_view w) {
    // A keyword added to the tests in Scanner::Line needs its first letter here, or in MayBeSecond
    // if it stands second; otherwise its lines can be dropped before the comparisons.
    switch (Lower(w.front())) {
    case '.': case 'i': case 'e': case 'r': case 'f': case 'w': case 's': case 'u': case 'c':
        return true;
    default:
        return false;
    }
}

bool MayBeSecond(std::string_view w) {
    switch (Lower(w.front())) {
    case 'p': case 'e': case 'm': case 's': case 'u':
        return true;
    default:
        return false;
    }
}

class Scanner {
public:
    void Line(std::string_view line, Pos number) {
        // Inside a COMMENT block whole lines are skipped, the one with the closing delimiter
        // included, so keywords there open and close nothing.
        if (commentEnd_) {
            if (line.find(commentEnd_) != std::string_view::npos)
                commentEnd_ = 0;
            EndCommentRun();
            return;
        }
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i < line.size() && line[i] == ';') {
            touched_ = true;
            if (commentStart_ < 0)
                commentStart_ = number;
            commentLast_ = number;
            return;
        }
        // A blank line ends the run too, so this has to come before the return for an empty word.
        EndCommentRun();
        std::string_view first = Word(line, i);
        if (first.empty())
            return;
        // A label in front of the statement.
        if (i < line.size() && line[i] == ':' && first.front() != '.') {
            // One or two colons may follow the label; in "again: .if eax" the word tested becomes
            // .if.
            ++i;
            if (i < line.size() && line[i] == ':')
                ++i;
            first = Word(line, i);
        }
        // The second word decides for forms that put the name first, such as "Main proc".
        std::string_view second = Word(line, i);
        const bool firstMay = MayOpenOrClose(first);
        if (!firstMay && (second.empty() || !MayBeSecond(second)))
            return;
        if (firstMay && Is(first, "comment")) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            // The delimiter is the first non-blank character after the keyword. If it occurs again
            // on this line, as in "comment !note!", the block is already over and the next line is
            // read normally.
            if (i < line.size() && line.find(line[i], i + 1) == std::string_view::npos)
                commentEnd_ = line[i];
            touched_ = true;
            return;
        }
        if (Is(first, ".if"))
            Open(Block::HighIf, number);
        else if (Is(first, ".endif"))
            Close(Block::HighIf, number);
        else if (Is(first, ".while"))
            Open(Block::HighWhile, number);
        else if (Is(first, ".endw"))
            Close(Block::HighWhile, number);
        else if (Is(first, ".repeat"))
            Open(Block::HighRepeat, number);
        else if (Is(first, ".until") || Is(first, ".untilcxz"))
            Close(Block::HighRepeat, number);
        else if (IsOneOf(first, {"if", "ife", "ifdef", "ifndef", "ifb", "ifnb", "ifidn", "ifidni", "ifdif", "ifdifi",
                                 "if1", "if2"}))
            Open(Block::Conditional, number);
        else if (Is(first, "endif"))
            Close(Block::Conditional, number);
        else if (IsOneOf(first, {"rept", "repeat", "irp", "irpc", "for", "forc", "while"}))
            Open(Block::Macro, number);
        else if (Is(first, "endm"))
            Close(Block::Macro, number);
        else if (IsOneOf(first, {"struct", "struc", "union"}))
            Open(Block::Structure, number);
        else if (Is(first, "ends"))
            Close(Block::Structure, number);
        else if (Is(second, "proc"))
            Open(Block::Procedure, number);
        else if (Is(second, "endp"))
            Close(Block::Procedure, number);
        else if (Is(second, "macro"))
            Open(Block::Macro, number);
        else if (IsOneOf(second, {"struct", "struc", "union"}))
            Open(Block::Structure, number);
        else if (Is(second, "ends"))
            Close(Block::Structure, number);
    }

    // Ranges are recorded when their closer is met, an inner block before its outer one, hence the
    // sort. Blocks still open at the end were never recorded. The result is moved out, so call
    // this once, after the last line.
    std::vector<FoldRange> Finish() {
        EndCommentRun();
        std::sort(ranges_.begin(), ranges_.end(), [](const FoldRange &a, const FoldRange &b) {
            return a.first != b.first ? a.first < b.first : a.last > b.last;
        });
        // One block per first line: the outermost.
        ranges_.erase(std::unique(ranges_.begin(), ranges_.end(),
                                  [](const FoldRange &a, const FoldRange &b) { return a.first == b.first; }),
                      ranges_.end());
        return std::move(ranges_);
    }

private:
    // Leaves i just behind the word, so the next call yields the following one. The result is a
    // view into line, empty when no word character follows the blanks.
    static std::string_view Word(std::string_view line, std::size_t &i) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && WordChar(line[i]))
            ++i;
        return line.substr(start, i - start);
    }

    void Open(Block kind, Pos line) {
        open_.push_back({kind, line});
        touched_ = true;
    }

    // A closer without its opener (a segment's ENDS among them) closes nothing.
    void Close(Block kind, Pos line) {
        touched_ = true;
        for (std::size_t k = open_.size(); k-- > 0;) {
            if (open_[k].kind != kind)
                continue;
            if (line > open_[k].line)
                ranges_.push_back({open_[k].line, line});
            open_.resize(k);
            return;
        }
    }

    void EndCommentRun() {
        if (commentStart_ >= 0 && commentLast_ - commentStart_ + 1 >= kCommentRun)
            ranges_.push_back({commentStart_, commentLast_, true});
        commentStart_ = -1;
    }

public:
    bool touched_ = false; // the last lines fed opened, closed or commented something

private:
    struct Opened {
        Block kind;
        Pos line;
    };
    std::vector<Opened> open_;
    std::vector<FoldRange> ranges_;
    Pos commentStart_ = -1, commentLast_ = -1;
    char commentEnd_ = 0;
};

} // namespace

std::vector<FoldRange> ComputeFoldRanges(std::string_view text) {
    Scanner s;
    Pos number = 0;
    std::size_t start = 0;
    // i goes up to text.size() itself so that the last line, which has no line end, is fed too.
    // Empty text thus counts as one line, as in Document.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n')
            continue;
        s.Line(text.substr(start, i - start), number++);
        // Without skipping the LF, each CR LF would count as two lines and later numbers would no
        // longer match the document's.
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return s.Finish();
}

// A single comment line counts as well, though it makes no block alone: it may complete a run with
// its neighbours.
bool AffectsFolds(std::string_view line) {
    Scanner s;
    s.Line(line, 0);
    return s.touched_;
}

std::vector<FoldRange> ComputeFoldRanges(const Document &doc) {
    // One copy of the text is cheaper than a copy per line.
    return ComputeFoldRanges(doc.GetText());
}

// Needs ranges_ ordered by first line. The pointer leads into ranges_ and holds only until that
// vector changes.
const FoldRange *FoldState::RangeAt(Pos first) const {
    auto it = std::lower_bound(ranges_.begin(), ranges_.end(), first,
                               [](const FoldRange &r, Pos line) { return r.first < line; });
    return it != ranges_.end() && it->first == first ? &*it : nullptr;
}

void FoldState::SetRanges(std::vector<FoldRange> ranges) {
    ranges_ = std::move(ranges);
    // Runs after the new ranges are stored, because RangeAt looks them up there.
    for (auto it = folded_.begin(); it != folded_.end();)
        it = RangeAt(*it) ? std::next(it) : folded_.erase(it);
    Rebuild();
}

int FoldState::StateAt(Pos line) const {
    if (!RangeAt(line))
        return 0;
    return folded_.count(line) ? 2 : 1;
}

bool FoldState::Toggle(Pos line) {
    if (!RangeAt(line))
        return false;
    // erase returns 0 when the block was not folded, and only then is it inserted.
    if (!folded_.erase(line))
        folded_.insert(line);
    Rebuild();
    return true;
}

// Nested blocks are folded as well, so unfolding an outer one later leaves its inner ones folded.
void FoldState::FoldAll() {
    for (const FoldRange &r : ranges_)
        folded_.insert(r.first);
    Rebuild();
}

void FoldState::UnfoldAll() {
    folded_.clear();
    Rebuild();
}

bool FoldState::Reveal(Pos line) {
    if (!IsHidden(line))
        return false;
    for (auto it = folded_.begin(); it != folded_.end() && *it < line;) {
        const FoldRange *r = RangeAt(*it);
        it = r && r->last >= line ? folded_.erase(it) : std::next(it);
    }
    Rebuild();
    return true;
}

bool FoldState::IsHidden(Pos line) const {
    // The intervals are ordered and disjoint, so only the last one starting at or before line can
    // contain it.
    auto it = std::upper_bound(hidden_.begin(), hidden_.end(), line, [](Pos l, const Hidden &h) { return l < h.from; });
    return it != hidden_.begin() && std::prev(it)->to >= line;
}

bool FoldState::OnBoundary(Pos line) const {
    for (const FoldRange &r : ranges_) {
        if (r.first > line)
            break;
        // Inside a comment run each line counts, since changing a middle one can split the run.
        if (r.first == line || r.last == line || (r.comment && r.last >= line))
            return true;
    }
    return false;
}

Pos FoldState::RowOf(Pos line) const {
    auto it = std::upper_bound(hidden_.begin(), hidden_.end(), line, [](Pos l, const Hidden &h) { return l < h.from; });
    if (it == hidden_.begin())
        return line;
    const Hidden &h = *std::prev(it);
    if (line <= h.to)
        return h.from - h.before; // hidden: the row the fold's next visible line takes
    return line - (h.before + (h.to - h.from + 1));
}

// Reverses RowOf for visible lines: with the same intervals, row 6 gives 6 + 4 + 3 = 13. The
// search needs from - before to rise strictly, which holds because Rebuild merges touching
// intervals. The result is clamped to the text, and is 0 when lineCount is 0.
Pos FoldState::LineOfRow(Pos row, Pos lineCount) const {
    // The intervals before which row lies: each starts at row from - before.
    auto it = std::upper_bound(hidden_.begin(), hidden_.end(), row,
                               [](Pos r, const Hidden &h) { return r < h.from - h.before; });
    Pos line = row;
    if (it != hidden_.begin()) {
        const Hidden &h = *std::prev(it);
        line = row + h.before + (h.to - h.from + 1);
    }
    return std::min(std::max<Pos>(line, 0), std::max<Pos>(lineCount - 1, 0));
}

Pos FoldState::RowCount(Pos lineCount) const {
    Pos hidden = 0;
    for (const Hidden &h : hidden_) {
        if (h.from >= lineCount)
            break;
        // An interval may reach past lineCount, so only its part within the text is subtracted.
        hidden += std::min(h.to, lineCount - 1) - h.from + 1;
    }
    return lineCount - hidden;
}

void FoldState::OnTextChanged(const TextChange &change) {
    const Pos delta = change.linesAdded - change.linesRemoved;
    const Pos firstTouched = change.line;
    const Pos lastTouched = change.line + change.linesRemoved;
    std::set<Pos> kept;
    for (Pos f : folded_) {
        if (f >= firstTouched && f <= lastTouched)
            continue; // the first line was edited or removed
        kept.insert(f > lastTouched ? f + delta : f);
    }
    folded_ = std::move(kept);
    std::vector<FoldRange> moved;
    moved.reserve(ranges_.size());
    for (FoldRange r : ranges_) {
        // A block beginning on the edited line stays in the list although its fold was dropped
        // above, so it can still be toggled.
        if (r.first >= firstTouched && r.first <= lastTouched && r.first != firstTouched)
            continue;
        if (r.first > lastTouched)
            r.first += delta;
        if (r.last > firstTouched)
            r.last = std::max(r.first, r.last + delta);
        // A block shrunk to one line has nothing to hide and is dropped; the loop below then drops
        // its fold.
        if (r.last > r.first)
            moved.push_back(r);
    }
    ranges_ = std::move(moved);
    for (auto it = folded_.begin(); it != folded_.end();)
        it = RangeAt(*it) ? std::next(it) : folded_.erase(it);
    Rebuild();
}

// Relies on folded_ being ascending. Folds 2 to 6 and 9 to 12 give the intervals 3 to 6 with
// before 0 and 10 to 12 with before 4.
void FoldState::Rebuild() {
    hidden_.clear();
    Pos before = 0;
    for (Pos f : folded_) {
        const FoldRange *r = RangeAt(f);
        if (!r || r->last <= r->first)
            continue;
        Pos from = r->first + 1, to = r->last;
        if (!hidden_.empty() && from <= hidden_.back().to + 1) {
            // Nested in or touching the previous fold: one interval.
            Hidden &h = hidden_.back();
            // Only the lines beyond the previous end are new. A fold nested entirely inside adds
            // nothing, so no line is counted twice.
            if (to > h.to) {
                before += to - h.to;
                h.to = to;
            }
            continue;
        }
        hidden_.push_back({from, to, before});
        before += to - from + 1;
    }
}

} // namespace codeedit
