// The wizard's rules: answers and template choice, name and location checks,
// what Create plans to write, placeholders and the names of template copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "project/new_project.h"

using namespace vantor;

TEST(NewProject, AnswerClicksPickTheTemplate) {
    struct Case {
        std::vector<int> clicks;
        const char *folder;
        bool resource;
    };
    const Case cases[] = {
        {{}, "Pgm01", false}, // as the dialog opens
        {{kAnswerDllYes}, "Pgm05", false},
        {{kAnswerDllYes, kAnswerResourceYes}, "Pgm06", true},
        {{kAnswerDllYes, kAnswerEditNo}, "Pgm08", true}, // Edit NO brings the script
        {{kAnswerResourceYes}, "Pgm02", true},
        {{kAnswerEditNo}, "Pgm07", true},
        {{kAnswerDialogYes}, "Pgm04", true},
        {{kAnswerDialogYes, kAnswerEditNo}, "Pgm03", true},
        {{kAnswerDialogYes, kAnswerMdiYes}, "Pgm11", true},
        {{kAnswerDialogYes, kAnswerMdiYes, kAnswerEditNo}, "Pgm10", true},
        {{kAnswerDllYes, kAnswerMdiYes}, "Pgm11", true},             // MDI YES turns DLL off
        {{kAnswerDialogYes, kAnswerResourceNo}, "Pgm04", true},      // a dialog keeps its script
        {{kAnswerEditNo, kAnswerResourceNo}, "Pgm07", true},         // so does a program without edit
        {{kAnswerResourceYes, kAnswerResourceNo}, "Pgm01", false},   // otherwise NO sticks
        {{kAnswerMdiYes, kAnswerMdiNo}, "Pgm01", false},             // MDI NO drops the script
        {{kAnswerDllYes, kAnswerDllNo, kAnswerPointerYes}, "Pgm01", false}, // the last pair changes nothing
    };
    for (const Case &c : cases) {
        TemplateAnswers a;
        for (int id : c.clicks)
            ApplyAnswerClick(a, id);
        EXPECT_EQ(TemplateFolderFor(a), c.folder) << "after " << c.clicks.size() << " clicks";
        EXPECT_EQ(a.resource, c.resource) << c.folder;
    }
}

