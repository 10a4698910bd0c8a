/*
 * Turns a glyph drawn into a pixel cell into a trimmed coverage map, and paints such a map in a
 * colour onto a 32-bit surface. Coverage has one byte per pixel for grey glyphs and three, in red,
 * green, blue order, for subpixel ones. Both functions must agree on that layout, on rows without
 * padding, and on offsets measured from the pen position.
 */
#include "codeedit/glyph_blend.h"

#include <algorithm>

namespace codeedit {

namespace {

// Rounds to nearest without dividing: from 0 to 255 at amount 128, v is 32768 and the result 128.
// Inputs up to 255 never give more than 255, so a channel cannot spill into its neighbour.
inline std::uint32_t Mix(std::uint32_t from, std::uint32_t to, std::uint32_t amount) {
    // (from * (255 - a) + to * a) / 255, exact at 0 and 255.
    std::uint32_t v = from * (255 - amount) + to * amount + 128;
    return (v + (v >> 8)) >> 8;
}

inline std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

} // namespace

void BlendGlyph(PixelSurface surface, ClipBox clip, int x, int y, const GlyphCoverage &glyph, std::uint32_t rgb) {
    if (glyph.width <= 0 || glyph.height <= 0 || !surface.pixels)
        return;
    int x0 = x + glyph.left, y0 = y + glyph.top;
    // Right and bottom are exclusive. A glyph starting at x0 = -2 is drawn from column 0, and col
    // - x0 = 2 then skips its first two coverage columns.
    int left = std::max({clip.left, 0, x0});
    int right = std::min({clip.right, surface.width, x0 + glyph.width});
    int top = std::max({clip.top, 0, y0});
    int bottom = std::min({clip.bottom, surface.height, y0 + glyph.height});
    if (left >= right || top >= bottom)
        return;
    rgb &= 0x00FFFFFF;
    const std::uint32_t r = Channel(rgb, 16), g = Channel(rgb, 8), b = Channel(rgb, 0);
    const int step = glyph.subpixel ? 3 : 1;
    for (int row = top; row < bottom; ++row) {
        std::uint32_t *out = surface.pixels + static_cast<std::size_t>(row) * surface.width;
        const std::uint8_t *in = glyph.cover.data() + (static_cast<std::size_t>(row - y0) * glyph.width) * step;
        for (int col = left; col < right; ++col) {
            const std::uint8_t *c = in + static_cast<std::size_t>(col - x0) * step;
            std::uint32_t &p = out[col];
            if (!glyph.subpixel) {
                if (c[0] == 0)
                    continue;
                if (c[0] == 255) {
                    p = rgb;
                    continue;
                }
                p = Mix(Channel(p, 16), r, c[0]) << 16 | Mix(Channel(p, 8), g, c[0]) << 8 | Mix(Channel(p, 0), b, c[0]);
            } else {
                if ((c[0] | c[1] | c[2]) == 0)
                    continue;
                p = Mix(Channel(p, 16), r, c[0]) << 16 | Mix(Channel(p, 8), g, c[1]) << 8 | Mix(Channel(p, 0), b, c[2]);
            }
        }
    }
}

// Takes channel brightness as coverage, and penX, penY as the pen's place in the cell. Ink in
// columns 4 to 9 with penX 5 gives left -1 and width 6.
GlyphCoverage CoverageFromCell(const std::uint32_t *cell, int width, int height, int penX, int penY) {
    GlyphCoverage g;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    bool subpixel = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = cell[static_cast<std::size_t>(y) * width + x] & 0x00FFFFFF;
            if (!p)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            // One pixel with unequal channels makes the whole glyph subpixel.
            subpixel |= Channel(p, 16) != Channel(p, 8) || Channel(p, 8) != Channel(p, 0);
        }
    if (maxX < 0)
        return g; // a blank
    g.left = minX - penX;
    g.top = minY - penY;
    g.width = maxX - minX + 1;
    g.height = maxY - minY + 1;
    g.subpixel = subpixel;
    const int step = subpixel ? 3 : 1;
    g.cover.resize(static_cast<std::size_t>(g.width) * g.height * step);
    std::uint8_t *out = g.cover.data();
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            std::uint32_t p = cell[static_cast<std::size_t>(y) * width + x];
            if (subpixel) {
                *out++ = static_cast<std::uint8_t>(Channel(p, 16));
                *out++ = static_cast<std::uint8_t>(Channel(p, 8));
                *out++ = static_cast<std::uint8_t>(Channel(p, 0));
            } else {
                *out++ = static_cast<std::uint8_t>(Channel(p, 8));
            }
        }
    return g;
}

} // namespace codeedit
