#include "editing/tab_stops.h"

namespace vantor {

int SpacesToNextStop(long column, int width) {
    if (width < 1)
        width = 1;
    return width - static_cast<int>(column % width);
}

std::vector<TabReplacement> PlanTabStops(std::string_view text, int width) {
    std::vector<TabReplacement> plan;
    long shift = 0;     // characters the replacements so far have added
    long lineStart = 0; // in the converted text
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long at = static_cast<long>(i) + shift;
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lineStart = at + 1;
        } else if (c == '\t') {
            int n = SpacesToNextStop(at - lineStart, width);
            plan.push_back(TabReplacement{at, n});
            shift += n - 1;
        }
    }
    return plan;
}

} // namespace vantor
