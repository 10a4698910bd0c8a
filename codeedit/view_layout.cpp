// Fonts and metrics, the layout of views and scroll bars, positions in pixels, scrolling
// and the caret.
#include <algorithm>
#include <iterator>

#include "codeedit/control.h"

namespace codeedit {

namespace {

// Measures the fonts, turns document positions into pixels and back, and scrolls the views.
// ApplyFonts stores the metrics that the other functions multiply and divide by, so it has to run
// before a layout that depends on a new font. Layout then shares out the client area and refreshes
// the scroll bars and the caret. Scroll messages become a first line or an x offset, which
// ScrollView and ScrollHorizontal bound, store and show. Vertical arithmetic is done in rows,
// converted by RowOf and LineOfRow, because folded lines take up no row.
HFONT NormalFont(const Control &c) {
    return c.fonts.normal ? c.fonts.normal : c.defaultFont;
}

SCROLLINFO ScrollInfo(UINT mask) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = mask;
    return si;
}

int TabPixels(const Control &c) {
    // WidthOf and PosFromX divide by this, so it may not be 0.
    return std::max(1, c.tabWidth * c.aveWidth);
}

int TextWidth(const Control &c, int view) {
    // A window narrower than its margin gives 1, so the page sent to the bar, an unsigned number,
    // cannot come from a negative width.
    return std::max<int>(1, c.views[view].area.right - TextLeft(c) - kTextIndent);
}

// In steps of a few characters: typing at the end of the longest line then changes the bar
// once a step rather than at every keystroke.
int HorizontalRange(const Control &c) {
    constexpr Pos kStep = 16;
    // Rounds up to a multiple of 16: 16 stays 16 and 17 becomes 32. PaintLine raises longestLine
    // as it meets longer lines.
    Pos chars = (c.longestLine + kStep - 1) / kStep * kStep;
    // An estimate from the average width. The four tab widths added are slack for lines that come
    // out wider than that.
    return chars * c.aveWidth + c.tabWidth * c.aveWidth * 4 + kTextIndent;
}

// Width of [0, end) of a line's text, tabs expanded.
int WidthOf(const Control &c, const char *text, std::size_t end) {
    int x = 0;
    int tab = TabPixels(c);
    for (std::size_t i = 0; i < end; ++i) {
        // Bytes above 127 would be negative as plain char and index before the table.
        auto ch = static_cast<unsigned char>(text[i]);
        // A tab goes to the next stop and always moves: with stops 32 apart, x = 31 goes to 32 and
        // x = 32 goes to 64.
        x = ch == '\t' ? (x / tab + 1) * tab : x + c.charWidth[ch];
    }
    return x;
}

} // namespace

// Client x where the text area starts. From the left come the number column, the selection bar and
// the fold strip; callers add kTextIndent to reach the first character.
int TextLeft(const Control &c) {
    return (c.lineNums ? c.lineNumWidth : 0) + SelBarWidth(c) + FoldWidth(c);
}

// Measures with the fonts now set in c. It does not move the views or ask for a repaint, though
// both depend on the new line height.
void ApplyFonts(Control &c) {
    HDC dc = GetDC(c.hwnd);
    HGDIOBJ old = SelectObject(dc, NormalFont(c));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // Row arithmetic divides by lineHeight, so a failed query, which leaves tm zero, must still
    // give 1.
    c.lineHeight = std::max<int>(1, tm.tmHeight);
    c.aveWidth = std::max<int>(1, tm.tmAveCharWidth);
    INT widths[256];
    if (GetCharWidth32A(dc, 0, 255, widths)) {
        // No negative widths: character boundaries then never run backwards along a line, which
        // the hit test relies on.
        for (int i = 0; i < 256; ++i)
            c.charWidth[i] = std::max<int>(0, widths[i]);
    } else {
        std::fill(std::begin(c.charWidth), std::end(c.charWidth), c.aveWidth);
    }
    // The number column needs just the height here, to centre its digits in the row.
    SelectObject(dc, c.fonts.lineNumbers ? c.fonts.lineNumbers : NormalFont(c));
    TEXTMETRICA lineTm{};
    GetTextMetricsA(dc, &lineTm);
    c.lineNumHeight = lineTm.tmHeight;
    // The faces were compared with the old widths, so the next Paint has to run LearnFaces again.
    c.facesKnown = false;
    SelectObject(dc, old);
    ReleaseDC(c.hwnd, dc);
    // A caret keeps the size it was created with, so a new line height needs a new caret. It
    // starts hidden and unplaced; the reset fields make UpdateCaret place and show it again.
    if (c.focused) {
        DestroyCaret();
        CreateCaret(c.hwnd, nullptr, c.overwrite ? c.aveWidth : 2, c.lineHeight);
        c.caretAt = POINT{-1, -1};
        c.caretShown = false;
    }
}

