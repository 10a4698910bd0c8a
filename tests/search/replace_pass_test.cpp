#include "search/replace_pass.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(ApplyReplacements, BuildsTheTextInOnePass) {
    struct Case {
        const char *text;
        long base;
        std::vector<Replacement> list;
        const char *expected;
        int applied;
        int skipped;
    };
    const Case cases[] = {
        {"x foo y foo", 0, {{2, 5, "bar"}, {8, 11, "bar"}}, "x bar y bar", 2, 0},
        {"abc", 0, {}, "abc", 0, 0},
        // Insertions, deletions, and replacements at both ends.
        {"abc", 0, {{0, 0, ">"}, {1, 2, ""}, {3, 3, "<"}}, ">ac<", 3, 0},
        {"abc", 0, {{0, 3, "whole"}}, "whole", 1, 0},
        // Adjacent ranges.
        {"aaa", 0, {{0, 1, "b"}, {1, 2, "c"}, {2, 3, "d"}}, "bcd", 3, 0},
        // The span starts at a position of the document.
        {"foo", 100, {{100, 103, "x"}}, "x", 1, 0},
        // Out of order, overlapping, reversed or outside the span: left alone.
        {"abcdef", 0, {{3, 4, "X"}, {1, 2, "Y"}}, "abcXef", 1, 1},
        {"abcdef", 0, {{1, 4, "X"}, {3, 5, "Y"}}, "aXef", 1, 1},
        {"abcdef", 0, {{4, 2, "X"}}, "abcdef", 0, 1},
        {"abcdef", 10, {{5, 11, "X"}, {15, 17, "Y"}}, "abcdef", 0, 2},
    };
    for (const Case &c : cases) {
        ReplacedText r = ApplyReplacements(c.text, c.base, c.list);
        EXPECT_EQ(r.text, c.expected) << c.text;
        EXPECT_EQ(r.applied, c.applied) << c.text;
        EXPECT_EQ(r.skipped, c.skipped) << c.text;
    }
}

TEST(ApplyReplacements, SpanOfTheList) {
    EXPECT_EQ(ReplacementSpan({}).start, 0);
    EXPECT_EQ(ReplacementSpan({}).end, 0);
    SpanOf s = ReplacementSpan({{4, 6, "a"}, {9, 12, "b"}});
    EXPECT_EQ(s.start, 4);
    EXPECT_EQ(s.end, 12);
}

} // namespace
} // namespace vantor
