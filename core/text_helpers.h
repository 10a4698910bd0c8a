// Small text helpers shared by every subsystem. They work in caller buffers,
// like the rest of the editor, and never write past the size they are given.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

// Writes value in radix (2..36, digits 0-9 then A-Z). With group and radix 10 a
// comma follows every third digit from the right. With pad and fewer digits
// than width, the field is zero-filled and the digits right-aligned; otherwise
// the digits start at buffer[0]. With terminate a zero byte follows.
// Returns the number of characters written (without the zero byte).
std::size_t FormatNumber(std::uint32_t value, char* buffer, std::size_t bufferSize, int width, int radix, bool group,
                         bool pad, bool terminate);
std::string FormatNumber(std::uint32_t value, int width, int radix, bool group, bool pad);

// Sums digit values from the last character with weights 1, radix, radix^2...
// No validation, as the callers rely on. The text is overwritten by the digit values.
std::uint32_t ParseNumber(char* text, int radix);
std::uint32_t ParseNumber(const std::string& text, int radix);

// Writes count copies of ch; with terminate the last one becomes a zero byte.
void FillChars(char* buffer, std::size_t count, char ch, bool terminate);

// Cut at the last '.' / after the last '\'; unchanged when absent.
void StripExtension(std::string& path);
void StripFileName(std::string& path);
// Folds A-Z to lower case in the first count characters (only those letters).
void FoldLower(char* text, std::size_t count);
void FoldLower(std::string& text, std::size_t count = std::string::npos);

// Case-insensitive comparison of file and project names (ASCII letters only).
bool EqualsNoCase(const std::string& a, const std::string& b);

} // namespace vantor
