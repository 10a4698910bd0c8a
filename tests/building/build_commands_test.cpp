// Composing the rc, ml and link command lines and captions from a folder listing.
#include <gtest/gtest.h>

#include "building/build_commands.h"

using namespace vantor;

namespace {

// The folder carries its trailing backslash, since the commands append "bin" and "Include" to it
// directly.
const std::string M = "C:\\masm32\\";
// The expected beginnings end in a blank, so a test can append the file names to them as they are.
const std::string kRcHead = "C:\\masm32\\bin\\rc /I C:\\masm32\\Include ";
const std::string kMlHead = "C:\\masm32\\bin\\ml /c /coff /Cp /I C:\\masm32\\Include ";
// Despite its name this is the beginning of the link line for an executable. A DLL has /DLL and
// /DEF in front of /RELEASE and is spelled out in its own test.
const std::string kExeTail = "C:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS /RELEASE /VERSION:4.0 /LIBPATH:C:\\masm32\\Lib ";

// The default document gives the project name Demo, taken from its folder. Only the listing
// decides which files are found, so no test touches the disk.
BuildInputs Inputs(std::vector<std::string> listing, const std::string &doc = "C:\\P\\Demo\\Demo.asm") {
    BuildInputs in;
    in.documentPath = doc;
    in.masmFolder = M;
    in.folderListing = std::move(listing);
    return in;
}

} // namespace

// FolderNameOf gives the bare name of the last folder, while FolderOf keeps the whole path with
// its trailing backslash. A name without any folder gives an empty folder name. CommandArg adds
// quotes only when the argument contains a blank.
TEST(BuildCommands, FolderNames) {
    EXPECT_EQ(FolderNameOf("C:\\P\\Demo\\Demo.asm"), "Demo");
    EXPECT_EQ(FolderOf("C:\\P\\Demo\\Demo.asm"), "C:\\P\\Demo\\");
    EXPECT_EQ(FolderNameOf("Demo.asm"), "");
    EXPECT_EQ(ObjectNameOf("Demo.asm"), "Demo.obj");
    EXPECT_EQ(ResourceOutputOf("rsrc.rc"), "rsrc.res");
    EXPECT_EQ(CommandArg("a b.asm"), "\"a b.asm\"");
    EXPECT_EQ(CommandArg("ab.asm"), "ab.asm");
}

// The dot entries, the include file and the name without an extension must not count as modules or
// scripts.
TEST(BuildCommands, SingleModuleExecutableWithScript) {
    BuildCommandSet set = ComposeBuildCommands(Inputs({".", "..", "Demo.asm", "rsrc.rc", "Demo.inc", "notes"}));
    EXPECT_EQ(set.projectName, "Demo");
    EXPECT_EQ(set.mainModule, "Demo.asm");
    // This name is made from the project name and need not exist: the commands below use rsrc.rc,
    // the script that was found.
    EXPECT_EQ(set.mainScript, "Demo.rc");
    EXPECT_EQ(set.moduleCount, 1u);
    EXPECT_TRUE(set.scriptFound);
    EXPECT_FALSE(set.definitionFound);
    EXPECT_EQ(set.resourceCommand, kRcHead + "rsrc.rc");
    // Each module is followed by a blank, so the command ends in one; the resource command names a
    // single script and does not.
    EXPECT_EQ(set.assembleCommand, kMlHead + "Demo.asm ");
    EXPECT_EQ(set.objectList, "Demo.obj ");
    EXPECT_EQ(set.resourceOutput, "rsrc.res");
    // The object list brings its own trailing blank, which separates it from the resource file.
    EXPECT_EQ(set.linkCommand, kExeTail + "Demo.obj rsrc.res");
    EXPECT_EQ(set.compileCaption, " Compiling: rsrc.rc\r\n\r\n");
    EXPECT_EQ(set.linkCaption, " Linking: Demo.obj rsrc.res\r\n\r\n");
    EXPECT_EQ(set.outputCaption, "\r\n Output: Demo.exe\r\n\r\n");
    EXPECT_FALSE(NeedsModuleChooser(set, kBuildComplete));
}

