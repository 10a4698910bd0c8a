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

// Reads the digit pairs back, line by line: from column 10 up to the two spaces
// before the characters column (which may be edited freely). A line with fewer
// pairs gives fewer bytes; the lines after it are still read.
std::vector<std::uint8_t> ParseHexDump(const std::string &text);

// The question asked when the byte count changed: both counts, and how many
// bytes of the file would be lost.
std::string HexCountQuestion(std::size_t opened, std::size_t now);

} // namespace vantor
