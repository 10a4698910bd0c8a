/*
 * Exercises a Regex from compiling a pattern, through searching, to expanding replacement
 * templates. Compile either accepts a pattern or fails with a message; Search then scans a range
 * of a string and fills a vector of offsets, where group n starts at entry 2n and ends at 2n+1,
 * group 0 being the whole match. ExpandReplacement reads that same vector, so it follows a
 * successful Search on the same text. The tests also hold the engine to refusing oversized
 * patterns, to finishing where a backtracker would not, and to finding the same matches in both
 * search modes.
 */
#include "search/regex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Offsets are zero-based and ends are exclusive. A group1 pair of -1 is not compared when the
// pattern has no groups, but for a group that took no part in the match it is the expected value.
struct MatchCase {
    const char *pattern;
    std::string text;
    bool ignoreCase;
    long start, end; // -1: no match
    long group1Start, group1End;
};

class RegexMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegexMatch, FindsTheLeftmostMatchWithItsGroups) {
    const MatchCase &c = GetParam();
    Regex re;
    std::string error;
    ASSERT_TRUE(re.Compile(c.pattern, c.ignoreCase, &error)) << error;
    std::vector<long> g;
    Regex::Status st = re.Search(c.text, 0, c.text.size(), g);
    if (c.start < 0) {
        EXPECT_EQ(st, Regex::Status::NotFound);
        return;
    }
    ASSERT_EQ(st, Regex::Status::Found);
    EXPECT_EQ(g[0], c.start);
    EXPECT_EQ(g[1], c.end);
    if (re.GroupCount() >= 1) {
        EXPECT_EQ(g[2], c.group1Start);
        EXPECT_EQ(g[3], c.group1End);
    }
}

// In "(a|ab)(c|bcd)" on "abcd" the first group keeps "a" (0 to 1), "c" fails at 1, and "bcd"
// carries the match to 4. For "^end$", "start" and its CR LF fill 0 to 6, so "end" spans 7 to 10
// and $ holds before the CR. "[]a]" must not match "a": a ] right after [ closes the class instead
// of joining it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegexMatch,
    ::testing::Values(MatchCase{"mov\\s+eax", "  mov   eax, 1", false, 2, 11, -1, -1},
                      MatchCase{"a|ab", "xab", false, 1, 2, -1, -1},                 // first alternative wins
                      MatchCase{"(a|ab)(c|bcd)", "abcd", false, 0, 4, 0, 1},          // as a backtracker finds it
                      MatchCase{"a*?b", "aaab", false, 0, 4, -1, -1},
                      MatchCase{"x{2,3}", "xxxx", false, 0, 3, -1, -1},
                      MatchCase{"x{2,3}?", "xxxx", false, 0, 2, -1, -1},
                      MatchCase{"x{2,}", "x xxxxx", false, 2, 7, -1, -1},
                      MatchCase{"^end$", "start\r\nend\r\n", false, 7, 10, -1, -1},
                      MatchCase{"^b$", "a\rb\rc", false, 2, 3, -1, -1},               // lone CR ends a line
                      MatchCase{"a$", "a\r\n", false, 0, 1, -1, -1},
                      MatchCase{"\\bcall\\b", "recall call", false, 7, 11, -1, -1},
                      MatchCase{"\\Bcall", "call recall", false, 7, 11, -1, -1},
                      MatchCase{"[^a-c]+", "abcdef", false, 3, 6, -1, -1},
                      MatchCase{"[A-Z]+", "abc", true, 0, 3, -1, -1},
                      MatchCase{"Proc", "PROC", false, -1, -1, -1, -1},
                      MatchCase{"Proc", "PROC", true, 0, 4, -1, -1},
                      MatchCase{"[\\d,]+", "ab 1,2,3 c", false, 3, 8, -1, -1},
                      MatchCase{"\\x41\\t", "zA\t", false, 1, 3, -1, -1},
                      MatchCase{".", "\r\nx", false, 2, 3, -1, -1},
                      MatchCase{"(a)|b", "b", false, 0, 1, -1, -1},                   // group that took no part
                      MatchCase{"(?:ab)+", "ababx", false, 0, 4, -1, -1},
                      MatchCase{"(\\w+)@@", "x: loop1@@", false, 3, 10, 3, 8},
                      MatchCase{"a{,2}", "a{,2}", false, 0, 5, -1, -1},                // not a repeat: literal
                      MatchCase{"\\.data\\?", "x .data? y", false, 2, 8, -1, -1},
                      MatchCase{"x*", "abc", false, 0, 0, -1, -1},                     // empty match at the start
                      MatchCase{"[]a]", "a", false, -1, -1, -1, -1},
                      MatchCase{"^\\s*(\\w+)\\s+proc\\b", "x, proc\n  Main  PROC c\n", true, 8, 20, 10, 14},
                      MatchCase{"INVOKE\\s+Foo", "invoke Bar\rx invoke  Foo", true, 13, 24, -1, -1}));

