/*
 * Tests how assembler declarations are gathered from a document, its project modules and its
 * include files, and how lookups, completion and parameter tips use them. The fixture keeps the
 * files in memory; Build passes them, with a cache that lives as long as the test, to
 * BuildSymbolIndex, and the queries run on the returned index. Passing an earlier index as
 * previous lets a build reuse its include layer. Line numbers given to and returned by the queries
 * count from 0.
 */
#include "code_intelligence/symbol_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace vantor;

namespace {

// Files by path in any case, with a time that each write moves on.
class MapSource : public FileSource {
public:
    // Writing to an existing path replaces the text and raises its time, so even a rewrite of the
    // same size looks changed to Stat. The first write gives time 1.
    void Put(const std::string &path, std::string text) {
        File &f = files_[PathKey(path)];
        f.text = std::move(text);
        ++f.time;
    }
    bool Stat(const std::string &path, std::uint64_t *size, std::uint64_t *time) override {
        auto it = files_.find(PathKey(path));
        if (it == files_.end())
            return false;
        *size = it->second.text.size();
        *time = it->second.time;
        return true;
    }
    bool Read(const std::string &path, std::string *text) override {
        auto it = files_.find(PathKey(path));
        if (it == files_.end())
            return false;
        // Only successful reads count; Stat calls and failed lookups leave the number alone, so
        // tests can tell a file that was merely checked from one that was loaded.
        ++reads;
        *text = it->second.text;
        return true;
    }
    int reads = 0;

private:
    struct File {
        std::string text;
        std::uint64_t time = 0;
    };
    std::map<std::string, File> files_;
};

struct CandidateCase {
    const char *written;
    const char *includingFolder;
    std::vector<std::string> expected;
};

TEST(IncludeCandidates, SearchOrderForEachPathForm) {
    IncludeFolders folders{"D:\\work\\app\\", "D:\\work\\", "C:\\ide\\include\\", "C:\\masm32\\include\\"};
    // Plain and relative names are tried against the including folder, then the configured folders
    // in order, with duplicates dropped: "my.inc" gives four paths, not five, because the
    // including folder is also the first configured one. A leading backslash takes the drive of
    // the including folder. Rooted names skip the first two folders and fall back to the bare file
    // name in the two include folders.
    const CandidateCase cases[] = {
        {"my.inc", "D:\\work\\app\\",
         {"D:\\work\\app\\my.inc", "D:\\work\\my.inc", "C:\\ide\\include\\my.inc", "C:\\masm32\\include\\my.inc"}},
        {"..\\common\\defs.inc", "D:\\work\\app\\sub\\",
         {"D:\\work\\app\\common\\defs.inc", "D:\\work\\common\\defs.inc", "D:\\common\\defs.inc",
          "C:\\ide\\common\\defs.inc", "C:\\masm32\\common\\defs.inc"}},
        {"\\masm32\\include\\user32.inc", "D:\\work\\app\\",
         {"D:\\masm32\\include\\user32.inc", "C:\\ide\\include\\user32.inc", "C:\\masm32\\include\\user32.inc"}},
        {"C:/masm32/include/./kernel32.inc", "D:\\work\\app\\",
         {"C:\\masm32\\include\\kernel32.inc", "C:\\ide\\include\\kernel32.inc"}},
    };
    for (const CandidateCase &c : cases)
        EXPECT_EQ(IncludeCandidates(c.written, c.includingFolder, folders), c.expected) << c.written;
    // A trailing Bin folder is replaced rather than extended, and an empty path stays empty
    // instead of becoming a relative "include\\".
    EXPECT_EQ(MasmIncludeFolder("C:\\masm32\\Bin\\"), "C:\\masm32\\include\\");
    EXPECT_EQ(MasmIncludeFolder("C:\\masm32"), "C:\\masm32\\include\\");
    EXPECT_EQ(MasmIncludeFolder(""), "");
}

class SymbolIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders.document = "C:\\p\\";
        folders.masmInclude = "C:\\masm32\\include\\";
        source.Put("C:\\masm32\\include\\windows.inc",
                   "RECT STRUCT\n left dd ?\n top dd ?\nRECT ENDS\nLPRECT TYPEDEF PTR RECT\n"
                   "WNDCLASSEX STRUCT\n cbSize dd ?\n hIcon dd ?\n rc RECT <>\nWNDCLASSEX ENDS\nWM_USER equ 400h\n");
        source.Put("C:\\masm32\\include\\user32.inc",
                   "MessageBoxA PROTO :DWORD,:DWORD,:DWORD,:DWORD\nMessageBox equ <MessageBoxA>\n"
                   "wsprintfA PROTO C :DWORD,:DWORD,:VARARG\nwsprintf equ <wsprintfA>\ninclude windows.inc\n");
        // This module enters an index only when a test lists it in modules.
        source.Put("C:\\p\\other.asm", "Helper PROC a:DWORD\nHelper ENDP\nshared dd 0\n");
    }

    // The document text comes from the argument, not from source, so main.asm never adds to the
    // read count.
    SymbolIndex Build(const std::string &text, const SymbolIndex *previous = nullptr) {
        IndexRequest r;
        r.documentPath = "C:\\p\\main.asm";
        r.documentText = std::make_shared<const std::string>(text);
        r.projectModules = modules;
        r.folders = folders;
        return BuildSymbolIndex(r, source, cache, previous);
    }

    std::vector<std::string> Files(const SymbolIndex &index) {
        std::vector<std::string> out;
        for (const IndexedFile &f : index.rest->Files())
            out.push_back(f.path);
        return out;
    }

    MapSource source;
    DeclarationCache cache;
    IncludeFolders folders;
    std::vector<std::string> modules;
};

