// What the view marks around the caret: the current line's background, the partner of a
// bracket next to the caret, and every visible occurrence of the selected word.
#include <algorithm>
#include <cctype>

#include "codeedit/block_match.h"
#include "codeedit/control.h"
#include "codeedit/words.h"

namespace codeedit {
namespace {

// Works out what the caret marks and draws those marks under the text. UpdateMarks builds a new
// set from the caret and the selection, invalidates what differs from the stored set, then stores
// it. PaintMarks draws from the stored set alone, so the marks are as fresh as the last
// UpdateMarks call. It also needs the character boundaries in c.xs, which PaintLine fills first.
COLORREF Rgb(COLORREF c) { return c & 0xFFFFFF; }

void Fill(HDC dc, const RECT &r, COLORREF colour) {
    // An opaque text call without text paints just its rectangle in the background colour, and
    // that colour stays set in the DC.
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// The selection when it is one whole word on one line; empty otherwise.
std::string SelectedWord(const Control &c) {
    Pos lo = SelMin(c), hi = SelMax(c);
    // The limit of 64 bounds the text copied here and compared along each painted line.
    if (lo == hi || hi - lo > 64)
        return {};
    std::string word = c.doc.GetText(lo, hi - lo);
    if (!std::all_of(word.begin(), word.end(), IsWordChar))
        return {};
    // Part of a longer word does not count: "art" selected inside "start" gives nothing.
    if (IsWordChar(c.doc.CharAt(lo - 1)) || (hi < c.doc.Length() && IsWordChar(c.doc.CharAt(hi))))
        return {};
    return word;
}

bool SameNoCase(const std::string &text, std::size_t at, const std::string &word) {
    // The caller makes sure that at + word.size() stays within text. The casts are needed because
    // tolower takes no negative char.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

void InvalidateLineOf(Control &c, Pos pos) {
    // A negative position stands for no bracket.
    if (pos >= 0) {
        Pos line = c.doc.LineFromPosition(pos);
        InvalidateLines(c, line, line);
    }
}

} // namespace

void UpdateMarks(Control &c) {
    // A mark that is switched off keeps its empty default, so the comparison below also clears it
    // from the screen.
    Control::CaretMarks now;
    now.line = c.doc.LineFromPosition(c.caret);
    if (c.braceMatch)
        now.braces = MatchBrace(c.doc, c.caret);
    if (c.wordHilite)
        now.word = SelectedWord(c);
    Control::CaretMarks &was = c.caretMarks;
    // The old line has to lose its band as well as the new one gain it.
    if (c.currentLine && now.line != was.line) {
        InvalidateLines(c, was.line, was.line);
        InvalidateLines(c, now.line, now.line);
    }
    if (now.braces.open != was.braces.open || now.braces.close != was.braces.close) {
        for (Pos p : {was.braces.open, was.braces.close, now.braces.open, now.braces.close})
            InvalidateLineOf(c, p);
    }
    // Matching ignores case, so a change of case alone repaints nothing. Sizes are compared first,
    // which keeps SameNoCase inside was.word.
    bool wordChanged = now.word.size() != was.word.size() ||
                       (!now.word.empty() && !SameNoCase(now.word, 0, was.word));
    was = std::move(now);
    if (wordChanged)
        InvalidateAll(c); // occurrences may be on any visible line
}

// Later fills cover earlier ones: the line's band, then the words, then the brackets. PaintLine
// lays the selection over them all. origin is the x of the line's first character and falls left
// of the margin when scrolled.
void PaintMarks(Control &c, HDC dc, const View &v, Pos line, int y, const std::string &text, int origin) {
    const int h = c.lineHeight;
    const int left = TextLeft(c);
    auto fillChars = [&](Pos from, Pos to, COLORREF colour) {
        // Offsets are within the line, and c.xs has one entry more than the text, so to may equal
        // its length. The left limit keeps scrolled text out of the margin.
        int x0 = std::max(origin + c.xs[static_cast<std::size_t>(from)], left);
        int x1 = std::min<int>(origin + c.xs[static_cast<std::size_t>(to)], v.area.right);
        if (x1 > x0)
            Fill(dc, RECT{x0, y, x1, y + h}, colour);
    };
    const Control::CaretMarks &m = c.caretMarks;
    // A line with its own highlight keeps that colour.
    if (c.currentLine && line == m.line && !c.doc.GetMarkers().HighlightAt(line))
        Fill(dc, RECT{left, y, v.area.right, y + h}, Rgb(c.colours[kColCurrentLine]));
    const Pos start = c.doc.LineStart(line);
    const Pos length = static_cast<Pos>(text.size());
    if (!m.word.empty() && text.size() >= m.word.size()) {
        const std::size_t n = m.word.size();
        for (std::size_t at = 0; at + n <= text.size(); ++at) {
            if (!SameNoCase(text, at, m.word) || (at > 0 && IsWordChar(text[at - 1])) ||
                (at + n < text.size() && IsWordChar(text[at + n])))
                continue;
            fillChars(static_cast<Pos>(at), static_cast<Pos>(at + n), Rgb(c.colours[kColWordMatch]));
            // With the loop's own step the search goes on right after the match: 3 characters
            // found at 4 continue at 7.
            at += n - 1;
        }
    }
    for (Pos p : {m.braces.open, m.braces.close})
        if (p >= start && p < start + length)
            fillChars(p - start, p - start + 1, Rgb(c.colours[kColBraceMatch]));
}

// Returns false for a message it does not know, leaving it to the caller.
bool HandleMarkMessage(Control &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    result = 0;
    switch (msg) {
    case CEM_SETCURRENTLINE:
        c.currentLine = wParam != 0;
        break;
    case CEM_SETWORDHILITE:
        c.wordHilite = wParam != 0;
        break;
    case CEM_SETMARKCOLORS:
        // A null pointer leaves the colours as they are but still repaints.
        if (auto *colours = reinterpret_cast<const COLORREF *>(lParam))
            std::copy(colours, colours + kMarkColorCount, c.colours + kColCurrentLine);
        break;
    default:
        return false;
    }
    c.caretMarks = Control::CaretMarks();
    UpdateMarks(c);
    // New colours can leave the marks themselves equal, which UpdateMarks would not see.
    InvalidateAll(c);
    return true;
}

} // namespace codeedit
