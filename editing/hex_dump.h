// The hex view's text: one line per 16 bytes (offset, digit pairs, characters),
// and the loose parse that turns an edited dump back into bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

inline constexpr std::size_t kHexBytesPerLine = 16;
inline constexpr std::size_t kHexDigitsColumn = 10; // first digit pair of a line
inline constexpr std::size_t kHexCharsColumn = 51;  // first shown character of a line

// Columns 0-7 offset (8 digits in offsetRadix), two spaces, the pairs with a
// space after every second byte, two spaces, the characters padded to 16.
// Lines end in CR LF; the text ends with two CR LF after the last line.
std::string FormatHexDump(const std::uint8_t *bytes, std::size_t count, int offsetRadix = 16);
std::string FormatHexDump(const std::vector<std::uint8_t> &bytes, int offsetRadix = 16);

// Reads the digit pairs back. Columns beyond the pairs are skipped by position,
// so the characters column may be edited freely; two spaces inside the pairs
// of a line end the data (a short last line).
std::vector<std::uint8_t> ParseHexDump(const std::string &text);

} // namespace vantor