TEST_F(SymbolIndexTest, FollowsNestedIncludesOnceAndReportsMissingOnes) {
    source.Put("C:\\p\\a.inc", "include b.inc\nA1 equ 1\n");
    source.Put("C:\\p\\b.inc", "include a.inc\ninclude C:\\p\\A.INC\nB1 equ 2\n"); // a cycle, two spellings
    SymbolIndex index = Build("include a.inc\ninclude \\masm32\\include\\user32.inc\ninclude gone.inc\n");
    // The order is depth first: b.inc follows a.inc, which includes it, before the second include
    // of the document is taken up. The document itself is not in this list.
    EXPECT_EQ(Files(index), (std::vector<std::string>{"C:\\p\\a.inc", "C:\\p\\b.inc", "C:\\masm32\\include\\user32.inc",
                                                       "C:\\masm32\\include\\windows.inc"}));
    // The line in the message counts from 1, so the third line is reported as 3.
    EXPECT_EQ(index.rest->missing, (std::vector<std::string>{"C:\\p\\main.asm(3): gone.inc"}));
    EXPECT_NE(FindDeclaration(index, "b1", 0).symbol, nullptr);
}

TEST_F(SymbolIndexTest, RescansOnlyWhatChanged) {
    SymbolIndex first = Build("include \\masm32\\include\\user32.inc\nx dd 0\n");
    const int reads = source.reads;
    // One read each for user32.inc and the windows.inc it includes.
    EXPECT_EQ(reads, 2);
    // Typing in the document keeps the include layer as it was.
    SymbolIndex second = Build("include \\masm32\\include\\user32.inc\nx dd 0\ny dd 1\n", &first);
    // This compares the handles, not the contents: the second index must share the very same
    // include layer.
    EXPECT_EQ(second.rest, first.rest);
    EXPECT_EQ(source.reads, reads);
    EXPECT_NE(FindDeclaration(second, "y", 0).symbol, nullptr);
    // A changed include file is read again; the unchanged one is not.
    source.Put("C:\\masm32\\include\\user32.inc", "NewApi PROTO :DWORD\ninclude windows.inc\n");
    SymbolIndex third = Build("include \\masm32\\include\\user32.inc\nx dd 0\ny dd 1\n", &second);
    EXPECT_NE(third.rest, second.rest);
    EXPECT_EQ(source.reads, reads + 1);
    EXPECT_NE(FindDeclaration(third, "NewApi", 0).symbol, nullptr);
    EXPECT_EQ(FindDeclaration(third, "MessageBoxA", 0).symbol, nullptr);
}

