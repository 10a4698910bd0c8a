// The new-project wizard, the user-templates dialog and the copy-file dialog
// over a scratch root folder: what Create writes, what it refuses, and how the
// new project becomes the current one.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "tool_libraries/tool_libraries.h"
#include "documents/documents.h"
#include "project/copy_file.h"
#include "project/new_project.h"
#include "project/new_project_win.h"
#include "project/pointer_file.h"
#include "project/project_tree.h"
#include "project/user_templates.h"
#include "resources/resource_ids.h"
#include "tests/support/project_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/settings_key.h"
#include "tests/tools/tool_probe.h"

using namespace vantor;
using namespace vantor::test;

namespace {

constexpr char kMasm[] = "C:\\masm32\\";
constexpr UINT kWarnFlags = MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL;

std::vector<std::string> gBatches; // batch files the DLL route started

void RecordBatch(const std::string& batch, const std::string& folder) { gBatches.push_back(batch + "|" + folder); }

class NewProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        fx.WriteFile("Templates\\Pgm01\\xxxx.asm", "; xxxx\r\ninclude XXXX.inc\r\ninclude \\PellDir\\include\\w.inc\r\n"
                                                   "; \\VantorDir\\ xxxx");
        fx.WriteFile("Templates\\Pgm01\\xxxx.inc", "xxxx equ 1");
        fx.WriteFile("Templates\\Pgm01\\notes.txt", "about xxxx");
        fx.WriteFile("Templates\\Pgm05\\xxxx.asm", "dll xxxx");
        fx.WriteFile("Templates\\Pgm05\\xxxx.def", "LIBRARY xxxx");
        fx.WriteFile("Templates\\Pgm11\\xxxx.asm", "mdi");
        fx.WriteFile("Templates\\Pgm11\\xxxx.rc", "menu");
        fx.WriteFile("Templates\\BrenkCallDLL\\BrenkCallDLL.bat", "rem xxxx");
        fx.WriteFile("Templates\\BrenkCallDLL\\CallDLL.tpl", "call xxxx.dll");
        fx.WriteFile("Pointers\\Demo.ptr", "Demo: " + fx.Path("Projects\\Demo\\"));
        fx.WriteFile("Projects\\Demo\\Demo.asm", "mine");
        fx.WriteSettings("Demo", kMasm);
        std::string projects = fx.Path("Projects\\");
        SetValue("[Default Proj Dir]", REG_SZ, projects.data(), static_cast<DWORD>(projects.size()));
        ASSERT_TRUE(fx.CreateMain());
        gBatches.clear();
        SetBatchStarter(RecordBatch);
    }
    void TearDown() override {
        if (NewProjectDialog())
            DestroyWindow(NewProjectDialog());
        if (CopyFileDialog())
            DestroyWindow(CopyFileDialog());
        SetBatchStarter(nullptr);
    }

    HWND Open(int command) {
        SendMessageA(fx.main, WM_COMMAND, command, 0);
        return NewProjectDialog();
    }
    // As a mouse click: auto buttons change their state, the dialog hears BN_CLICKED.
    static void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    std::string SelectedProject() {
        HTREEITEM item = TreeView_GetSelection(ProjectTree());
        return item ? TreeItemText(ProjectTree(), item) : "";
    }

    ProjectFixture fx;
};

} // namespace

