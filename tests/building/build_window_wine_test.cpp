// Builds with the stand-in MASM32 tools: the build output, the module chooser,
// DLLs, the pointer file of a first build and "Pref Close On". Builds run on a
// worker thread, so each test waits for the build to end.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>

#include <chrono>
#include <iostream>

#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "building/build_commands.h"
#include "building/build_window.h"
#include "building/module_chooser.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/project_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/settings_key.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Pumps messages until the running build has ended (at most 30 s).
void WaitForBuild() {
    for (int i = 0; i < 3000; ++i) {
        PumpMessages();
        if (!BuildRunning())
            return;
        Sleep(10);
    }
    ADD_FAILURE() << "the build did not end";
}

class BuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageLog::Get().Reset();
        CurrentBuildCommands() = BuildCommandSet{};
    }

    // Settings, main window, and the document open in a source tab.
    void TearDown() override { MessageLog::Get().Reset(); }

    void Open(const std::string& relative, DWORD closeOn = 0) {
        fx.WriteSettings("", ModuleFolder() + "masm32\\", 1, closeOn);
        ASSERT_TRUE(fx.CreateMain());
        OpenInTab(relative);
    }
    // The document in a new source tab, as the files module opens it.
    void OpenInTab(const std::string& relative) {
        EditorState& ed = Editor();
        ed.docPath = fx.Path(relative);
        ed.docTitle = ed.docPath.substr(ed.docPath.rfind('\\') + 1);
        ASSERT_TRUE(NewFileTab());
        SetTabKind(CurrentTab(), kKindSource);
        SetWindowTextA(CurrentEdit(), fx.ReadFile(relative).c_str());
        MessageLog::Get().Watch(CurrentEdit());
        MessageLog::Get().Clear();
    }
    // The error-line marks the current document received: (line, kind).
    std::vector<std::pair<int, int>> Marks() {
        std::vector<std::pair<int, int>> marks;
        for (const MessageLog::Entry& e : MessageLog::Get().entries)
            if (e.hwnd == CurrentEdit() && e.msg == codeedit::CEM_SETLINEHILITE)
                marks.push_back({static_cast<int>(e.wParam), static_cast<int>(e.lParam)});
        return marks;
    }
    void Command(int id) {
        SendMessageA(fx.main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        WaitForBuild();
    }
    std::string Output() { return BuildOutputText(); }
    LONG Caret(HWND edit) {
        CHARRANGE range{};
        SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return range.cpMin;
    }
    LONG LineStart(HWND edit, int line) { return static_cast<LONG>(SendMessageA(edit, EM_LINEINDEX, line, 0)); }

    static std::string Lines(int count, int markerLine, const char* marker) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += (i == markerLine ? std::string("    ") + marker : "    nop") + "\r\n";
        return text;
    }

    ProjectFixture fx;
    ScriptedPrompter prompts;
};

// The build output holds a line break as one CR, as every CodeEdit44 control does.
std::string Cr(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1))
        text.erase(at + 1, 1);
    return text;
}

// Text after `from` where `part` first appears; npos propagates.
std::size_t After(const std::string& text, const std::string& part, std::size_t from) {
    if (from == std::string::npos)
        return from;
    std::size_t at = text.find(part, from);
    return at == std::string::npos ? at : at + part.size();
}

} // namespace

