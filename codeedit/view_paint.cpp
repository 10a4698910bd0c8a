// Painting: each view draws only its visible lines into an off-screen bitmap, asking the
// scanner for the styled runs of each line, then the bitmap is copied in one blit.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "codeedit/control.h"

namespace codeedit {

namespace {

// Draws the dirty part of a control into one shared bitmap and copies it to the window, or draws
// straight to the window when there is no bitmap. For each view the backgrounds go down first,
// then the margin, highlights, marks and selection of each visible line. Text is not drawn on the
// way but queued in c.ops, c.opText and c.opDx, and goes out once all fills of the view are done.
// BlendText writes it into the pixels; IssueText does it through GDI when that is not possible.
// InvalidateAll and InvalidateLines ask for the painting.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF Rgb(COLORREF entry) {
    // The top byte of a table entry holds style bits, which StyleOf reads and GDI must not get.
    return entry & 0x00FFFFFF;
}

// A solid rectangle through the DC brush: the cheapest fill GDI has.
void Fill(HDC dc, const RECT &r, COLORREF colour) {
    // Works only while DC_BRUSH is selected into the DC, which Paint sees to.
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
    // The four kinds follow one another, as do their colours: kind 3 takes the entry at
    // kColHilite1 + 2.
    if (kind >= kHilite1 && kind <= kHilite4)
        return Rgb(c.colours[kColHilite1 + kind - 1]);
    if (kind == kHiliteError)
        return Rgb(c.colours[kColErrorLine]);
    return kBuildHiliteColour;
}

// Comes right after the four values of FaceOf and indexes the same array of faces.
constexpr int kLineNumberFace = 4;

// Gives 0 to 3, in the order of the fonts array in FontFor.
int FaceOf(bool bold, bool italic) {
    return (bold ? 1 : 0) + (italic ? 2 : 0);
}

HFONT FontFor(const Control &c, int face) {
    HFONT normal = c.fonts.normal ? c.fonts.normal : c.defaultFont;
    HFONT fonts[4] = {normal, c.fonts.bold, c.fonts.italic, c.fonts.boldItalic};
    // A style without a font of its own is drawn in the normal one.
    return fonts[face] ? fonts[face] : normal;
}

HFONT LineNumberFont(const Control &c) {
    return c.fonts.lineNumbers ? c.fonts.lineNumbers : FontFor(c, 0);
}

void LearnFaces(Control &c, HDC dc) {
    HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
    for (int face = 0; face < 4; ++face) {
        Control::Face &f = c.faces[face];
        f.font = FontFor(c, face);
        SelectObject(dc, f.font);
        INT widths[256];
        TEXTMETRICA tm{};
        // True when the face spaces its characters just as the layout does, so that GDI needs no
        // list of advances. Widths that cannot be read count as different.
        f.sameAdvances = GetCharWidth32A(dc, 0, 255, widths) && std::equal(widths, widths + 256, c.charWidth);
        f.fitsLine = GetTextMetricsA(dc, &tm) && tm.tmHeight <= c.lineHeight;
    }
    // Digits are queued with this font's own widths, so its natural spacing is right by
    // definition.
    c.faces[kLineNumberFace] = Control::Face{LineNumberFont(c), true, true};
    SelectObject(dc, LineNumberFont(c));
    INT digits[10];
    if (!GetCharWidth32A(dc, '0', '9', digits))
        std::fill(std::begin(digits), std::end(digits), c.aveWidth);
    std::copy(std::begin(digits), std::end(digits), c.digitWidth);
    SelectObject(dc, old);
    c.facesKnown = true;
}

// What has to be equal for two runs to go out in one text call; the colour is already free of
// style bits.
struct RunStyle {
    COLORREF colour;
    int face;
};

RunStyle StyleOf(const Control &c, const StyleRun &run) {
    if (Plain(c))
        return {BlackAndWhite(c) ? kBlack : Rgb(c.colours[kColEditText]), 0};
    std::uint32_t entry;
    // Keywords take the colour of their group from the shared table, not from this control's
    // colours.
    if (run.role == Role::Keyword)
        entry = SharedKeywords().GroupColour(run.group);
    else
        entry = c.colours[ColorIndexOf(run.role)];
    bool bold = (entry & kColourStyleBold) != 0;
    // For comments the control's setting decides and the italic bit of the entry is ignored.
    bool italic = run.role == Role::Comment ? c.italicComments : (entry & kColourStyleItalic) != 0;
    return {Rgb(entry), FaceOf(bold, italic)};
}

// hideSel wins over the rest; without the focus the selection shows only if noHideSel is set.
bool ShowsSelection(const Control &c) {
    return !c.hideSel && (c.focused || c.noHideSel) && c.anchor != c.caret;
}

// The number column and the strip beside it for one line; the column's plain background
// is already filled. The number is queued left-aligned at a width worked out here.
void PaintMargin(Control &c, HDC dc, Pos line, int y, int digits) {
    int h = c.lineHeight;
    const Markers &marks = c.doc.GetMarkers();
    // 0 means that the line has no bookmark.
    int bookmark = marks.BookmarkAt(line);
    bool current = bookmark != 0 && bookmark == marks.CurrentBookmark();
    COLORREF markBack = current ? Rgb(c.colours[kColSelBack]) : Rgb(c.colours[kColLineNumText]);
    int left = c.lineNums ? c.lineNumWidth : 0;
    if (c.lineNums) {
        if (bookmark)
            Fill(dc, RECT{0, y, c.lineNumWidth - 1, y + h}, markBack);
        char text[16];
        // digits is a minimum: with 4, the line at index 6 gives "0007", while a longer number is
        // not cut. With 1 there is no padding.
        int n = std::snprintf(text, sizeof text, "%0*d", digits, static_cast<int>(line + 1));
        auto at = static_cast<std::uint32_t>(c.opText.size());
        int width = 0;
        for (int i = 0; i < n; ++i) {
            c.opText.push_back(text[i]);
            // line + 1 is positive, so the text has no sign and the index stays within 0 to 9.
            c.opDx.push_back(c.digitWidth[text[i] - '0']);
            width += c.opDx.back();
        }
        COLORREF colour = !bookmark ? Rgb(c.colours[kColLineNumText])
                          : current ? Rgb(c.colours[kColSelText])
                                    : Rgb(c.colours[kColLineNumBack]);
        // Right-aligned: in a column 40 wide, digits 21 wide start at 16 and end at 37. A number
        // 12 high in a row of 16 starts 2 pixels down.
        c.ops.push_back(Control::TextOp{c.lineNumWidth - 3 - width, y + (h - c.lineNumHeight) / 2, kLineNumberFace,
                                        colour, at, static_cast<std::uint32_t>(n), false});
    } else if (bookmark) {
        // Without the number column the bookmark is a box in the selection bar, one pixel in from
        // its edges.
        Fill(dc, RECT{left + 1, y + 1, left + SelBarWidth(c) - 1, y + h - 1}, markBack);
    }
}

// Fills the line's highlight and selection and queues its text.
void PaintLine(Control &c, HDC dc, const View &v, Pos line, int y) {
    int h = c.lineHeight;
    int left = TextLeft(c);
    // Starts left of the text area, so it also covers a strip of the margin.
    if (int hilite = c.doc.GetMarkers().HighlightAt(line))
        Fill(dc, RECT{left - SelBarWidth(c), y, v.area.right, y + h}, HighlightColour(c, hilite));

    Pos start = c.doc.LineStart(line);
    Pos length = c.doc.LineLength(line);
    // Only painted lines are measured, so the horizontal range grows as longer lines come into
    // view.
    c.longestLine = std::max(c.longestLine, length);
    c.lineText.resize(static_cast<std::size_t>(length));
    if (length)
        c.doc.CopyText(start, length, &c.lineText[0]);
    const std::string &text = c.lineText;

    // x of every character boundary, tabs expanded.
    c.xs.resize(text.size() + 1);
    // The advances must agree with WidthOf and PosFromX, or the caret and clicks would miss the
    // drawn characters.
    int tab = std::max(1, c.tabWidth * c.aveWidth);
    int x = 0;
    c.xs[0] = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto ch = static_cast<unsigned char>(text[i]);
        x = ch == '\t' ? (x / tab + 1) * tab : x + c.charWidth[ch];
        c.xs[i + 1] = x;
    }
    int origin = left + kTextIndent - c.xOffset;
    // Needs c.xs, and must come before the selection, which covers the marks.
    PaintMarks(c, dc, v, line, y, text, origin);

