// Folding in the view: the fold strip beside the text, its clicks, the fold messages, and
// the row arithmetic that the layout and painting use to skip folded lines.
#include <algorithm>

#include "codeedit/control.h"

namespace codeedit {

namespace {

constexpr int kFoldWidth96 = 12;
constexpr int kBoxSize96 = 9;
constexpr UINT kFoldRestMs = 250;
// Larger insertions go straight to a scan instead of having their lines tested one by one.
constexpr Pos kMaxLinesChecked = 8;

// Keeps the folds on their lines while the text changes; the blocks are found again once
// typing rests.
class FoldListener final : public ChangeListener {
public:
    explicit FoldListener(Control &c) : c_(c) {}
    void OnTextChanged(const TextChange &change) override {
        if (!c_.folding)
            return;
        // Read before the folds follow the edit, which may itself remove the last hidden line.
        bool hadHidden = c_.folds.HasHidden();
        c_.folds.OnTextChanged(change);
        // Rows differ from lines if anything was hidden before or after the edit. Only a flag is
        // set here; AfterTextEdit does the view work.
        if (hadHidden != c_.folds.HasHidden() || c_.folds.HasHidden())
            c_.foldLayoutChanged = true;
        // Typing inside ordinary lines keeps the blocks (moved with their lines); only an
        // edit that can make or break one has the text scanned again once typing rests.
        bool scan = change.linesRemoved > 0 || change.linesAdded > kMaxLinesChecked;
        for (Pos line = change.line; !scan && line <= change.line + change.linesAdded; ++line)
            scan = c_.folds.OnBoundary(line) || AffectsFolds(c_.doc.GetLineText(line));
        if (scan) {
            c_.foldsNeedScan = true;
            // Setting a timer with the same id restarts it, so the scan waits for 250 ms without
            // another such edit.
            SetTimer(c_.hwnd, kFoldTimer, kFoldRestMs, nullptr);
        }
    }

private:
    Control &c_;
};

// Brings the views in line with new folds: a view whose top line is now hidden starts at the row
// before it. Callers that fold move the caret out first, so that UpdateCaret places it where it
// finally stands.
void AfterFoldChange(Control &c) {
    for (View &v : c.views)
        if (c.folds.IsHidden(v.firstLine))
            v.firstLine = c.folds.LineOfRow(c.folds.RowOf(v.firstLine) - 1, c.doc.LineCount());
    UpdateScrollBars(c);
    InvalidateAll(c);
    UpdateCaret(c);
}

// The caret never stays in a folded block: it moves to the block's first line.
void KeepCaretVisible(Control &c) {
    Pos line = c.doc.LineFromPosition(c.caret);
    if (!c.folds.IsHidden(line))
        return;
    Pos first = c.folds.LineOfRow(c.folds.RowOf(line) - 1, c.doc.LineCount());
    Pos end = c.doc.LineEnd(first);
    // Both ends of the selection move, so an anchor elsewhere is given up too.
    SetSelection(c, end, end);
}

} // namespace

int FoldWidth(const Control &c) {
    return c.folding ? ScaledToDpi(c, kFoldWidth96) : 0;
}

void EnableFolding(Control &c, bool on) {
    // The listener is added on the first call and stays registered when folding is turned off; it
    // then returns at once. ReleaseFolding is what removes it.
    if (!c.foldListener) {
        c.foldListener = std::make_shared<FoldListener>(c);
        c.doc.AddListener(c.foldListener.get());
    }
    if (c.folding == on)
        return;
    c.folding = on;
    // A fresh state forgets which blocks were folded, so turning folding off shows the hidden
    // lines again. Layout follows because the strip's width changes where the text begins.
    c.folds = FoldState{};
    if (on)
        c.folds.SetRanges(ComputeFoldRanges(c.doc));
    Layout(c);
}

// Must run while the control and its document still exist. The document holds a plain pointer to
// the listener, so it is unregistered before the last owner here lets go.
void ReleaseFolding(Control &c) {
    if (c.foldListener)
        c.doc.RemoveListener(c.foldListener.get());
    c.foldListener.reset();
}

void RefreshFolds(Control &c) {
    // A window timer repeats until killed. This and the flag come before the folding test, so a
    // scan left pending when folding was turned off ends too.
    KillTimer(c.hwnd, kFoldTimer);
    c.foldsNeedScan = false;
    if (!c.folding)
        return;
    c.folds.SetRanges(ComputeFoldRanges(c.doc));
    c.foldLayoutChanged = false;
    AfterFoldChange(c);
}

void AfterTextEdit(Control &c) {
    if (c.foldLayoutChanged) {
        c.foldLayoutChanged = false;
        AfterFoldChange(c);
    }
}

Pos RowOf(const Control &c, Pos line) {
    return c.folds.HasHidden() ? c.folds.RowOf(line) : line;
}

Pos LineOfRow(const Control &c, Pos row) {
    if (!c.folds.HasHidden())
        return std::clamp<Pos>(row, 0, std::max<Pos>(0, c.doc.LineCount() - 1));
    return c.folds.LineOfRow(std::max<Pos>(0, row), c.doc.LineCount());
}

Pos RowCount(const Control &c) {
    return c.folds.HasHidden() ? c.folds.RowCount(c.doc.LineCount()) : c.doc.LineCount();
}

void ScrollRows(Control &c, int view, Pos rows) {
    ScrollView(c, view, LineOfRow(c, RowOf(c, c.views[view].firstLine) + rows));
}

bool RevealLine(Control &c, Pos line) {
    if (!c.folding || !c.folds.Reveal(line))
        return false;
    AfterFoldChange(c);
    return true;
}

void PaintFoldMark(Control &c, HDC dc, Pos line, int y) {
    if (!c.folding)
        return;
    int state = c.folds.StateAt(line);
    if (!state)
        return;
    const int foldWidth = ScaledToDpi(c, kFoldWidth96), boxSize = ScaledToDpi(c, kBoxSize96);
    // Centres the box in the strip: at 96 DPI, 12 less 9 leaves 3, so one pixel goes to the left
    // and two to the right.
    const int left = TextLeft(c) - foldWidth + (foldWidth - boxSize) / 2;
    const int top = y + (c.lineHeight - boxSize) / 2;
    const COLORREF ink = c.colours[kColLineNumText] & 0xFFFFFF;
    const COLORREF paper = c.colours[kColSelBar] & 0xFFFFFF;
    auto fill = [&](int x0, int y0, int x1, int y1, COLORREF colour) {
        RECT r{x0, y0, x1, y1};
        // An opaque ExtTextOut without characters fills the rectangle with the background colour,
        // so no brush has to be made.
        SetBkColor(dc, colour);
        ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    };
    fill(left, top, left + boxSize, top + boxSize, ink);
    fill(left + 1, top + 1, left + boxSize - 1, top + boxSize - 1, paper);
    // For a box of 9 this bar covers columns 2 to 6 of row 4, the middle row.
    fill(left + 2, top + boxSize / 2, left + boxSize - 2, top + boxSize / 2 + 1, ink); // minus
    if (state == 2) {
        fill(left + boxSize / 2, top + 2, left + boxSize / 2 + 1, top + boxSize - 2, ink); // plus
        // A line under a folded block's first line shows that lines are hidden below it.
        fill(TextLeft(c), y + c.lineHeight - 1, c.views[0].area.right, y + c.lineHeight, ink);
    }
}

// Returns true for a click anywhere in the strip, even beside a line without a block, so that
// OnMouseDown starts no selection there.
bool OnFoldClick(Control &c, int view, POINT pt) {
    if (!c.folding || pt.x < TextLeft(c) - FoldWidth(c) || pt.x >= TextLeft(c))
        return false;
    // With a scan still pending the ranges may not match the text, and Toggle could act on a block
    // that has changed.
    if (c.foldsNeedScan) {
        KillTimer(c.hwnd, kFoldTimer);
        c.foldsNeedScan = false;
        c.folds.SetRanges(ComputeFoldRanges(c.doc)); // the blocks as the text is now
    }
    Pos line = c.doc.LineFromPosition(PosFromPoint(c, view, pt));
    if (c.folds.Toggle(line)) {
        KeepCaretVisible(c);
        AfterFoldChange(c);
    }
    return true;
}

bool HandleFoldMessage(Control &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (msg) {
    case CEM_SETFOLDING:
        EnableFolding(c, wParam != 0);
        result = 0;
        return true;
    case CEM_FOLDALL:
        if (c.folding) {
            if (c.foldsNeedScan)
                RefreshFolds(c);
            if (wParam)
                c.folds.FoldAll();
            else
                c.folds.UnfoldAll();
            KeepCaretVisible(c);
            AfterFoldChange(c);
        }
        result = 0;
        return true;
    case CEM_TOGGLEFOLD:
        result = 0;
        if (c.folding) {
            if (c.foldsNeedScan)
                RefreshFolds(c);
            if (c.folds.Toggle(static_cast<Pos>(wParam))) {
                KeepCaretVisible(c);
                AfterFoldChange(c);
                result = 1;
            }
        }
        return true;
    case CEM_GETFOLDSTATE: {
        Pos line = static_cast<Pos>(wParam);
        // Hidden wins over the line's own state: 3 is a line inside a folded block, 2 a folded
        // first line, 0 no block or folding off.
        result = !c.folding ? 0 : c.folds.IsHidden(line) ? 3 : c.folds.StateAt(line);
        return true;
    }
    case CEM_REVEALLINE:
        result = RevealLine(c, static_cast<Pos>(wParam)) ? 1 : 0;
        return true;
    default:
        (void)lParam;
        return false;
    }
}

} // namespace codeedit
