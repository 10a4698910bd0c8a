// Edits and selection changes shared by the messages, the keyboard and the clipboard,
// with the notifications the parent expects after each.
#include <algorithm>
#include <cstring>

#include "codeedit/control.h"

namespace codeedit {

Pos SelMin(const Control &c) {
    return std::min(c.anchor, c.caret);
}
Pos SelMax(const Control &c) {
    return std::max(c.anchor, c.caret);
}

void NotifyCommand(Control &c, WORD code) {
    if (code == EN_CHANGE && !(c.eventMask & ENM_CHANGE))
        return;
    HWND parent = GetParent(c.hwnd);
    if (!parent)
        return;
    auto id = static_cast<WORD>(GetDlgCtrlID(c.hwnd));
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(c.hwnd));
}

void NotifySelChange(Control &c, bool force) {
    Pos lo = SelMin(c), hi = SelMax(c);
    if (!force && lo == c.sentMin && hi == c.sentMax)
        return;
    c.sentMin = lo;
    c.sentMax = hi;
    if (!(c.eventMask & ENM_SELCHANGE))
        return;
    HWND parent = GetParent(c.hwnd);
    if (!parent)
        return;
    SelChangeInfo info{};
    info.sel.nmhdr.hwndFrom = c.hwnd;
    info.sel.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(c.hwnd));
    info.sel.nmhdr.code = EN_SELCHANGE;
    info.sel.chrg.cpMin = lo;
    info.sel.chrg.cpMax = hi;
    info.sel.seltyp = lo == hi ? SEL_EMPTY : (hi - lo > 1 ? SEL_TEXT | SEL_MULTICHAR : SEL_TEXT);
    Pos line = c.doc.LineFromPosition(c.caret);
    info.currentLine = line;
    // Counted with its end of line, as a rich-edit paragraph is (the last one too), so that
    // readers who take one off get the characters on the line.
    info.lineLength = c.doc.LineLength(line) + 1;
    info.lineStart = c.doc.LineStart(line);
    info.reserved = 0;
    info.lineCount = c.doc.LineCount();
    SendMessageA(parent, WM_NOTIFY, info.sel.nmhdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

void SetSelection(Control &c, Pos anchor, Pos caret, bool forceNotify) {
    Pos length = c.doc.Length();
    anchor = std::clamp<Pos>(anchor, 0, length);
    caret = std::clamp<Pos>(caret, 0, length);
    Pos oldMin = SelMin(c), oldMax = SelMax(c);
    if (caret != c.caret)
        c.doc.BreakTypingRun();
    c.anchor = anchor;
    c.caret = caret;
    // A jump into a folded block (find, goto, a bookmark, an error line) opens it.
    if (c.folds.HasHidden())
        RevealLine(c, c.doc.LineFromPosition(caret));
    if (oldMin != oldMax || anchor != caret) {
        Pos first = c.doc.LineFromPosition(std::min(oldMin, SelMin(c)));
        Pos last = c.doc.LineFromPosition(std::max(oldMax, SelMax(c)));
        InvalidateLines(c, first, last);
    }
    UpdateCaret(c);
    UpdateMarks(c);
    NotifySelChange(c, forceNotify);
}

// Tells the parent which lines changed, so that what it keeps per line follows the edit.
void NotifyLinesChanged(Control &c) {
    LinesChanged changed;
    if (!c.lineChanges.Take(changed) || !(c.eventMask & ENM_CHANGE))
        return;
    HWND parent = GetParent(c.hwnd);
    if (!parent)
        return;
    LinesChangedInfo info{};
    info.nmhdr.hwndFrom = c.hwnd;
    info.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(c.hwnd));
    info.nmhdr.code = kNotifyLinesChanged;
    info.first = changed.first;
    info.oldEnd = changed.oldEnd;
    info.newEnd = changed.newEnd;
    SendMessageA(parent, WM_NOTIFY, info.nmhdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

void AfterTextChange(Control &c, Pos fromLine, bool linesMoved) {
    Pos lines = c.doc.LineCount();
    for (View &v : c.views)
        v.firstLine = std::min<Pos>(v.firstLine, std::max<Pos>(0, lines - 1));
    AfterTextEdit(c);
    UpdateScrollBars(c);
    // An edit inside one line repaints that line; one that adds or removes lines, the rest.
    if (fromLine < 0)
        InvalidateAll(c);
    else
        InvalidateLines(c, fromLine, linesMoved ? lines + 1 : fromLine);
    if (linesMoved && c.lineNums && c.leadingZeros)
        InvalidateAll(c); // the number of digits may change
    UpdateCaret(c);
    UpdateMarks(c);
    NotifyLinesChanged(c);
    NotifyCommand(c, EN_CHANGE);
}

namespace {

void NoteLongLine(Control &c, Pos line) {
    c.longestLine = std::max(c.longestLine, c.doc.LineLength(line));
}

} // namespace

void ReplaceSelection(Control &c, std::string_view input, UndoMode mode) {
    std::string normal = NormalizeLineEnds(input);
    std::string_view text = normal;
    Pos lo = SelMin(c), hi = SelMax(c);
    // The text limit counts what stays plus what comes; the rest of the insert is dropped.
    Pos room = std::max<Pos>(0, c.limit - (c.doc.Length() - (hi - lo)));
    if (static_cast<Pos>(text.size()) > room) {
        text = text.substr(0, static_cast<std::size_t>(room));
        if (text.empty() && lo == hi) {
            NotifyCommand(c, EN_MAXTEXT);
            return;
        }
    }
    Pos before = c.doc.Length();
    Pos linesBefore = c.doc.LineCount();
    Pos firstLine = c.doc.LineFromPosition(lo);
    bool crRemoved = c.doc.LineFromPosition(hi) != firstLine;
    c.doc.Replace(lo, hi - lo, text, mode);
    Pos inserted = c.doc.Length() - (before - (hi - lo)); // line ends may have shrunk
    c.anchor = c.caret = lo + inserted;
    NoteLongLine(c, c.doc.LineFromPosition(c.caret));
    c.desiredX = -1;
    AfterTextChange(c, firstLine, crRemoved || c.doc.LineCount() != linesBefore);
    EnsureCaretVisible(c);
    NotifySelChange(c, true);
}

void LoadText(Control &c, std::string_view text) {
    c.doc.SetText(text);
    AfterLoad(c);
}

void AfterLoad(Control &c) {
    if (c.doc.Length() > c.limit) {
        c.doc.Delete(c.limit, c.doc.Length() - c.limit, UndoMode::None);
        c.doc.SetModified(false);
    }
    c.anchor = c.caret = 0;
    c.desiredX = -1;
    c.xOffset = 0;
    for (View &v : c.views)
        v.firstLine = 0;
    c.longestLine = 0; // grows as lines are painted: measuring every line would slow the load
    c.folds = FoldState{};
    if (c.folding)
        c.folds.SetRanges(ComputeFoldRanges(c.doc));
    AfterTextChange(c, -1, true);
    NotifySelChange(c, true);
}

void DoUndo(Control &c, bool redo) {
    if (c.readOnly)
        return;
    UndoResult r = redo ? c.doc.Redo() : c.doc.Undo();
    if (!r.done)
        return;
    c.anchor = r.start;
    c.caret = r.end;
    NoteLongLine(c, c.doc.LineFromPosition(r.end));
    AfterTextChange(c, -1, true);
    EnsureCaretVisible(c);
    NotifySelChange(c, true);
}

void CopySelection(Control &c) {
    Pos lo = SelMin(c), hi = SelMax(c);
    if (lo == hi)
        return;
    std::string text;
    c.doc.ForEachSpan(lo, hi - lo, [&](const char *p, std::size_t n) { text.append(p, n); });
    std::string out = ExpandLineEnds(text); // other programs expect CR LF on the clipboard
    if (!OpenClipboard(c.hwnd))
        return;
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, out.size() + 1);
    if (mem) {
        if (void *p = GlobalLock(mem)) {
            std::memcpy(p, out.c_str(), out.size() + 1);
            GlobalUnlock(mem);
            if (!SetClipboardData(CF_TEXT, mem))
                GlobalFree(mem);
        } else {
            GlobalFree(mem);
        }
    }
    CloseClipboard();
}

void Paste(Control &c) {
    if (c.readOnly || !IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(c.hwnd))
        return;
    std::string text;
    if (HANDLE mem = GetClipboardData(CF_TEXT)) {
        if (const char *p = static_cast<const char *>(GlobalLock(mem))) {
            text.assign(p, strnlen(p, GlobalSize(mem)));
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
    if (!text.empty())
        ReplaceSelection(c, text, UndoMode::Step);
}

} // namespace codeedit
