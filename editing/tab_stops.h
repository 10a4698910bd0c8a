// Replacing tab characters by the spaces that reach the next tab stop.
#pragma once
#include <string_view>
#include <vector>

namespace vantor {

// One tab to replace: its position in the text as it stands once the tabs before it are
// already spaces, and the number of spaces it becomes.
struct TabReplacement {
    long position = 0;
    int spaces = 0;
};

// Spaces from column to the next multiple of width above it (1 to width). A width below 1
// counts as 1, so every tab becomes at least one space.
int SpacesToNextStop(long column, int width);

// The replacements, from the start of the text on. Lines end at CR or LF; columns are those
// of the converted text, since earlier tabs of a line are already spaces.
std::vector<TabReplacement> PlanTabStops(std::string_view text, int width);

} // namespace vantor