// Order matters: the areas and visible flags come first, because the bar ranges and the caret
// position are worked out from them.
void Layout(Control &c) {
    RECT rc;
    GetClientRect(c.hwnd, &rc);
    int barH = GetSystemMetrics(SM_CYHSCROLL);
    int barW = GetSystemMetrics(SM_CXVSCROLL);
    int bottom = std::max<int>(0, rc.bottom - barH);
    int width = std::max<int>(0, rc.right - barW);
    MoveWindow(c.hscroll, 0, bottom, width, barH, TRUE);
    if (c.split) {
        // Keeps a line of text in each pane where there is room. With bottom 300 and line height
        // 16, splitY stays between 16 and 284 less the splitter's height. With bottom 20 both
        // limits are 16; the inner max keeps the upper limit from falling below the lower one,
        // which clamp does not allow.
        int lowest = std::min(bottom, c.lineHeight);
        c.splitY = std::clamp<int>(c.splitY, lowest, std::max(lowest, bottom - c.lineHeight - kSplitterHeight));
        c.views[0].area = RECT{0, 0, width, c.splitY};
        c.views[1].area = RECT{0, c.splitY + kSplitterHeight, width, bottom};
    } else {
        c.views[0].area = RECT{0, 0, width, bottom};
        c.views[1].area = RECT{0, 0, 0, 0};
    }
    for (int i = 0; i < kMaxViews; ++i) {
        View &v = c.views[i];
        v.visible = i == 0 || c.split;
        MoveWindow(v.vscroll, width, v.area.top, barW, v.area.bottom - v.area.top, TRUE);
        // SW_SHOWNA shows the bar without activating it.
        ShowWindow(v.vscroll, v.visible ? SW_SHOWNA : SW_HIDE);
    }
    UpdateScrollBars(c);
    InvalidateAll(c);
    UpdateCaret(c);
}

// Counts whole lines: 100 pixels at 16 a line give 6. At least 1, so that paging and caret
// scrolling still work in a view lower than a line.
int VisibleLines(const Control &c, int view) {
    const RECT &a = c.views[view].area;
    return std::max(1, static_cast<int>(a.bottom - a.top) / c.lineHeight);
}

namespace {

bool SameLook(const SCROLLBARINFO &a, const SCROLLBARINFO &b) {
    return a.xyThumbTop == b.xyThumbTop && a.xyThumbBottom == b.xyThumbBottom &&
           std::equal(std::begin(a.rgstate), std::end(a.rgstate), std::begin(b.rgstate));
}

// Drawing a bar costs more than the edit itself (some 5 ms under Wine's themes), and one line
// more in a long text moves no pixel of its thumb: only changes go, and the bar is repainted
// only when its thumb or its enabled parts look different.
void SetBar(Control &c, int index, HWND bar, int max, int page, int pos) {
    SCROLLINFO &last = c.barState[index];
    // cbSize stays 0 until the first call has stored its values, so a new bar is never taken for
    // unchanged.
    if (last.cbSize && last.nMax == max && last.nPage == static_cast<UINT>(page) && last.nPos == pos)
        return;
    // SIF_DISABLENOSCROLL greys the bar when all fits, where it would otherwise be hidden.
    SCROLLINFO si = ScrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL);
    si.nMax = max;
    si.nPage = static_cast<UINT>(page);
    si.nPos = pos;
    SCROLLBARINFO before{}, after{};
    before.cbSize = after.cbSize = sizeof(SCROLLBARINFO);
    const bool known = last.cbSize && GetScrollBarInfo(bar, OBJID_CLIENT, &before);
    SetScrollInfo(bar, SB_CTL, &si, !known);
    // A state that cannot be read afterwards counts as changed.
    if (known && !(GetScrollBarInfo(bar, OBJID_CLIENT, &after) && SameLook(before, after)))
        InvalidateRect(bar, nullptr, FALSE);
    last = si;
}

} // namespace

