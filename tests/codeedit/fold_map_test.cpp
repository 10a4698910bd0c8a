/*
 * Checks how fold ranges are found in assembly source and how a set of folds turns document lines
 * into visible rows. Ranges computed from text, or written by hand, are handed to a FoldState,
 * which is then toggled, revealed, given new ranges or told of edits. Each step works on the state
 * the previous one left, so the order of statements within a test matters.
 */
#include "codeedit/fold_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace codeedit;

namespace {

struct FoldCase {
    const char *name;
    const char *text;
    // Zero-based first and last lines, both inclusive. The vectors are compared whole, so order
    // counts: an outer block comes before those nested in it.
    std::vector<FoldRange> expected;
};

class FoldRanges : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldRanges, BlocksOfTheSource) {
    EXPECT_EQ(ComputeFoldRanges(GetParam().text), GetParam().expected) << GetParam().text;
}

const FoldCase kFoldCases[] = {
    {"EveryKindOfBlock",
     "P PROC\n .if eax\n  nop\n .elseif ebx\n .endif\n .while 1\n .endw\n .repeat\n .until 1\nP ENDP\n"
     "M MACRO a\n REPT 2\n ENDM\nENDM\nS STRUCT\n UNION\n  a dd ?\n ENDS\nS ENDS\nIFDEF X\nELSE\nENDIF\n",
     {{0, 9}, {1, 4}, {5, 6}, {7, 8}, {10, 13}, {11, 12}, {14, 18}, {15, 17}, {19, 21}}},
    {"KeywordsInAnyCaseAndTabs", "p\tproc\r\n\t.IF eax\r\n\t.EndIf\r\np\tEndP\r\n", {{0, 3}, {1, 2}}},
    {"CommentRunsOfThreeOrMore", "; a\n; b\n\n; c\n  ; d\n\t; e\nx dd 0\n; f\n; g\n", {{3, 5}}},
    {"UnbalancedBlocks",
     // A stray ENDP and a segment's ENDS close nothing; an unclosed .IF is dropped when its PROC ends.
     "_TEXT SEGMENT\nx ENDP\nP PROC\n .if eax\nP ENDP\n_TEXT ENDS\nQ PROC\n", {{2, 4}}},
    {"LabelsAndCommentBlocks",
     "start: .if eax\n.endif\nCOMMENT ~\nP PROC\n~\nQ proc\nQ endp\n", {{0, 1}, {5, 6}}},
    {"ShortestBlockHidesOneLine", "P PROC\nP ENDP\n", {{0, 1}}},
};

// The name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Sources, FoldRanges, ::testing::ValuesIn(kFoldCases),
                         [](const ::testing::TestParamInfo<FoldCase> &info) { return std::string(info.param.name); });

// A keyword counts after a label but not inside a trailing comment, and EndDialog must not pass
// for an end keyword.
TEST(FoldRanges, WhichEditedLinesCanChangeTheBlocks) {
    const std::pair<const char *, bool> lines[] = {
        {"    mov eax, [ebx+4] ; .endif", false}, {"Label1:", false}, {"x dd 0", false}, {"", false},
        {"  ; a comment", true},  {"P proc", true},     {"\t.ENDW", true},   {"lbl: .if eax", true},
        {"comment ~", true},      {"  endm", true},     {"S ends", true},     {"invoke EndDialog, 0", false},
    };
    for (const auto &l : lines)
        EXPECT_EQ(AffectsFolds(l.first), l.second) << l.first;
    FoldState s;
    s.SetRanges(ComputeFoldRanges("; a\n; b\n; c\nP PROC\n  nop\n  nop\nP ENDP\n"));
    const std::pair<Pos, bool> boundaries[] = {{0, true}, {1, true}, {2, true}, {3, true},
                                                {4, false}, {6, true}, {7, false}};
    for (const auto &b : boundaries)
        EXPECT_EQ(s.OnBoundary(b.first), b.second) << b.first;
}

// Lines 0..19 with blocks 2-8 (nested 4-6) and 12-15.
FoldState Sample() {
    FoldState s;
    s.SetRanges({{2, 8}, {4, 6}, {12, 15}});
    return s;
}

