#include "codeedit/glyph_blend.h"

#include <gtest/gtest.h>

#include <vector>

using namespace codeedit;

namespace {

constexpr std::uint32_t kPaper = 0x00F0F0F0;
constexpr std::uint32_t kInk = 0x00102030;

// A 3x2 glyph: full, half and no coverage in its top row, full in the bottom one.
GlyphCoverage SmallGlyph(int left, int top) {
    GlyphCoverage g;
    g.left = left;
    g.top = top;
    g.width = 3;
    g.height = 2;
    g.cover = {255, 128, 0, 255, 255, 255};
    return g;
}

struct Canvas {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, kPaper) {}
    PixelSurface Surface() { return PixelSurface{pixels.data(), width, height}; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int Inked() const {
        int n = 0;
        for (std::uint32_t p : pixels)
            n += p != kPaper;
        return n;
    }
};

} // namespace

TEST(GlyphBlend, FullCoverageIsTheInkAndNoneLeavesThePaper) {
    Canvas canvas(8, 6);
    BlendGlyph(canvas.Surface(), ClipBox{0, 0, 8, 6}, 2, 1, SmallGlyph(1, 1), kInk);
    EXPECT_EQ(canvas.At(3, 2), kInk);
    EXPECT_EQ(canvas.At(5, 2), kPaper);
    EXPECT_EQ(canvas.At(3, 3), kInk);
    EXPECT_EQ(canvas.At(5, 3), kInk);
    // Half coverage: each channel halfway between paper and ink.
    std::uint32_t half = canvas.At(4, 2);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 0xFF), (0xF0 + 0x10) / 2, 1);
    EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), (0xF0 + 0x20) / 2, 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), (0xF0 + 0x30) / 2, 1);
    EXPECT_EQ(canvas.Inked(), 5);
}

// Glyphs half outside the surface or the clip box touch only what is inside both
// (the sanitizers catch any write past the pixels).
TEST(GlyphBlend, ClippingKeepsToTheSurfaceAndTheBox) {
    struct {
        const char *name;
        int x, y;
        ClipBox clip;
        int inked;
    } const cases[] = {
        {"inside", 2, 2, {0, 0, 8, 6}, 5},
        {"off the left", -2, 2, {0, 0, 8, 6}, 1},
        {"off the top", 2, -1, {0, 0, 8, 6}, 3},
        {"off the right", 6, 2, {0, 0, 8, 6}, 4},
        {"off the bottom", 2, 5, {0, 0, 8, 6}, 2},
        {"wholly outside", 20, 20, {0, 0, 8, 6}, 0},
        {"clip box narrower", 2, 2, {3, 0, 4, 6}, 2},
        {"clip box beyond the surface", 6, 5, {-10, -10, 100, 100}, 2},
        {"empty clip box", 2, 2, {4, 4, 4, 4}, 0},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        Canvas canvas(8, 6);
        BlendGlyph(canvas.Surface(), t.clip, t.x, t.y, SmallGlyph(0, 0), kInk);
        EXPECT_EQ(canvas.Inked(), t.inked);
    }
}

TEST(GlyphBlend, SubpixelCoverageMixesEachChannelOnItsOwn) {
    GlyphCoverage g;
    g.width = 1;
    g.height = 1;
    g.subpixel = true;
    g.cover = {255, 0, 128};
    Canvas canvas(1, 1);
    BlendGlyph(canvas.Surface(), ClipBox{0, 0, 1, 1}, 0, 0, g, 0x00000000);
    EXPECT_EQ(canvas.At(0, 0) >> 16 & 0xFF, 0u);
    EXPECT_EQ(canvas.At(0, 0) >> 8 & 0xFF, 0xF0u);
    EXPECT_NEAR(static_cast<int>(canvas.At(0, 0) & 0xFF), 0xF0 / 2, 1);
}

TEST(GlyphBlend, CoverageIsTrimmedAndPlacedFromThePen) {
    // A 6x5 cell, pen at (2, 1); white at (1,1) and (3,3), grey at (2,2).
    std::vector<std::uint32_t> cell(30, 0);
    cell[1 * 6 + 1] = 0x00FFFFFF;
    cell[2 * 6 + 2] = 0x00808080;
    cell[3 * 6 + 3] = 0x00FFFFFF;
    GlyphCoverage g = CoverageFromCell(cell.data(), 6, 5, 2, 1);
    EXPECT_EQ(g.left, -1);
    EXPECT_EQ(g.top, 0);
    EXPECT_EQ(g.width, 3);
    EXPECT_EQ(g.height, 3);
    EXPECT_FALSE(g.subpixel);
    EXPECT_EQ(g.cover, (std::vector<std::uint8_t>{255, 0, 0, 0, 128, 0, 0, 0, 255}));

    // Drawn back at the pen, it lands where the cell had it.
    Canvas canvas(6, 5);
    BlendGlyph(canvas.Surface(), ClipBox{0, 0, 6, 5}, 2, 1, g, kInk);
    EXPECT_EQ(canvas.At(1, 1), kInk);
    EXPECT_EQ(canvas.At(3, 3), kInk);
    EXPECT_EQ(canvas.Inked(), 3);

    // Coloured fringes make a subpixel glyph; a black cell is a blank.
    cell[2 * 6 + 2] = 0x00FF8000;
    EXPECT_TRUE(CoverageFromCell(cell.data(), 6, 5, 2, 1).subpixel);
    std::vector<std::uint32_t> blank(30, 0);
    GlyphCoverage none = CoverageFromCell(blank.data(), 6, 5, 2, 1);
    EXPECT_EQ(none.width, 0);
    Canvas untouched(6, 5);
    BlendGlyph(untouched.Surface(), ClipBox{0, 0, 6, 5}, 2, 1, none, kInk);
    EXPECT_EQ(untouched.Inked(), 0);
}
