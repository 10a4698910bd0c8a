/*
 * Checks the text changes Setup makes when the editor or the assembler lies in other folders than
 * before. Text goes in and text comes out. RewriteSourceText runs through a table of source texts
 * and is then run again on its own output, RewritePointerText runs through a table of pointer
 * files, and RebuildBatchText is compared as a whole and in parts. The tables share two
 * SetupFolders pairs: root is where the editor's own files go, masm is where the assembler's go,
 * and both end in a backslash.
 */
#include "setup/path_rewrite.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace vantor;

namespace {

// Neither folder holds a blank, so paths built from this pair get no brackets or quotes of their
// own.
const SetupFolders kFolders{"D:\\Ed\\", "C:\\masm32\\"};
// Both folders hold a blank, which brings in angle brackets in assembler sources and quotes in
// command lines.
const SetupFolders kBlankFolders{"D:\\My Ed\\", "C:\\Program Files\\masm32\\"};

// One row of the table: in, rewritten under the option, kind and folders, must give exactly out,
// with comments and line ends included.
struct SourceCase {
    // Becomes part of the test's name, so it has to be unique within its table and made of
    // letters, digits or underscores.
    const char *name;
    PathOption option;
    SourceKind kind;
    SetupFolders folders;
    std::string in;
    std::string out;
};

// gtest finds this function through the type of its argument, so it has to stay in the namespace
// of SourceCase. Without it a failure would show the bytes of the struct instead of the row's
// name.
void PrintTo(const SourceCase &c, std::ostream *os) {
    *os << c.name;
}

class SourceRewrite : public ::testing::TestWithParam<SourceCase> {};

// The keyword and the file name keep their case, but a tab between them becomes a blank:
// "INCLUDE", a tab and "C:\MASM32\INCLUDE\GDI32.INC" give "INCLUDE GDI32.INC". A tab before the
// keyword stays.
TEST_P(SourceRewrite, Rewrites) {
    const SourceCase &c = GetParam();
    // Brackets or quotes around a name are kept, and a bare name whose new path holds a blank gets
    // angle brackets in an assembler source. The name is compared whole and without the comment
    // after it: windowsx.inc is not taken for windows.inc, and "; needs windows.inc first" does
    // not make user32.inc a file of the editor.
    EXPECT_EQ(RewriteSourceText(c.in, c.kind, c.option, c.folders), c.out);
}

const PathOption R = PathOption::Remove;
const PathOption A = PathOption::Add;
// Statements are include and includelib, followed by a blank or tab; "include,user32.inc" is left
// alone. A semicolon starts a comment, and a COMMENT block lasts until its delimiter returns:
// after "COMMENT !" the next include stays as it is, and the one below "! end" is changed. An
// include inside the text of a TEXTEQU is no statement either.
const SourceKind Asm = SourceKind::Assembler;
// The statement here is #include, so a plain "include user32.inc" in a resource file stays as it
// is. Comments of both C forms and the strings of a STRINGTABLE are left alone.
const SourceKind Rc = SourceKind::Resource;

INSTANTIATE_TEST_SUITE_P(
    Table, SourceRewrite,
    ::testing::Values(
        // Remove
        SourceCase{"RemoveSystemPath", R, Asm, kFolders, "include C:\\old\\include\\user32.inc\r\n",
                   "include user32.inc\r\n"},
        SourceCase{"RemoveLocalGoesToRoot", R, Asm, kFolders, "include C:\\old\\include\\windows.inc\r\n",
                   "include D:\\Ed\\include\\windows.inc\r\n"},
        SourceCase{"RemoveLibrary", R, Asm, kFolders, "includelib C:\\old\\lib\\kernel32.lib\r\n",
                   "includelib kernel32.lib\r\n"},
        SourceCase{"RemoveLocalLibrary", R, Asm, kFolders, "includelib E:\\x\\lib\\debug.lib",
                   "includelib D:\\Ed\\lib\\debug.lib"},
        SourceCase{"RemoveUpperCaseAndTab", R, Asm, kFolders, "INCLUDE\tC:\\MASM32\\INCLUDE\\GDI32.INC\r\n",
                   "INCLUDE GDI32.INC\r\n"},
        SourceCase{"RemoveAngleBrackets", R, Asm, kFolders, "include <C:\\old\\include\\user32.inc>\r\n",
                   "include <user32.inc>\r\n"},
        SourceCase{"RemoveKeepsDoubleQuote", R, Rc, kFolders, "#include \"C:\\old\\include\\resource.h\"\r\n",
                   "#include \"resource.h\"\r\n"},
        SourceCase{"RemovePathWithoutDrive", R, Asm, kFolders, "include \\masm32\\include\\user32.inc",
                   "include user32.inc"},
        SourceCase{"RemoveOldPathWithBlanks", R, Asm, kFolders,
                   "include C:\\Program Files\\masm32\\include\\user32.inc\r\n", "include user32.inc\r\n"},
        SourceCase{"RemoveLocalIntoRootWithBlanks", R, Asm, kBlankFolders,
                   "include C:\\old\\include\\windows.inc ; api\r\n",
                   "include <D:\\My Ed\\include\\windows.inc> ; api\r\n"},
        SourceCase{"RemoveSeveralLines", R, Asm, kFolders,
                   "include C:\\a\\include\\windows.inc\r\ninclude C:\\a\\include\\user32.inc\r\n"
                   "includelib C:\\a\\lib\\user32.lib",
                   "include D:\\Ed\\include\\windows.inc\r\ninclude user32.inc\r\nincludelib user32.lib"},
        SourceCase{"RemoveAfterCodeUntouched", R, Asm, kFolders,
                   "include C:\\a\\include\\user32.inc\r\n.code\r\ninclude C:\\a\\include\\gdi32.inc\r\n",
                   "include user32.inc\r\n.code\r\ninclude C:\\a\\include\\gdi32.inc\r\n"},
        SourceCase{"RemoveDataEndsAreaBeforeCode", R, Asm, kFolders,
                   ".code\r\ninclude C:\\a\\include\\user32.inc\r\n.data\r\n",
                   ".code\r\ninclude user32.inc\r\n.data\r\n"},
        SourceCase{"RemoveCommentLineUntouched", R, Asm, kFolders,
                   "; files in C:\\masm32\\include\\ are used\r\ninclude C:\\m\\include\\user32.inc\r\n",
                   "; files in C:\\masm32\\include\\ are used\r\ninclude user32.inc\r\n"},
        SourceCase{"RemoveCommentAfterStatementKeepsLines", R, Asm, kFolders,
                   "include windows.inc\r\n; see C:\\masm32\\include\\\r\n",
                   "include windows.inc\r\n; see C:\\masm32\\include\\\r\n"},
        SourceCase{"RemoveNoPathUnchanged", R, Asm, kFolders, "include user32.inc\r\nincludelib user32.lib",
                   "include user32.inc\r\nincludelib user32.lib"},
        // Add
        SourceCase{"AddSystemInclude", A, Asm, kFolders, "include user32.inc\r\n",
                   "include C:\\masm32\\include\\user32.inc\r\n"},
        SourceCase{"AddAnyLibrary", A, Asm, kFolders, "includelib mylib.lib\r\n",
                   "includelib C:\\masm32\\lib\\mylib.lib\r\n"},
        SourceCase{"AddOwnIncludeUntouched", A, Asm, kFolders, "include MyInc.inc\r\n", "include MyInc.inc\r\n"},
        SourceCase{"AddWindowsIsLocal", A, Asm, kFolders, "include windows.inc",
                   "include D:\\Ed\\include\\windows.inc"},
        SourceCase{"AddDebugLibIsLocal", A, Asm, kFolders, "includelib debug.lib", "includelib D:\\Ed\\lib\\debug.lib"},
        // The editor's own files are told by their name alone, so a second run agrees with the first.
        SourceCase{"AddQuotedWindowsIsLocalToo", A, Asm, kFolders, "include <windows.inc>",
                   "include <D:\\Ed\\include\\windows.inc>"},
        SourceCase{"AddUpdatesExistingPath", A, Asm, kFolders, "include E:\\old\\include\\kernel32.inc\r\n",
                   "include C:\\masm32\\include\\kernel32.inc\r\n"},
        SourceCase{"AddUpdatesExistingLocalPath", A, Asm, kFolders, "include E:\\old\\include\\Windows.inc\r\n",
                   "include D:\\Ed\\include\\Windows.inc\r\n"},
        SourceCase{"AddPathOfOtherFormUntouched", A, Asm, kFolders, "include C:\\mine\\stuff.inc\r\ninclude x.inc",
                   "include C:\\mine\\stuff.inc\r\ninclude x.inc"},
        SourceCase{"AddColonInCommentIgnored", A, Asm, kFolders, "include gdi32.inc ; note: gdi\r\n",
                   "include C:\\masm32\\include\\gdi32.inc ; note: gdi\r\n"},
        SourceCase{"AddIncludelibNotTakenForInclude", A, Asm, kFolders, "includelib user32.lib",
                   "includelib C:\\masm32\\lib\\user32.lib"},
        SourceCase{"AddKeywordWithoutBlankSkipped", A, Asm, kFolders, "include,user32.inc", "include,user32.inc"},
        SourceCase{"AddMasmWithBlanksGetsBrackets", A, Asm, kBlankFolders, "include user32.inc ; api\r\n",
                   "include <C:\\Program Files\\masm32\\include\\user32.inc> ; api\r\n"},
        SourceCase{"AddQuotedMasmWithBlanks", A, Rc, kBlankFolders, "#include \"resource.h\"",
                   "#include \"C:\\Program Files\\masm32\\include\\resource.h\""},
        SourceCase{"AddResourceKeyword", A, Rc, kFolders, "#include <resource.h>\r\ninclude user32.inc",
                   "#include <C:\\masm32\\include\\resource.h>\r\ninclude user32.inc"},
        SourceCase{"AddAfterDataUntouched", A, Asm, kFolders, "include user32.inc\r\n.data\r\ninclude gdi32.inc",
                   "include C:\\masm32\\include\\user32.inc\r\n.data\r\ninclude gdi32.inc"},
        SourceCase{"AddTwiceIsStable", A, Asm, kFolders, "include C:\\masm32\\include\\user32.inc",
                   "include C:\\masm32\\include\\user32.inc"},
        SourceCase{"AddEmptyText", A, Asm, kFolders, "", ""},
        // Only statements that are code are rewritten.
        SourceCase{"RemoveKeywordInCommentUntouched", R, Asm, kFolders,
                   "; we include files from C:\\OldMasm\\include\\ here\r\ninclude C:\\m\\include\\user32.inc",
                   "; we include files from C:\\OldMasm\\include\\ here\r\ninclude user32.inc"},
        SourceCase{"AddKeywordInCommentUntouched", A, Asm, kFolders, "   ; include user32.inc\r\n",
                   "   ; include user32.inc\r\n"},
        SourceCase{"CommentBlockUntouched", R, Asm, kFolders,
                   "COMMENT !\r\ninclude C:\\a\\include\\user32.inc\r\n! end\r\ninclude C:\\a\\include\\gdi32.inc",
                   "COMMENT !\r\ninclude C:\\a\\include\\user32.inc\r\n! end\r\ninclude gdi32.inc"},
        SourceCase{"CommentBlockOnOneLine", A, Asm, kFolders, "comment * include user32.inc *\r\ninclude gdi32.inc",
                   "comment * include user32.inc *\r\ninclude C:\\masm32\\include\\gdi32.inc"},
        SourceCase{"TextMacroUntouched", A, Asm, kFolders, "incs TEXTEQU <include user32.inc>\r\n",
                   "incs TEXTEQU <include user32.inc>\r\n"},
        SourceCase{"ResourceStringUntouched", R, Rc, kFolders,
                   "STRINGTABLE\r\nBEGIN\r\n  1, \"#include C:\\old\\include\\x.h\"\r\nEND\r\n",
                   "STRINGTABLE\r\nBEGIN\r\n  1, \"#include C:\\old\\include\\x.h\"\r\nEND\r\n"},
        SourceCase{"ResourceCommentsUntouched", R, Rc, kFolders,
                   "// #include \"C:\\o\\include\\a.h\"\r\n/*\r\n#include \"C:\\o\\include\\b.h\"\r\n*/\r\n"
                   "#include \"C:\\o\\include\\c.h\" // C:\\o\\include\\\r\n",
                   "// #include \"C:\\o\\include\\a.h\"\r\n/*\r\n#include \"C:\\o\\include\\b.h\"\r\n*/\r\n"
                   "#include \"c.h\" // C:\\o\\include\\\r\n"},
        // Relative paths name the user's own files.
        SourceCase{"RemoveRelativeUntouched", R, Asm, kFolders, "include ..\\include\\myown.inc\r\n",
                   "include ..\\include\\myown.inc\r\n"},
        SourceCase{"AddRelativeUntouched", A, Asm, kFolders,
                   "include ..\\include\\myown.inc\r\nincludelib lib\\mine.lib\r\n",
                   "include ..\\include\\myown.inc\r\nincludelib lib\\mine.lib\r\n"},
        SourceCase{"AddRelativeResourceUntouched", A, Rc, kFolders, "#include \"..\\include\\resource.h\"",
                   "#include \"..\\include\\resource.h\""},
        // The local check reads the file name, not the comment after it.
        SourceCase{"RemoveLocalCheckIgnoresComment", R, Asm, kFolders,
                   "include C:\\old\\include\\user32.inc ; needs windows.inc first\r\n",
                   "include user32.inc ; needs windows.inc first\r\n"},
        SourceCase{"AddLocalCheckIgnoresComment", A, Asm, kFolders,
                   "include C:\\old\\include\\user32.inc ; needs windows.inc first\r\n",
                   "include C:\\masm32\\include\\user32.inc ; needs windows.inc first\r\n"},
        SourceCase{"AddLookalikeOfWindowsUntouched", A, Asm, kFolders, "include windowsx.inc\r\ninclude dbgutil.inc",
                   "include windowsx.inc\r\ninclude dbgutil.inc"},
        // The area ends at a directive that is code, not at the word in a comment.
        SourceCase{"DataInHeaderCommentKeepsArea", R, Asm, kFolders,
                   "; keeps its strings in .data and code in .code\r\ninclude C:\\m\\include\\user32.inc\r\n"
                   ".data\r\ninclude C:\\m\\include\\gdi32.inc",
                   "; keeps its strings in .data and code in .code\r\ninclude user32.inc\r\n"
                   ".data\r\ninclude C:\\m\\include\\gdi32.inc"},
        SourceCase{"ConstEndsArea", A, Asm, kFolders, "include user32.inc\r\n  .CONST\r\ninclude gdi32.inc",
                   "include C:\\masm32\\include\\user32.inc\r\n  .CONST\r\ninclude gdi32.inc"},
        SourceCase{"IndentedStatementAndLfLines", R, Asm, kFolders,
                   "\tinclude C:\\m\\include\\user32.inc\n  includelib C:\\m\\lib\\user32.lib\n",
                   "\tinclude user32.inc\n  includelib user32.lib\n"},
        // Folders whose own names look like the folder part
        SourceCase{"RemoveRootHoldingFolderPart", R, Asm, SetupFolders{"D:\\include\\Ed\\", "C:\\lib\\m\\"},
                   "include D:\\include\\Ed\\include\\windows.inc\r\ninclude C:\\include\\x\\include\\gdi32.inc",
                   "include D:\\include\\Ed\\include\\windows.inc\r\ninclude gdi32.inc"},
        SourceCase{"AddMasmHoldingFolderPart", A, Asm, SetupFolders{"D:\\Ed\\", "C:\\lib\\m\\"},
                   "includelib C:\\lib\\m\\lib\\user32.lib\r\nincludelib gdi32.lib",
                   "includelib C:\\lib\\m\\lib\\user32.lib\r\nincludelib C:\\lib\\m\\lib\\gdi32.lib"}),
    [](const ::testing::TestParamInfo<SourceCase> &info) { return std::string(info.param.name); });

// The extension decides, in either case, and in "a.b.RC2" it is the part after the last dot.
// Longer forms such as x.asmx still count as assembler sources, while x.as does not. A name that
// starts with a dot is left out even when it ends in .asm.
TEST(SourceKindOf, TakesSourcesByExtension) {
    struct {
        const char *name;
        SourceKind kind;
    } cases[] = {
        {"Demo.asm", SourceKind::Assembler}, {"DEMO.ASM", SourceKind::Assembler}, {"x.inc", SourceKind::Assembler},
        {"rsrc.rc", SourceKind::Resource},   {"a.b.RC2", SourceKind::Resource},   {"x.qaf", SourceKind::Assembler},
        {"x.asmx", SourceKind::Assembler},   {"x.obj", SourceKind::None},         {"Makefile", SourceKind::None},
        {".hidden.asm", SourceKind::None},   {"x.as", SourceKind::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SourceKindOf(c.name), c.kind) << c.name;
}

// The project's own file beside the source keeps its bare name.
TEST(SourceRewriteOwnFiles, FileBesideTheSourceKeepsItsName) {
    // Stands in for a look into the source's folder. It is asked with the bare name as the source
    // spells it, which is why "Windows.inc" matches here with its capital letter.
    OwnFileTest own = [](const std::string &name) { return name == "resource.inc" || name == "Windows.inc"; };
    // Without own, both names would get a folder: resource.inc the assembler's and Windows.inc the
    // one under root. user32.inc is not among the own files and still gets its path, so the
    // question is put for each name and not once for the whole text.
    EXPECT_EQ(RewriteSourceText("include resource.inc\r\ninclude Windows.inc\r\ninclude user32.inc", Asm, A,
                                kFolders, own),
              "include resource.inc\r\ninclude Windows.inc\r\ninclude C:\\masm32\\include\\user32.inc");
    // With the last argument left out no file counts as the project's own, so the same line now
    // gets the assembler's path.
    EXPECT_EQ(RewriteSourceText("include resource.inc", Asm, A, kFolders),
              "include C:\\masm32\\include\\resource.inc");
}

// Running Setup twice with the same choice changes nothing the second time.
TEST(SourceRewriteProperty, SecondRunChangesNothing) {
    // Together these hold bare names, old paths, brackets, quotes, relative paths and comments.
    // Each is run as both kinds, so the assembler texts also meet the resource rules and the
    // resource text meets the assembler rules.
    const char *sources[] = {
        "include windows.inc\r\ninclude user32.inc\r\nincludelib user32.lib\r\ninclude MyInc.inc\r\n.code\r\n",
        "include C:\\old\\include\\windows.inc\r\ninclude C:\\old\\include\\kernel32.inc ; api\r\n"
        "includelib C:\\old\\lib\\debug.lib\r\n",
        "include <windows.inc>\r\ninclude \"user32.inc\"\r\ninclude windowsx.inc\r\ninclude ..\\x\\y.inc\r\n",
        "include \\masm32\\include\\gdi32.inc\r\nincludelib mylib.lib\r\ninclude C:\\mine\\stuff.inc\r\n",
        "COMMENT ~\r\ninclude user32.inc\r\n~\r\n; include gdi32.inc\r\ninclude comctl32.inc\r\n.data\r\n",
        "#include \"resource.h\"\r\n#include <C:\\old\\include\\windows.h>\r\n// #include \"x.h\"\r\n",
    };
    // The third pair has "\include\" inside root and "\lib\" inside masm, so a second run that
    // took the wrong one for the folder part would spoil a path the first run has just written.
    const SetupFolders folderSets[] = {kFolders, kBlankFolders, SetupFolders{"D:\\include\\Ed\\", "C:\\lib\\m\\"}};
    for (const char *source : sources)
        for (const SetupFolders &folders : folderSets)
            for (PathOption option : {R, A})
                for (SourceKind kind : {Asm, Rc}) {
                    std::string once = RewriteSourceText(source, kind, option, folders);
                    EXPECT_EQ(RewriteSourceText(once, kind, option, folders), once)
                        << source << " / " << folders.root << " / " << (option == R ? "Remove" : "Add");
                }
}

// One pointer file: fileName tells which project it belongs to, and in and out are its whole text
// before and after.
struct PointerCase {
    const char *name;
    std::string fileName;
    SetupFolders folders;
    std::string in;
    std::string out;
};

void PrintTo(const PointerCase &c, std::ostream *os) {
    *os << c.name;
}

class PointerRewrite : public ::testing::TestWithParam<PointerCase> {};

// The part of a path that stays keeps its spelling: "e:\old\projects\demo\" becomes
// "D:\Ed\projects\demo\", and "C:\o\BIN\rc" becomes "C:\masm32\BIN\rc".
TEST_P(PointerRewrite, Rewrites) {
    const PointerCase &c = GetParam();
    // Only projects in this list get their header line moved. The file name is looked up in either
    // case, so DEMO.PTR finds Demo. Other is not in the list, which lets the rows for saved builds
    // use Other.ptr and keep their header as it is.
    FolderNameList names{"Demo", "Pgm02", "AddinSkeleton"};
    // The header keeps its path from the last Projects, Programs or Addins folder on and gets the
    // new root in front: "C:\Programs\Ed\Programs\Pgm02\" becomes "D:\Ed\Programs\Pgm02\".
    // Starting at the first Programs would carry "Ed\Programs\" along as well. A project kept
    // elsewhere, such as "C:\Work\Demo\", is not moved even though Demo is in the list.
    EXPECT_EQ(RewritePointerText(c.in, c.fileName, names, c.folders), c.out);
}

// Under [SaveBuild], R1, A1 and L1 get the new tool path and folder switches, whether or not the
// project is in the list; L2 stays. A missing switch is put in: /I after rc, /I after /Cp for ml,
// and /LIBPATH after /SUBSYSTEM:WINDOWS for link, but none for lib. Quotes come and go with blanks
// in the new folder, and for /LIBPATH they enclose the folder alone. A missing key is skipped, so
// L1 on its own is still changed, whereas an empty R1 leaves the A1 line below it as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerRewrite,
    ::testing::Values(
        PointerCase{"HeaderMovesToNewRoot", "Demo.ptr", kFolders, "Demo: C:\\Old\\Projects\\Demo\\\r\n\r\n",
                    "Demo: D:\\Ed\\Projects\\Demo\\\r\n\r\n"},
        PointerCase{"HeaderWithoutLineEnd", "Demo.ptr", kFolders, "Demo: C:\\Old\\Projects\\Demo\\",
                    "Demo: D:\\Ed\\Projects\\Demo\\"},
        PointerCase{"HeaderNameInOtherCase", "DEMO.PTR", kFolders, "DEMO: e:\\old\\projects\\demo\\",
                    "DEMO: D:\\Ed\\projects\\demo\\"},
        PointerCase{"HeaderWithBlanks", "Demo.ptr", kBlankFolders, "Demo: C:\\Old Stuff\\Projects\\Demo\\\r\n",
                    "Demo: D:\\My Ed\\Projects\\Demo\\\r\n"},
        PointerCase{"HeaderOldRootHoldsFolderName", "Pgm02.ptr", kFolders, "Pgm02: C:\\Programs\\Ed\\Programs\\Pgm02\\",
                    "Pgm02: D:\\Ed\\Programs\\Pgm02\\"},
        PointerCase{"HeaderAddins", "AddinSkeleton.ptr", kFolders, "AddinSkeleton: C:\\E\\Addins\\AddinSkeleton\\",
                    "AddinSkeleton: D:\\Ed\\Addins\\AddinSkeleton\\"},
        PointerCase{"HeaderUnknownProjectUntouched", "Other.ptr", kFolders, "Other: C:\\Old\\Projects\\Other\\",
                    "Other: C:\\Old\\Projects\\Other\\"},
        PointerCase{"HeaderElsewhereUntouched", "Demo.ptr", kFolders, "Demo: C:\\Work\\Demo\\",
                    "Demo: C:\\Work\\Demo\\"},
        PointerCase{"SavedBuildAddsIncludeAfterCp", "Other.ptr", kFolders,
                    "Other: C:\\W\\Other\\\r\n\r\n[SaveBuild]\r\nA1=C:\\old\\bin\\ml /c /coff /Cp x.asm\r\n",
                    "Other: C:\\W\\Other\\\r\n\r\n[SaveBuild]\r\nA1=C:\\masm32\\bin\\ml /c /coff /Cp /I "
                    "C:\\masm32\\Include x.asm\r\n"},
        PointerCase{"SavedBuildAsComposed", "Demo.ptr", kFolders,
                    "Demo: C:\\Old\\Projects\\Demo\\\r\n\r\n[SaveBuild]\r\n"
                    "R1=E:\\masm32\\bin\\rc /I E:\\masm32\\Include rsrc.rc\r\n"
                    "A1=E:\\masm32\\bin\\ml /c /coff /Cp /I E:\\masm32\\Include Demo.asm Util.asm \r\n"
                    "L1=E:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS /RELEASE /VERSION:4.0 /LIBPATH:E:\\masm32\\Lib "
                    "Demo.obj Util.obj rsrc.res\r\n"
                    "L2= Linking: Demo.obj Util.obj rsrc.res\r\n\r\n\r\n",
                    "Demo: D:\\Ed\\Projects\\Demo\\\r\n\r\n[SaveBuild]\r\n"
                    "R1=C:\\masm32\\bin\\rc /I C:\\masm32\\Include rsrc.rc\r\n"
                    "A1=C:\\masm32\\bin\\ml /c /coff /Cp /I C:\\masm32\\Include Demo.asm Util.asm \r\n"
                    "L1=C:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS /RELEASE /VERSION:4.0 /LIBPATH:C:\\masm32\\Lib "
                    "Demo.obj Util.obj rsrc.res\r\n"
                    "L2= Linking: Demo.obj Util.obj rsrc.res\r\n\r\n\r\n"},
        PointerCase{"SavedBuildInsertsMissingPaths", "Other.ptr", kFolders,
                    "Other: x\r\n[SaveBuild]\r\nR1=C:\\o\\BIN\\rc rsrc.rc\r\n"
                    "L1=C:\\o\\BIN\\link /SUBSYSTEM:WINDOWS a.obj\r\n",
                    "Other: x\r\n[SaveBuild]\r\nR1=C:\\masm32\\BIN\\rc /I C:\\masm32\\Include rsrc.rc\r\n"
                    "L1=C:\\masm32\\BIN\\link /SUBSYSTEM:WINDOWS /LIBPATH:C:\\masm32\\Lib a.obj\r\n"},
        PointerCase{"SavedBuildQuotedPathsToPlain", "Other.ptr", kFolders,
                    "Other: x\r\n[SaveBuild]\r\n"
                    "A1=\"C:\\Old Dir\\bin\\ml\" /c /coff /Cp /I \"C:\\Old Dir\\Include\" a.asm \r\n"
                    "L1=\"C:\\Old Dir\\bin\\link\" /SUBSYSTEM:WINDOWS /RELEASE /VERSION:4.0 "
                    "/LIBPATH:\"C:\\Old Dir\\Lib\" a.obj \r\n",
                    "Other: x\r\n[SaveBuild]\r\n"
                    "A1=C:\\masm32\\bin\\ml /c /coff /Cp /I C:\\masm32\\Include a.asm \r\n"
                    "L1=C:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS /RELEASE /VERSION:4.0 /LIBPATH:C:\\masm32\\Lib "
                    "a.obj \r\n"},
        PointerCase{"SavedBuildPlainToQuoted", "Other.ptr", kBlankFolders,
                    "Other: x\r\n[SaveBuild]\r\nA1=C:\\m\\bin\\ml /c /coff /Cp /I C:\\m\\Include a.asm\r\n"
                    "L1=C:\\m\\bin\\lib a.obj /out:a.lib",
                    "Other: x\r\n[SaveBuild]\r\nA1=\"C:\\Program Files\\masm32\\bin\\ml\" /c /coff /Cp /I "
                    "\"C:\\Program Files\\masm32\\Include\" a.asm\r\n"
                    "L1=\"C:\\Program Files\\masm32\\bin\\lib\" a.obj /out:a.lib"},
        PointerCase{"SavedBuildEmptyValueKeepsLines", "Other.ptr", kFolders,
                    "Other: x\r\n[SaveBuild]\r\nR1=\r\nA1=C:\\o\\bin\\ml /c /coff /Cp /I C:\\o\\Include a.asm\r\n",
                    "Other: x\r\n[SaveBuild]\r\nR1=\r\nA1=C:\\o\\bin\\ml /c /coff /Cp /I C:\\o\\Include a.asm\r\n"},
        PointerCase{"SavedBuildMissingKeySkipped", "Other.ptr", kFolders,
                    "Other: x\r\n[SaveBuild]\r\nL1=C:\\o\\bin\\link /SUBSYSTEM:WINDOWS /LIBPATH:C:\\o\\Lib a.obj",
                    "Other: x\r\n[SaveBuild]\r\nL1=C:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS /LIBPATH:C:\\masm32\\Lib "
                    "a.obj"},
        PointerCase{"BookMarksUntouched", "Demo.ptr", kFolders,
                    "Demo: C:\\O\\Projects\\Demo\\\r\n\r\n[BookMarks]\r\nDemo.asm=00000012,00000000,00000001\r\n",
                    "Demo: D:\\Ed\\Projects\\Demo\\\r\n\r\n[BookMarks]\r\nDemo.asm=00000012,00000000,00000001\r\n"},
        PointerCase{"MasmHoldingBinFolder", "Other.ptr", SetupFolders{"D:\\Ed\\", "C:\\bin\\m\\"},
                    "Other: x\r\n[SaveBuild]\r\nA1=C:\\bin\\m\\bin\\ml /c /coff /Cp /I C:\\bin\\m\\Include a.asm",
                    "Other: x\r\n[SaveBuild]\r\nA1=C:\\bin\\m\\bin\\ml /c /coff /Cp /I C:\\bin\\m\\Include a.asm"},
        PointerCase{"EmptyFile", "Demo.ptr", kFolders, "", ""}),
    [](const ::testing::TestParamInfo<PointerCase> &info) { return std::string(info.param.name); });

// The first argument is the root folder without its drive and outer backslashes, the second a full
// folder with its closing backslash.
TEST(RebuildBatch, FixedTemplateWithFolders) {
    // The five modules of the ml line come back as .obj files in the link line, so a module added
    // to one has to be added to the other. The last command returns to the root folder and has no
    // line end after it.
    EXPECT_EQ(RebuildBatchText("Vantor", "C:\\masm32\\"),
              "CD \\Vantor\\Programs\\Vantor\\\r\n"
              "C:\\masm32\\BIN\\rc /I C:\\masm32\\Include Vantor.rc\r\n"
              "C:\\masm32\\BIN\\ml /c /coff /Cp /I C:\\masm32\\Include Vantor.asm MRUFiles.asm Treeview.asm "
              "Listview.asm MenuMaint.asm\r\n"
              "C:\\masm32\\BIN\\link /SUBSYSTEM:WINDOWS /LIBPATH:C:\\masm32\\Lib Vantor.obj MRUFiles.obj "
              "Treeview.obj Listview.obj MenuMaint.obj Vantor.res\r\n"
              "CD \\Vantor\\");
}

// cmd ends a word at a blank and a command at an ampersand, so folders that hold either are
// quoted. A percent sign would start a variable in a batch file even inside quotes, so it is
// doubled: "100%" is written as "100%%".
TEST(RebuildBatch, FoldersThatCmdWouldSplitAreQuoted) {
    std::string text = RebuildBatchText("Tools\\My Ed", "E:\\A&B 100%\\");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "CD \"\\Tools\\My Ed\\Programs\\Vantor\\\"");
    EXPECT_NE(text.find("\"E:\\A&B 100%%\\BIN\\rc\" /I \"E:\\A&B 100%%\\Include\" Vantor.rc"), std::string::npos);
    // The quotes start after the colon, so that the switch and its folder stay one word.
    EXPECT_NE(text.find("/LIBPATH:\"E:\\A&B 100%%\\Lib\" Vantor.obj"), std::string::npos);
    // rfind finds the last line break and + 2 steps over its CR and LF, which leaves the closing
    // CD command.
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "CD \"\\Tools\\My Ed\\\"");
}

TEST(RebuildBatch, RootOfADrive) {
    // An empty folder name means the editor lies in the root of the drive. The path must then
    // begin with one backslash, because two would make it a network path.
    std::string text = RebuildBatchText("", "C:\\masm32\\");
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "CD \\Programs\\Vantor\\");
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "CD \\");
}

} // namespace
