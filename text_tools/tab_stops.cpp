/*
 * Turns the tabs of a text into spaces in one left-to-right pass from the first tab to the last,
 * leaving the text outside that range out of the result.
 */
#include "text_tools/tab_stops.h"

namespace vantor {

int SpacesToNextStop(long column, int width) {
    if (width < 1)
        width = 1;
    // Width 4 at column 5 gives 4 - 1 = 3, reaching 8; at column 8 it gives a full 4, never 0.
    return width - static_cast<int>(column % width);
}

TabConversion ConvertTabsToSpaces(std::string_view text, int width) {
    TabConversion out;
    const std::size_t first = text.find('\t');
    if (first == std::string_view::npos)
        return out;
    const std::size_t last = text.rfind('\t');
    // Only what follows the last line end counts towards the first tab's column.
    std::size_t lineStart = text.find_last_of("\r\n", first);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    long column = static_cast<long>(first - lineStart);
    out.start = static_cast<long>(first);
    out.end = static_cast<long>(last + 1);
    out.text.reserve(last + 1 - first);
    for (std::size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (c == '\t') {
            const int n = SpacesToNextStop(column, width);
            out.text.append(static_cast<std::size_t>(n), ' ');
            column += n;
            ++out.count;
        } else {
            out.text += c;
            column = (c == '\r' || c == '\n') ? 0 : column + 1;
        }
    }
    return out;
}

} // namespace vantor