    Pos selLo = 0, selHi = 0;
    if (ShowsSelection(c)) {
        // Clamped to this line. For a line at 100 with 20 characters and a selection from 110 to
        // 130, selLo is 10, selHi is 20 and the break is selected, shown as the width of one
        // space. The last line has no break to show.
        selLo = std::clamp<Pos>(SelMin(c) - start, 0, length);
        selHi = std::clamp<Pos>(SelMax(c) - start, 0, length);
        bool breakSelected = SelMax(c) > start + length && SelMin(c) <= start + length && line + 1 < c.doc.LineCount();
        int x0 = origin + c.xs[static_cast<std::size_t>(selLo)];
        int x1 = origin + c.xs[static_cast<std::size_t>(selHi)] + (breakSelected ? c.charWidth[' '] : 0);
        if (x1 > x0)
            Fill(dc, RECT{std::max(x0, left), y, std::min<int>(x1, v.area.right), y + h}, Rgb(c.colours[kColSelBack]));
    }
    // An empty line may still show a selected break, so it leaves only after the fill.
    if (text.empty())
        return;

    c.runs.clear();
    if (c.syntax)
        ScanLine(text, SharedKeywords(), c.runs);
    else
        c.runs.push_back(StyleRun{0, static_cast<std::uint32_t>(text.size()), Role::Text, 0});