TEST_F(NewProjectTest, TemplatesCreateTheProjectAndSelectIt) {
    HWND dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Editor().modelessTool, dialog);
    EXPECT_EQ(Open(6122), dialog); // one wizard at a time
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Create A New Project");
    for (int id : {IDC_NP_DLL_NO, IDC_NP_RESOURCE_NO, IDC_NP_DIALOG_NO, IDC_NP_EDIT_YES, IDC_NP_MDI_NO})
        EXPECT_TRUE(Checked(dialog, id)) << id;
    EXPECT_FALSE(Checked(dialog, IDC_NP_POINTER_YES));
    EXPECT_FALSE(Checked(dialog, IDC_NP_POINTER_NO));
    char location[256] = {};
    GetDlgItemTextA(dialog, IDC_NP_LOCATION, location, sizeof location);
    EXPECT_EQ(location, fx.Path("Projects\\"));

    ScriptedPrompter prompts;
    SetDlgItemTextA(dialog, IDC_NP_NAME, "My Demo");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(NewProjectDialog(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);
    const std::string folder = fx.Path("Projects\\My Demo\\");
    EXPECT_EQ(fx.ReadFile("Pointers\\My Demo.ptr"), "My Demo: " + folder);
    EXPECT_EQ(fx.ReadFile("Projects\\My Demo\\My Demo.asm"),
              "; My Demo\r\ninclude My Demo.inc\r\ninclude C:\\masm32\\include\\w.inc\r\n; " + fx.root + " My Demo");
    EXPECT_EQ(fx.ReadFile("Projects\\My Demo\\My Demo.inc"), "My Demo equ 1");
    EXPECT_EQ(fx.ReadFile("Projects\\My Demo\\notes.txt"), "about My Demo");
    EXPECT_TRUE(gBatches.empty());
    EXPECT_EQ(AppSettings().projectName, "My Demo");
    EXPECT_EQ(SelectedProject(), "My Demo");
    EXPECT_EQ(CurrentProjectItem(), TreeView_GetSelection(ProjectTree()));
    EXPECT_EQ(AppSettings().projectFolder, folder);
    EXPECT_EQ(ListTexts(ProjectList()), (std::vector<std::string>{"My Demo.asm", "My Demo.inc", "My Demo.ptr"}));
}

TEST_F(NewProjectTest, AnswersPickTheTemplateAndDllsGetTheCaller) {
    HWND dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_NP_DIALOG_YES);
    EXPECT_TRUE(Checked(dialog, IDC_NP_RESOURCE_YES));
    Click(dialog, IDC_NP_RESOURCE_NO); // a dialog keeps its script
    EXPECT_TRUE(Checked(dialog, IDC_NP_RESOURCE_YES));
    Click(dialog, IDC_NP_DLL_YES);
    Click(dialog, IDC_NP_MDI_YES); // MDI turns the DLL off
    EXPECT_TRUE(Checked(dialog, IDC_NP_DLL_NO));
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Multi");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_EQ(fx.ReadFile("Projects\\Multi\\Multi.rc"), "menu"); // Pgm11

    dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_NP_DLL_YES);
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Lib5");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_EQ(fx.ReadFile("Projects\\Lib5\\Lib5.def"), "LIBRARY Lib5"); // Pgm05
    EXPECT_EQ(fx.ReadFile("Projects\\Lib5\\CallDLL.tpl"), "call Lib5.dll");
    EXPECT_EQ(fx.ReadFile("Projects\\Lib5\\BrenkCallDLL.bat"), "rem Lib5");
    EXPECT_EQ(gBatches, (std::vector<std::string>{fx.Path("Projects\\Lib5\\BrenkCallDLL.bat|") +
                                                  fx.Path("Projects\\Lib5\\")}));
}

TEST_F(NewProjectTest, JustAFolderAndPointerFileCopiesNoTemplate) {
    HWND dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_NP_POINTER_YES);
    EXPECT_TRUE(Checked(dialog, IDC_NP_POINTER_YES));
    ScriptedPrompter prompts;
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Bare");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(NewProjectDialog(), nullptr);
    const std::string folder = fx.Path("Projects\\Bare\\");
    EXPECT_EQ(fx.ReadFile("Pointers\\Bare.ptr"), "Bare: " + folder);
    DWORD attributes = GetFileAttributesA(folder.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::vector<std::string> names;
    do {
        if (found.cFileName[0] != '.')
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    EXPECT_TRUE(names.empty()) << names.front();
    EXPECT_EQ(AppSettings().projectName, "Bare");
    EXPECT_EQ(SelectedProject(), "Bare");

    // NO again, as the user templates button leaves it: the template is copied.
    dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_NP_POINTER_YES);
    Click(dialog, IDC_NP_POINTER_NO);
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Full");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_EQ(fx.ReadFile("Projects\\Full\\Full.inc"), "Full equ 1");
}

