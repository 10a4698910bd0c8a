/*
 * Checks TextMatcher, which finds literal or regular expression queries behind one interface, and
 * the replacements built from its matches. Prepare takes a query and must succeed before Next is
 * called; Next reports one match at a time from a given position. CollectReplacements turns the
 * matches into a list of edits, which ApplyReplacements then carries out on the text. Literal
 * search is checked by fixed cases and against a plain scan of random texts.
 */
#include "search/text_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vantor {
namespace {

std::vector<std::size_t> Starts(const TextMatcher &m, const std::string &text) {
    std::vector<std::size_t> out;
    MatchSpan s;
    // Resuming at the end of a match keeps results from overlapping; an empty one needs the extra
    // step, or the loop would stay in place.
    for (std::size_t at = 0; m.Next(text, at, text.size(), s) == Regex::Status::Found;
         at = s.end > s.start ? s.end : s.end + 1)
        out.push_back(s.start);
    return out;
}

TEST(TextMatcherLiteral, CaseAndWholeWord) {
    struct Case {
        const char *what;
        bool matchCase, wholeWord;
        const char *text;
        std::vector<std::size_t> starts;
    } cases[] = {
        {"eax", true, false, "mov EAX, eax", {9}},
        {"eax", false, false, "mov EAX, eax", {4, 9}},
        {"eax", false, true, "peax eax_ eax @eax eax", {10, 19}},
        {"a", false, false, "AaA", {0, 1, 2}},
        {"aa", true, false, "aaaa", {0, 2}}, // matches do not overlap
        {"x", true, false, "", {}},
        {"longer than the text", false, false, "short", {}},
    };
    for (const Case &c : cases) {
        TextMatcher m;
        // The query's fields are the text, match case, whole word and regular expression, in that
        // order.
        ASSERT_TRUE(m.Prepare({c.what, c.matchCase, c.wholeWord, false}, nullptr));
        EXPECT_EQ(Starts(m, c.text), c.starts) << c.what << " in " << c.text;
    }
}

// The skip table of the case-folding search against a plain scan, over texts and needles
// drawn from a small alphabet so that near misses are common.
TEST(TextMatcherLiteral, AgreesWithAPlainScan) {
    std::mt19937 rng(17);
    // The array includes its terminating zero, hence the "sizeof alphabet - 1" below, which keeps
    // that byte out of the drawn strings.
    const char alphabet[] = "abAB_ \r\n";
    auto draw = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i)
            s += alphabet[rng() % (sizeof alphabet - 1)];
        return s;
    };
    auto fold = [](std::string s) {
        for (char &c : s)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        return s;
    };
    for (int round = 0; round < 400; ++round) {
        // Needles have 1 to 5 characters: an empty one is refused by Prepare, and the plain scan
        // would not advance on it.
        const std::string text = draw(rng() % 300), needle = draw(1 + rng() % 5);
        const bool matchCase = round % 2 == 0;
        TextMatcher m;
        ASSERT_TRUE(m.Prepare({needle, matchCase, false, false}, nullptr));
        std::vector<std::size_t> want;
        // Folding replaces letters one for one, so offsets found in the folded copy are also valid
        // in the original text.
        const std::string t = matchCase ? text : fold(text), n = matchCase ? needle : fold(needle);
        for (std::size_t at = t.find(n); at != std::string::npos; at = t.find(n, at + n.size()))
            want.push_back(at);
        ASSERT_EQ(Starts(m, text), want) << "needle '" << needle << "' case " << matchCase;
    }
}

TEST(TextMatcherRegex, ReportsABadExpression) {
    TextMatcher m;
    std::string error;
    EXPECT_FALSE(m.Prepare({"(mov", false, false, true}, &error));
    EXPECT_NE(error.find("missing )"), std::string::npos) << error;
    // An empty query is refused in literal mode too, not just a malformed expression.
    EXPECT_FALSE(m.Prepare({"", false, false, false}, &error));
}

TEST(CollectReplacements, GroupsLiteralsAndEmptyMatches) {
    struct Case {
        SearchQuery query;
        const char *text, *with, *want;
    } cases[] = {
        {{"(\\w+)\\s*=\\s*(\\w+)", true, false, true}, "a = b, cc=dd", "$2=$1", "b=a, dd=cc"},
        {{"x*", true, false, true}, "ab", "-", "-a-b-"},
        {{"^", true, false, true}, "l1\r\nl2\rl3", "; ", "; l1\r\n; l2\r; l3"},
        {{"$1", true, false, false}, "$1 and $1", "$2", "$2 and $2"}, // literal: no templates
        {{"PROC", false, true, false}, "Main proc\nproced proc", "endp", "Main endp\nproced endp"},
    };
    for (const Case &c : cases) {
        TextMatcher m;
        std::string error;
        ASSERT_TRUE(m.Prepare(c.query, &error)) << error;
        std::vector<Replacement> edits;
        const std::string text = c.text;
        ASSERT_TRUE(CollectReplacements(m, text, 0, text.size(), c.with, edits));
        // The base is 0 because the edits were collected over the whole text. For "x*" on "ab"
        // they are insertions at 0, 1 and 2, giving "-a-b-"; "^" inserts once after a CR LF pair,
        // not between its two characters.
        EXPECT_EQ(ApplyReplacements(text, 0, edits).text, c.want) << c.query.text;
    }
}

} // namespace
} // namespace vantor