TEST(NewProject, ProjectNameChecks) {
    struct Case {
        const char *name;
        NameProblem problem;
    };
    const Case cases[] = {
        {"Demo", NameProblem::None},
        {"My Demo", NameProblem::None}, // blanks inside are a folder name's own
        {"a.b", NameProblem::None},
        {"axxxxb", NameProblem::None},
        {"", NameProblem::Empty},
        {"..", NameProblem::InvalidCharacters},
        {"..\\..\\Windows", NameProblem::InvalidCharacters},
        {"a..b", NameProblem::InvalidCharacters},
        {"sub\\Demo", NameProblem::InvalidCharacters},
        {"sub/Demo", NameProblem::InvalidCharacters},
        {"C:Demo", NameProblem::InvalidCharacters},
        {"C:\\Windows", NameProblem::InvalidCharacters},
        {"\\\\server\\share", NameProblem::InvalidCharacters},
        {"what?", NameProblem::InvalidCharacters},
        {"a*b", NameProblem::InvalidCharacters},
        {"say \"hi\"", NameProblem::InvalidCharacters},
        {"a<b>c", NameProblem::InvalidCharacters},
        {"pipe|d", NameProblem::InvalidCharacters},
        {"tab\there", NameProblem::InvalidCharacters},
        {"Demo.", NameProblem::InvalidCharacters}, // Windows would drop the dot
        {"Demo ", NameProblem::InvalidCharacters},
        {".", NameProblem::InvalidCharacters},
        {"CON", NameProblem::ReservedName},
        {"nul", NameProblem::ReservedName},
        {"Com1", NameProblem::ReservedName},
        {"LPT9.txt", NameProblem::ReservedName},
        {"Console", NameProblem::None},
        {"COM10", NameProblem::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckProjectName(c.name), c.problem) << c.name;
    EXPECT_EQ(CheckProjectName(std::string(63, 'a')), NameProblem::None);
    EXPECT_EQ(CheckProjectName(std::string(64, 'a')), NameProblem::TooLong);
}

TEST(NewProject, CleaningNamesAndLocations) {
    EXPECT_EQ(CleanProjectName("  My Demo \t"), "My Demo");
    EXPECT_EQ(CleanProjectName("   "), "");
    EXPECT_EQ(LocationFolder("C:\\Ed\\Projects"), "C:\\Ed\\Projects\\");
    EXPECT_EQ(LocationFolder("C:\\Ed\\Projects\\"), "C:\\Ed\\Projects\\");
    EXPECT_EQ(LocationFolder(""), "");
}

namespace {

CreateRequest Request(WizardWay way, const std::string &name, const std::string &location = "C:\\P\\") {
    CreateRequest r;
    r.way = way;
    r.typedName = name;
    r.typedLocation = location;
    return r;
}

} // namespace

TEST(NewProject, CreateRefusals) {
    struct Case {
        const char *what;
        CreateRequest request;
        CreateRefusal refusal;
    };
    CreateRequest exists = Request(WizardWay::BlankFiles, "Demo");
    exists.blanks.asmFile = true;
    exists.pointerFileExists = [](const std::string &name) { return name == "Demo"; };
    CreateRequest pointerOnlyExists = Request(WizardWay::PointerOnly, "Demo");
    pointerOnlyExists.pointerOnlyChecked = true;
    pointerOnlyExists.pointerFileExists = exists.pointerFileExists;
    CreateRequest templatesExists = Request(WizardWay::WithTemplates, "Demo");
    templatesExists.pointerFileExists = exists.pointerFileExists;
    const Case cases[] = {
        {"empty", Request(WizardWay::WithTemplates, ""), CreateRefusal::NoName},
        {"blanks only", Request(WizardWay::WithTemplates, "   "), CreateRefusal::NoName},
        {"climbing", Request(WizardWay::WithTemplates, "..\\..\\Evil"), CreateRefusal::InvalidName},
        {"drive", Request(WizardWay::BlankFiles, "D:Evil"), CreateRefusal::InvalidName},
        {"device", Request(WizardWay::PointerOnly, "aux"), CreateRefusal::InvalidName},
        {"no location", Request(WizardWay::WithTemplates, "Demo", " "), CreateRefusal::NoLocation},
        {"blank files, existing", exists, CreateRefusal::PointerExists},
        {"pointer only, existing", pointerOnlyExists, CreateRefusal::PointerExists},
        {"templates, existing", templatesExists, CreateRefusal::PointerExists},
        {"nothing checked", Request(WizardWay::BlankFiles, "Demo"), CreateRefusal::NothingChosen},
    };
    for (const Case &c : cases) {
        CreatePlan plan = PlanCreate(c.request);
        EXPECT_EQ(plan.refusal, c.refusal) << c.what;
        EXPECT_TRUE(plan.refusal == CreateRefusal::None || plan.pointerText.empty()) << c.what;
    }
}

TEST(NewProject, CreatePlans) {
    CreatePlan t = PlanCreate(Request(WizardWay::WithTemplates, " My Demo ", "C:\\Ed\\Projects"));
    ASSERT_EQ(t.refusal, CreateRefusal::None);
    EXPECT_EQ(t.name, "My Demo");
    EXPECT_EQ(t.projectFolder, "C:\\Ed\\Projects\\My Demo\\");
    EXPECT_EQ(t.pointerText, "My Demo: C:\\Ed\\Projects\\My Demo\\"); // no line end
    EXPECT_TRUE(t.templateRoute);
    EXPECT_TRUE(t.emptyFiles.empty());
    EXPECT_FALSE(t.folderOnly);

    // "Or Just Create a Folder and Pointer File:" YES: no template is copied.
    CreateRequest folder = Request(WizardWay::WithTemplates, "Bare");
    folder.folderOnly = true;
    CreatePlan f = PlanCreate(folder);
    ASSERT_EQ(f.refusal, CreateRefusal::None);
    EXPECT_TRUE(f.folderOnly);
    EXPECT_FALSE(f.templateRoute);
    EXPECT_FALSE(f.pointerOnly);
    EXPECT_TRUE(f.emptyFiles.empty());
    EXPECT_EQ(f.pointerText, "Bare: C:\\P\\Bare\\");
    folder.way = WizardWay::StepByStep; // the builder's module all the same
    EXPECT_EQ(PlanCreate(folder).emptyFiles, (std::vector<std::string>{"Bare.asm"}));

    CreateRequest lib = Request(WizardWay::BlankFiles, "Demo");
    lib.blanks.asmFile = lib.blanks.library = true;
    CreatePlan l = PlanCreate(lib);
    EXPECT_EQ(l.emptyFiles, (std::vector<std::string>{"Demo.asm"}));
    EXPECT_TRUE(l.library);
    EXPECT_FALSE(l.libraryResource);
    lib.blanks = BlankChoice{true, true, true, true, true};
    l = PlanCreate(lib);
    EXPECT_EQ(l.emptyFiles, (std::vector<std::string>{"Demo.asm", "Demo.rc", "Demo.inc", "Demo.def"}));
    EXPECT_TRUE(l.libraryResource);

    CreateRequest pointer = Request(WizardWay::PointerOnly, "Old");
    pointer.pointerOnlyChecked = true;
    CreatePlan p = PlanCreate(pointer);
    EXPECT_TRUE(p.pointerOnly);
    EXPECT_FALSE(p.templateRoute);
    EXPECT_TRUE(p.emptyFiles.empty());

    CreatePlan s = PlanCreate(Request(WizardWay::StepByStep, "Steps"));
    EXPECT_EQ(s.emptyFiles, (std::vector<std::string>{"Steps.asm"}));
    EXPECT_FALSE(s.templateRoute);

    // The edit holds at most 63 characters; a longer text is cut where it is read.
    CreatePlan cut = PlanCreate(Request(WizardWay::WithTemplates, std::string(70, 'n')));
    EXPECT_EQ(cut.refusal, CreateRefusal::None);
    EXPECT_EQ(cut.name, std::string(63, 'n'));
}

TEST(NewProject, ExpandPlaceholders) {
    struct Case {
        const char *text, *name, *expanded;
    };
    const Case cases[] = {
        {"xxxx", "Demo", "Demo"},
        {"xxxx.asm start", "Demo", "Demo.asm start"},           // at the start
        {"include xxxx", "Demo", "include Demo"},               // at the end
        {"xxxxxxxx", "Demo", "DemoDemo"},                       // repeated back to back
        {"XXXX proc ; Xxxx", "Demo", "Demo proc ; Demo"},       // any case
        {"xxxxx", "Demo", "Demox"},
        {"xxx", "Demo", "xxx"},
        {"a xxxx b xxxx", "axxxxb", "a axxxxb b axxxxb"},       // inserted text is not searched again
        {"\\VantorDir\\include\\x.inc", "D", "C:\\Ed\\include\\x.inc"},
        {"\\vantordir\\", "D", "C:\\Ed\\"},
        {"\\PellDir\\bin\\ml \\pelldir\\lib", "D", "C:\\masm32\\bin\\ml C:\\masm32\\lib"},
        {"\\PellDir", "D", "\\PellDir"},                        // needs its closing backslash
        {"", "Demo", ""},
        {"no tokens here", "Demo", "no tokens here"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandPlaceholders(c.text, c.name, "C:\\Ed\\", "C:\\masm32\\"), c.expanded) << c.text;
    // The add-in skeleton keeps its names; only the folders are put in.
    EXPECT_EQ(ExpandFolderPlaceholders("xxxx \\VantorDir\\a \\PELLDIR\\b", "C:\\Ed\\", "M:\\"), "xxxx C:\\Ed\\a M:\\b");
}

TEST(NewProject, TemplateCopyNames) {
    struct Case {
        const char *file, *copy;
    };
    const Case cases[] = {
        {"Pgm01.asm", "Demo.asm"}, {"rsrc.RC", "Demo.rc"},          {"Main.Inc", "Demo.inc"},
        {"dll.def", "Demo.def"},   {"make.bat", "make.bat"},        {"BrenkCallDLL.bat", "BrenkCallDLL.bat"},
        {"icon.ico", "Demo.ico"},  {"readme.txt", "readme.txt"},    {"Makefile", "Makefile"},
        {"a.b.asm", "Demo.asm"},   {"trailing.", "trailing."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TemplateCopyName(c.file, "Demo"), c.copy) << c.file;
}

TEST(NewProject, UserTemplateContents) {
    struct Case {
        std::vector<std::string> names;
        bool listed, main, definition, resource;
    };
    const Case cases[] = {
        {{"Demo.asm", "Demo.def", "Demo.rc"}, true, true, true, true},
        {{"Demo.ASM"}, true, true, false, false},
        {{"Demo.rc", "Demo.inc", "notes.txt"}, false, false, false, true},
        {{".asm", "..", "."}, false, false, false, false}, // dot names are skipped
        {{}, false, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HoldsAsmFile(c.names), c.listed) << c.names.size();
        TemplateContents t = InspectTemplate(c.names);
        EXPECT_EQ(t.mainModule, c.main);
        EXPECT_EQ(t.definition, c.definition);
        EXPECT_EQ(t.resource, c.resource);
    }
}

#ifdef VANTOR_DATA_DIR
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> FileNames(const std::filesystem::path &folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    return names;
}

std::string ReadAll(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Every answer of dialog 7024 names a template that the root folder ships, and
// each holds a main module with the placeholder; the DLL ones a definition.
TEST(ShippedTemplates, EveryAnswerFindsItsTemplate) {
    const std::filesystem::path templates = std::filesystem::path(VANTOR_DATA_DIR) / "Templates";
    for (int bits = 0; bits < 32; ++bits) {
        TemplateAnswers a{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0};
        std::string folder = TemplateFolderFor(a);
        std::vector<std::string> names = FileNames(templates / folder);
        TemplateContents contents = InspectTemplate(names);
        ASSERT_TRUE(contents.mainModule) << folder;
        EXPECT_EQ(contents.definition, a.dll) << folder;
        const bool plain = folder == "Pgm01" || folder == "Pgm05"; // the two without a script
        EXPECT_EQ(contents.resource, !plain) << folder;
        for (const std::string &name : names) {
            std::string text = ReadAll(templates / folder / name);
            EXPECT_NE(text.find("xxxx"), std::string::npos) << folder << "\\" << name;
            EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "CRLF line ends: " << name;
        }
    }
    std::vector<std::string> caller = FileNames(templates / kDllCallerTemplate);
    EXPECT_NE(std::find(caller.begin(), caller.end(), kDllCallerBatch), caller.end());
    for (const std::string &name : caller) // nothing of the caller may take the DLL's own names
        EXPECT_EQ(TemplateCopyName(name, "Demo"), name);
    EXPECT_FALSE(ReadAll(std::filesystem::path(VANTOR_DATA_DIR) / "Addins" / "AddinSkeleton" / "AddinSkeleton.asm")
                     .empty());
    std::vector<std::string> user = FileNames(templates / "User" / "Console");
    EXPECT_TRUE(HoldsAsmFile(user));
}
#endif
