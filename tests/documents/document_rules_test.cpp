/*
 * Covers the plain rules behind opening a document: splitting a path into title and extension,
 * telling sources from other files, composing caption and status texts, and choosing the tab that
 * receives a file. Every case passes values in and compares the result, with no window or file
 * involved.
 */
#include "documents/document_rules.h"

#include <gtest/gtest.h>

using namespace vantor;

// The extension starts after the first dot of the title, not the last: a.b.asm gives b.asm, which
// is no source, and odd..rc gives .rc, which still is one. Upper case ASM becomes asm, but AsmX
// keeps its X, so callers cannot count on a fully lower case result.
TEST(DocumentRules, TitleExtensionAndKind) {
    struct Case {
        const char *path;
        const char *title;
        const char *ext;
        bool source;
    };
    const Case cases[] = {
        {"C:\\Work\\Prog.ASM", "Prog.ASM", "asm", true},  {"C:\\Work\\rsrc.rc", "rsrc.rc", "rc", true},
        {"C:\\Work\\Win.INC", "Win.INC", "inc", true},    {"C:\\Work\\notes.txt", "notes.txt", "txt", false},
        {"C:\\Work\\Makefile", "Makefile", "", false},    {"C:\\Work\\Prog.AsmX", "Prog.AsmX", "asmX", true},
        {"C:\\Work\\a.b.asm", "a.b.asm", "b.asm", false}, {"C:\\Work\\odd..rc", "odd..rc", ".rc", true},
        {"C:\\Work\\r.RCX", "r.RCX", "rcx", true},        {"C:\\Work\\x.r", "x.r", "r", false},
        {"(Untitled 1)", "(Untitled 1)", "", false},
    };
    for (const Case &c : cases) {
        std::string title = TitleFromPath(c.path);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(ExtensionFromTitle(title), c.ext) << c.path;
        EXPECT_EQ(IsSourceDocument(ExtensionFromTitle(title)), c.source) << c.path;
    }
}

TEST(DocumentRules, PathsTitlesAndStatus) {
    EXPECT_TRUE(IsFullPath("C:\\a.asm"));
    EXPECT_TRUE(IsFullPath("\\\\server\\share\\a.asm"));
    EXPECT_FALSE(IsFullPath("(Untitled 1)"));
    EXPECT_FALSE(IsFullPath("* ResCraft *"));
    EXPECT_FALSE(IsFullPath("a.asm"));
    // A drive letter without a backslash is relative to that drive's current folder, so it is not
    // a full path.
    EXPECT_FALSE(IsFullPath("C:a.asm"));
    EXPECT_EQ(WindowTitleText("C:\\a.asm", "(Untitled 1)"), "Vantor V5.0 - C:\\a.asm");
    EXPECT_EQ(WindowTitleText("", "(Untitled 2)"), "Vantor V5.0 - (Untitled 2)");
    EXPECT_EQ(SizeStatusText("File size: = ", 1234567), "File size: = 1,234,567");
    EXPECT_EQ(SizeStatusText("File size: = ", 0), "File size: = 0");
    // The project is named by the folder that directly holds the file; a file in the root of a
    // drive, or a bare name, has no such folder and gives an empty name.
    EXPECT_EQ(ProjectNameFromPath("C:\\Projects\\Demo\\Demo.asm"), "Demo");
    EXPECT_EQ(ProjectNameFromPath("C:\\Demo.asm"), "");
    EXPECT_EQ(ProjectNameFromPath("Demo.asm"), "");
}

// A file that is already open wins over an empty untitled tab, compared without regard to case,
// and a reload stays in the current tab whatever else is there. An untitled tab with 2 characters
// is reused only when it is the sole document; next to a.asm the same tab leads to a new one. Tab
// 0 is never chosen, so index 0 goes with NewTab.
TEST(DocumentRules, TabChoice) {
    // The fields are the tab's title, its path and its text length. An untitled tab carries its
    // title as the path too, which is how it differs from a file.
    const TabSnapshot lines{"Lines", "", 0};
    const TabSnapshot untitledEmpty{"(Untitled 1)", "(Untitled 1)", 0};
    const TabSnapshot untitledTwoChars{"(Untitled 1)", "(Untitled 1)", 2};
    const TabSnapshot untitledTyped{"(Untitled 2)", "(Untitled 2)", 40};
    const TabSnapshot a{"a.asm", "C:\\w\\a.asm", 500};
    const TabSnapshot b{"b.inc", "C:\\w\\b.inc", 10};
    struct Case {
        const char *name;
        std::vector<TabSnapshot> tabs;
        int current;
        std::string path;
        OpenMode mode;
        TabChoice choice;
        int index;
    };
    const Case cases[] = {
        {"only an untitled tab",
         {lines, untitledTwoChars},
         1,
         "C:\\w\\n.asm",
         OpenMode::Dialog,
         TabChoice::UseCurrent,
         1},
        {"untitled with text", {lines, untitledTyped}, 1, "C:\\w\\n.asm", OpenMode::Dialog, TabChoice::NewTab, 0},
        {"already open, other case", {lines, a, b}, 2, "c:\\W\\A.ASM", OpenMode::Named, TabChoice::SelectExisting, 1},
        {"empty untitled further on",
         {lines, a, untitledEmpty},
         1,
         "C:\\w\\n.asm",
         OpenMode::Dialog,
         TabChoice::LoadInto,
         2},
        {"untitled current among several",
         {lines, a, untitledTwoChars},
         2,
         "C:\\w\\n.asm",
         OpenMode::Dialog,
         TabChoice::NewTab,
         0},
        {"file open before the empty untitled",
         {lines, a, untitledEmpty},
         2,
         "C:\\w\\a.asm",
         OpenMode::Named,
         TabChoice::SelectExisting,
         1},
        {"new file", {lines, a, b}, 1, "C:\\w\\n.asm", OpenMode::Dialog, TabChoice::NewTab, 0},
        {"reload stays in the current tab",
         {lines, untitledEmpty, a},
         2,
         "C:\\w\\a.asm",
         OpenMode::Reload,
         TabChoice::UseCurrent,
         2},
    };
    for (const Case &c : cases) {
        TabDecision d = ChooseTab(c.tabs, c.current, static_cast<int>(c.tabs.size()), c.path, c.mode);
        EXPECT_EQ(d.choice, c.choice) << c.name;
        EXPECT_EQ(d.index, c.index) << c.name;
    }
}
