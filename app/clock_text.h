// The status bar's clock field.
#pragma once
#include <string>

namespace vantor {

// Formats handed to the locale's time and date formatting.
inline constexpr const char kClockTimeFormat[] = "hh':'mm':'ss tt";
inline constexpr const char kClockDateFormat[] = "MM'-'dd'-'yyyy";

// Two blanks, the time, blanks up to column 16 (at least one), the date.
std::string ComposeClockText(const std::string& time, const std::string& date);

} // namespace vantor
