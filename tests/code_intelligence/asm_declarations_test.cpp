/*
 * Checks a scanner that turns assembler source into a list of symbols and includes, and a search
 * for uses of a word outside comments and strings. Both are driven by tables: the text of a row is
 * scanned, the result is flattened into simple values and the whole list is compared, so order and
 * absence matter as much as presence. Lines and columns count from 0. Further tests read the
 * details that the flattened form leaves out, such as parameter texts, end lines and include
 * paths.
 */
#include "code_intelligence/asm_declarations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantor;

namespace {

// "kind name@line", then "<parent" for a child and "=type" where a type was found.
std::vector<std::string> Describe(const FileDeclarations &d) {
    std::vector<std::string> out;
    for (const Symbol &s : d.symbols) {
        std::string e = std::string(SymbolKindName(s.kind)) + " " + s.name + "@" + std::to_string(s.line);
        // A parent is an index into the same symbol list, and a negative one means top level, so
        // it must be tested before the cast to an unsigned index.
        if (s.parent >= 0)
            e += " <" + d.symbols[static_cast<std::size_t>(s.parent)].name;
        if (!s.type.empty())
            e += " =" + s.type;
        out.push_back(e);
    }
    return out;
}

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores.
struct ScanCase {
    const char *name;
    const char *source;
    std::vector<std::string> expected;
};

class DeclarationScan : public ::testing::TestWithParam<ScanCase> {};

// The source is printed on failure, since the list of symbols alone does not show which text was
// misread.
TEST_P(DeclarationScan, FindsTheDeclarations) {
    EXPECT_EQ(Describe(ScanDeclarations(GetParam().source)), GetParam().expected) << GetParam().source;
}

const ScanCase kScanCases[] = {
    {"ProcWithUsesAndParameters",
     "WndProc PROC uses ebx esi hWin:DWORD, uMsg:DWORD\r\n  LOCAL rc:RECT, buf[64]:BYTE\r\n@@:\r\nagain:\r\n"
     "  ret\r\nWndProc ENDP\r\n",
     {"proc WndProc@0", "param hWin@0 <WndProc =DWORD", "param uMsg@0 <WndProc =DWORD", "local rc@1 <WndProc =RECT",
      "local buf@1 <WndProc =BYTE", "label again@3 <WndProc"}},
    {"KeywordsInAnyCase",
     "a Proc\r\na endp\r\nB pRoTo :dword\r\nC Equ 1\r\nd MaCrO x\r\nEndM\r\ne TypeDef PTR DWORD\r\n",
     {"proc a@0", "proto B@2", "equ C@3", "macro d@4", "typedef e@6 =PTR DWORD"}},
    {"ConstantsOfEveryForm",
     "ONE equ 1\nTWO = 2\nTHREE textequ <3>\nMessageBox equ <MessageBoxA>\nFOUR=4\n",
     {"equ ONE@0", "equ TWO@1", "equ THREE@2", "equ MessageBox@3 =MessageBoxA", "equ FOUR@4"}},
    {"StructuresUnionsAndNestedBlocks",
     "POINT STRUCT\n  x DWORD ?\n  y dd ?\nPOINT ENDS\nU UNION\n  b BYTE ?\n  w WORD ?\nU ENDS\n"
     "S STRUC\n  p POINT <>\n  UNION\n    i dd ?\n    f REAL4 ?\n  ENDS\n  z dd ?\nS ENDS\n",
     {"struct POINT@0", "field x@1 <POINT =DWORD", "field y@2 <POINT =dd", "union U@4", "field b@5 <U =BYTE",
      "field w@6 <U =WORD", "struct S@8", "field p@9 <S =POINT", "field i@11 <S =dd", "field f@12 <S =REAL4",
      "field z@14 <S =dd"}},
    {"DataLabelsAndInstances",
     ".data\nszText db \"Hi\",0\ncount dd 0\nwc WNDCLASSEX <>\nmsg MSG {}\nhInst HINSTANCE ?\nrcs RECT 4 dup (<>)\n"
     "table label byte\nbig real8 1.0\n.data?\nbuf db 260 dup(?)\n",
     {"data szText@1 =db", "data count@2 =dd", "data wc@3 =WNDCLASSEX", "data msg@4 =MSG", "data hInst@5 =HINSTANCE",
      "data rcs@6 =RECT", "label table@7 =byte", "data big@8 =real8", "data buf@10 =db"}},
    {"InstructionsAreNotDeclarations",
     ".code\nstart:\n  mov eax, 1\n  mov byte ptr [eax], 0\n  fld real8 ptr [ebx]\n  rep movsb\n  push offset x\n"
     "  assume fs:nothing\n  .if eax == 1\n  .endif\n  invoke ExitProcess, 0\nend start\n",
     {"label start@1"}},
    {"ExternsAndMacroBodies",
     "EXTERNDEF C gCount:DWORD, gName:BYTE\nextrn Other:NEAR\nM MACRO a:REQ, b:=<1>\n  LOCAL lbl\n"
     "  REPT 3\n  x dd 0\n  ENDM\nlbl:\n  y equ 2\nENDM\nafter dd 0\n",
     {"extern gCount@0 =DWORD", "extern gName@0 =BYTE", "extern Other@1 =NEAR", "macro M@2", "data after@10 =dd"}},
    {"LineContinuations",
     "Long PROTO :DWORD,\n    :DWORD, \\\n    :DWORD\nP PROC a:DWORD, \\\n  b:DWORD\nP ENDP\nnext dd 0\n",
     {"proto Long@0", "proc P@3", "param a@3 <P =DWORD", "param b@3 <P =DWORD", "data next@6 =dd"}},
    {"CommentsAndStringsThatLookLikeDeclarations",
     "; Fake PROC\n  ;Other equ 1\nmsg db \"x PROC\", 0 ; y equ 2\ns2 db 'a;b',0\nComment ~\nHidden PROC\n"
     "more equ 3 ~ tail equ 4\nshown equ 5\nCOMMENT * one line * \nlast equ 6\n",
     {"data msg@2 =db", "data s2@3 =db", "equ shown@7", "equ last@9"}},
    {"SemicolonCommentedBlocks",
     ";Old PROC\n;  LOCAL x:DWORD\n;Old ENDP\nNew PROC\nNew ENDP\n",
     {"proc New@3"}},
    {"LabelsInsideAndOutsideProcedures",
     "  .code\nstart:\nP PROC\ninner:\n   deep: nop\nP ENDP\nouter::\n",
     {"label start@1", "proc P@2", "label inner@3 <P", "label deep@4 <P", "label outer@6"}},
    {"ProtoWithNamedParametersAndLanguage",
     "MessageBoxA PROTO STDCALL hWnd:DWORD,lpText:DWORD,lpCaption:DWORD,uType:DWORD\nwsprintfA PROTO C :DWORD,:VARARG\n",
     {"proto MessageBoxA@0", "proto wsprintfA@1"}},
};

// Names the tests after their rows, so a single form can be picked with a filter and keeps its
// name when rows are added.
INSTANTIATE_TEST_SUITE_P(Forms, DeclarationScan, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

TEST(DeclarationScanDetails, ParametersUsesEndsAndText) {
    FileDeclarations d = ScanDeclarations("WndProc proc uses ebx  edi hWin:DWORD,\r\n   uMsg:DWORD  ; msg\r\n"
                                          "  ret\r\nWndProc endp\r\nMessageBoxA PROTO :DWORD,:DWORD\r\n"
                                          "include \\masm32\\include\\user32.inc\r\ninclude <my.inc>\r\n"
                                          "  INCLUDE \"sub dir\\x.inc\" \r\nincludelib user32.lib\r\n");
    // Stops the test before the fixed indexes below could run past the end of the list.
    ASSERT_GE(d.symbols.size(), 4u);
    const Symbol &proc = d.symbols[0];
    // The register list ends where the parameters begin: hWin has a colon and is not taken for a
    // third register.
    EXPECT_EQ(proc.uses, (std::vector<std::string>{"ebx", "edi"}));
    EXPECT_EQ(proc.params, (std::vector<std::string>{"hWin:DWORD", "uMsg:DWORD"}));
    EXPECT_EQ(proc.endLine, 3);
    // The stored text joins the continued lines, shrinks runs of blanks to one and drops the
    // comment, but keeps the letter case of the source.
    EXPECT_EQ(proc.text, "WndProc proc uses ebx edi hWin:DWORD, uMsg:DWORD");
    // The two parameters of WndProc take places 1 and 2, so the prototype is symbol 3. Its own
    // parameters are kept as text only and add no symbols.
    EXPECT_EQ(d.symbols[3].params, (std::vector<std::string>{":DWORD", ":DWORD"}));
    // A C followed by a blank is the language and is left out, while in the next check "c:DWORD"
    // is a parameter named c.
    EXPECT_EQ(ScanDeclarations("f PROTO C :DWORD,:VARARG").symbols[0].params,
              (std::vector<std::string>{":DWORD", ":VARARG"}));
    EXPECT_EQ(ScanDeclarations("f PROTO c:DWORD").symbols[0].params, (std::vector<std::string>{"c:DWORD"}));
    // The includelib line does not count as an include, and the paths below have lost their quotes
    // or angle brackets.
    ASSERT_EQ(d.includes.size(), 3u);
    EXPECT_EQ(d.includes[0].path, "\\masm32\\include\\user32.inc");
    EXPECT_EQ(d.includes[1].path, "my.inc");
    EXPECT_EQ(d.includes[2].path, "sub dir\\x.inc");
    EXPECT_EQ(d.includes[2].line, 7);
}

TEST(DeclarationScanDetails, UnclosedBlocksDoNotLoseWhatFollows) {
    // An unclosed STRUCT swallows fields, a PROC without ENDP still lists later procedures.
    FileDeclarations d = ScanDeclarations("A PROC\nB PROC\nx dd 0\nB ENDP\n");
    // B starts while A is still open, yet it is not listed as a child of A, and the data inside B
    // has no parent either.
    EXPECT_EQ(Describe(d), (std::vector<std::string>{"proc A@0", "proc B@1", "data x@2 =dd"}));
    // An end line of -1 means that no ENDP was found for the procedure.
    EXPECT_EQ(d.symbols[0].endLine, -1);
}

// Each expected use is a pair of line and column, both counted from 0.
struct UseCase {
    const char *name;
    const char *text;
    const char *word;
    std::vector<std::pair<int, int>> uses;
};

class WordUses : public ::testing::TestWithParam<UseCase> {};

TEST_P(WordUses, OutsideCommentsAndStrings) {
    std::vector<WordUse> found;
    FindWordUses(GetParam().text, GetParam().word, found);
    // Plain pairs can be compared and printed by the test library without helpers for WordUse.
    std::vector<std::pair<int, int>> got;
    for (const WordUse &u : found)
        got.emplace_back(u.line, u.column);
    EXPECT_EQ(got, GetParam().uses);
}

// An underscore continues a name, so HWND_x is no use of hWnd, while the HWND at column 10 of the
// same line is. A dot does end a name, which lets a field be found behind "wc." or a structure
// name. CR LF, a lone CR and a lone LF each end one line.
const UseCase kUseCases[] = {
    {"WholeWordAnyCase", "mov eax, hWnd\r\nHWND_x dd HWND\r\n  push hwnd", "hWnd", {{0, 9}, {1, 10}, {2, 7}}},
    {"NotInCommentsOrStrings", "x dd 0 ; x\r\ns db \"x\", 'x', 0\r\ncall x", "x", {{0, 0}, {2, 5}}},
    {"NotInCommentBlocks", "comment #\r\nuse x\r\n# x\r\nx:\r\n", "x", {{3, 0}}},
    {"FieldsAfterDots", "mov wc.hIcon, eax\nmov [eax].WNDCLASSEX.hIcon, 0", "hIcon", {{0, 7}, {1, 21}}},
    {"LoneCrAndLfEndLines", "a\rb a\na", "a", {{0, 0}, {1, 2}, {2, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WordUses, ::testing::ValuesIn(kUseCases),
                         [](const ::testing::TestParamInfo<UseCase> &info) { return std::string(info.param.name); });

} // namespace
