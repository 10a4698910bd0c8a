#include "search/find_replace.h"
#include "search/text_matcher.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "codeedit/document.h"
#include "codeedit/search.h"

namespace vantor {
namespace {

// The edit control's own document and search, with a scripted answer to the restart question.
class DocumentTarget : public SearchTarget {
public:
    explicit DocumentTarget(const std::string &text) { doc.SetText(text); }

    TextRange Find(const std::string &what, long min, long max, unsigned flags) override {
        if (flags & kSearchRegex) {
            bool found = false;
            if (!regex.Prepare(what, (flags & kSearchMatchCase) != 0, (flags & kSearchWholeWord) != 0, nullptr))
                return TextRange{-1, -1};
            MatchSpan m = regex.Find(doc.GetText(), min, max, (flags & kSearchDown) != 0, found);
            return found ? TextRange{static_cast<long>(m.start), static_cast<long>(m.end)} : TextRange{-1, -1};
        }
        codeedit::FindResult r = codeedit::FindText(doc, what, min, max, flags);
        return TextRange{r.start, r.end};
    }
    std::string ReplacementFor(TextRange match, const std::string &with, unsigned flags) override {
        return (flags & kSearchRegex) ? regex.Expand(doc.GetText(), match.start, match.end, with) : with;
    }
    long Length() override { return doc.Length(); }
    TextRange Selection() override { return sel; }
    void Select(TextRange range) override { sel = range; }
    void ReplaceSelection(const std::string &text) override {
        doc.Replace(sel.start, sel.end - sel.start, text);
        sel.start = sel.end = sel.start + static_cast<long>(text.size());
    }
    std::string TextOf(long start, long end) override { return doc.GetText(start, end - start); }
    void ReplaceRange(long start, long end, const std::string &text) override {
        doc.Replace(start, end - start, text);
        ++edits;
    }
    void ShowMatch() override { shown.push_back(sel); }
    bool AskRestart(bool searchUp) override {
        questions.push_back(RestartQuestion(searchUp));
        if (answers.empty())
            return false;
        bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::string Text() const { return doc.GetText(); }

    codeedit::Document doc;
    TextRange sel;
    std::deque<bool> answers;
    std::vector<TextRange> shown;
    std::vector<std::string> questions;
    int edits = 0;
    DocumentRegex regex;
};

DialogInput In(const std::string &what, const std::string &with = "", bool wholeWord = false, bool matchCase = false,
               bool up = false) {
    DialogInput in;
    in.what = what;
    in.with = with;
    in.wholeWord = wholeWord;
    in.matchCase = matchCase;
    in.up = up;
    return in;
}

const std::string kTop = "There Are No More Matches.\r\nWould You Like To Restart From The Top?";
const std::string kBottom = "There Are No More Matches.\r\nWould You Like To Restart From The Bottom?";

// F8 and F9 search for the selection itself; the table walks through one text.
TEST(FindNextMatch, FindNextAndPreviousFromSelection) {
    //                         0         1         2
    //                         0123456789012345678901234567
    const std::string text = "mov eax, 1\rMOV EAX, 2\rmov eax";
    struct Case {
        bool previous;
        TextRange selection;
        TextRange expected;
    };
    const Case cases[] = {
        {false, {4, 7}, {15, 18}},  // next occurrence, case ignored
        {false, {15, 18}, {26, 29}}, // F8 again moves on
        {true, {26, 29}, {15, 18}},  // F9 goes back
        {true, {15, 18}, {4, 7}},
        {false, {0, 3}, {11, 14}},   // "mov" finds "MOV"
    };
    for (const Case &c : cases) {
        DocumentTarget t(text);
        t.sel = c.selection;
        FindState state;
        std::string selected = t.doc.GetText(c.selection.start, c.selection.end - c.selection.start);
        if (c.previous)
            PrepareFindPrevious(state, selected, c.selection);
        else
            PrepareFindNext(state, selected, c.selection);
        EXPECT_TRUE(FindNextMatch(state, t)) << selected;
        EXPECT_EQ(t.sel, c.expected) << selected << " from " << c.selection.start;
        EXPECT_EQ(state.lastResult, c.expected.start);
        ASSERT_EQ(t.shown.size(), 1u);
        EXPECT_TRUE(t.questions.empty());
    }
}

TEST(FindNextMatch, DialogSearchSkipsOnlyTheSelectedMatch) {
    DocumentTarget t("foo bar foo bar foo");
    FindState state;
    DialogInput in = In("foo");
    // The selected match is not found again: Find Next moves to the next one.
    t.sel = {8, 11};
    PrepareDialogSearch(state, in, t.sel, false);
    ASSERT_TRUE(FindNextMatch(state, t));
    EXPECT_EQ(t.sel, (TextRange{16, 19}));
    // With only the caret in front of a match, that match is the next one.
    t.sel = {8, 8};
    PrepareDialogSearch(state, in, t.sel, false);
    ASSERT_TRUE(FindNextMatch(state, t));
    EXPECT_EQ(t.sel, (TextRange{8, 11}));
}

TEST(FindNextMatch, FlagsOfTheDialog) {
    //                 0         1         2
    //                 012345678901234567890123
    DocumentTarget t("Eax xeax eax EAX_1 EAX");
    struct Case {
        DialogInput in;
        long from;
        TextRange expected;
    };
    const Case cases[] = {
        {In("eax", "", false, false, false), 1, {5, 8}},
        {In("eax", "", true, false, false), 1, {9, 12}},   // xeax is not a whole word
        {In("EAX", "", false, true, false), 1, {13, 16}},  // case
        {In("EAX", "", true, true, false), 1, {19, 22}},   // both
        {In("eax", "", true, false, true), 19, {9, 12}},   // up, whole word
        {In("eax", "", false, false, true), 9, {5, 8}},    // up finds the nearest one before
    };
    for (const Case &c : cases) {
        t.sel = {c.from, c.from};
        FindState state;
        PrepareDialogSearch(state, c.in, t.sel, false);
        EXPECT_TRUE(FindNextMatch(state, t)) << c.in.what << " from " << c.from;
        EXPECT_EQ(t.sel, c.expected) << c.in.what << " from " << c.from;
    }
}

TEST(FindNextMatch, EndOfTextAsksAndRestarts) {
    DocumentTarget t("one two one");
    FindState state;
    // Down: No keeps the selection and reports nothing found.
    t.sel = {8, 11};
    PrepareDialogSearch(state, In("one"), t.sel, false);
    EXPECT_FALSE(FindNextMatch(state, t));
    EXPECT_EQ(state.lastResult, -1);
    EXPECT_EQ(t.sel, (TextRange{8, 11}));
    EXPECT_EQ(t.questions, std::vector<std::string>{kTop});
    // Yes restarts at the top, where a match at position 0 is found.
    t.questions.clear();
    t.answers = {true};
    PrepareDialogSearch(state, In("one"), t.sel, false);
    EXPECT_TRUE(FindNextMatch(state, t));
    EXPECT_EQ(t.sel, (TextRange{0, 3}));
    EXPECT_EQ(t.questions.size(), 1u);
    // Up: the question names the bottom, and Yes goes on from the end.
    t.questions.clear();
    t.answers = {true};
    PrepareFindPrevious(state, "one", t.sel);
    EXPECT_TRUE(FindNextMatch(state, t));
    EXPECT_EQ(t.sel, (TextRange{8, 11}));
    EXPECT_EQ(t.questions, std::vector<std::string>{kBottom});
}

TEST(FindNextMatch, NoMatchAnywhereAsksAfterEachYes) {
    DocumentTarget t("abc");
    t.sel = {1, 2};
    t.answers = {true, true};
    FindState state;
    PrepareDialogSearch(state, In("zzz"), t.sel, false);
    EXPECT_FALSE(FindNextMatch(state, t));
    EXPECT_EQ(t.questions.size(), 3u);
    EXPECT_TRUE(t.shown.empty());
    EXPECT_EQ(t.Text(), "abc");
}

TEST(FindNextMatch, EmptySearchTextSearchesNothing) {
    DocumentTarget t("abc");
    FindState state;
    PrepareDialogSearch(state, In(""), t.sel, false);
    EXPECT_FALSE(FindNextMatch(state, t));
    EXPECT_TRUE(t.questions.empty());
}

TEST(FindReplaceTexts, LongSelectionsAreCutToTheField) {
    std::string longText(150, 'x');
    FindState state;
    PrepareFindNext(state, longText, TextRange{0, 150});
    EXPECT_EQ(state.searchText.size(), kSearchTextMax);
    PrepareDialogSearch(state, In(longText, longText + "y"), TextRange{0, 0}, true);
    EXPECT_EQ(state.searchText, std::string(100, 'x'));
    EXPECT_EQ(state.replaceText, std::string(100, 'x'));
}

TEST(ReplaceAndFindNext, ReplacesTheSelectedMatchAndSelectsTheNext) {
    DocumentTarget t("a foo b foo c");
    t.sel = {2, 5};
    FindState state;
    PrepareDialogSearch(state, In("foo", "quux"), t.sel, true);
    EXPECT_TRUE(ReplaceAndFindNext(state, t));
    EXPECT_EQ(t.Text(), "a quux b foo c");
    EXPECT_EQ(t.sel, (TextRange{9, 12}));
    // The next press replaces the match the search selected.
    PrepareDialogSearch(state, In("foo", "quux"), t.sel, true);
    EXPECT_FALSE(ReplaceAndFindNext(state, t));
    EXPECT_EQ(t.Text(), "a quux b quux c");
    EXPECT_EQ(t.sel, (TextRange{9, 13})); // the inserted text stays selected
}

TEST(ReplaceAndFindNext, ASelectionThatIsNoMatchIsOnlySearchedFrom) {
    struct Case {
        TextRange selection;
        DialogInput in;
    };
    const Case cases[] = {
        {{0, 0}, In("foo", "bar")},                  // caret only: nothing inserted at it
        {{0, 4}, In("foo", "bar")},                  // other text selected
        {{6, 9}, In("FOO", "bar", false, true)},     // "foo" is no match with case
        {{6, 9}, In("fo", "bar", false, false)},     // the selection is longer than the match
    };
    for (const Case &c : cases) {
        DocumentTarget t("text: foo.");
        t.sel = c.selection;
        FindState state;
        PrepareDialogSearch(state, c.in, t.sel, true);
        ReplaceAndFindNext(state, t);
        EXPECT_EQ(t.Text(), "text: foo.") << c.in.what << " " << c.selection.start;
    }
}

TEST(ReplaceAllMatches, ReplacesEveryMatchUntilNo) {
    struct Case {
        const char *text;
        DialogInput in;
        TextRange selection;
        std::deque<bool> answers;
        const char *expected;
        int count;
        int edits; // one edit, and one undo step, per pass that found something
        TextRange selected; // the last replacement made
    };
    const Case cases[] = {
        {"x foo y foo z foo", In("foo", "bar"), {0, 0}, {}, "x bar y bar z bar", 3, 1, {14, 17}},
        // Adjacent matches: the one right after a replacement is not skipped.
        {"foofoofoo", In("foo", "ab"), {0, 0}, {}, "ababab", 3, 1, {4, 6}},
        {"aaa", In("a", ""), {0, 0}, {}, "", 3, 1, {0, 0}},
        // From the middle: No at the end leaves the ones above.
        {"foo foo foo", In("foo", "bar"), {4, 4}, {}, "foo bar bar", 2, 1, {8, 11}},
        // The selected match is replaced first.
        {"foo foo foo", In("foo", "quux"), {4, 7}, {}, "foo quux quux", 2, 1, {9, 13}},
        // Yes at the end goes on from the top.
        {"foo foo foo", In("foo", "bar"), {4, 4}, {true}, "bar bar bar", 3, 2, {0, 3}},
        // Up, with a replacement longer than the text searched for.
        {"ab ab ab", In("ab", "xyzxyz", false, false, true), {8, 8}, {}, "xyzxyz xyzxyz xyzxyz", 3, 1, {0, 6}},
        {"ab ab ab", In("ab", "", false, false, true), {8, 8}, {}, "  ", 3, 1, {0, 0}},
        // Up from a selected match: it goes too, the one after it stays.
        {"ab ab ab", In("ab", "c", false, false, true), {3, 5}, {}, "c c ab", 2, 1, {0, 1}},
        // A replacement that holds the search text ends at No.
        {"a a", In("a", "aa"), {0, 0}, {}, "aa aa", 2, 1, {3, 5}},
        {"a a", In("a", "aa"), {0, 0}, {true}, "aaaa aaaa", 6, 2, {7, 9}},
        {"nothing here", In("foo", "bar"), {0, 0}, {true}, "nothing here", 0, 0, {0, 0}},
        // Case and whole words are judged on the text as it was.
        {"Foo foo foofoo", In("foo", "x", true, true), {0, 0}, {}, "Foo x foofoo", 1, 1, {4, 5}},
    };
    for (const Case &c : cases) {
        DocumentTarget t(c.text);
        t.sel = c.selection;
        t.answers = c.answers;
        FindState state;
        PrepareDialogSearch(state, c.in, t.sel, true);
        EXPECT_EQ(ReplaceAllMatches(state, t), c.count) << c.text << " / " << c.in.what;
        EXPECT_EQ(t.Text(), c.expected) << c.text << " / " << c.in.what;
        EXPECT_EQ(state.lastResult, -1);
        EXPECT_EQ(t.edits, c.edits) << c.text << " / " << c.in.what;
        EXPECT_EQ(t.sel, c.selected) << c.text << " / " << c.in.what;
        EXPECT_EQ(t.questions.size(), c.answers.size() + 1) << c.text;
        for (int k = 0; k < c.edits; ++k)
            t.doc.Undo();
        EXPECT_EQ(t.Text(), c.text) << "undo steps of " << c.text;
    }
}

// With a regular expression the matches differ in length, may be empty, and the
// replacement takes their groups.
TEST(ReplaceAllMatches, RegularExpressionsWithGroups) {
    auto Rx = [](const char *what, const char *with, bool up = false) {
        DialogInput in = In(what, with, false, true, up);
        in.regex = true;
        return in;
    };
    struct Case {
        const char *text;
        DialogInput in;
        TextRange selection;
        const char *expected;
        int count;
    };
    const Case cases[] = {
        {"a=b, cc=dd", Rx("(\\w+)=(\\w+)", "$2=$1"), {0, 0}, "b=a, dd=cc", 2},
        {"l1\rl2\rl3", Rx("^", "; "), {0, 0}, "; l1\r; l2\r; l3", 3},
        {"xx", Rx("x*", "-"), {0, 0}, "--", 2},
        {"mov eax, 1\rmov ebx, 2", Rx("mov (e.x)", "push $1", true), {21, 21}, "push eax, 1\rpush ebx, 2", 2},
        {"invoke  Foo,1", Rx("invoke\\s+(\\w+)", "call $1 ; was $&"), {0, 0}, "call Foo ; was invoke  Foo,1", 1},
    };
    for (const Case &c : cases) {
        DocumentTarget t(c.text);
        t.sel = c.selection;
        FindState state;
        PrepareDialogSearch(state, c.in, t.sel, true);
        EXPECT_EQ(ReplaceAllMatches(state, t), c.count) << c.text << " / " << c.in.what;
        EXPECT_EQ(t.Text(), c.expected) << c.text << " / " << c.in.what;
        EXPECT_EQ(t.edits, 1) << c.text;
    }

    // "&Replace" on a selected match fills in its groups, then finds the next one.
    DocumentTarget t("k=v x=y");
    t.sel = {0, 3};
    FindState state;
    PrepareDialogSearch(state, Rx("(\\w)=(\\w)", "$2=$1"), t.sel, true);
    ReplaceAndFindNext(state, t);
    EXPECT_EQ(t.Text(), "v=k x=y");
    EXPECT_EQ(t.sel, (TextRange{4, 7}));
}

} // namespace
} // namespace vantor
