// Drawing cached glyph coverage straight into 32-bit pixels (0x00RRGGBB, top-down rows).
// Text drawn this way costs a few nanoseconds a pixel instead of a text call per run.
#pragma once

#include <cstdint>
#include <vector>

namespace codeedit {

// What one character leaves on a black cell when drawn in white: its coverage, relative
// to the pen position at the top of the character cell.
struct GlyphCoverage {
    int left = 0, top = 0;       // of the first covered pixel, from the pen
    int width = 0, height = 0;
    bool subpixel = false;       // three values a pixel (red, green, blue) instead of one
    std::vector<std::uint8_t> cover;
};

struct PixelSurface {
    std::uint32_t *pixels = nullptr;
    int width = 0, height = 0; // rows are width pixels apart
};

struct ClipBox {
    int left, top, right, bottom; // right and bottom exclusive
};

// Blends the glyph at pen (x, y) in colour rgb (0x00RRGGBB), touching only pixels that are
// both inside the surface and inside clip.
void BlendGlyph(PixelSurface surface, ClipBox clip, int x, int y, const GlyphCoverage &glyph, std::uint32_t rgb);

// Reads the coverage of a glyph drawn in white on black from cell pixels (0x00RRGGBB),
// trimmed to its covered box. penX and penY are where the pen stood in the cell.
GlyphCoverage CoverageFromCell(const std::uint32_t *cell, int width, int height, int penX, int penY);

} // namespace codeedit