// With 100 rows and 20 visible, the vertical bar gets range 0 to 99 and page 20, so its thumb
// stops at 80, the same last first row that ScrollView allows.
void UpdateScrollBars(Control &c) {
    for (int i = 0; i < kMaxViews; ++i)
        if (c.views[i].visible)
            SetBar(c, i, c.views[i].vscroll, std::max<Pos>(0, RowCount(c) - 1), VisibleLines(c, i),
                   RowOf(c, c.views[i].firstLine));
    // Both views share this bar, kept in the slot after theirs. The range is stretched when
    // xOffset lies past the estimate, as it may after EnsureCaretVisible; the bar would otherwise
    // cut the position back.
    SetBar(c, kMaxViews, c.hscroll, std::max(HorizontalRange(c), c.xOffset + TextWidth(c, 0)), TextWidth(c, 0),
           c.xOffset);
}

// Pixels from the start of the line's text to pos, without indent or scrolling. A pos outside the
// line is clamped to its ends. The text goes through c.lineText, which PaintLine also uses, so
// this must not be called while a line is being painted.
int LineWidthTo(Control &c, Pos line, Pos pos) {
    Pos start = c.doc.LineStart(line);
    if (start < 0)
        return 0;
    Pos n = std::clamp<Pos>(pos - start, 0, c.doc.LineLength(line));
    c.lineText.resize(static_cast<std::size_t>(n));
    c.doc.CopyText(start, n, &c.lineText[0]);
    return WidthOf(c, c.lineText.data(), c.lineText.size());
}

// Walks the line with the same advances as the painting, so a click lands on the character drawn
// there. An x past the last character gives the end of the line, and a line that does not exist
// gives the end of the document.
Pos PosFromX(Control &c, Pos line, int x) {
    Pos start = c.doc.LineStart(line);
    if (start < 0)
        return c.doc.Length();
    Pos n = c.doc.LineLength(line);
    c.lineText.resize(static_cast<std::size_t>(n));
    c.doc.CopyText(start, n, &c.lineText[0]);
    int cx = 0;
    int tab = TabPixels(c);
    for (Pos i = 0; i < n; ++i) {
        auto ch = static_cast<unsigned char>(c.lineText[static_cast<std::size_t>(i)]);
        int next = ch == '\t' ? (cx / tab + 1) * tab : cx + c.charWidth[ch];
        // The nearer boundary wins. For a character from 10 to 18 the middle is 14: x = 13 gives
        // the position before it, x = 14 goes on to the one after.
        if (x < (cx + next + 1) / 2)
            return start + i;
        cx = next;
    }
    return start + n;
}

// Client coordinates, which may lie outside the view when pos is scrolled away; UpdateCaret tests
// for that.
POINT PointOfPos(Control &c, int view, Pos pos) {
    Pos line = c.doc.LineFromPosition(pos);
    const View &v = c.views[view];
    return POINT{TextLeft(c) + kTextIndent + LineWidthTo(c, line, pos) - c.xOffset,
                 static_cast<LONG>(v.area.top + (RowOf(c, line) - RowOf(c, v.firstLine)) * c.lineHeight)};
}

Pos PosFromPoint(Control &c, int view, POINT pt) {
    const View &v = c.views[view];
    int dy = pt.y - v.area.top;
    // Rounds down for points above the view too, where plain division would give row 0. At 16 a
    // line, dy = -1 gives row -1 and dy = -17 gives -2, so the point means a row above the first.
    Pos row = dy >= 0 ? dy / c.lineHeight : -((-dy + c.lineHeight - 1) / c.lineHeight);
    Pos line = LineOfRow(c, RowOf(c, v.firstLine) + row);
    return PosFromX(c, line, pt.x - TextLeft(c) - kTextIndent + c.xOffset);
}

// The splitter itself counts as the upper view.
int ViewAt(const Control &c, int y) {
    return c.split && y >= c.splitY + kSplitterHeight ? 1 : 0;
}