TEST_F(BuildTest, BuildWindowIsAHiddenToolWindowThatHidesOnClose) {
    fx.WriteSettings("");
    ASSERT_TRUE(fx.CreateMain());
    HWND frame = BuildWindow();
    ASSERT_NE(frame, nullptr);
    char text[32] = {};
    GetWindowTextA(frame, text, sizeof text);
    EXPECT_STREQ(text, "Build");
    GetClassNameA(frame, text, sizeof text);
    EXPECT_STREQ(text, "Build");
    EXPECT_EQ(GetWindow(frame, GW_OWNER), fx.main);
    EXPECT_TRUE(GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(IsWindowVisible(frame));
    HWND output = GetDlgItem(frame, kBuildOutputId);
    ASSERT_EQ(output, BuildOutput());
    GetClassNameA(output, text, sizeof text);
    EXPECT_STREQ(text, "CodeEdit44");
    ShowWindow(frame, SW_SHOW);
    SendMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_FALSE(IsWindowVisible(frame));
}

TEST_F(BuildTest, CompleteBuildOfASingleModuleRecordsTheProject) {
    fx.WriteFile("Projects\\Demo\\Demo.asm", Lines(3, 0, ""));
    Open("Projects\\Demo\\Demo.asm");
    Command(IDM_BUILD_COMPLETE);
    std::string out = Output();
    EXPECT_EQ(out.rfind(Cr("P R O J E C T  Demo\r\n\r\n"), 0), 0u) << out;
    // The assembler's output, an empty line, the link caption, then the linker's output.
    std::size_t at = After(out, Cr(" Assembling: Demo.asm\r\n\r\n Linking: Demo.obj \r\n\r\n"), 0);
    at = After(out, "stand-in linker", at);
    EXPECT_NE(at, std::string::npos) << out;
    const std::string tail = Cr("\r\n Output: Demo.exe\r\n\r\n");
    ASSERT_GE(out.size(), tail.size());
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << out;
    EXPECT_TRUE(fx.Exists("Projects\\Demo\\Demo.exe"));
    EXPECT_EQ(fx.ReadFile("Pointers\\Demo.ptr"), "Demo: " + fx.Path("Projects\\Demo\\") + "\r\n\r\n");
    EXPECT_TRUE(prompts.asked.empty());
    // The project is now current and selected in the tree.
    EXPECT_EQ(AppSettings().projectName, "Demo");
    ASSERT_NE(CurrentProjectItem(), nullptr);
    EXPECT_EQ(TreeView_GetSelection(ProjectTree()), CurrentProjectItem());
    EXPECT_TRUE(IsWindowVisible(BuildWindow())); // "Pref Close On" is off

    // A second build finds the project in the tree instead of adding it again.
    Command(IDM_BUILD_COMPLETE);
    EXPECT_EQ(TreeChildren(ProjectTree(), TreeView_GetRoot(ProjectTree())), std::vector<std::string>{"Demo"});
}

TEST_F(BuildTest, CloseOnSuccessHidesTheBuildWindowOnlyAfterSuccess) {
    fx.WriteFile("Projects\\Demo\\Demo.asm", Lines(3, 0, ""));
    Open("Projects\\Demo\\Demo.asm", 1);
    Command(IDM_BUILD_COMPLETE);
    EXPECT_FALSE(IsWindowVisible(BuildWindow()));
    EXPECT_EQ(GetFocus(), CurrentEdit());

    // The build saves the document first: the error comes from the editor's text.
    SetWindowTextA(CurrentEdit(), Lines(3, 2, "!ERROR!").c_str());
    SendMessageA(CurrentEdit(), EM_SETMODIFY, TRUE, 0);
    Command(IDM_BUILD_COMPLETE);
    EXPECT_NE(fx.ReadFile("Projects\\Demo\\Demo.asm").find("!ERROR!"), std::string::npos);
    EXPECT_TRUE(IsWindowVisible(BuildWindow()));
    EXPECT_EQ(GetFocus(), BuildOutput());
}

TEST_F(BuildTest, ModuleChooserThenExtractResumesTheBuild) {
    fx.WriteFile("Projects\\Demo\\Demo.asm", Lines(3, 0, ""));
    fx.WriteFile("Projects\\Demo\\Util.asm", Lines(3, 0, ""));
    Open("Projects\\Demo\\Demo.asm");
    Command(IDM_BUILD_COMPLETE);
    HWND chooser = ModuleChooserWindow();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(IsWindowVisible(chooser));
    EXPECT_EQ(Output().find(" Assembling:"), std::string::npos);
    EXPECT_FALSE(fx.Exists("Pointers\\Demo.ptr"));

    HWND list = GetDlgItem(chooser, IDC_CHOOSER_LIST);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    SendMessageA(list, LB_SETSEL, TRUE, -1);
    SendMessageA(chooser, WM_COMMAND, MAKEWPARAM(IDC_CHOOSER_EXTRACT, BN_CLICKED), 0);
    PumpMessages();
    WaitForBuild();
    std::string out = Output();
    EXPECT_NE(out.find(" Assembling: Demo.asm"), std::string::npos) << out;
    EXPECT_NE(out.find(" Assembling: Util.asm"), std::string::npos) << out;
    EXPECT_NE(out.find(Cr(" Linking: Demo.obj Util.obj \r\n\r\n")), std::string::npos) << out;
    EXPECT_NE(out.find(" Output: Demo.exe"), std::string::npos) << out;
    std::string pointer = fx.ReadFile("Pointers\\Demo.ptr");
    EXPECT_NE(pointer.find("[SaveBuild]\r\n"), std::string::npos) << pointer;
    EXPECT_NE(pointer.find("L2= Linking: Demo.obj Util.obj \r\n\r\n\r\n"), std::string::npos) << pointer;
}

TEST_F(BuildTest, DllBuildGetsAnEmptyParagraphAfterTheImportLibraryLine) {
    fx.WriteFile("Projects\\Demo\\Demo.asm", Lines(3, 0, ""));
    fx.WriteFile("Projects\\Demo\\Demo.def", "LIBRARY Demo\r\nEXPORTS Proc1\r\n");
    Open("Projects\\Demo\\Demo.asm");
    Command(IDM_BUILD_COMPLETE);
    std::string out = Output();
    // The chunk with the linker's announcement gets one more paragraph end.
    EXPECT_NE(out.find(Cr("   Creating library Demo.lib and object Demo.exp\r\n\r\r\n Output: Demo.dll\r\n\r\n")),
              std::string::npos)
        << out;
    EXPECT_TRUE(fx.Exists("Projects\\Demo\\Demo.dll"));
    EXPECT_TRUE(fx.Exists("Projects\\Demo\\Demo.lib"));
}

TEST_F(BuildTest, MissingMasmFolderOffersSetupAndBuildsNothing) {
    fx.WriteFile("Projects\\Demo\\Demo.asm", Lines(3, 0, ""));
    fx.WriteSettings("", " ", 1, 0); // a folder beginning with a blank counts as not set
    ASSERT_TRUE(fx.CreateMain());
    EditorState& ed = Editor();
    ed.docPath = fx.Path("Projects\\Demo\\Demo.asm");
    ed.docTitle = "Demo.asm";
    ASSERT_TRUE(NewFileTab());
    SetWindowTextA(CurrentEdit(), "    nop\r\n");
    prompts.AnswerMessage(IDNO);
    EXPECT_EQ(RunBuild(IDM_BUILD_COMPLETE), 0);
    EXPECT_FALSE(BuildRunning());
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text,
              "You need to run the Setup.exe program\r\nto do anything meaningful.\r\n\r\nWould you like to run it now?");
    EXPECT_EQ(prompts.asked[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
    EXPECT_TRUE(Output().empty());
}