// The definition file alone decides that a DLL is built: it adds /DLL and /DEF to the link line
// and changes the extension in the output caption.
TEST(BuildCommands, DllWithDefinitionFile) {
    BuildCommandSet set = ComposeBuildCommands(Inputs({"Demo.asm", "Demo.def"}));
    EXPECT_TRUE(set.definitionFound);
    // The stored name includes a trailing blank that separates it from /RELEASE in the link
    // command.
    EXPECT_EQ(set.definitionName, "Demo.def ");
    EXPECT_EQ(set.linkCommand, "C:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS /DLL /DEF:Demo.def /RELEASE /VERSION:4.0 "
                               "/LIBPATH:C:\\masm32\\Lib Demo.obj ");
    EXPECT_EQ(set.outputCaption, "\r\n Output: Demo.dll\r\n\r\n");
    EXPECT_EQ(set.linkCaption, " Linking: Demo.obj \r\n\r\n");
}

// Without modules the assemble command is just its beginning. Without a definition file as well,
// the link command stays at the bare masm folder and the output has no extension. A definition
// file alone still gives a full DLL line, only with no objects. A name that starts with a dot is
// not taken as a module.
TEST(BuildCommands, EmptyFolderOrNoModule) {
    struct Case {
        std::vector<std::string> listing;
        const char *link;
        const char *output;
    };
    const Case cases[] = {
        {{}, "C:\\masm32\\", "\r\n Output: Demo\r\n\r\n"},
        {{"readme.txt", ".hidden.asm"}, "C:\\masm32\\", "\r\n Output: Demo\r\n\r\n"},
        {{"x.def"},
         "C:\\masm32\\bin\\link /SUBSYSTEM:WINDOWS /DLL /DEF:x.def /RELEASE /VERSION:4.0 "
         "/LIBPATH:C:\\masm32\\Lib ",
         "\r\n Output: Demo.dll\r\n\r\n"},
    };
    for (const Case &c : cases) {
        BuildCommandSet set = ComposeBuildCommands(Inputs(c.listing));
        EXPECT_EQ(set.moduleCount, 0u);
        EXPECT_EQ(set.assembleCommand, kMlHead);
        EXPECT_EQ(set.linkCommand, c.link);
        EXPECT_EQ(set.outputCaption, c.output);
    }
}

// Extensions are recognised in any case and rewritten in lower case, while the name in front of
// them keeps its spelling: DEMO.ASM becomes DEMO.asm and then DEMO.obj.
TEST(BuildCommands, UpperCaseNamesGetLowerCaseExtensions) {
    BuildCommandSet set = ComposeBuildCommands(Inputs({"DEMO.ASM", "RSRC.RC", "LIB.DEF"}, "C:\\P\\DEMO\\DEMO.ASM"));
    EXPECT_EQ(set.modules, std::vector<std::string>{"DEMO.asm"});
    EXPECT_EQ(set.assembleCommand, kMlHead + "DEMO.asm ");
    EXPECT_EQ(set.resourceCommand, kRcHead + "RSRC.rc");
    EXPECT_EQ(set.resourceOutput, "RSRC.res");
    EXPECT_EQ(set.definitionName, "LIB.def ");
    EXPECT_EQ(set.objectList, "DEMO.obj ");
}

TEST(BuildCommands, MultiModuleOpensChooserForAssembleAndCompleteOnly) {
    BuildCommandSet set = ComposeBuildCommands(Inputs({"Util.asm", "Demo.asm", "rsrc.rc"}));
    EXPECT_EQ(set.moduleCount, 2u);
    // The modules keep the order of the listing; the main module is not moved to the front until a
    // selection is applied.
    EXPECT_EQ(set.modules, (std::vector<std::string>{"Util.asm", "Demo.asm"}));
    EXPECT_EQ(set.assembleCommand, kMlHead + "Util.asm Demo.asm ");
    EXPECT_EQ(set.linkCommand, kExeTail + "Util.obj Demo.obj rsrc.res");
    const std::pair<int, bool> cases[] = {
        {kBuildCompile, false}, {kBuildAssemble, true}, {kBuildLink, false}, {kBuildComplete, true}};
    for (auto [command, shown] : cases)
        EXPECT_EQ(NeedsModuleChooser(set, command), shown) << command;
}

