/*
 * Keeps the editor's numbers, splitter bars, window position and fonts within limits. One table of
 * inclusive limits serves both sources of numbers: CheckLoadedSettings replaces a stored number
 * outside its row with the default, and ReadEnteredNumber refuses a typed one and words the
 * message from the same row. Rows are found by member pointer, so the two paths cannot disagree
 * about a limit.
 */
#include "core/setting_ranges.h"

namespace vantor {

// The default of each member must lie inside its own row, because CheckLoadedSettings puts that
// default in without checking it again.
const NumberRange kNumberRanges[6] = {
    {&Settings::tabWidth, "Tab width", 1, 30},
    {&Settings::scrollSpeed, "Mouse selection scroll speed", 1, 300},
    {&Settings::wheelNum, "Mouse wheel lines", 1, 44},
    {&Settings::lineWidth, "Line number width", 0, 200},
    // The shift tool inserts this many blanks, or moves text to this column: both
    // are bounded so that no stored number makes it build a gigantic line.
    {&Settings::spaceNum, "Spaces", 0, 255},
    {&Settings::shiftTo, "Shift to column", 0, 1024},
};

namespace {

constexpr std::int32_t kMaxCoordinate = 32767;

bool InBounds(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low && v <= high;
}

// Right and bottom are bounded below by left and top, so a bar may have no thickness but cannot be
// inside out.
bool SaneBar(const Rect32 &r) {
    return InBounds(r.left, 0, kMaxCoordinate) && InBounds(r.top, 0, kMaxCoordinate) &&
           InBounds(r.right, r.left, kMaxCoordinate) && InBounds(r.bottom, r.top, kMaxCoordinate);
}

// Heights may be negative: the default fonts use -11 and -12, which Windows reads as character
// height. Angles are in tenths of a degree, so 3600 is a full turn.
bool SaneFont(const FontImage &f) {
    return InBounds(f.height, -400, 400) && InBounds(f.width, -400, 400) && InBounds(f.weight, 0, 1000) &&
           InBounds(f.escapement, -3600, 3600) && InBounds(f.orientation, -3600, 3600);
}

} // namespace

const NumberRange *RangeOf(std::uint32_t Settings::*member) {
    for (const NumberRange &r : kNumberRanges)
        if (r.member == member)
            return &r;
    return nullptr;
}

int CheckLoadedSettings(Settings &s) {
    const Settings defaults;
    int fellBack = 0;
    // Generic, so that one lambda replaces and counts numbers, rectangles and fonts alike; a
    // structure with one bad field is replaced whole.
    auto fallBack = [&](auto &value, const auto &fallback) {
        value = fallback;
        ++fellBack;
    };
    for (const NumberRange &r : kNumberRanges)
        if (s.*r.member < r.low || s.*r.member > r.high)
            fallBack(s.*r.member, defaults.*r.member);
    if (!SaneBar(s.splitH))
        fallBack(s.splitH, defaults.splitH);
    if (!SaneBar(s.splitV))
        fallBack(s.splitV, defaults.splitV);
    const WindowPos &w = s.posWindow;
    if (!InBounds(w.left, -kMaxCoordinate, kMaxCoordinate) || !InBounds(w.top, -kMaxCoordinate, kMaxCoordinate) ||
        !InBounds(w.width, 0, kMaxCoordinate) || !InBounds(w.height, 0, kMaxCoordinate))
        fallBack(s.posWindow, defaults.posWindow);
    for (auto font : {&Settings::fontEdit, &Settings::fontLine, &Settings::fontTree})
        if (!SaneFont(s.*font))
            fallBack(s.*font, defaults.*font);
    return fellBack;
}

bool ReadEnteredNumber(std::uint32_t Settings::*member, const std::string &text, std::uint32_t &value,
                       std::string &problem) {
    const NumberRange *range = RangeOf(member);
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    // Blank or empty text leaves first at npos; digits is then false and the loop never indexes
    // the text.
    bool digits = first != std::string::npos;
    std::uint64_t n = 0;
    for (std::size_t i = first; digits && i <= last; ++i) {
        // The size test comes before the multiplication, so n stays below 43 thousand million and
        // cannot wrap in 64 bits. For " 12 " the loop covers positions 1 and 2 and n goes 1, 12; a
        // sign, tab or inner blank ends it.
        if (text[i] < '0' || text[i] > '9' || n > 0xFFFFFFFFull)
            digits = false;
        else
            n = n * 10 + static_cast<unsigned>(text[i] - '0');
    }
    if (range && digits && n >= range->low && n <= range->high) {
        value = static_cast<std::uint32_t>(n);
        return true;
    }
    problem = std::string(range ? range->label : "The value") + " must be a whole number from " +
              std::to_string(range ? range->low : 0) + " to " + std::to_string(range ? range->high : 0) + ".";
    return false;
}

} // namespace vantor