TEST_F(NewProjectTest, CreateRefusesNamesThatAreNoPlainFolderName) {
    HWND dialog = Open(6122);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, IDC_NP_ASM));
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"", "You Must Enter A Project Name."},
        {"   ", "You Must Enter A Project Name."},
        {"..\\..\\Escaped", nullptr},
        {"..", nullptr},
        {"sub/Escaped", nullptr},
        {"C:Escaped", nullptr},
        {"Bad?Name", nullptr},
        {"NUL", nullptr},
        {"demo", "The Project Pointer File Already Exists."}, // names match without regard to case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter prompts;
        SetDlgItemTextA(dialog, IDC_NP_NAME, c.name);
        Click(dialog, IDC_NP_CREATE);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, c.message ? c.message : kInvalidProjectName);
        EXPECT_EQ(prompts.asked[0].caption, "Vantor V5.0 - ");
        EXPECT_EQ(prompts.asked[0].flags, kWarnFlags);
        EXPECT_EQ(NewProjectDialog(), dialog); // stays open
    }
    EXPECT_FALSE(fx.Exists("..\\Escaped"));
    EXPECT_FALSE(fx.Exists("..\\Escaped.ptr"));
    EXPECT_FALSE(fx.Exists("Escaped"));
    EXPECT_FALSE(fx.Exists("Projects\\Escaped"));
    EXPECT_EQ(fx.ReadFile("Projects\\Demo\\Demo.asm"), "mine");
    EXPECT_EQ(fx.ReadFile("Pointers\\Demo.ptr"), "Demo: " + fx.Path("Projects\\Demo\\"));
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(fx.Path("Pointers\\*.*").c_str(), &found);
    int pointers = 0;
    do {
        pointers += found.cFileName[0] != '.';
    } while (FindNextFileA(find, &found));
    FindClose(find);
    EXPECT_EQ(pointers, 1);
}

TEST_F(NewProjectTest, BlankFilesLibraryAndPointerOnly) {
    HWND dialog = Open(6122);
    ASSERT_NE(dialog, nullptr);
    // Nothing chosen: nothing is written and the dialog waits.
    Click(dialog, IDC_NP_POINTER_ONLY);
    EXPECT_FALSE(Checked(dialog, IDC_NP_ASM));
    CheckDlgButton(dialog, IDC_NP_POINTER_ONLY, BST_UNCHECKED);
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Lib1");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_FALSE(fx.Exists("Pointers\\Lib1.ptr"));
    EXPECT_EQ(NewProjectDialog(), dialog);

    CheckDlgButton(dialog, IDC_NP_ASM, BST_CHECKED);
    Click(dialog, IDC_NP_LIBRARY);
    EXPECT_FALSE(Checked(dialog, IDC_NP_POINTER_ONLY));
    Click(dialog, IDC_NP_CREATE);
    EXPECT_EQ(NewProjectDialog(), nullptr);
    EXPECT_TRUE(fx.Exists("Projects\\Lib1\\Lib1.asm"));
    EXPECT_EQ(fx.ReadFile("Projects\\Lib1\\Lib1.asm"), "");
    EXPECT_FALSE(fx.Exists("Projects\\Lib1\\Lib1.rc"));
    std::string text = fx.ReadFile("Pointers\\Lib1.ptr");
    EXPECT_EQ(text.rfind("Lib1: " + fx.Path("Projects\\Lib1\\") + "\r\n\r\n[SaveBuild]\r\nA1=", 0), 0u) << text;
    SavedBuild saved = ReadSavedBuild(text);
    EXPECT_EQ(saved.resource, "");
    EXPECT_NE(saved.assemble.find("Lib1.asm"), std::string::npos);
    EXPECT_EQ(saved.link, "C:\\masm32\\bin\\lib Lib1.obj /out:Lib1.lib");
    EXPECT_EQ(SelectedProject(), "Lib1");

    // Pointer only: an existing name is refused, a new one gets just its pointer file.
    dialog = Open(6123);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Checked(dialog, IDC_NP_POINTER_ONLY));
    EXPECT_FALSE(Checked(dialog, IDC_NP_ASM));
    ScriptedPrompter prompts;
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Demo");
    Click(dialog, IDC_NP_CREATE);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "The Project Pointer File Already Exists.");
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Old");
    SetDlgItemTextA(dialog, IDC_NP_LOCATION, "D:\\Work"); // the backslash is added
    Click(dialog, IDC_NP_CREATE);
    EXPECT_EQ(NewProjectDialog(), nullptr);
    EXPECT_EQ(fx.ReadFile("Pointers\\Old.ptr"), "Old: D:\\Work\\Old\\");
    EXPECT_EQ(FindProjectItem("Old"), nullptr); // shows after the next start
    EXPECT_EQ(SelectedProject(), "Lib1");
}

