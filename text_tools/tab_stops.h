// Replacing tab characters by the spaces that reach the next tab stop.
#pragma once
#include <string>
#include <string_view>

namespace vantor {

// Spaces from column to the next multiple of width above it (1 to width). A width below 1
// counts as 1, so every tab becomes at least one space.
int SpacesToNextStop(long column, int width);

// The conversion as one edit: [start, end) of the text, from its first tab to just after its
// last, becomes text. Lines end at CR or LF; columns are those of the converted text, so an
// earlier tab of a line counts as the spaces it became.
struct TabConversion {
    long start = 0;
    long end = 0;
    std::string text;
    int count = 0; // tabs converted; 0 leaves the text as it is
};
TabConversion ConvertTabsToSpaces(std::string_view text, int width);

} // namespace vantor