// Starts from a set composed in listing order, with Util first, and shows that the selection
// rebuilds the assemble and link commands and the captions in the same set.
TEST(BuildCommands, ExtractPutsMainModuleFirst) {
    BuildCommandSet set = ComposeBuildCommands(Inputs({"Util.asm", "Demo.asm", "rsrc.rc"}));
    // List order is alphabetical in the chooser.
    ASSERT_TRUE(ApplyModuleSelection(set, "Demo", {"Demo.asm", "Util.asm"}, M));
    EXPECT_TRUE(set.commandsPrepared);
    EXPECT_EQ(set.assembleCommand, kMlHead + "Demo.asm Util.asm ");
    EXPECT_EQ(set.objectList, "Demo.obj Util.obj ");
    EXPECT_EQ(set.linkCommand, kExeTail + "Demo.obj Util.obj rsrc.res");
    EXPECT_EQ(set.linkCaption, " Linking: Demo.obj Util.obj rsrc.res\r\n\r\n");
    EXPECT_EQ(set.resourceCommand, kRcHead + "rsrc.rc"); // untouched
}

// With a single entry selected, that entry is ignored and the main module is built alone, so
// Util.asm gives Main.asm. The main module is put first and matched without regard to case, so
// main.ASM is not added a second time.
TEST(BuildCommands, ExtractSelections) {
    struct Case {
        const char *name;
        std::vector<std::string> selected;
        bool prepared;
        const char *assembleTail;
        const char *output;
    };
    const Case cases[] = {
        {"one entry means the main module alone", {"Util.asm"}, true, "Main.asm ", "\r\n Output: Main.exe\r\n\r\n"},
        {"main module listed once",
         {"main.ASM", "Util.asm", "Zed.asm"},
         true,
         "Main.asm Util.asm Zed.asm ",
         "\r\n Output: Main.exe\r\n\r\n"},
        {"nothing selected builds nothing", {}, false, "Main.asm ", "\r\n Output: Demo.exe\r\n\r\n"},
    };
    for (const Case &c : cases) {
        BuildCommandSet set = ComposeBuildCommands(Inputs({"Util.asm", "Demo.asm", "Zed.asm"}));
        // With nothing selected the call returns false, although the project name and the assemble
        // command have already changed. The output caption still names Demo, so callers must go by
        // the result or by commandsPrepared.
        EXPECT_EQ(ApplyModuleSelection(set, "Main", c.selected, M), c.prepared) << c.name;
        EXPECT_EQ(set.commandsPrepared, c.prepared) << c.name;
        EXPECT_EQ(set.projectName, "Main") << c.name;
        EXPECT_EQ(set.assembleCommand, kMlHead + c.assembleTail) << c.name;
        EXPECT_EQ(set.outputCaption, c.output) << c.name;
    }
}

TEST(BuildCommands, SavedBuildReplacesCommands) {
    BuildInputs in = Inputs({"Util.asm", "Demo.asm", "rsrc.rc"});
    in.pointerFileExists = true;
    // The order is resource, assemble, link and link caption. "LL" is the shortest link command
    // that is accepted.
    in.saved = {"R", "A", "LL", "Linking: Demo.obj Util.obj rsrc.res"};
    BuildCommandSet set = ComposeBuildCommands(in);
    EXPECT_TRUE(set.savedBuild);
    EXPECT_EQ(set.resourceCommand, "R");
    EXPECT_EQ(set.assembleCommand, "A");
    EXPECT_EQ(set.linkCommand, "LL");
    // The saved caption is stored bare; the leading blank and the line ends are added when it is
    // loaded.
    EXPECT_EQ(set.linkCaption, " Linking: Demo.obj Util.obj rsrc.res\r\n\r\n");
    EXPECT_EQ(set.outputCaption, "\r\n Output: Demo.exe\r\n\r\n"); // still from the folder
    EXPECT_TRUE(set.scriptFound);
    // There are two modules, but the saved commands already contain the choice, so the user is not
    // asked again.
    EXPECT_FALSE(NeedsModuleChooser(set, kBuildComplete));

    // An unusable saved build (L1 under two characters) is ignored.
    for (const char *link : {"", "x"}) {
        in.saved = {"R", "A", link, "cap"};
        set = ComposeBuildCommands(in);
        EXPECT_FALSE(set.savedBuild) << link;
        EXPECT_EQ(set.assembleCommand, kMlHead + "Util.asm Demo.asm ") << link;
        EXPECT_TRUE(NeedsModuleChooser(set, kBuildComplete)) << link;
    }
}