TEST_F(NewProjectTest, ExistingFilesAreNeverWrittenOver) {
    fx.WriteFile("Projects\\Keep\\Keep.asm", "my own work");
    HWND dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Keep");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_EQ(fx.ReadFile("Projects\\Keep\\Keep.asm"), "my own work");
    EXPECT_EQ(fx.ReadFile("Projects\\Keep\\Keep.inc"), "Keep equ 1");

    dialog = Open(6122);
    ASSERT_NE(dialog, nullptr);
    fx.WriteFile("Projects\\Keep2\\Keep2.asm", "also mine");
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Keep2");
    Click(dialog, IDC_NP_CREATE);
    EXPECT_EQ(fx.ReadFile("Projects\\Keep2\\Keep2.asm"), "also mine");
    EXPECT_TRUE(fx.Exists("Pointers\\Keep2.ptr"));
}

TEST_F(NewProjectTest, MissingTemplateFolderIsReported) {
    HWND dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    Click(dialog, IDC_NP_RESOURCE_YES); // Pgm02 is not there
    SetDlgItemTextA(dialog, IDC_NP_NAME, "NoTpl");
    ScriptedPrompter prompts;
    Click(dialog, IDC_NP_CREATE);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "The Contents Of The Templates Folder Is Corrupted.");
    EXPECT_EQ(prompts.asked[0].caption, "Templates\\");
    EXPECT_EQ(NewProjectDialog(), dialog);
    EXPECT_TRUE(fx.Exists("Pointers\\NoTpl.ptr"));
    EXPECT_EQ(FindProjectItem("NoTpl"), nullptr);
}

namespace {

// Drives the modal user-templates dialog from inside its loop.
struct TemplatesScript {
    std::vector<std::string> listed;
    int select = -1; // list index to select before Return; -1 presses Return with none
    bool seen = false;
    bool cancel = false;
} gScript;

void CALLBACK DriveUserTemplates(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = UserTemplatesDialog();
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, id);
    gScript.seen = true;
    HWND list = GetDlgItem(dialog, IDC_UT_LIST);
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        gScript.listed.push_back(text);
    }
    if (gScript.select < 0)
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_UT_RETURN, BN_CLICKED), 0); // asks for a selection
    else
        SendMessageA(list, LB_SETCURSEL, gScript.select, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(gScript.cancel ? IDCANCEL : IDC_UT_RETURN, BN_CLICKED), 0);
}

} // namespace

