#include "codeedit/line_ends.h"

#include <gtest/gtest.h>

using namespace codeedit;

TEST(LineEnds, NormalizeAndExpand) {
    struct Case {
        const char* in;
        const char* normalized;
    };
    const Case cases[] = {
        {"a\r\nb", "a\rb"}, {"a\nb", "a\rb"}, {"a\rb", "a\rb"}, {"\r\n\r\n", "\r\r"}, {"\n\r", "\r\r"}, {"", ""},
        {"x\r", "x\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeLineEnds(c.in), c.normalized) << c.in;
    EXPECT_EQ(ExpandLineEnds("a\rb\r"), "a\r\nb\r\n");
}