TEST_F(SymbolIndexTest, DeclarationsNearestFirst) {
    modules = {"C:\\p\\other.asm"};
    SymbolIndex index = Build("include \\masm32\\include\\user32.inc\n"
                              "MessageBoxA PROTO :DWORD,:DWORD,:DWORD,:DWORD\n" // a copy in the document
                              "count dd 0\n"
                              "P PROC count:DWORD\n  LOCAL rc:RECT\n  ret\nP ENDP\n"
                              "Q PROC\n  ret\nQ ENDP\n");
    struct Case {
        const char *name;
        int line;
        int expectLine;
        SymbolKind kind;
        const char *file;
    };
    const Case cases[] = {
        {"COUNT", 5, 3, SymbolKind::Parameter, "C:\\p\\main.asm"}, // the parameter hides the data
        {"count", 8, 2, SymbolKind::Data, "C:\\p\\main.asm"},
        {"helper", 0, 0, SymbolKind::Procedure, "C:\\p\\other.asm"},
        {"messageboxa", 0, 1, SymbolKind::Prototype, "C:\\p\\main.asm"},
        {"WM_USER", 0, 10, SymbolKind::Constant, "C:\\masm32\\include\\windows.inc"},
    };
    for (const Case &c : cases) {
        FoundSymbol f = FindDeclaration(index, c.name, c.line);
        ASSERT_NE(f.symbol, nullptr) << c.name;
        EXPECT_EQ(f.symbol->line, c.expectLine) << c.name;
        EXPECT_EQ(f.symbol->kind, c.kind) << c.name;
        EXPECT_EQ(f.file->path, c.file) << c.name;
    }
    // A local of P is not seen from Q: there only the field of the same name is left.
    EXPECT_EQ(FindDeclaration(index, "rc", 8).symbol->kind, SymbolKind::Field);
    // The field found from Q is the one in WNDCLASSEX; inside P the LOCAL comes before it.
    EXPECT_EQ(FindDeclaration(index, "rc", 4).symbol->kind, SymbolKind::Local);
}

TEST_F(SymbolIndexTest, CompletionRanksLocalsThenFileProjectIncludesKeywords) {
    modules = {"C:\\p\\other.asm"};
    source.Put("C:\\p\\other.asm", "whOther dd 0\nwhShared dd 0\n");
    source.Put("C:\\p\\w.inc", "wh_inc equ 1\nwhShared equ 2\n");
    SymbolIndex index = Build("include w.inc\nwhFile dd 0\nP PROC whParam:DWORD\n  LOCAL whLocal:DWORD\n"
                              "whLabel:\n  ret\nP ENDP\nQ PROC whElse:DWORD\nQ ENDP\n");
    std::vector<std::string> names, kinds;
    for (const Completion &c : CompleteNames(index, "WH", 4, {"while", "WHEN"})) {
        names.push_back(c.name);
        kinds.push_back(c.kind);
    }
    // Names sort within each group regardless of case, so WHEN precedes while. whElse is absent
    // because it belongs to Q and the query is made inside P. whShared exists in both the module
    // and w.inc but appears once, as the module's data rather than the include's equ.
    EXPECT_EQ(names, (std::vector<std::string>{"whLabel", "whLocal", "whParam", "whFile", "whOther", "whShared",
                                                "wh_inc", "WHEN", "while"}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"label", "local", "param", "data", "data", "data", "equ", "keyword",
                                                "keyword"}));
    // The last argument caps the number of results.
    EXPECT_EQ(CompleteNames(index, "wh", 4, {}, 2).size(), 2u);
    EXPECT_TRUE(CompleteNames(index, "zz", 4, {"while"}).empty());
}

TEST_F(SymbolIndexTest, FieldsOfTheDeclaredStructure) {
    SymbolIndex index = Build("include \\masm32\\include\\windows.inc\nwc WNDCLASSEX <>\npr LPRECT ?\n"
                              "P PROC r:PTR RECT\n  LOCAL w2:WNDCLASSEX\n  ret\nP ENDP\n");
    auto names = [&](const char *path, int line) {
        std::vector<std::string> out;
        for (const Completion &c : CompleteFields(index, path, line))
            out.push_back(c.name);
        return out;
    };
    const std::vector<std::string> wndclass{"cbSize", "hIcon", "rc"}, rect{"left", "top"};
    EXPECT_EQ(names("wc", 0), wndclass);
    EXPECT_EQ(names("w2", 5), wndclass);
    // Each step of the path is resolved through its type: WC is a WNDCLASSEX, whose rc field is a
    // RECT, which gives left and top.
    EXPECT_EQ(names("WC.rc", 0), rect);
    EXPECT_EQ(names("r", 5), rect);
    EXPECT_EQ(names("pr", 0), rect) << "through the TYPEDEF";
    EXPECT_EQ(names("RECT", 0), rect);
    // A dd field has no structure behind it, so the path ends without names.
    EXPECT_TRUE(names("wc.cbSize", 0).empty());
    EXPECT_TRUE(names("nothing", 0).empty());
}