    COLORREF selText = Rgb(c.colours[kColSelText]);
    auto queue = [&](Pos a, Pos b, const RunStyle &style) {
        // Pieces before, inside and after the selection.
        Pos cuts[4] = {a, std::clamp(selLo, a, b), std::clamp(selHi, a, b), b};
        for (int piece = 0; piece < 3; ++piece) {
            Pos p0 = cuts[piece], p1 = cuts[piece + 1];
            if (p1 <= p0)
                continue;
            // One index serves both arrays, so opText and opDx must grow together.
            auto at = static_cast<std::uint32_t>(c.opText.size());
            bool tabs = false;
            for (Pos i = p0; i < p1; ++i) {
                char ch = text[static_cast<std::size_t>(i)];
                tabs |= ch == '\t';
                // A tab goes out as a space with the tab's width in opDx. The tabs flag keeps
                // IssueText from dropping those widths.
                c.opText.push_back(ch == '\t' ? ' ' : ch);
                c.opDx.push_back(c.xs[static_cast<std::size_t>(i + 1)] - c.xs[static_cast<std::size_t>(i)]);
            }
            c.ops.push_back(Control::TextOp{origin + c.xs[static_cast<std::size_t>(p0)], y, style.face,
                                            piece == 1 ? selText : style.colour, at,
                                            static_cast<std::uint32_t>(p1 - p0), tabs});
        }
    };
    // Runs of one style, and the blanks between them, go out in one text call; blanks at
    // the end of a call are left out, as they draw nothing.
    bool open = false;
    Pos openStart = 0, openEnd = 0;
    RunStyle openStyle{};
    for (const StyleRun &run : c.runs) {
        auto a = static_cast<Pos>(run.start);
        auto b = static_cast<Pos>(run.start + run.length);
        if (origin + c.xs[static_cast<std::size_t>(b)] < left)
            continue;
        // The runs go from left to right, so nothing after this one can be seen.
        if (origin + c.xs[static_cast<std::size_t>(a)] > v.area.right)
            break;
        bool blank = std::all_of(text.begin() + a, text.begin() + b, [](char ch) { return ch == ' ' || ch == '\t'; });
        // A blank run does not close the open call. If the next run has the same style, openEnd
        // jumps over the blanks and takes them in.
        if (blank)
            continue;
        RunStyle style = StyleOf(c, run);
        if (open && style.face == openStyle.face && style.colour == openStyle.colour) {
            openEnd = b;
            continue;
        }
        if (open)
            queue(openStart, openEnd, openStyle);
        open = true;
        openStart = a;
        openEnd = b;
        openStyle = style;
    }
    if (open)
        queue(openStart, openEnd, openStyle);
}

// One row high at most, so a face taller than the line cannot spill into the next. Numbers stop
// short of the separator pixel, and text stays right of the margin.
ClipBox ClipOf(const Control &c, const View &v, const Control::TextOp &op, int top, int bottom) {
    bool margin = op.face == kLineNumberFace;
    return ClipBox{margin ? 0 : TextLeft(c), std::max(op.y, top), margin ? c.lineNumWidth - 1 : int(v.area.right),
                   std::min(op.y + c.lineHeight, bottom)};
}