TEST_F(NewProjectTest, UserTemplatesListFoldersWithAsmAndSetTheAnswers) {
    fx.WriteFile("Templates\\User\\Tool\\Tool.asm", "user xxxx");
    fx.WriteFile("Templates\\User\\Tool\\Tool.def", "LIBRARY xxxx");
    fx.WriteFile("Templates\\User\\Tool\\Tool.rc", "rc");
    fx.WriteFile("Templates\\User\\Plain\\main.ASM", "plain");
    fx.WriteFile("Templates\\User\\NoAsm\\x.rc", "rc");
    fx.WriteFile("Templates\\User\\loose.asm", "not a folder");

    HWND dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Mine");
    // Return without a selection asks for one; Cancel then leaves the wizard as it was.
    gScript = TemplatesScript{};
    gScript.cancel = true;
    {
        ScriptedPrompter prompts;
        UINT_PTR timer = SetTimer(nullptr, 0, 30, DriveUserTemplates);
        Click(dialog, IDC_NP_USER_TEMPLATES);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(gScript.seen);
        EXPECT_EQ(gScript.listed, (std::vector<std::string>{"Plain", "Tool"}));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, "You Must Make A Selection To Use Return.");
        EXPECT_EQ(prompts.asked[0].caption, "Vantor V5.0");
        EXPECT_FALSE(UserTemplateChoice().chosen);
        EXPECT_EQ(NewProjectDialog(), dialog);
        EXPECT_FALSE(fx.Exists("Pointers\\Mine.ptr"));
    }

    // "Tool" holds a .def and an .rc: DLL and resource answers, then Create.
    gScript = TemplatesScript{};
    gScript.select = 1;
    UINT_PTR timer = SetTimer(nullptr, 0, 30, DriveUserTemplates);
    Click(dialog, IDC_NP_USER_TEMPLATES);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(gScript.seen);
    EXPECT_TRUE(UserTemplateChoice().chosen);
    EXPECT_TRUE(UserTemplateChoice().dll);
    EXPECT_TRUE(UserTemplateChoice().resource);
    EXPECT_EQ(NewProjectDialog(), nullptr);
    EXPECT_EQ(fx.ReadFile("Projects\\Mine\\Mine.asm"), "user Mine");
    EXPECT_EQ(fx.ReadFile("Projects\\Mine\\Mine.def"), "LIBRARY Mine");
    EXPECT_EQ(fx.ReadFile("Projects\\Mine\\CallDLL.tpl"), "call Mine.dll"); // a DLL gets the caller
    EXPECT_EQ(gBatches.size(), 1u);
    EXPECT_EQ(SelectedProject(), "Mine");

    // A template with only an .asm clears the DLL flag of the last choice.
    dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Mine2");
    gScript = TemplatesScript{};
    gScript.select = 0;
    timer = SetTimer(nullptr, 0, 30, DriveUserTemplates);
    Click(dialog, IDC_NP_USER_TEMPLATES);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(UserTemplateChoice().chosen);
    EXPECT_FALSE(UserTemplateChoice().dll);
    EXPECT_EQ(fx.ReadFile("Projects\\Mine2\\Mine2.asm"), "plain");
    EXPECT_FALSE(fx.Exists("Projects\\Mine2\\CallDLL.tpl"));
}

TEST_F(NewProjectTest, StepByStepOpensTheEmptyModuleAndStartsTheStepwiseLibrary) {
    // A stand-in for the step-by-step library records its call instead of running the wizard.
    HMODULE probe = LoadLibraryA("tool_probe_r.dll");
    ASSERT_NE(probe, nullptr);
    ToolProbe* record = reinterpret_cast<ToolProbeOfProc>(reinterpret_cast<void*>(GetProcAddress(probe, "ToolProbeOf")))();
    *record = ToolProbe();
    ToolLibraryFiles().stepwise = "tool_probe_r.dll";
    HWND dialog = Open(6121);
    ASSERT_NE(dialog, nullptr);
    SetDlgItemTextA(dialog, IDC_NP_NAME, "Steps");
    Click(dialog, IDC_NP_STEP_BY_STEP);
    EXPECT_EQ(record->steps, 1);
    EXPECT_STREQ(record->stepTitle, "Steps.asm");
    EXPECT_EQ(record->stepFolder, fx.Path("Projects\\Steps\\"));
    EXPECT_EQ(record->stepArgs[2], CurrentEdit());
    FreeToolLibraries();
    ToolLibraryFiles() = ToolLibraryNames();
    FreeLibrary(probe);
    EXPECT_EQ(NewProjectDialog(), nullptr);
    EXPECT_EQ(fx.ReadFile("Projects\\Steps\\Steps.asm"), "");
    EXPECT_FALSE(fx.Exists("Projects\\Steps\\Steps.inc")); // no template files
    EXPECT_EQ(Editor().docPath, fx.Path("Projects\\Steps\\Steps.asm"));
    EXPECT_EQ(TabText(CurrentTab()), "Steps.asm");
    EXPECT_EQ(SelectedProject(), "Steps");
}