TEST(RegexCompile, RefusesWhatItCannotMatchAndNamesThePlace) {
    // The list mixes unclosed and stray brackets, quantifiers with no operand or stacked on
    // another (a**, a{2}{3}), reversed bounds (x{3,2}, [z-a]), and syntax such as \1 and (?=x),
    // which must be refused rather than quietly read as something else.
    const char *bad[] = {"(",     "a)",     "[a",      "a**",    "*a",         "\\1",   "(?=x)",
                         "(?<n>)", "x{1001}", "x{3,2}", "\\",     "[z-a]",     "\\u0100", "a{2}{3}"};
    for (const char *p : bad) {
        Regex re;
        std::string error;
        EXPECT_FALSE(re.Compile(p, false, &error)) << p;
        EXPECT_NE(error.find("position"), std::string::npos) << p << ": " << error;
        EXPECT_FALSE(re.Compiled()) << p;
    }
}

TEST(RegexCompile, LimitsNestingLengthAndProgramSize) {
    Regex re;
    std::string error;
    // Nesting passes at 100 levels and fails at 101. The two patterns are 201 and 203 characters
    // long, far below the 2001 refused further down, so depth decides here and not length.
    EXPECT_TRUE(re.Compile(std::string(100, '(') + "a" + std::string(100, ')'), false, &error)) << error;
    EXPECT_FALSE(re.Compile(std::string(101, '(') + "a" + std::string(101, ')'), false, &error));
    EXPECT_FALSE(re.Compile(std::string(1500, '('), false, &error)); // unbalanced, deep: no stack use
    EXPECT_FALSE(re.Compile(std::string(2001, 'a'), false, &error));
    // A count of 1000 is accepted by itself, but nested counts multiply: this would expand to 1000
    // * 1000 copies of "a". The message checked next shows that the program's size was refused.
    EXPECT_FALSE(re.Compile("(a{1000}){1000}", false, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    // Expansion stops at the limit, however deep the counted repeats go.
    EXPECT_FALSE(re.Compile("((((a{1000}){1000}){1000}){1000})", false, &error));
}

// Patterns that send a backtracking matcher into exponential time or deep recursion.
TEST(RegexPathological, FinishInLinearTimeOnLongLines) {
    const std::string as(100000, 'a');
    struct Case {
        const char *pattern;
        std::string text;
        long start, end;
    } cases[] = {
        {"(a*)*b", as, -1, -1},
        {"(a|aa)*c", as, -1, -1},
        {"(x+x+)+y", std::string(5000, 'x'), -1, -1},
        {"(a*)*$", as, 0, 100000},
        {"(.*)*,", as + ",", 0, 100001},
        {"^(\\w+\\s?)*$", std::string(30000, 'w') + "!", -1, -1},
    };
    for (const Case &c : cases) {
        Regex re;
        std::string error;
        ASSERT_TRUE(re.Compile(c.pattern, false, &error)) << c.pattern << ": " << error;
        std::vector<long> g;
        Regex::Status st = re.Search(c.text, 0, c.text.size(), g);
        // NotFound is demanded, not TooComplex, so these searches must run to completion under the
        // default budget. No clock is read; exponential matching would show up as a test that
        // hangs.
        if (c.start < 0) {
            EXPECT_EQ(st, Regex::Status::NotFound) << c.pattern;
        } else {
            ASSERT_EQ(st, Regex::Status::Found) << c.pattern;
            EXPECT_EQ(g[0], c.start) << c.pattern;
            EXPECT_EQ(g[1], c.end) << c.pattern;
        }
    }
}

TEST(RegexPathological, BudgetStopsAnExpensiveSearchAndCancelToo) {
    Regex re;
    std::string error;
    // The text holds no "b", so no match exists, and 500 copies of the alternation make proving
    // that costly.
    ASSERT_TRUE(re.Compile("(a|aa){500}b", false, &error)) << error;
    const std::string text(100000, 'a');
    std::vector<long> g;
    EXPECT_EQ(re.Search(text, 0, text.size(), g, false, 1000000), Regex::Status::TooComplex);
    std::atomic<bool> cancel{true};
    // The flag is set before the search begins. Cancelling gives the same status as an exhausted
    // budget, so a caller that must tell them apart has to look at its own flag.
    EXPECT_EQ(re.Search(text, 0, text.size(), g, false, 0, &cancel), Regex::Status::TooComplex);
}

// Without groups a search takes its shortcuts (fixed closures); with groups it walks
// every step. Both must find the same matches, over random patterns and texts.
TEST(RegexSearch, ShortcutsFindWhatTheFullWalkFinds) {
    // The fixed seed makes a failing round repeatable with the same build.
    std::mt19937 rng(42);
    const char *atoms[] = {"a", "b", ".", "[ab]", "[^a]", "\\s", "(a|b)", "(ab|a)", "(?:ba)", "x"};
    const char *quants[] = {"", "", "*", "+", "?", "*?", "{1,2}", "+?"};
    for (int round = 0; round < 300; ++round) {
        std::string pattern;
        const int parts = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < parts; ++i)
            pattern += std::string(atoms[rng() % 10]) + quants[rng() % 8];
        if (rng() % 4 == 0)
            pattern = "(" + pattern + ")|b" + atoms[rng() % 10];
        std::string text;
        for (int i = 0, n = static_cast<int>(rng() % 40); i < n; ++i)
            text += "ab x\n"[rng() % 5];
        Regex re;
        std::string error;
        ASSERT_TRUE(re.Compile(pattern, rng() % 2 == 0, &error)) << pattern << ": " << error;
        std::vector<long> full, quick;
        // The bound is inclusive because a pattern such as "x*" can still match emptily at the
        // very end of the text.
        for (std::size_t at = 0; at <= text.size();) {
            Regex::Status a = re.Search(text, at, text.size(), full, true);
            Regex::Status b = re.Search(text, at, text.size(), quick, false);
            ASSERT_EQ(a, b) << pattern << " on '" << text << "' from " << at;
            if (a != Regex::Status::Found)
                break;
            ASSERT_EQ(full[0], quick[0]) << pattern << " on '" << text << "' from " << at;
            ASSERT_EQ(full[1], quick[1]) << pattern << " on '" << text << "' from " << at;
            // An empty match at 3 resumes at 4; resuming at its own end would find it again for
            // ever.
            at = full[1] > full[0] ? static_cast<std::size_t>(full[1]) : static_cast<std::size_t>(full[1]) + 1;
        }
    }
}

TEST(RegexSearch, KeepsToTheRangeButSeesTheTextAround) {
    Regex re;
    std::string error;
    ASSERT_TRUE(re.Compile("\\bab", false, &error));
    const std::string text = "xab ab ab";
    std::vector<long> g;
    // From 1 the "ab" of "xab" is no word start: the context before `from` counts.
    ASSERT_EQ(re.Search(text, 1, text.size(), g), Regex::Status::Found);
    EXPECT_EQ(g[0], 4);
    // A match must end by `end`.
    EXPECT_EQ(re.Search(text, 5, 8, g), Regex::Status::NotFound);
    // The last "ab" occupies 7 to 9, so an end of 8 cuts it off and an end of 9 just admits it.
    ASSERT_EQ(re.Search(text, 5, 9, g), Regex::Status::Found);
    EXPECT_EQ(g[0], 7);
}

TEST(RegexWholeWord, UsesTheEditorsWordCharacters) {
    Regex re;
    std::string error;
    // The last argument asks for whole words. Since @, _ and $ count as word characters, the
    // candidates at 1, 5 and 11 are rejected and the one at 15, before a comma, is accepted.
    ASSERT_TRUE(re.Compile("eax", true, &error, true));
    const std::string text = "@eax eax_ $eax EAX,";
    std::vector<long> g;
    ASSERT_EQ(re.Search(text, 0, text.size(), g), Regex::Status::Found);
    EXPECT_EQ(g[0], 15);
}

TEST(RegexReplacement, ExpandsGroupsAsEcmaScriptDoes) {
    // Groups of "(a)(b)?-(c)" on "xa-cy": 1 = "a", 2 unset, 3 = "c".
    Regex re;
    std::string error;
    ASSERT_TRUE(re.Compile("(a)(b)?-(c)", false, &error));
    const std::string text = "xa-cy";
    std::vector<long> g;
    ASSERT_EQ(re.Search(text, 0, text.size(), g), Regex::Status::Found);
    // The match is "a-c" at 1 to 4, which leaves "x" for $` and "y" for $'. With three groups, $10
    // is read as $1 followed by "0", and $03 as group 3. The unset group 2 expands to nothing,
    // while $4, which names no group, stays as written.
    struct Case {
        const char *tmpl, *want;
    } cases[] = {
        {"$3$1", "ca"},   {"[$2]", "[]"},  {"$$1", "$1"},  {"$&!", "a-c!"}, {"$`|$'", "x|y"},
        {"$4", "$4"},     {"$10", "a0"},   {"$03", "c"},   {"$", "$"},      {"a$x", "a$x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandReplacement(c.tmpl, text, g), c.want) << c.tmpl;
}

} // namespace
} // namespace vantor