// Through GDI, when there is no pixel buffer to draw into, face by face: selecting a
// font costs as much as drawing a run.
void IssueText(Control &c, HDC dc, const View &v, int top, int bottom) {
    for (int face : {kLineNumberFace, 0, 1, 2, 3}) {
        bool selected = false;
        // Equals no real colour, so the first piece always sets its own.
        COLORREF colour = CLR_INVALID;
        const Control::Face &f = c.faces[face];
        for (const Control::TextOp &op : c.ops) {
            if (op.face != face)
                continue;
            if (!selected) {
                SelectObject(dc, f.font);
                selected = true;
            }
            if (op.colour != colour)
                SetTextColor(dc, colour = op.colour);
            ClipBox box = ClipOf(c, v, op, top, bottom);
            RECT clip{box.left, box.top, box.right, box.bottom};
            // Without a list GDI uses the font's own advances, which is right only if they match
            // the layout's and no tab was widened.
            ExtTextOutA(dc, op.x, op.y, ETO_CLIPPED, &clip, c.opText.data() + op.at, op.length,
                        f.sameAdvances && !op.tabs ? nullptr : c.opDx.data() + op.at);
        }
    }
}

// Straight into the buffer's pixels from cached glyphs; false if a font cannot be read.
bool BlendText(Control &c, const PixelSurface &surface, const View &v, int top, int bottom) {
    // All five sets are fetched before anything is drawn, so a failure leaves no half-drawn text
    // for IssueText to draw over.
    GlyphSet *sets[5];
    for (int face = 0; face < 5; ++face)
        if (!(sets[face] = GlyphsFor(c.faces[face].font)))
            return false;
    GdiFlush(); // the fills must be in the pixels first
    for (const Control::TextOp &op : c.ops) {
        ClipBox clip = ClipOf(c, v, op, top, bottom);
        // GDI keeps red in the low byte, the bitmap keeps blue there: 0x112233 becomes 0x332211.
        std::uint32_t rgb = (op.colour & 0xFF) << 16 | (op.colour & 0xFF00) | (op.colour >> 16 & 0xFF);
        int x = op.x;
        for (std::uint32_t i = 0; i < op.length; ++i) {
            auto ch = static_cast<unsigned char>(c.opText[op.at + i]);
            // A space draws nothing, but its advance below still counts.
            if (ch != ' ' && x < clip.right) {
                const GlyphCoverage *g = GlyphOf(*sets[op.face], ch);
                if (g)
                    BlendGlyph(surface, clip, x, op.y, *g, rgb);
            }
            x += c.opDx[op.at + i];
        }
    }
    return true;
}

