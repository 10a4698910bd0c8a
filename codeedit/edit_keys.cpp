// Keys of a code editor beyond plain editing: Tab and Shift+Tab on several lines, Home to
// the first non-blank, and Ctrl+] between the ends of a block or a pair of brackets.
#include <algorithm>

#include "codeedit/block_match.h"
#include "codeedit/control.h"

namespace codeedit {
namespace {

constexpr WPARAM kCloseBracketKey = 0xDD; // VK_OEM_6, ']' on a US keyboard

Pos FirstNonBlank(const Control &c, Pos line) {
    Pos p = c.doc.LineStart(line), end = c.doc.LineEnd(line);
    while (p < end && (c.doc.CharAt(p) == ' ' || c.doc.CharAt(p) == '\t'))
        ++p;
    return p;
}

void PlaceCaret(Control &c, Pos pos, bool extend) {
    c.desiredX = -1;
    SetSelection(c, extend ? c.anchor : pos, pos);
    EnsureCaretVisible(c);
}

// What Shift+Tab takes from the start of a line: one tab, or up to a tab width of blanks.
Pos OutdentWidth(const Control &c, Pos line) {
    Pos p = c.doc.LineStart(line), end = c.doc.LineEnd(line);
    if (p < end && c.doc.CharAt(p) == '\t')
        return 1;
    Pos n = 0;
    while (p + n < end && n < c.tabWidth && c.doc.CharAt(p + n) == ' ')
        ++n;
    return n;
}

// Indents or outdents every line the selection touches, as one undo step; marks stay on
// their lines because no line break is touched.
void ShiftLines(Control &c, bool outdent) {
    Pos lo = SelMin(c), hi = SelMax(c);
    Pos first = c.doc.LineFromPosition(lo), last = c.doc.LineFromPosition(hi);
    if (last > first && hi == c.doc.LineStart(last))
        --last; // a selection ending at a line start leaves that line alone
    const bool endedAtLineStart = hi == c.doc.LineStart(c.doc.LineFromPosition(hi)) && hi > lo;
    if (c.readOnly)
        return;
    if (!outdent && c.doc.Length() + (last - first + 1) > c.limit)
        return;
    c.doc.BreakTypingRun();
    c.doc.BeginUndoGroup();
    bool changed = false;
    for (Pos line = first; line <= last; ++line) {
        Pos start = c.doc.LineStart(line);
        if (outdent) {
            if (Pos n = OutdentWidth(c, line)) {
                c.doc.Delete(start, n, UndoMode::Step);
                changed = true;
            }
        } else if (c.doc.LineLength(line) > 0) {
            c.doc.Insert(start, "\t", UndoMode::Step);
            changed = true;
        }
    }
    c.doc.EndUndoGroup();
    if (!changed)
        return;
    AfterTextChange(c, first, false);
    // The lines stay selected, whole, so the key can be pressed again.
    Pos end = endedAtLineStart || last + 1 >= c.doc.LineCount() ? (last + 1 < c.doc.LineCount()
                                                                       ? c.doc.LineStart(last + 1)
                                                                       : c.doc.Length())
                                                                 : c.doc.LineEnd(last);
    SetSelection(c, c.doc.LineStart(first), end, true);
    EnsureCaretVisible(c);
}

bool JumpToPartner(Control &c, bool extend) {
    Pos line = c.doc.LineFromPosition(c.caret);
    Pos partner = MatchBlock(c.doc, line);
    if (partner >= 0) {
        PlaceCaret(c, FirstNonBlank(c, partner), extend);
        return true;
    }
    BracePair pair = MatchBrace(c.doc, c.caret);
    if (pair.open < 0)
        return false;
    // From the opening bracket to just after its partner, and back.
    PlaceCaret(c, c.caret <= pair.open + 1 && c.caret >= pair.open ? pair.close + 1 : pair.open, extend);
    return true;
}

} // namespace

bool OnEditingKey(Control &c, WPARAM key, bool shift, bool ctrl) {
    switch (key) {
    case VK_TAB: {
        if (ctrl)
            return false;
        bool severalLines = c.doc.LineFromPosition(SelMin(c)) != c.doc.LineFromPosition(SelMax(c));
        if (!severalLines && !shift)
            return false; // a plain tab is typed
        c.swallowTab = true;
        if (!severalLines)
            c.anchor = c.caret; // Shift+Tab outdents the caret's line
        ShiftLines(c, shift);
        return true;
    }
    case VK_HOME: {
        if (ctrl)
            return false;
        Pos line = c.doc.LineFromPosition(c.caret);
        Pos text = FirstNonBlank(c, line);
        PlaceCaret(c, c.caret == text ? c.doc.LineStart(line) : text, shift);
        return true;
    }
    case kCloseBracketKey:
        return ctrl && JumpToPartner(c, shift);
    default:
        return false;
    }
}

} // namespace codeedit
