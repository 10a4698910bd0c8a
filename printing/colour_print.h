// Colour printing of one printed row: comments, quoted strings, operator characters and
// keywords, found in the row's text alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "printing/print_canvas.h"
#include "printing/print_keywords.h"

namespace vantor {

inline constexpr std::uint32_t kPrintComment = 0x0000FF;  // red
inline constexpr std::uint32_t kPrintString = 0xFFFF00;   // cyan
inline constexpr std::uint32_t kPrintOperator = 0x800080; // purple: quotes and operator characters
inline constexpr std::uint32_t kPrintPlain = 0x008000;    // dark green: rows, and words not in the table

// One run to overprint: where it starts in the row, how long it is, its colour.
struct ColourToken {
    std::size_t start = 0;
    std::size_t length = 0;
    std::uint32_t colour = 0;
    bool operator==(const ColourToken &o) const { return start == o.start && length == o.length && colour == o.colour; }
};

// The runs in drawing order: the comment, the strings ('"' then '\''), the quote and operator
// characters, then the letter runs. Each character is in at most one run.
std::vector<ColourToken> SplitColourTokens(std::string_view row, const PrintKeywordTable &table);

// Overprints a row already drawn at (x, y) with one tab stop and x as tab origin.
void ColourPrintLine(PrintCanvas &canvas, const PrintKeywordTable &table, int x, int y, int tabStop,
                     std::string_view row);

} // namespace vantor