void PaintView(Control &c, HDC dc, const PixelSurface &surface, int index, const RECT &dirty) {
    const View &v = c.views[index];
    if (!v.visible || v.area.bottom <= v.area.top)
        return;
    // Only the height is cut to the dirty part; rows are drawn over the whole width of the view.
    int top = std::max<int>(dirty.top, v.area.top);
    int bottom = std::min<int>(dirty.bottom, v.area.bottom);
    if (bottom <= top)
        return;
    // Keeps GDI from drawing a partly visible line into the other view. BlendText bypasses the DC,
    // so it gets top and bottom for its own clipping.
    HRGN clip = CreateRectRgn(v.area.left, top, v.area.right, bottom);
    SelectClipRgn(dc, clip);

    // Backgrounds in whole columns first, then what each line adds.
    int textLeft = TextLeft(c);
    int barLeft = textLeft - SelBarWidth(c) - FoldWidth(c); // the fold strip shares the bar's colour
    if (c.lineNums) {
        Fill(dc, RECT{0, top, c.lineNumWidth - 1, bottom}, Rgb(c.colours[kColLineNumBack]));
        Fill(dc, RECT{c.lineNumWidth - 1, top, c.lineNumWidth, bottom}, Rgb(c.colours[kColSeparator]));
    }
    Fill(dc, RECT{barLeft, top, textLeft, bottom}, Rgb(c.colours[kColSelBar]));
    Fill(dc, RECT{textLeft, top, v.area.right, bottom}, Background(c));

    int firstRow = (top - v.area.top) / c.lineHeight;
    // bottom is exclusive. At 16 a line from the top of the view, 20 to 50 covers rows 1 to 3, and
    // a bottom of 48 ends at row 2.
    int lastRow = (bottom - 1 - v.area.top) / c.lineHeight;
    // Rows count visible lines: with folds, the line of each row is looked up.
    const Pos topRow = RowOf(c, v.firstLine);
    // Stops at the end of the document; below it the plain backgrounds remain.
    lastRow = std::min<int>(lastRow, RowCount(c) - 1 - topRow);
    auto lineOf = [&](int row) { return LineOfRow(c, topRow + row); };
    auto yOf = [&](int row) { return static_cast<int>(v.area.top + row * c.lineHeight); };

    c.ops.clear();
    c.opText.clear();
    c.opDx.clear();
    if (c.lineNums) {
        int digits = 1;
        // At least four digits: 120 lines give 4, 12345 lines give 5.
        if (c.leadingZeros)
            for (Pos n = c.doc.LineCount(); n >= 10 || digits < 4; n /= 10)
                ++digits;
        for (int row = firstRow; row <= lastRow; ++row)
            PaintMargin(c, dc, lineOf(row), yOf(row), digits);
    } else {
        for (int row = firstRow; row <= lastRow; ++row)
            PaintMargin(c, dc, lineOf(row), yOf(row), 0);
    }
    for (int row = firstRow; row <= lastRow; ++row) {
        PaintLine(c, dc, v, lineOf(row), yOf(row));
        // After PaintLine, whose highlight can reach into the strip left of the text.
        PaintFoldMark(c, dc, lineOf(row), yOf(row));
    }
    if (!surface.pixels || !BlendText(c, surface, v, top, bottom)) {
        // Opaque text would paint its own background over the highlights and the selection.
        SetBkMode(dc, TRANSPARENT);
        IssueText(c, dc, v, top, bottom);
        SetBkMode(dc, OPAQUE);
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

// One off-screen bitmap serves every control: painting is synchronous on the one thread,
// and a bitmap per tab would cost megabytes each.
struct PaintBuffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    // The bitmap the DC came with. It has to be selected back before ours can be deleted.
    HGDIOBJ old = nullptr;
    std::uint32_t *pixels = nullptr; // a top-down 32-bit section, so text can be blended in
    int width = 0, height = 0;
};
PaintBuffer gBuffer;

// Grows and never shrinks, each side by itself: a buffer of 800 x 600 asked for 600 x 900 becomes
// 800 x 900, so controls of different shapes do not replace it in turn. Returns null when GDI
// cannot supply one, and Paint then draws to its target.
HDC BufferOfSize(int w, int h) {
    if (gBuffer.dc && gBuffer.width >= w && gBuffer.height >= h)
        return gBuffer.dc;
    // Read before the release below, which sets the old size to 0.
    w = std::max(w, gBuffer.width);
    h = std::max(h, gBuffer.height);
    ReleasePaintBuffer();
    void *bits = nullptr;
    gBuffer.dc = CreateCompatibleDC(nullptr);
    gBuffer.bitmap = CreateTopDownDib(w, h, &bits);
    gBuffer.pixels = static_cast<std::uint32_t *>(bits);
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

// Also copes with a half-made buffer, as BufferOfSize calls it when one of the two objects is
// lacking. The fields go back to zero, so the next Paint makes a new buffer.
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
    PixelSurface surface;
    if (buffer)
        surface = PixelSurface{gBuffer.pixels, gBuffer.width, gBuffer.height};
    HGDIOBJ oldFont = SelectObject(dc, FontFor(c, 0));
    // Must come before the views, whose text is queued and drawn by face.
    if (!c.facesKnown)
        LearnFaces(c, dc);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
    for (int i = 0; i < kMaxViews; ++i)
        PaintView(c, dc, surface, i, dirty);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (c.split)
        Fill(dc, RECT{0, c.splitY, client.right, c.splitY + kSplitterHeight}, face);
    // The corner where the two scroll bars meet belongs to neither of them.
    int barW = GetSystemMetrics(SM_CXVSCROLL), barH = GetSystemMetrics(SM_CYHSCROLL);
    Fill(dc, RECT{client.right - barW, client.bottom - barH, client.right, client.bottom}, face);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    // Copies no more than the dirty part: the shared bitmap may hold another control's picture
    // elsewhere.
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
    // A line can be on screen in both views at once.
    for (const View &v : c.views) {
        if (!v.visible)
            continue;
        const Pos topRow = RowOf(c, v.firstLine);
        int top = v.area.top + (RowOf(c, firstLine) - topRow) * c.lineHeight;
        int bottom = v.area.top + (RowOf(c, std::min<Pos>(lastLine, c.doc.LineCount())) - topRow + 1) * c.lineHeight;
        top = std::max<int>(top, v.area.top);
        bottom = std::min<int>(bottom, v.area.bottom);
        // Lines scrolled out of the view end up empty after the clamping and ask for nothing.
        if (bottom > top) {
            RECT r{0, top, v.area.right, bottom};
            InvalidateRect(c.hwnd, &r, FALSE);
        }
    }
}

} // namespace codeedit
