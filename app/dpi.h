// Sizes designed at 96 dots per inch, scaled to the DPI of the window they go to.
#pragma once

namespace vantor {

inline constexpr int kBaseDpi = 96;

// value at dpi, rounded to the nearest pixel (halves away from zero); a DPI of 0 or less
// counts as 96.
constexpr int ScaleToDpi(int value, int dpi) {
    if (dpi <= 0 || dpi == kBaseDpi)
        return value;
    long long scaled = static_cast<long long>(value) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kBaseDpi / 2) / kBaseDpi : -((-scaled + kBaseDpi / 2) / kBaseDpi));
}

// The other way: a size measured at dpi, as it is at 96 (stored fonts are kept at 96).
constexpr int ScaleFromDpi(int value, int dpi) {
    if (dpi <= 0 || dpi == kBaseDpi)
        return value;
    long long scaled = static_cast<long long>(value) * kBaseDpi;
    return static_cast<int>(scaled >= 0 ? (scaled + dpi / 2) / dpi : -((-scaled + dpi / 2) / dpi));
}

} // namespace vantor
