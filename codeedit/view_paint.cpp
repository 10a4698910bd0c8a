// Painting: each view draws only its visible lines into an off-screen bitmap, asking the
// scanner for the styled runs of each line, then the bitmap is copied in one blit.
#include <algorithm>
#include <cstdio>

#include "codeedit/control.h"

namespace codeedit {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF Rgb(COLORREF entry) {
    return entry & 0x00FFFFFF;
}

// A solid rectangle through the DC brush: the cheapest fill GDI has.
void Fill(HDC dc, const RECT &r, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
}

bool Plain(const Control &c) {
    return !c.syntax;
}
bool BlackAndWhite(const Control &c) {
    return !c.syntax && c.monochrome;
}

COLORREF Background(const Control &c) {
    return BlackAndWhite(c) ? kWhite : Rgb(c.colours[kColEditBack]);
}

COLORREF HighlightColour(const Control &c, int kind) {
    if (kind >= kHilite1 && kind <= kHilite4)
        return Rgb(c.colours[kColHilite1 + kind - 1]);
    if (kind == kHiliteError)
        return Rgb(c.colours[kColErrorLine]);
    return kBuildHiliteColour;
}

HFONT FontFor(const Control &c, bool bold, bool italic) {
    HFONT normal = c.fonts.normal ? c.fonts.normal : c.defaultFont;
    HFONT f = bold && italic ? c.fonts.boldItalic : bold ? c.fonts.bold : italic ? c.fonts.italic : normal;
    return f ? f : normal;
}

struct RunStyle {
    COLORREF colour;
    HFONT font;
};

RunStyle StyleOf(const Control &c, const StyleRun &run) {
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

bool ShowsSelection(const Control &c) {
    return !c.hideSel && (c.focused || c.noHideSel) && c.anchor != c.caret;
}

// The number column and the strip beside it for one line; the column's plain background
// is already filled.
void PaintMargin(Control &c, HDC dc, Pos line, int y, int digits) {
    int h = c.lineHeight;
    const Markers &marks = c.doc.GetMarkers();
    int bookmark = marks.BookmarkAt(line);
    bool current = bookmark != 0 && bookmark == marks.CurrentBookmark();
    COLORREF markBack = current ? Rgb(c.colours[kColSelBack]) : Rgb(c.colours[kColLineNumText]);
    int left = c.lineNums ? c.lineNumWidth : 0;
    if (c.lineNums) {
        if (bookmark)
            Fill(dc, RECT{0, y, c.lineNumWidth - 1, y + h}, markBack);
        char text[16];
        int n = std::snprintf(text, sizeof text, "%0*d", digits, static_cast<int>(line + 1));
        SetTextColor(dc, !bookmark ? Rgb(c.colours[kColLineNumText])
                         : current ? Rgb(c.colours[kColSelText])
                                   : Rgb(c.colours[kColLineNumBack]));
        ExtTextOutA(dc, c.lineNumWidth - 3, y + (h - c.lineNumHeight) / 2, 0, nullptr, text, static_cast<UINT>(n),
                    nullptr);
    } else if (bookmark) {
        Fill(dc, RECT{left + 1, y + 1, left + kSelBarWidth - 1, y + h - 1}, markBack);
    }
}

void PaintLine(Control &c, HDC dc, const View &v, Pos line, int y, HFONT &selected) {
    int h = c.lineHeight;
    int left = TextLeft(c);
    if (int hilite = c.doc.GetMarkers().HighlightAt(line))
        Fill(dc, RECT{left - kSelBarWidth, y, v.area.right, y + h}, HighlightColour(c, hilite));

    Pos start = c.doc.LineStart(line);
    Pos length = c.doc.LineLength(line);
    c.longestLine = std::max(c.longestLine, length);
    c.lineText.resize(static_cast<std::size_t>(length));
    if (length)
        c.doc.CopyText(start, length, &c.lineText[0]);
    const std::string &text = c.lineText;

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
            Fill(dc, RECT{std::max(x0, left), y, std::min<int>(x1, v.area.right), y + h}, Rgb(c.colours[kColSelBack]));
    }
    if (text.empty())
        return;

    c.runs.clear();
    if (c.syntax)
        ScanLine(text, SharedKeywords(), c.runs);
    else
        c.runs.push_back(StyleRun{0, static_cast<std::uint32_t>(text.size()), Role::Text, 0});

    RECT clip{left, y, v.area.right, y + h};
    c.drawText.assign(text);
    std::replace(c.drawText.begin(), c.drawText.end(), '\t', ' ');
    c.dx.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        c.dx[i] = c.xs[i + 1] - c.xs[i];
    COLORREF selText = Rgb(c.colours[kColSelText]);
    // Runs of one style, and the blanks between them, go out in one text call.
    auto draw = [&](Pos a, Pos b, const RunStyle &style) {
        if (style.font != selected) {
            SelectObject(dc, style.font);
            selected = style.font;
        }
        // Pieces before, inside and after the selection.
        Pos cuts[4] = {a, std::clamp(selLo, a, b), std::clamp(selHi, a, b), b};
        for (int piece = 0; piece < 3; ++piece) {
            Pos p0 = cuts[piece], p1 = cuts[piece + 1];
            if (p1 <= p0)
                continue;
            SetTextColor(dc, piece == 1 ? selText : style.colour);
            ExtTextOutA(dc, origin + c.xs[static_cast<std::size_t>(p0)], y, ETO_CLIPPED, &clip, c.drawText.data() + p0,
                        static_cast<UINT>(p1 - p0), c.dx.data() + p0);
        }
    };
    bool open = false;
    Pos openStart = 0, openEnd = 0;
    RunStyle openStyle{};
    for (const StyleRun &run : c.runs) {
        auto a = static_cast<Pos>(run.start);
        auto b = static_cast<Pos>(run.start + run.length);
        if (origin + c.xs[static_cast<std::size_t>(b)] < left)
            continue;
        if (origin + c.xs[static_cast<std::size_t>(a)] > v.area.right)
            break;
        bool blank = std::all_of(c.drawText.begin() + a, c.drawText.begin() + b, [](char ch) { return ch == ' '; });
        if (blank) {
            if (open)
                openEnd = b; // blanks look the same in any style
            continue;
        }
        RunStyle style = StyleOf(c, run);
        if (open && style.font == openStyle.font && style.colour == openStyle.colour) {
            openEnd = b;
            continue;
        }
        if (open)
            draw(openStart, openEnd, openStyle);
        open = true;
        openStart = a;
        openEnd = b;
        openStyle = style;
    }
    if (open)
        draw(openStart, openEnd, openStyle);
}

void PaintView(Control &c, HDC dc, int index, const RECT &dirty) {
    const View &v = c.views[index];
    if (!v.visible || v.area.bottom <= v.area.top)
        return;
    int top = std::max<int>(dirty.top, v.area.top);
    int bottom = std::min<int>(dirty.bottom, v.area.bottom);
    if (bottom <= top)
        return;
    HRGN clip = CreateRectRgn(v.area.left, top, v.area.right, bottom);
    SelectClipRgn(dc, clip);

    // Backgrounds in whole columns first, then what each line adds.
    int textLeft = TextLeft(c);
    int barLeft = textLeft - kSelBarWidth;
    if (c.lineNums) {
        Fill(dc, RECT{0, top, c.lineNumWidth - 1, bottom}, Rgb(c.colours[kColLineNumBack]));
        Fill(dc, RECT{c.lineNumWidth - 1, top, c.lineNumWidth, bottom}, Rgb(c.colours[kColSeparator]));
    }
    Fill(dc, RECT{barLeft, top, textLeft, bottom}, Rgb(c.colours[kColSelBar]));
    Fill(dc, RECT{textLeft, top, v.area.right, bottom}, Background(c));

    int firstRow = (top - v.area.top) / c.lineHeight;
    int lastRow = (bottom - 1 - v.area.top) / c.lineHeight;
    Pos lastLine = std::min<Pos>(v.firstLine + lastRow, c.doc.LineCount() - 1);
    Pos firstLine = v.firstLine + firstRow;

    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    SelectObject(dc, c.fonts.lineNumbers ? c.fonts.lineNumbers : FontFor(c, false, false));
    int digits = 1;
    if (c.leadingZeros)
        for (Pos n = c.doc.LineCount(); n >= 10 || digits < 4; n /= 10)
            ++digits;
    for (Pos line = firstLine; line <= lastLine; ++line)
        PaintMargin(c, dc, line, v.area.top + (line - v.firstLine) * c.lineHeight, digits);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    HFONT selected = FontFor(c, false, false);
    SelectObject(dc, selected);
    for (Pos line = firstLine; line <= lastLine; ++line)
        PaintLine(c, dc, v, line, v.area.top + (line - v.firstLine) * c.lineHeight, selected);
    SetBkMode(dc, OPAQUE);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

// One off-screen bitmap serves every control: painting is synchronous on the one thread,
// and a bitmap per tab would cost megabytes each.
struct PaintBuffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    int width = 0, height = 0;
};
PaintBuffer gBuffer;

HDC BufferOfSize(int w, int h) {
    if (gBuffer.dc && gBuffer.width >= w && gBuffer.height >= h)
        return gBuffer.dc;
    w = std::max(w, gBuffer.width);
    h = std::max(h, gBuffer.height);
    ReleasePaintBuffer();
    HDC screen = GetDC(nullptr);
    gBuffer.dc = CreateCompatibleDC(screen);
    gBuffer.bitmap = CreateCompatibleBitmap(screen, std::max(1, w), std::max(1, h));
    ReleaseDC(nullptr, screen);
    if (!gBuffer.dc || !gBuffer.bitmap) {
        ReleasePaintBuffer();
        return nullptr;
    }
    gBuffer.old = SelectObject(gBuffer.dc, gBuffer.bitmap);
    gBuffer.width = w;
    gBuffer.height = h;
    return gBuffer.dc;
}

} // namespace