TEST(FoldState, RowsSkipFoldedLines) {
    FoldState s = Sample();
    EXPECT_FALSE(s.HasHidden());
    EXPECT_EQ(s.RowOf(10), 10);
    ASSERT_TRUE(s.Toggle(4));
    ASSERT_TRUE(s.Toggle(12));
    EXPECT_FALSE(s.Toggle(3)) << "no block begins there";
    // Visible: 0-4, 7-12, 16-19.
    EXPECT_EQ(s.RowCount(20), 15);
    const Pos rows[][2] = {{0, 0}, {4, 4}, {7, 5}, {12, 10}, {16, 11}, {19, 14}};
    for (const auto &r : rows) {
        EXPECT_EQ(s.RowOf(r[0]), r[1]) << r[0];
        EXPECT_EQ(s.LineOfRow(r[1], 20), r[0]) << r[1];
    }
    EXPECT_TRUE(s.IsHidden(5));
    EXPECT_FALSE(s.IsHidden(4));
    EXPECT_EQ(s.RowOf(5), 5) << "a hidden line takes the row after its fold";
    // A row past the end gives the last line.
    EXPECT_EQ(s.LineOfRow(99, 20), 19);
    // The outer fold hides the inner one with it.
    ASSERT_TRUE(s.Toggle(2));
    EXPECT_EQ(s.RowCount(20), 20 - 6 - 3);
    EXPECT_EQ(s.LineOfRow(3, 20), 9);
    // 2 means folded, 1 open, and 0 that no block begins on the line.
    EXPECT_EQ(s.StateAt(2), 2);
    EXPECT_EQ(s.StateAt(8), 0);
}

TEST(FoldState, RevealFoldAllAndNewRanges) {
    FoldState s = Sample();
    s.FoldAll();
    EXPECT_TRUE(s.Reveal(5)); // inside both 2-8 and 4-6
    EXPECT_FALSE(s.IsHidden(5));
    EXPECT_EQ(s.StateAt(2), 1);
    EXPECT_EQ(s.StateAt(4), 1);
    EXPECT_EQ(s.StateAt(12), 2) << "other folds stay";
    EXPECT_FALSE(s.Reveal(5));
    // Blocks found again after an edit keep their folds; a vanished block loses its own.
    s.SetRanges({{2, 9}, {13, 15}});
    EXPECT_EQ(s.StateAt(2), 1);
    // The fold on 12 does not pass to the block now beginning at 13.
    EXPECT_EQ(s.StateAt(13), 1);
    s.Toggle(2);
    s.SetRanges({{2, 10}});
    // The first line identifies the block, so a new last line keeps the fold.
    EXPECT_EQ(s.StateAt(2), 2);
    s.UnfoldAll();
    EXPECT_FALSE(s.HasHidden());
}

// The last three numbers of each change are its line, the lines removed and the lines added.
TEST(FoldState, EditsMoveFoldsAndAnEditOnTheFirstLineUnfolds) {
    FoldState s = Sample();
    s.Toggle(12);
    s.Toggle(2);
    // Two lines put in at line 0: both folds move down.
    s.OnTextChanged({0, 0, 2, 0, 0, 2});
    EXPECT_EQ(s.StateAt(4), 2);
    EXPECT_EQ(s.StateAt(14), 2);
    EXPECT_TRUE(s.IsHidden(17));
    // Typing inside a fold's hidden lines (a replace) keeps it; typing on its first line opens it.
    s.OnTextChanged({0, 1, 1, 15, 0, 0});
    EXPECT_EQ(s.StateAt(14), 2);
    s.OnTextChanged({0, 1, 1, 14, 0, 0});
    EXPECT_EQ(s.StateAt(14), 1);
    EXPECT_EQ(s.StateAt(4), 2);
    // Removing the line a fold begins on drops it.
    s.OnTextChanged({0, 10, 0, 3, 1, 0});
    EXPECT_FALSE(s.HasHidden());
}

} // namespace
