#include "codeedit/block_match.h"

#include <gtest/gtest.h>

using namespace codeedit;

namespace {

// Lines 0-21.
const char kSource[] =
    "WndProc proc hWnd:DWORD, uMsg:DWORD\r"   // 0
    "    .if uMsg == WM_CREATE\r"             // 1
    "        .while eax\r"                    // 2
    "            dec eax\r"                   // 3
    "        .endw\r"                         // 4
    "    .elseif uMsg == WM_DESTROY\r"        // 5
    "        .If ecx ; nested\r"              // 6
    "        .ENDIF\r"                        // 7
    "    .endif\r"                            // 8
    "    .repeat\r"                           // 9
    "        inc ecx\r"                       // 10
    "    .until ecx > 5\r"                    // 11
    "    ret\r"                               // 12
    "WndProc endp\r"                          // 13
    "POINTX STRUCT\r"                         // 14
    "  x dd ?\r"                              // 15
    "POINTX ENDS\r"                           // 16
    "Twice MACRO arg\r"                       // 17
    "    REPT 2\r"                            // 18
    "        arg\r"                           // 19
    "    ENDM\r"                              // 20
    "ENDM";                                   // 21

} // namespace

TEST(BlockMatch, DirectivesPairWithTheirPartnersAcrossNesting) {
    Document doc;
    doc.SetText(kSource);
    struct Case {
        Pos line, partner;
    };
    const Case cases[] = {
        {0, 13}, {13, 0},   // PROC / ENDP
        {1, 8},  {8, 1},    // .IF / .ENDIF over an inner pair of another case
        {6, 7},  {7, 6},    // the inner one
        {2, 4},  {4, 2},    // .WHILE / .ENDW
        {9, 11}, {11, 9},   // .REPEAT / .UNTIL
        {14, 16}, {16, 14}, // STRUCT / ENDS
        {17, 21}, {21, 17}, // MACRO / ENDM around a REPT block
        {18, 20}, {20, 18},
        {3, -1}, {5, -1}, {12, -1}, // lines without a block directive
        {40, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchBlock(doc, c.line), c.partner) << "line " << c.line;
}

TEST(BlockMatch, AMissingPartnerOrACommentedDirectiveGivesNone) {
    Document doc;
    doc.SetText("Start proc\r  .if eax\r  ; .endif\r  ret\r");
    EXPECT_EQ(MatchBlock(doc, 0), -1);
    EXPECT_EQ(MatchBlock(doc, 1), -1);
    EXPECT_EQ(MatchBlock(doc, 2), -1);
}

TEST(BraceMatch, BracketsBeforeOrAtTheCaretFindTheirPartner) {
    Document doc;
    doc.SetText("mov eax, [ebx+(ecx*4)]\rinvoke Foo, <1, \")\">, (2 ; ) \r)\r");
    // "mov eax, [ebx+(ecx*4)]": [ at 9, ( at 14, ) at 20, ] at 21
    struct Case {
        const char* what;
        Pos caret, open, close;
    };
    const Case cases[] = {
        {"after an opening bracket", 10, 9, 21},
        {"at an opening bracket", 14, 14, 20},
        {"after a closing bracket", 22, 9, 21},
        {"before the outer closing bracket, after the inner one", 21, 14, 20},
        {"no bracket next to the caret", 5, -1, -1},
        // line 1 starts at 23: "<" at 35, the ")" in quotes at 40 does not count, ">" at 42
        {"angle brackets skip a quoted bracket", 36, 35, 42},
        // "(" at 45; the ")" after the comment is skipped, the one on the next line is its partner
        {"a bracket in a comment does not count", 45, 45, 53},
        {"a quoted bracket has no partner", 41, -1, -1},
    };
    for (const Case& c : cases) {
        BracePair p = MatchBrace(doc, c.caret);
        EXPECT_EQ(p.open, c.open) << c.what;
        EXPECT_EQ(p.close, c.close) << c.what;
    }
}

TEST(BraceMatch, APartnerOutOfReachIsNotSought) {
    Document doc;
    doc.SetText("(" + std::string(100, 'x') + ")");
    EXPECT_EQ(MatchBrace(doc, 1, 50).open, -1);
    EXPECT_EQ(MatchBrace(doc, 1, 200).close, 101);
}
