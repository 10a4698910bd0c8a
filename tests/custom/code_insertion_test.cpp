/*
 * Checks, without opening a window, how code insertion decides what to insert and where. A command
 * id is mapped to an action: start a program, insert a template, insert a user code line or show
 * the includes dialog. Further helpers shape the text: templates end at a zero byte, path tokens
 * give way to real folders, and chosen libraries become include lines. The last test covers
 * snippet folders and window positions. The tests share no state, so their order does not matter.
 */
#include "custom/code_insertion.h"
#include "custom/includes_list.h"
#include "custom/snippets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantor;

// Ids 8501 to 8540 share one file and are told apart by a number, so two rows at the edges of the
// range stand for them. The 61xx and 75xx rows with an action carry their own path, except for the
// includes dialog, which needs none. Of the templates listed, just the two MDI ones have their
// path tokens filled.
TEST(CodeActions, EachCommandHasItsFileAndWay) {
    struct Case {
        int id;
        CodeActionKind kind;
        const char *path;
        bool fromProgramFolder, fillTokens;
    } cases[] = {
        {6185, CodeActionKind::StartProgram, "Programs\\ButtonMaker\\ButtonMaker.exe", true, false},
        {6186, CodeActionKind::StartProgram, "Programs\\TabMaker\\TabMaker.exe", true, false},
        {6187, CodeActionKind::StartProgram, "Programs\\ToolbarMaker\\ToolbarMaker.exe", true, false},
        {6194, CodeActionKind::StartProgram, "Programs\\Calculator\\BrenkCalc.exe", true, false},
        {6188, CodeActionKind::InsertTemplate, "Templates\\MDI\\MDIEdit.gen", false, true},
        {6189, CodeActionKind::StartProgram, "Templates\\MDI\\MdiEditSample.exe", false, false},
        {6190, CodeActionKind::InsertTemplate, "Templates\\MDI\\MDINoEdit.gen", false, true},
        {6191, CodeActionKind::StartProgram, "Templates\\MDI\\MdiPlainSample.exe", false, false},
        {7501, CodeActionKind::IncludesDialog, "", false, false},
        {7502, CodeActionKind::InsertTemplate, "Templates\\Common\\RegClass.gen", false, false},
        {7507, CodeActionKind::InsertTemplate, "Templates\\Common\\ChooseFont.gen", false, false},
        {7512, CodeActionKind::InsertTemplate, "Templates\\Common\\Working example of all the above.gen", false,
         false},
        {7513, CodeActionKind::StartProgram, "Templates\\Common\\DlgSamples.exe", false, false},
        {8501, CodeActionKind::UserCode, "Res\\UserCode.wrd", false, false},
        {8540, CodeActionKind::UserCode, "Res\\UserCode.wrd", false, false},
        // Accelerators inside the range, and its neighbours, do nothing.
        {8001, CodeActionKind::None, "", false, false},
        {8029, CodeActionKind::None, "", false, false},
        {8500, CodeActionKind::None, "", false, false},
        {8541, CodeActionKind::None, "", false, false},
        {7514, CodeActionKind::None, "", false, false},
        {6192, CodeActionKind::None, "", false, false},
    };
    for (const Case &c : cases) {
        // An id without an action still gives a result to compare: kind None, an empty path and
        // both flags false.
        CodeAction a = CodeActionFor(c.id);
        EXPECT_EQ(a.kind, c.kind) << c.id;
        EXPECT_EQ(a.relativePath, c.path) << c.id;
        EXPECT_EQ(a.fromProgramFolder, c.fromProgramFolder) << c.id;
        EXPECT_EQ(a.fillPathTokens, c.fillTokens) << c.id;
    }
    // The number is the id less 8500, and the key pads it to two digits: 8507 gives 7 and "1u07",
    // 8540 gives 40 and "1u40".
    EXPECT_EQ(CodeActionFor(8507).userCodeNumber, 7);
    EXPECT_EQ(UserCodeKey(CodeActionFor(8507).userCodeNumber), "1u07");
    EXPECT_EQ(UserCodeKey(CodeActionFor(8540).userCodeNumber), "1u40");
}