TEST_F(SymbolIndexTest, ParameterTipFollowsAliasesAndTheCaret) {
    SymbolIndex index = Build("include \\masm32\\include\\user32.inc\nShow MACRO text, caption\nENDM\n");
    struct Case {
        const char *line;
        const char *before, *current, *after;
    };
    // Commas before the caret choose the parameter, except those inside <> or quotes: "0, <a,b>, "
    // has two that count and selects the third. Commas beyond the last parameter stay on it, so
    // the four in the wsprintf line still select :VARARG. With no argument begun, the whole
    // signature goes into before and current is empty. A macro is called without invoke, and a
    // leading label is skipped.
    const Case cases[] = {
        {"  invoke MessageBox,", "MessageBoxA PROTO ", ":DWORD", ", :DWORD, :DWORD, :DWORD"},
        {"  invoke MessageBoxA, hWnd, addr szText,", "MessageBoxA PROTO :DWORD, :DWORD, ", ":DWORD", ", :DWORD"},
        {"  invoke messagebox, 0, <a,b>, ", "MessageBoxA PROTO :DWORD, :DWORD, ", ":DWORD", ", :DWORD"},
        {"  invoke MessageBox", "MessageBoxA PROTO :DWORD, :DWORD, :DWORD, :DWORD", "", ""},
        {"  invoke wsprintf, a, b, c, d,", "wsprintfA PROTO :DWORD, :DWORD, ", ":VARARG", ""},
        {"lbl: Show ", "Show MACRO ", "text", ", caption"},
        {"  Show \"a,b\",", "Show MACRO text, ", "caption", ""},
    };
    for (const Case &c : cases) {
        ParameterTip tip;
        CallAtCaret call = FindCallAtCaret(c.line, static_cast<int>(std::string(c.line).size()));
        ASSERT_TRUE(MakeParameterTip(index, call, 0, &tip)) << c.line;
        EXPECT_EQ(tip.before, c.before) << c.line;
        EXPECT_EQ(tip.current, c.current) << c.line;
        EXPECT_EQ(tip.after, c.after) << c.line;
    }
    ParameterTip tip;
    EXPECT_FALSE(MakeParameterTip(index, FindCallAtCaret("  invoke Unknown, 1", 18), 0, &tip));
    EXPECT_FALSE(MakeParameterTip(index, FindCallAtCaret("  MessageBox 1, 2", 17), 0, &tip)) << "no invoke";
    // The caret stands after the semicolon, so the text there is a comment and not an argument.
    EXPECT_FALSE(MakeParameterTip(index, FindCallAtCaret("  invoke x ; MessageBox,", 24), 0, &tip));
    ASSERT_TRUE(MakeParameterTip(index, FindCallAtCaret("invoke MessageBox, 1", 19), 0, &tip));
    EXPECT_EQ(tip.file, "C:\\masm32\\include\\user32.inc");
    EXPECT_EQ(tip.line, 0);
}

TEST(SymbolWords, WordAndDottedPathAtAColumn) {
    int start = -1;
    EXPECT_EQ(WordAt("  call MyProc ; x", 9, &start), "MyProc");
    EXPECT_EQ(start, 7);
    EXPECT_EQ(WordAt("  call MyProc", 13), "MyProc") << "just after the word";
    EXPECT_EQ(WordAt("  mov eax, 10", 12), "") << "a number is no name";
    EXPECT_EQ(WordAt("a + b", 2), "");
    // The path keeps its final dot, and the scan stops at the space before wc.
    EXPECT_EQ(DottedPathBefore("  mov wc.rc.", 12), "wc.rc.");
    // A bracketed register is not part of a path, so the result begins after the dot that follows
    // it.
    EXPECT_EQ(DottedPathBefore("  mov [eax].RECT.", 17), "RECT.");
}

} // namespace