// The folder is called Folder, so the expected names can only come from projectName. The script is
// matched without regard to case and keeps its own spelling, while the output uses the spelling of
// the project.
TEST(BuildCommands, ProjectModeTakesOnlyTheProjectScript) {
    BuildInputs in = Inputs({"other.rc", "Demo.asm", "MYPROJ.RC", "rsrc.rc"}, "C:\\P\\Folder\\Demo.asm");
    in.projectMode = true;
    in.projectName = "MyProj";
    BuildCommandSet set = ComposeBuildCommands(in);
    EXPECT_EQ(set.projectName, "MyProj");
    EXPECT_EQ(set.resourceCommand, kRcHead + "MYPROJ.rc");
    EXPECT_EQ(set.resourceOutput, "MYPROJ.res");
    EXPECT_EQ(set.outputCaption, "\r\n Output: MyProj.exe\r\n\r\n");

    // Without a script named after the project, the conventional rsrc.rc is its script.
    const std::pair<std::vector<std::string>, const char *> fallbacks[] = {
        {{"other.rc", "Demo.asm", "RSRC.RC"}, "RSRC.rc"},
        {{"other.rc", "Demo.asm"}, nullptr},
    };
    for (const auto &[listing, script] : fallbacks) {
        in.folderListing = listing;
        set = ComposeBuildCommands(in);
        EXPECT_EQ(set.scriptFound, script != nullptr);
        EXPECT_EQ(set.resourceCommand, kRcHead + (script ? script : ""));
    }

    // Outside project mode the folder name is the project name.
    in.projectMode = false;
    set = ComposeBuildCommands(in);
    EXPECT_EQ(set.projectName, "Folder");
}

// Outside project mode the script named after the project comes first, then rsrc.rc in any case,
// then the first one in the listing. The last case gives b.rc, which shows that listing order
// counts and not the alphabet.
TEST(BuildCommands, OneScriptOfSeveralIsTaken) {
    struct Case {
        std::vector<std::string> listing;
        const char *script;
    };
    const Case cases[] = {
        {{"a.rc", "rsrc.rc", "Demo.rc"}, "Demo.rc"},
        {{"a.rc", "RSRC.rc"}, "RSRC.rc"},
        {{"b.rc", "a.rc"}, "b.rc"},
    };
    for (const Case &c : cases) {
        BuildCommandSet set = ComposeBuildCommands(Inputs(c.listing));
        EXPECT_EQ(set.resourceCommand, kRcHead + c.script);
        EXPECT_EQ(set.compileCaption, std::string(" Compiling: ") + c.script + "\r\n\r\n");
    }
}

// Each path is quoted on its own, so the switches stay outside the quotes. In /LIBPATH the opening
// quote comes after the colon, and the blanks that separate file names stay outside too.
TEST(BuildCommands, BlanksInNamesAreQuoted) {
    BuildInputs in = Inputs({"My Prog.asm", "my res.rc"}, "C:\\P\\My Prog\\My Prog.asm");
    in.masmFolder = "C:\\Program Files\\masm32\\";
    BuildCommandSet set = ComposeBuildCommands(in);
    EXPECT_EQ(set.resourceCommand,
              "\"C:\\Program Files\\masm32\\bin\\rc\" /I \"C:\\Program Files\\masm32\\Include\" \"my res.rc\"");
    EXPECT_EQ(set.assembleCommand, "\"C:\\Program Files\\masm32\\bin\\ml\" /c /coff /Cp /I "
                                   "\"C:\\Program Files\\masm32\\Include\" \"My Prog.asm\" ");
    EXPECT_EQ(set.linkCommand, "\"C:\\Program Files\\masm32\\bin\\link\" /SUBSYSTEM:WINDOWS /RELEASE /VERSION:4.0 "
                               "/LIBPATH:\"C:\\Program Files\\masm32\\Lib\" \"My Prog.obj\" \"my res.res\"");
}

// These helpers take one name and build no list, so their results have no trailing blank. The
// library tool is given the output file explicitly through /out.
TEST(BuildCommands, LibraryProjectCommands) {
    EXPECT_EQ(LibraryResourceCommand(M, "Lb"), kRcHead + "Lb.rc");
    EXPECT_EQ(LibraryAssembleCommand(M, "Lb"), kMlHead + "Lb.asm");
    EXPECT_EQ(LibraryLinkCommand(M, "Lb"), "C:\\masm32\\bin\\lib Lb.obj /out:Lb.lib");
}