void ReleasePaintBuffer() {
    if (gBuffer.dc) {
        if (gBuffer.old)
            SelectObject(gBuffer.dc, gBuffer.old);
        DeleteDC(gBuffer.dc);
    }
    if (gBuffer.bitmap)
        DeleteObject(gBuffer.bitmap);
    gBuffer = PaintBuffer{};
}

void Paint(Control &c, HDC target, const RECT &dirty) {
    RECT client;
    GetClientRect(c.hwnd, &client);
    HDC buffer = BufferOfSize(client.right, client.bottom);
    HDC dc = buffer ? buffer : target;
    HGDIOBJ oldFont = SelectObject(dc, FontFor(c, false, false));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
    for (int i = 0; i < kMaxViews; ++i)
        PaintView(c, dc, i, dirty);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (c.split)
        Fill(dc, RECT{0, c.splitY, client.right, c.splitY + kSplitterHeight}, face);
    int barW = GetSystemMetrics(SM_CXVSCROLL), barH = GetSystemMetrics(SM_CYHSCROLL);
    Fill(dc, RECT{client.right - barW, client.bottom - barH, client.right, client.bottom}, face);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    if (dc != target)
        BitBlt(target, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, dc, dirty.left,
               dirty.top, SRCCOPY);
}

void InvalidateAll(Control &c) {
    if (c.allDirty)
        return; // invalidating costs a round trip to the window system; once is enough
    c.allDirty = true;
    InvalidateRect(c.hwnd, nullptr, FALSE);
}

void InvalidateLines(Control &c, Pos firstLine, Pos lastLine) {
    if (c.allDirty)
        return;
    for (const View &v : c.views) {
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
