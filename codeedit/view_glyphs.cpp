// Glyph coverage per font, captured once by drawing each character in white on black,
// shared by every control of the process.
#include <cstring>
#include <memory>

#include "codeedit/control.h"

namespace codeedit {

// The glyphs of one font, captured on demand: an entry of glyphs counts only once its known flag
// is set. The cell size and pen position are the same for all 256 characters. logfont is kept to
// notice a reused handle.
struct GlyphSet {
    HFONT font = nullptr;
    LOGFONTA logfont{};
    int penX = 0, penY = 0, cellWidth = 0, cellHeight = 0;
    bool known[256]{};
    GlyphCoverage glyphs[256];
};

namespace {

// Zooming makes a set per height; the least recently asked for goes first.
constexpr std::size_t kMaxSets = 12;
// Held by pointer so that a set keeps its address when the order changes. A pointer from GlyphsFor
// lasts until its set is pushed out, replaced or released.
std::vector<std::unique_ptr<GlyphSet>> gSets; // most recently asked for last

// One drawing surface for captures, which only grows until released. bits points into the bitmap's
// memory and dies with it.
struct Scratch {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    std::uint32_t *bits = nullptr;
    int width = 0, height = 0;
};
Scratch gScratch;

void ReleaseScratch() {
    // A bitmap cannot be deleted while selected into a device context, so the old one goes back
    // first.
    if (gScratch.dc) {
        if (gScratch.old)
            SelectObject(gScratch.dc, gScratch.old);
        DeleteDC(gScratch.dc);
    }
    if (gScratch.bitmap)
        DeleteObject(gScratch.bitmap);
    gScratch = Scratch{};
}

HDC ScratchOfSize(int w, int h) {
    if (gScratch.dc && gScratch.width >= w && gScratch.height >= h)
        return gScratch.dc;
    // Taking the larger of each side stops alternating sizes from rebuilding it: 100x20 and then
    // 40x60 make 100x60. This must precede ReleaseScratch, which zeroes the sizes.
    w = std::max(w, gScratch.width);
    h = std::max(h, gScratch.height);
    ReleaseScratch();
    void *bits = nullptr;
    gScratch.bitmap = CreateTopDownDib(w, h, &bits);
    gScratch.dc = CreateCompatibleDC(nullptr);
    if (!gScratch.bitmap || !gScratch.dc) {
        ReleaseScratch();
        return nullptr;
    }
    gScratch.old = SelectObject(gScratch.dc, gScratch.bitmap);
    gScratch.bits = static_cast<std::uint32_t *>(bits);
    gScratch.width = w;
    gScratch.height = h;
    return gScratch.dc;
}

bool Capture(GlyphSet &set, unsigned char ch) {
    HDC dc = ScratchOfSize(set.cellWidth, set.cellHeight);
    if (!dc)
        return false;
    HGDIOBJ old = SelectObject(dc, set.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // Clears what the previous capture left behind.
    PatBlt(dc, 0, 0, gScratch.width, gScratch.height, BLACKNESS);
    char text = static_cast<char>(ch);
    ExtTextOutA(dc, set.penX, set.penY, 0, nullptr, &text, 1, nullptr);
    // GDI may batch drawing; the pixels are read directly below, so it has to be finished first.
    GdiFlush();
    SelectObject(dc, old);
    // The scratch may be larger than the cell: read the cell's rows out of it.
    std::vector<std::uint32_t> cell(static_cast<std::size_t>(set.cellWidth) * set.cellHeight);
    // Rows of the scratch are its own width apart: with a cell of 30 in a scratch of 100, row 2 is
    // copied from pixel 200 to index 60.
    for (int y = 0; y < set.cellHeight; ++y)
        std::memcpy(&cell[static_cast<std::size_t>(y) * set.cellWidth],
                    gScratch.bits + static_cast<std::size_t>(y) * gScratch.width, set.cellWidth * sizeof(std::uint32_t));
    set.glyphs[ch] = CoverageFromCell(cell.data(), set.cellWidth, set.cellHeight, set.penX, set.penY);
    // Set last, so a failed capture is tried again at the next request.
    set.known[ch] = true;
    return true;
}

std::unique_ptr<GlyphSet> MakeSet(HFONT font, const LOGFONTA &lf) {
    auto set = std::make_unique<GlyphSet>();
    set->font = font;
    set->logfont = lf;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return nullptr;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    bool ok = GetTextMetricsA(dc, &tm) != 0;
    SelectObject(dc, old);
    DeleteDC(dc);
    if (!ok)
        return nullptr;
    // Room for overhangs on every side: italics lean, some glyphs reach above the cell.
    int reach = std::max<int>(tm.tmMaxCharWidth, tm.tmHeight) + tm.tmOverhang;
    // For a width of 10, a height of 16 and no overhang, reach is 16 and the cell 42x34 with the
    // pen at (16, 9). That leaves 16 pixels on both sides and 9 above and below.
    set->penX = reach;
    set->penY = tm.tmHeight / 2 + 1;
    set->cellWidth = 2 * reach + tm.tmMaxCharWidth + tm.tmOverhang;
    set->cellHeight = tm.tmHeight * 2 + 2;
    return set;
}

} // namespace

HBITMAP CreateTopDownDib(int width, int height, void **bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(1, width);
    // A negative height puts the top row first in memory, which Capture relies on when it copies
    // rows.
    info.bmiHeader.biHeight = -std::max(1, height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

GlyphSet *GlyphsFor(HFONT font) {
    LOGFONTA lf{};
    if (!font || GetObjectA(font, sizeof lf, &lf) != sizeof lf)
        return nullptr;
    for (std::size_t i = 0; i < gSets.size(); ++i) {
        GlyphSet &set = *gSets[i];
        if (set.font != font)
            continue;
        // A deleted font's handle may come back for another font.
        if (std::memcmp(&set.logfont, &lf, sizeof lf) != 0) {
            gSets.erase(gSets.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        // Moves the found set to the end and keeps the order of the others: asking for B in A B C
        // D gives A C D B.
        if (i + 1 != gSets.size())
            std::rotate(gSets.begin() + static_cast<std::ptrdiff_t>(i), gSets.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        gSets.end());
        return gSets.back().get();
    }
    // Made before anything is pushed out, so a failure leaves the cached sets as they were.
    std::unique_ptr<GlyphSet> set = MakeSet(font, lf);
    if (!set)
        return nullptr;
    if (gSets.size() >= kMaxSets)
        gSets.erase(gSets.begin());
    gSets.push_back(std::move(set));
    return gSets.back().get();
}

const GlyphCoverage *GlyphOf(GlyphSet &set, unsigned char ch) {
    if (!set.known[ch] && !Capture(set, ch))
        return nullptr;
    return &set.glyphs[ch];
}

void ReleaseGlyphs() {
    gSets.clear();
    ReleaseScratch();
}

} // namespace codeedit