TEST_F(NewProjectTest, AddinTemplateFillsAnEmptyOrANewTab) {
    fx.WriteFile("Addins\\AddinSkeleton\\AddinSkeleton.asm", "include \\PellDir\\x.inc ; \\VantorDir\\ xxxx");
    const std::string expanded = "include C:\\masm32\\x.inc ; " + fx.root + " xxxx";
    HWND first = CurrentEdit();
    ASSERT_NE(first, nullptr);
    int tabs = TabCount();
    SendMessageA(fx.main, WM_COMMAND, 6124, 0);
    EXPECT_EQ(TabCount(), tabs); // the empty document takes it
    EXPECT_EQ(editctl::GetText(first), expanded);

    SendMessageA(fx.main, WM_COMMAND, 6124, 0); // the document is not empty now
    EXPECT_EQ(TabCount(), tabs + 1);
    EXPECT_NE(CurrentEdit(), first);
    EXPECT_EQ(editctl::GetText(CurrentEdit()), expanded);
    EXPECT_EQ(editctl::GetText(first), expanded);
    EXPECT_FALSE(fx.Exists("Pointers\\AddinSkeleton.ptr"));
}

namespace {

// Records where the save dialog starts.
class SavePrompter : public ScriptedPrompter {
public:
    bool SaveFile(OPENFILENAMEA& ofn) override {
        startPaths.push_back(ofn.lpstrFile ? ofn.lpstrFile : "");
        return ScriptedPrompter::SaveFile(ofn);
    }
    std::vector<std::string> startPaths;
};

} // namespace

TEST_F(NewProjectTest, CopyFileOffersTheOutputsAndCopiesOne) {
    {
        ScriptedPrompter prompts;
        SendMessageA(fx.main, WM_COMMAND, 6131, 0); // an untitled document
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, "You must display a Project file first.");
        EXPECT_EQ(prompts.asked[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(CopyFileDialog(), nullptr);
    }
    for (const char* name : {"Demo.dll", "Demo.lib", "Demo.inc", "Other.exe"})
        fx.WriteFile(std::string("Projects\\Demo\\") + name, std::string("bytes of ") + name);
    ASSERT_TRUE(OpenNamedDocument(fx.Path("Projects\\Demo\\Demo.asm")));
    const std::string docPath = Editor().docPath;
    SendMessageA(fx.main, WM_COMMAND, 6131, 0);
    HWND dialog = CopyFileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Editor().modelessTool, dialog);
    char name[64] = {};
    GetDlgItemTextA(dialog, IDC_CF_NAME, name, sizeof name);
    EXPECT_STREQ(name, "Demo");
    for (int id : {IDC_CF_DLL, IDC_CF_LIB, IDC_CF_INC, IDC_CF_EXE}) // any single .exe counts
        EXPECT_TRUE(Checked(dialog, id)) << id;

    SavePrompter prompts;
    Click(dialog, IDC_CF_COPY);
    CheckDlgButton(dialog, IDC_CF_DLL, BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_CF_INC, BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_CF_LIB, BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_CF_EXE, BST_UNCHECKED);
    Click(dialog, IDC_CF_COPY);
    CheckDlgButton(dialog, IDC_CF_LIB, BST_CHECKED);
    prompts.AnswerFile(""); // cancelled: nothing copied
    Click(dialog, IDC_CF_COPY);
    prompts.AnswerFile(fx.Path("Copied.lib"));
    Click(dialog, IDC_CF_COPY);
    ASSERT_GE(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text, "Only select one item.");
    EXPECT_EQ(prompts.asked[1].text, "No item was selected.");
    EXPECT_EQ(prompts.asked[1].caption, "Vantor V5.0 - ");
    EXPECT_EQ(prompts.startPaths, (std::vector<std::string>{fx.Path("Projects\\Demo\\Demo.lib"),
                                                            fx.Path("Projects\\Demo\\Demo.lib")}));
    EXPECT_EQ(fx.ReadFile("Copied.lib"), "bytes of Demo.lib");
    EXPECT_EQ(Editor().docPath, docPath);
    EXPECT_EQ(CopyFileDialog(), dialog); // stays open

    SendMessageA(fx.main, WM_COMMAND, 6131, 0);
    EXPECT_EQ(CopyFileDialog(), dialog); // one at a time
    Click(dialog, IDCANCEL);
    EXPECT_EQ(CopyFileDialog(), nullptr);
    EXPECT_EQ(Editor().modelessTool, nullptr);
}
