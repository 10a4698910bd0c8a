#pragma once
#include <array>

namespace vantor {

constexpr int kKeywordGroupCount = 14;
// Groups sent to the first edit control at start-up (13 and 14 are placeholders).
constexpr int kStartupKeywordGroups = 12;

// Comma-separated word lists, group 1 first.
extern const std::array<const char*, kKeywordGroupCount> kKeywordGroups;

} // namespace vantor
