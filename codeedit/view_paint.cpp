// Painting: each view draws only its visible lines into an off-screen bitmap, asking the
// scanner for the styled runs of each line, then the bitmap is copied in one blit.
#include <algorithm>
#include <cstdio>

#include "codeedit/control.h"

namespace codeedit {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF Rgb(COLORREF entry) { return entry & 0x00FFFFFF; }

void Fill(HDC dc, const RECT& r, COLORREF colour) {
    SetBkColor(dc, colour);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

bool Plain(const Control& c) { return !c.syntax; }
bool BlackAndWhite(const Control& c) { return !c.syntax && c.monochrome; }

COLORREF Background(const Control& c) { return BlackAndWhite(c) ? kWhite : Rgb(c.colours[kColEditBack]); }

COLORREF HighlightColour(const Control& c, int kind) {
    if (kind >= kHilite1 && kind <= kHilite4)
        return Rgb(c.colours[kColHilite1 + kind - 1]);
    if (kind == kHiliteError)
        return Rgb(c.colours[kColErrorLine]);
    return kBuildHiliteColour;
}

HFONT FontFor(const Control& c, bool bold, bool italic) {
    HFONT normal = c.fonts.normal ? c.fonts.normal : c.defaultFont;
    HFONT f = bold && italic ? c.fonts.boldItalic : bold ? c.fonts.bold : italic ? c.fonts.italic : normal;
    return f ? f : normal;
}

struct RunStyle {
    COLORREF colour;
    HFONT font;
};

RunStyle StyleOf(const Control& c, const StyleRun& run) {
    if (Plain(c))
        return {BlackAndWhite(c) ? kBlack : Rgb(c.colours[kColEditText]), FontFor(c, false, false)};
    std::uint32_t entry;
    if (run.role == Role::Keyword)
        entry = SharedKeywords().GroupColour(run.group);
    else
        entry = c.colours[ColorIndexOf(run.role)];
    bool bold = (entry & kColourStyleBold) != 0;
    bool italic = run.role == Role::Comment ? c.italicComments : (entry & kColourStyleItalic) != 0;
    return {Rgb(entry), FontFor(c, bold, italic)};
}

bool ShowsSelection(const Control& c) { return !c.hideSel && (c.focused || c.noHideSel) && c.anchor != c.caret; }

void PaintMargin(Control& c, HDC dc, Pos line, int y, bool exists) {
    int h = c.lineHeight;
    int bookmark = exists ? c.doc.GetMarkers().BookmarkAt(line) : 0;
    bool current = bookmark != 0 && bookmark == c.doc.GetMarkers().CurrentBookmark();
    COLORREF markBack = current ? Rgb(c.colours[kColSelBack]) : Rgb(c.colours[kColLineNumText]);
    int left = 0;
    if (c.lineNums) {
        int w = c.lineNumWidth;
        COLORREF back = bookmark ? markBack : Rgb(c.colours[kColLineNumBack]);
        Fill(dc, RECT{0, y, w - 1, y + h}, back);
        Fill(dc, RECT{w - 1, y, w, y + h}, Rgb(c.colours[kColSeparator]));
        if (exists) {
            char digits[16];
            int width = 1;
            if (c.leadingZeros)
                width = std::max(4, std::snprintf(digits, sizeof digits, "%d", static_cast<int>(c.doc.LineCount())));
            int n = std::snprintf(digits, sizeof digits, "%0*d", width, static_cast<int>(line + 1));
            COLORREF text = !bookmark ? Rgb(c.colours[kColLineNumText])
                            : current ? Rgb(c.colours[kColSelText])
                                      : Rgb(c.colours[kColLineNumBack]);
            SetTextColor(dc, text);
            SelectObject(dc, c.fonts.lineNumbers ? c.fonts.lineNumbers : FontFor(c, false, false));
            RECT r{0, y, w - 3, y + h};
            SetBkMode(dc, TRANSPARENT);
            DrawTextA(dc, digits, n, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            SetBkMode(dc, OPAQUE);
        }
        left = w;
    }
    int hilite = exists ? c.doc.GetMarkers().HighlightAt(line) : 0;
    Fill(dc, RECT{left, y, left + kSelBarWidth, y + h},
         hilite ? HighlightColour(c, hilite) : Rgb(c.colours[kColSelBar]));
    if (bookmark && !c.lineNums)
        Fill(dc, RECT{left + 1, y + 1, left + kSelBarWidth - 1, y + h - 1}, markBack);
}

void PaintLine(Control& c, HDC dc, const View& v, Pos line, int y) {
    int h = c.lineHeight;
    int left = TextLeft(c);
    bool exists = line < c.doc.LineCount();
    PaintMargin(c, dc, line, y, exists);
    int hilite = exists ? c.doc.GetMarkers().HighlightAt(line) : 0;
    RECT row{left, y, v.area.right, y + h};
    Fill(dc, row, hilite ? HighlightColour(c, hilite) : Background(c));
    if (!exists)
        return;

    Pos start = c.doc.LineStart(line);
    Pos length = c.doc.LineLength(line);
    c.lineText.resize(static_cast<std::size_t>(length));
    if (length)
        c.doc.CopyText(start, length, &c.lineText[0]);
    const std::string& text = c.lineText;

    // x of every character boundary, tabs expanded.
    c.xs.resize(text.size() + 1);
    int tab = std::max(1, c.tabWidth * c.aveWidth);
    int x = 0;
    c.xs[0] = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        x = ch == '\t' ? (x / tab + 1) * tab : x + c.charWidth[ch];
        c.xs[i + 1] = x;
    }
    int origin = left + kTextIndent - c.xOffset;

    Pos selLo = 0, selHi = 0;
    if (ShowsSelection(c)) {
        selLo = std::clamp<Pos>(SelMin(c) - start, 0, length);
        selHi = std::clamp<Pos>(SelMax(c) - start, 0, length);
        bool breakSelected = SelMax(c) > start + length && SelMin(c) <= start + length && line + 1 < c.doc.LineCount();
        int x0 = origin + c.xs[static_cast<std::size_t>(selLo)];
        int x1 = origin + c.xs[static_cast<std::size_t>(selHi)] + (breakSelected ? c.charWidth[' '] : 0);
        if (x1 > x0)
            Fill(dc, RECT{std::max(x0, left), y, std::min<int>(x1, v.area.right), y + h},
                 Rgb(c.colours[kColSelBack]));
    }

    c.runs.clear();
    if (c.syntax)
        ScanLine(text, SharedKeywords(), c.runs);
    else if (!text.empty())
        c.runs.push_back(StyleRun{0, static_cast<std::uint32_t>(text.size()), Role::Text, 0});

    RECT clip{left, y, v.area.right, y + h};
    SetBkMode(dc, TRANSPARENT);
    c.drawText.assign(text);
    std::replace(c.drawText.begin(), c.drawText.end(), '\t', ' ');
    c.dx.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        c.dx[i] = c.xs[i + 1] - c.xs[i];
    COLORREF selText = Rgb(c.colours[kColSelText]);
    for (const StyleRun& run : c.runs) {
        auto a = static_cast<Pos>(run.start);
        auto b = static_cast<Pos>(run.start + run.length);
        if (origin + c.xs[static_cast<std::size_t>(b)] < left)
            continue;
        if (origin + c.xs[static_cast<std::size_t>(a)] > v.area.right)
            break;
        RunStyle style = StyleOf(c, run);
        SelectObject(dc, style.font);
        // Pieces before, inside and after the selection.
        Pos cuts[4] = {a, std::clamp(selLo, a, b), std::clamp(selHi, a, b), b};
        for (int piece = 0; piece < 3; ++piece) {
            Pos p0 = cuts[piece], p1 = cuts[piece + 1];
            if (p1 <= p0)
                continue;
            SetTextColor(dc, piece == 1 ? selText : style.colour);
            ExtTextOutA(dc, origin + c.xs[static_cast<std::size_t>(p0)], y, ETO_CLIPPED, &clip,
                        c.drawText.data() + p0, static_cast<UINT>(p1 - p0), c.dx.data() + p0);
        }
    }
    SetBkMode(dc, OPAQUE);
}

void PaintView(Control& c, HDC dc, int index, const RECT& dirty) {
    const View& v = c.views[index];
    if (!v.visible || v.area.bottom <= v.area.top)
        return;
    int top = std::max<int>(dirty.top, v.area.top);
    int bottom = std::min<int>(dirty.bottom, v.area.bottom);
    if (bottom <= top)
        return;
    HRGN clip = CreateRectRgn(v.area.left, v.area.top, v.area.right, v.area.bottom);
    SelectClipRgn(dc, clip);
    int firstRow = (top - v.area.top) / c.lineHeight;
    int lastRow = (bottom - 1 - v.area.top) / c.lineHeight;
    for (int row = firstRow; row <= lastRow; ++row)
        PaintLine(c, dc, v, v.firstLine + row, v.area.top + row * c.lineHeight);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

bool EnsureBuffer(Control& c, HDC target, int w, int h) {
    if (c.memDC && c.memWidth >= w && c.memHeight >= h)
        return true;
    ReleasePaintBuffers(c);
    c.memDC = CreateCompatibleDC(target);
    c.memBitmap = CreateCompatibleBitmap(target, std::max(1, w), std::max(1, h));
    if (!c.memDC || !c.memBitmap) {
        ReleasePaintBuffers(c);
        return false;
    }
    c.oldBitmap = SelectObject(c.memDC, c.memBitmap);
    c.memWidth = w;
    c.memHeight = h;
    return true;
}

} // namespace

void ReleasePaintBuffers(Control& c) {
    if (c.memDC) {
        if (c.oldBitmap)
            SelectObject(c.memDC, c.oldBitmap);
        DeleteDC(c.memDC);
    }
    if (c.memBitmap)
        DeleteObject(c.memBitmap);
    c.memDC = nullptr;
    c.memBitmap = nullptr;
    c.oldBitmap = nullptr;
    c.memWidth = c.memHeight = 0;
}

void Paint(Control& c, HDC target, const RECT& dirty) {
    RECT client;
    GetClientRect(c.hwnd, &client);
    HDC dc = EnsureBuffer(c, target, client.right, client.bottom) ? c.memDC : target;
    HGDIOBJ oldFont = SelectObject(dc, FontFor(c, false, false));
    for (int i = 0; i < kMaxViews; ++i)
        PaintView(c, dc, i, dirty);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (c.split)
        Fill(dc, RECT{0, c.splitY, client.right, c.splitY + kSplitterHeight}, face);
    int barW = GetSystemMetrics(SM_CXVSCROLL), barH = GetSystemMetrics(SM_CYHSCROLL);
    Fill(dc, RECT{client.right - barW, client.bottom - barH, client.right, client.bottom}, face);
    SelectObject(dc, oldFont);
    if (dc != target)
        BitBlt(target, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, dc, dirty.left,
               dirty.top, SRCCOPY);
}

void InvalidateLines(Control& c, Pos firstLine, Pos lastLine) {
    for (const View& v : c.views) {
        if (!v.visible)
            continue;
        int top = v.area.top + (firstLine - v.firstLine) * c.lineHeight;
        int bottom = v.area.top + (lastLine - v.firstLine + 1) * c.lineHeight;
        top = std::max<int>(top, v.area.top);
        bottom = std::min<int>(bottom, v.area.bottom);
        if (bottom > top) {
            RECT r{0, top, v.area.right, bottom};
            InvalidateRect(c.hwnd, &r, FALSE);
        }
    }
}

} // namespace codeedit