namespace {

// The editor's 9 x 9 line marker, when it sits on this control, follows its line as the
// view scrolls, and shrinks to nothing once the line leaves the view.
void MoveLineMarker(Control &c, int view, Pos linesScrolled) {
    HWND marker = c.linked.picture;
    if (!marker || view != c.active || GetParent(marker) != c.hwnd)
        return;
    RECT r;
    GetWindowRect(marker, &r);
    // A child window is placed in its parent's client coordinates, while GetWindowRect gives
    // screen ones.
    MapWindowPoints(nullptr, c.hwnd, reinterpret_cast<POINT *>(&r), 2);
    // A marker already shrunk to nothing is left so.
    if (r.right <= r.left)
        return;
    // linesScrolled is a number of rows, positive when the text moves up.
    int top = r.top - linesScrolled * c.lineHeight;
    const RECT &area = c.views[view].area;
    if (top < area.top || top + (r.bottom - r.top) > area.bottom)
        SetWindowPos(marker, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(marker, nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void ScrollView(Control &c, int view, Pos firstLine) {
    View &v = c.views[view];
    // The last page stays full: 100 rows with 20 visible stop at row 80.
    Pos maxFirst = LineOfRow(c, std::max<Pos>(0, RowCount(c) - VisibleLines(c, view)));
    firstLine = std::clamp<Pos>(firstLine, 0, maxFirst);
    // A line inside a closed fold cannot head the view, so a row before it is taken.
    if (c.folds.HasHidden() && c.folds.IsHidden(firstLine))
        firstLine = LineOfRow(c, RowOf(c, firstLine) - 1);
    if (firstLine == v.firstLine)
        return;
    // Must be taken before v.firstLine is overwritten. At 16 pixels a line, a delta of 3 moves the
    // picture up by 48.
    Pos delta = RowOf(c, firstLine) - RowOf(c, v.firstLine);
    MoveLineMarker(c, view, delta);
    v.firstLine = firstLine;
    // With allDirty set the whole window is due for painting already.
    if (!c.allDirty) {
        // A short scroll moves the pixels and paints only the lines that come in.
        if (delta > -VisibleLines(c, view) && delta < VisibleLines(c, view) && IsWindowVisible(c.hwnd))
            ScrollWindowEx(c.hwnd, 0, -delta * c.lineHeight, &v.area, &v.area, nullptr, nullptr, SW_INVALIDATE);
        else
            InvalidateRect(c.hwnd, &v.area, FALSE);
    }
    UpdateScrollBars(c);
    UpdateCaret(c);
}

// Bounded below only, so the caret can be followed past the estimated range. One offset serves
// both views, hence the full repaint.
void ScrollHorizontal(Control &c, int x) {
    x = std::max(0, x);
    if (x == c.xOffset)
        return;
    c.xOffset = x;
    InvalidateAll(c);
    UpdateScrollBars(c);
    UpdateCaret(c);
}

// Rows first, then columns. A caret above the view brings its line to the top, one below brings it
// to the bottom: with 20 visible lines and the caret in row 35, the first row becomes 16.
void EnsureCaretVisible(Control &c) {
    int view = c.active;
    const View &v = c.views[view];
    Pos line = c.doc.LineFromPosition(c.caret);
    int visible = VisibleLines(c, view);
    Pos row = RowOf(c, line), firstRow = RowOf(c, v.firstLine);
    if (row < firstRow)
        ScrollView(c, view, line);
    else if (row >= firstRow + visible)
        ScrollView(c, view, LineOfRow(c, row - visible + 1));
    // x and xOffset both count from the start of the text, so they compare directly.
    int x = LineWidthTo(c, line, c.caret);
    int width = TextWidth(c, view);
    // Jumps a quarter of the width further than needed, so typing does not scroll at each
    // character. With width 400, a caret at x = 1000 scrolls to 700 and stands 300 pixels in.
    if (x < c.xOffset)
        ScrollHorizontal(c, x - width / 4);
    else if (x > c.xOffset + width - c.aveWidth)
        ScrollHorizontal(c, x - width + width / 4);
}

void UpdateCaret(Control &c) {
    if (!c.focused)
        return;
    const View &v = c.views[c.active];
    POINT p = PointOfPos(c, c.active, c.caret);
    // Up to half a line may be cut off at the bottom, but nothing at the top. The test on TextLeft
    // keeps the caret out of the margin when the text is scrolled sideways.
    bool inside = p.y >= v.area.top && p.y + c.lineHeight <= v.area.bottom + c.lineHeight / 2 && p.x >= TextLeft(c) &&
                  p.x < v.area.right;
    if (inside) {
        if (p.x != c.caretAt.x || p.y != c.caretAt.y) {
            SetCaretPos(p.x, p.y);
            c.caretAt = p;
        }
        // Windows counts hides and shows, and two hides need two shows. caretShown keeps them in
        // pairs.
        if (!c.caretShown) {
            ShowCaret(c.hwnd);
            c.caretShown = true;
        }
    } else if (c.caretShown) {
        HideCaret(c.hwnd);
        c.caretShown = false;
    }
}

namespace {

// The position a thumb message asks for: the 16-bit one in the message, unless the
// range is too large for it and the bar is one of ours.
int ThumbPos(WPARAM wParam, HWND bar, int rangeMax, bool ownBar) {
    // The message holds 16 bits, so position 70000 would arrive as 4464. If the bar cannot be
    // asked, those 16 bits are used after all.
    if (ownBar && (LOWORD(wParam) == SB_THUMBTRACK || rangeMax > 0xFFFF)) {
        SCROLLINFO si = ScrollInfo(SIF_TRACKPOS);
        if (GetScrollInfo(bar, SB_CTL, &si))
            return si.nTrackPos;
    }
    return HIWORD(wParam);
}

} // namespace

void OnVScroll(Control &c, WPARAM wParam, HWND bar) {
    // A message without one of our bars scrolls the active view.
    int view = bar && bar == c.views[1].vscroll ? 1 : (bar && bar == c.views[0].vscroll ? 0 : c.active);
    bool ownBar = bar && bar == c.views[view].vscroll;
    Pos first = RowOf(c, c.views[view].firstLine); // the bar counts rows
    // A page keeps one line of the old view in sight: 20 visible lines move by 19.
    int page = std::max(1, VisibleLines(c, view) - 1);
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        first -= 1;
        break;
    case SB_LINEDOWN:
        first += 1;
        break;
    case SB_PAGEUP:
        first -= page;
        break;
    case SB_PAGEDOWN:
        first += page;
        break;
    case SB_TOP:
        first = 0;
        break;
    case SB_BOTTOM:
        // One past the last row; ScrollView brings it back to the last full page.
        first = RowCount(c);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        first = ThumbPos(wParam, bar, RowCount(c), ownBar);
        break;
    default:
        return;
    }
    ScrollView(c, view, LineOfRow(c, first));
}

void OnHScroll(Control &c, WPARAM wParam, HWND bar) {
    bool ownBar = bar && bar == c.hscroll;
    int x = c.xOffset;
    int width = TextWidth(c, 0);
    switch (LOWORD(wParam)) {
    case SB_LINELEFT:
        x -= c.aveWidth;
        break;
    case SB_LINERIGHT:
        x += c.aveWidth;
        break;
    case SB_PAGELEFT:
        x -= width;
        break;
    case SB_PAGERIGHT:
        x += width;
        break;
    case SB_LEFT:
        x = 0;
        break;
    case SB_RIGHT:
        x = HorizontalRange(c) - width;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        x = ThumbPos(wParam, bar, HorizontalRange(c), ownBar);
        break;
    default:
        return;
    }
    // ScrollHorizontal sets no upper limit, so it is applied here.
    ScrollHorizontal(c, std::min(x, std::max(0, HorizontalRange(c) - width)));
    // ScrollHorizontal returns early when the offset is unchanged, without refreshing the bar.
    UpdateScrollBars(c);
}

void ToggleSplit(Control &c) {
    c.split = !c.split;
    if (c.split) {
        // Half of the undivided view, read before Layout changes its area. Layout then clamps it.
        c.splitY = (c.views[0].area.bottom - c.views[0].area.top) / 2;
        c.views[1].firstLine = c.views[0].firstLine;
    } else {
        // The lower view is about to go, so the caret has to belong to the upper one.
        c.active = 0;
    }
    Layout(c);
}

} // namespace codeedit
