#include "text_tools/tab_stops.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

// Applies the conversion the way the dialog does: one replacement of its span.
std::string Convert(std::string text, int width, int *count = nullptr) {
    TabConversion c = ConvertTabsToSpaces(text, width);
    if (c.count > 0) {
        EXPECT_EQ(text.at(static_cast<std::size_t>(c.start)), '\t');
        EXPECT_EQ(text.at(static_cast<std::size_t>(c.end - 1)), '\t');
    }
    text.replace(static_cast<std::size_t>(c.start), static_cast<std::size_t>(c.end - c.start), c.text);
    if (count)
        *count = c.count;
    return text;
}

TEST(TabStops, ConvertedColumns) {
    struct Case {
        const char *text;
        int width;
        const char *expected;
        int count;
    };
    const Case cases[] = {
        {"\tx", 3, "   x", 1},
        {"ab\tx", 3, "ab x", 1},
        {"abc\tx", 3, "abc   x", 1},
        {"a\tb\tc", 3, "a  b  c", 2},         // the second tab is measured in the converted line
        {"\t\t", 3, "      ", 2},
        {"x\r\ty", 3, "x\r   y", 1},          // columns restart after each line break
        {"x\r\n\ty", 4, "x\r\n    y", 1},
        {"ab\rcd\tx\r\t", 3, "ab\rcd x\r   ", 2}, // the first tab's column counts from its line
        {"abcd\te", 8, "abcd    e", 1},
        {"no tabs\rhere", 3, "no tabs\rhere", 0},
        {"", 3, "", 0},
        {"a\tb", 0, "a b", 1},                 // a width below 1 still gives one space
        {"a\tb", -5, "a b", 1},
    };
    for (const Case &c : cases) {
        int count = -1;
        EXPECT_EQ(Convert(c.text, c.width, &count), c.expected) << c.text << " width " << c.width;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

TEST(TabStops, SpacesToNextStop) {
    const struct {
        long column;
        int width;
        int spaces;
    } cases[] = {{0, 3, 3}, {1, 3, 2}, {2, 3, 1}, {3, 3, 3}, {299, 300, 1}, {7, 1, 1}, {5, 0, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(SpacesToNextStop(c.column, c.width), c.spaces) << c.column << " " << c.width;
}

} // namespace
} // namespace vantor
