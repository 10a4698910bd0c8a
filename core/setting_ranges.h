// The ranges the editor's numbers may take, wherever they come from: values read
// from the registry outside them fall back to the defaults, values typed into a
// dialog outside them are refused with the range.
#pragma once
#include <cstdint>
#include <string>

#include "core/settings.h"

namespace vantor {

struct NumberRange {
    std::uint32_t Settings::*member;
    const char *label; // as the user knows the setting
    std::uint32_t low, high;
};

// The six numbers, in stored order.
extern const NumberRange kNumberRanges[6];
const NumberRange *RangeOf(std::uint32_t Settings::*member);

// Puts what LoadSettings read back within bounds: numbers outside their range,
// splitter bars that are no rectangle inside the window, a window size no screen
// has and fonts of impossible size take their defaults. Returns how many fell back.
int CheckLoadedSettings(Settings &s);

// A number typed for member: true with the value when it is a decimal within the
// range; otherwise false, and problem says what the range is.
bool ReadEnteredNumber(std::uint32_t Settings::*member, const std::string &text, std::uint32_t &value,
                       std::string &problem);

} // namespace vantor
