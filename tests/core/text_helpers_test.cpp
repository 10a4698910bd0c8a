/*
 * Checks the number and path text helpers, mostly through tables of inputs and expected results.
 * FormatNumber is run in two forms, one that returns a string and one that fills a caller's
 * buffer, and both must give the same text. ParseNumber, the strippers and FoldLower change the
 * text they are given, so the tests hand them writable copies.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vantor;

TEST(FormatNumber, Cases) {
    struct Case {
        std::uint32_t value;
        int width, radix;
        bool group, pad;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 10, false, false, "0"},
        {0, 6, 10, false, true, "000000"},
        {1234567, 0, 10, true, false, "1,234,567"},
        {123, 0, 10, true, false, "123"},
        {1000, 0, 10, true, false, "1,000"},
        {255, 0, 16, true, false, "FF"}, // grouping only in radix 10
        {5, 8, 2, false, true, "00000101"},
        {35, 0, 36, false, false, "Z"},
        {36, 0, 36, false, false, "10"},
        {42, 6, 10, false, true, "000042"},
        {1234567, 3, 10, false, true, "1234567"}, // wider than the field: not cut
        {4294967295u, 0, 10, false, false, "4294967295"},
        {42, 6, 10, false, false, "42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.width, c.radix, c.group, c.pad), c.expected) << c.value << " r" << c.radix;
        char buf[32];
        // With the buffer full of 'x', a missing terminator would show up as extra letters after
        // the number.
        std::memset(buf, 'x', sizeof buf);
        std::size_t n = FormatNumber(c.value, buf, sizeof buf, c.width, c.radix, c.group, c.pad, true);
        EXPECT_EQ(std::string(buf), c.expected);
        EXPECT_EQ(n, std::strlen(c.expected));
    }
}

TEST(FormatNumber, UnterminatedLeavesTailAndNeverOverruns) {
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    FormatNumber(12, buf, sizeof buf, 0, 10, false, false, false);
    EXPECT_EQ(std::string(buf, 4), "12xx");
    // One of the four bytes goes to the terminator, so 123456 is cut to its first three digits and
    // the result is 3, the count written.
    char small[4];
    std::size_t n = FormatNumber(123456, small, sizeof small, 0, 10, false, false, true);
    EXPECT_EQ(n, 3u);
    EXPECT_STREQ(small, "123");
}

TEST(ParseNumber, DigitRules) {
    struct Case {
        const char* text;
        int radix;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"0", 10, 0},     {"123", 10, 123}, {"ff", 16, 255}, {"FF", 16, 255}, {"aZ", 36, 10 * 36 + 35},
        {"101", 2, 5},    {"", 10, 0},      {"7fffffff", 16, 0x7fffffffu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumber(std::string(c.text), c.radix), c.expected) << c.text;
    char text[] = "1a";
    ParseNumber(text, 16);
    EXPECT_EQ(text[0], 1); // overwritten by digit values
    EXPECT_EQ(text[1], 10);
}

TEST(TextHelpers, FillStripFold) {
    char buf[5];
    FillChars(buf, 5, '-', true);
    EXPECT_STREQ(buf, "----");

    struct PathCase {
        const char* in;
        const char* noExt;
        const char* folder;
    };
    // The last dot is looked for in the whole path, so in the second row the folder's own dot is
    // where the cut happens. A text with neither dot nor backslash stays whole.
    const PathCase cases[] = {
        {"C:\\a\\b.asm", "C:\\a\\b", "C:\\a\\"},
        {"C:\\a.b\\c", "C:\\a", "C:\\a.b\\"},
        {"plain", "plain", "plain"},
    };
    for (const PathCase& c : cases) {
        std::string p = c.in;
        StripExtension(p);
        EXPECT_EQ(p, c.noExt);
        p = c.in;
        StripFileName(p);
        EXPECT_EQ(p, c.folder);
    }
    char t[] = "ABC.Def";
    FoldLower(t, 5);
    EXPECT_STREQ(t, "abc.def");
    char u[] = "ABCD";
    // The count limits the folding: only the first two letters change.
    FoldLower(u, 2);
    EXPECT_STREQ(u, "abCD");
    EXPECT_TRUE(EqualsNoCase("Pgm02.PTR", "pgm02.ptr"));
    EXPECT_FALSE(EqualsNoCase("Pgm02", "Pgm03"));
}