TEST(UserCode, LineIsCutToItsLimitAndEndsTheLine) {
    EXPECT_EQ(UserCodeInsertion(""), "\r"); // a missing entry is a bare line break
    EXPECT_EQ(UserCodeInsertion("invoke ExitProcess, 0"), "invoke ExitProcess, 0\r");
    // The limit counts the stored characters, not the line end: 300 are cut to 255 and the CR is
    // added afterwards, 256 in total.
    std::string longLine(300, 'x');
    EXPECT_EQ(UserCodeInsertion(longLine), std::string(255, 'x') + "\r");
}

TEST(Templates, TextStopsAtAZeroByte) {
    EXPECT_EQ(TemplateText("mov eax, 1\r\n"), "mov eax, 1\r\n");
    // The length 7 (3 + 1 + 3) is needed to get the zero byte into the string; built from the
    // literal alone, it would already end at "abc".
    EXPECT_EQ(TemplateText(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(TemplateText(""), "");
}

TEST(PathTokens, ReplacementsFollowTheTextAsItChanges) {
    struct Case {
        const char *text, *token, *replacement, *want;
    } cases[] = {
        {"include PATHR\\x.inc", "PATHR", "C:\\V\\", "include C:\\V\\\\x.inc"},
        {"a pathr b PathR c", "PATHR", "R", "a R b R c"}, // any letter case
        {"\\VantorDir\\include\\windows.inc", "\\VantorDir\\", "C:\\Vantor\\", "C:\\Vantor\\include\\windows.inc"},
        {"\\pelldir\\lib\\user32.lib \\PELLDIR\\", "\\PellDir\\", "D:\\masm32\\", "D:\\masm32\\lib\\user32.lib D:\\masm32\\"},
        {"no tokens here", "PATHR", "X", "no tokens here"},
        {"", "PATHR", "X", ""},
        {"PATHRPATHR", "PATHR", "", ""},
        // A replacement that holds the token is not replaced again (a root folder named so).
        {"PATHR and PATHR", "PATHR", "C:\\PATHR\\", "C:\\PATHR\\ and C:\\PATHR\\"},
        {"\\VantorDir\\x", "\\VantorDir\\", "C:\\VantorDir\\", "C:\\VantorDir\\x"},
        {"aaa", "aa", "b", "ba"},
        {"text", "", "X", "text"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceTokenInText(c.text, c.token, c.replacement), c.want) << c.text << " / " << c.token;

    // Positions are those of the text at each step: later ones move by the growth so far.
    std::vector<std::size_t> want = {0, 8, 16};
    // The tokens start at 0, 7 and 14. A replacement of 6 characters for a token of 5 adds 1 each
    // time, so the second is found at 7 + 1 = 8 and the third at 14 + 2 = 16.
    EXPECT_EQ(PlanTokenReplacements("PATHR..PATHR..PATHR", "PATHR", 6), want);
}

TEST(PathTokens, PackageFolderFallsBackToTheProgramFolder) {
    EXPECT_EQ(PackageFolderFor("D:\\masm32\\", "C:\\Vantor\\"), "D:\\masm32\\");
    EXPECT_EQ(PackageFolderFor("", "C:\\Vantor\\"), "C:\\Vantor\\");
    // A folder that begins with a space counts as not set, just like an empty one.
    EXPECT_EQ(PackageFolderFor(" D:\\masm32\\", "C:\\Vantor\\"), "C:\\Vantor\\");
    auto tokens = MdiPathTokens("C:\\Vantor\\", "D:\\masm32\\");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_STREQ(tokens[0].token, "PATHR");
    EXPECT_EQ(tokens[0].replacement, "C:\\Vantor\\");
    EXPECT_STREQ(tokens[1].token, "\\VantorDir\\");
    EXPECT_EQ(tokens[1].replacement, "C:\\Vantor\\");
    EXPECT_STREQ(tokens[2].token, "\\PellDir\\");
    EXPECT_EQ(tokens[2].replacement, "D:\\masm32\\");
}

TEST(IncludeLines, ChosenLibrariesBecomeIncludeAndIncludelibLines) {
    const std::string root = "C:\\Vantor\\", pkg = "D:\\masm32\\";
    const std::string windows = "            include  C:\\Vantor\\include\\Windows.inc\r\n";
    // The numbers in selected are positions in IncludeLibraryNames, so 1 is user32 and 12 is
    // version. Windows comes from the root folder and has no includelib line; the others come from
    // the package folder and have both. Each of the two blocks ends with a blank line even when it
    // is empty, which is why Windows alone is followed by two line ends.
    struct Case {
        std::vector<int> selected;
        std::string root, pkg, want;
    } cases[] = {
        {{0}, root, pkg, windows + "\r\n\r\n"},
        {{}, root, pkg, windows + "\r\n\r\n"}, // Windows is always chosen
        {{0, 1, 2}, root, pkg,
         windows + "            include  D:\\masm32\\include\\user32.inc\r\n" +
             "            include  D:\\masm32\\include\\kernel32.inc\r\n\r\n" +
             "         includelib  D:\\masm32\\lib\\user32.lib\r\n" +
             "         includelib  D:\\masm32\\lib\\kernel32.lib\r\n\r\n"},
        // List order, whatever order the selection came in; unknown indexes and repeats ignored.
        {{12, 1, 1, 99, -1}, root, pkg,
         windows + "            include  D:\\masm32\\include\\user32.inc\r\n" +
             "            include  D:\\masm32\\include\\version.inc\r\n\r\n" +
             "         includelib  D:\\masm32\\lib\\user32.lib\r\n" +
             "         includelib  D:\\masm32\\lib\\version.lib\r\n\r\n"},
        // No package folder set: the lines name the folders directly.
        {{3}, root, "",
         windows + "            include  include\\gdi32.inc\r\n\r\n" + "         includelib  lib\\gdi32.lib\r\n\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ComposeIncludeText(c.root, c.pkg, c.selected), c.want) << c.selected.size();

    // The order is part of the contract: selections are passed as positions, so moving a name
    // would change which library an index means.
    const std::vector<std::string> names = {"Windows",  "user32",  "kernel32", "gdi32",  "comctl32",
                                            "comdlg32", "advapi32", "shell32",  "tapi32", "winmm",
                                            "winspool", "ole32",    "version"};
    EXPECT_EQ(IncludeLibraryNames(), names);
}

TEST(Snippets, FoldersEntriesAndPlacement) {
    EXPECT_EQ(SnippetsFolder("C:\\Vantor\\"), "C:\\Vantor\\Templates\\Snippets\\");
    EXPECT_EQ(SnippetCategoryFolder("C:\\Vantor\\", "Loops"), "C:\\Vantor\\Templates\\Snippets\\Loops\\");
    EXPECT_TRUE(IsListedEntry("Loops"));
    EXPECT_TRUE(IsListedEntry("a.txt"));
    EXPECT_FALSE(IsListedEntry("."));
    EXPECT_FALSE(IsListedEntry(".."));
    EXPECT_FALSE(IsListedEntry(".hidden"));
    EXPECT_FALSE(IsListedEntry(""));

    // The dialog's right edge stays 2 short of the given 800, and 18 short once the text has more
    // than 1000 characters; its width of 200 is then taken off. So 1000 gives x = 598 and 1001
    // gives x = 582.
    struct Case {
        int textLength, wantX;
    } cases[] = {{0, 798 - 200}, {1000, 798 - 200}, {1001, 782 - 200}};
    for (const Case &c : cases) {
        ScreenPoint p = SnippetsDialogOrigin(800, 100, 200, c.textLength);
        EXPECT_EQ(p.x, c.wantX) << c.textLength;
        EXPECT_EQ(p.y, 102) << c.textLength;
    }
    ScreenPoint w = SnippetsWorkAreaOrigin(798, 250);
    EXPECT_EQ(w.x, 798 - 372);
    EXPECT_EQ(w.y, 250);
}
