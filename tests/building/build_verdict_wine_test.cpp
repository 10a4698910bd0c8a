// Builds with a real assembler (JWasm standing where MASM32's ml.exe stands) and
// with tools that go wrong: the verdicts, saving before a build, the jumps from
// the build window and F4 into any file, the marks in every open document, and
// stopping a hung tool while the editor keeps answering.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "code_intelligence/code_navigation_win.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "documents/documents.h"
#include "building/build_commands.h"
#include "building/build_window.h"
#include "resources/command_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/project_fixture.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/settings_key.h"

using namespace vantor;
using namespace vantor::test;

namespace {

// Twice takes one parameter, so a call with two arguments assembles with a warning. The sources
// below use that to produce warnings at will.
constexpr char kFixtureInclude[] = "; fixture include of the test MASM32 folder\r\n"
                                   "Twice macro reg\r\n"
                                   "    add reg, reg\r\n"
                                   "endm\r\n";

// The shared JWasm build for Windows, as a Windows path; empty when ../shared is absent.
std::string SharedAssembler() {
    std::string unixPath = std::string(VANTOR_SHARED_DIR);
    if (unixPath.empty())
        return {};
    // Wine maps drive Z: to the Unix root, which makes the absolute Unix path reachable for Win32
    // calls once its slashes are turned round.
    std::string path = "Z:" + unixPath + "/tools/jwasm/jwasm.exe";
    std::replace(path.begin(), path.end(), '/', '\\');
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : path;
}

// Pumps messages between sleeps because the build reports back to this thread's windows; sleeping
// alone would starve it. It gives up after 3000 rounds of 10 ms, about 30 seconds plus pumping
// time. The assertion leaves this function but not the calling test, which runs on with the
// failure recorded.
void WaitForBuild() {
    for (int i = 0; i < 3000 && BuildRunning(); ++i) {
        PumpMessages();
        Sleep(10);
    }
    PumpMessages();
    ASSERT_FALSE(BuildRunning()) << "the build did not end";
}

// Splits at the carriage return alone. Tests that look for a whole line with std::find rely on no
// line feed being left at its front.
std::vector<std::string> OutputLines() {
    std::vector<std::string> lines;
    std::istringstream in(BuildOutputText());
    std::string line;
    while (std::getline(in, line, '\r'))
        lines.push_back(line);
    return lines;
}

// The build-window line that holds text; -1 when none.
int OutputLineOf(const std::string& text) {
    // The first match wins, so the search text must be specific enough to tell messages apart. The
    // index is zero-based, like the line numbers in the control's messages, and can be passed on
    // to them directly.
    std::vector<std::string> lines = OutputLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

class BuildVerdictTest : public ::testing::Test {
protected:
    // The message log, the build commands and the environment variable are shared by the whole
    // process, so whatever an earlier test left there would leak into this one.
    void SetUp() override {
        MessageLog::Get().Reset();
        CurrentBuildCommands() = BuildCommandSet{};
        // A null value removes the variable. Tools started by a build inherit the environment,
        // which is how a test tells misbehave.exe what to do.
        SetEnvironmentVariableA("VANTOR_MISBEHAVE", nullptr);
    }
    void TearDown() override {
        SetEnvironmentVariableA("VANTOR_MISBEHAVE", nullptr);
        MessageLog::Get().Reset();
    }

    // A MASM32 folder of the fixture: ml.exe copied from `assembler`, the
    // stand-in link and rc, and an Include folder with a small include.
    std::string MakeMasm(const std::string& assembler) {
        // The placeholder files are there for their folders: CopyFileA does not create missing
        // directories, so bin must exist before the tools are copied. An empty assembler path
        // leaves ml.exe out, which the missing-tool case needs.
        const std::string masm = fx.Path("masm32\\");
        fx.WriteFile("masm32\\Include\\fixture.inc", kFixtureInclude);
        fx.WriteFile("masm32\\Lib\\placeholder.txt", "");
        fx.WriteFile("masm32\\bin\\placeholder.txt", "");
        const std::string standIn = ModuleFolder() + "masm32\\bin\\";
        if (!assembler.empty()) {
            EXPECT_TRUE(CopyFileA(assembler.c_str(), (masm + "bin\\ml.exe").c_str(), FALSE)) << assembler;
        }
        for (const char* tool : {"link.exe", "rc.exe"})
            EXPECT_TRUE(CopyFileA((standIn + tool).c_str(), (masm + "bin\\" + tool).c_str(), FALSE));
        return masm;
    }
    // Settings, the main window, and relative opened in a source tab.
    void Start(const std::string& masm, const std::string& relative, DWORD closeOn = 0) {
        // The settings go in before the main window is created, so that the editor starts with
        // this MASM32 folder.
        fx.WriteSettings("", masm, 1, closeOn);
        ASSERT_TRUE(fx.CreateMain());
        Open(relative);
    }
    void Open(const std::string& relative) {
        ASSERT_TRUE(OpenNamedDocument(fx.Path(relative)));
        // ErrorMarks and the other log readers work from recorded messages, so the new control has
        // to be watched before a build sends marks to it.
        MessageLog::Get().Watch(CurrentEdit());
    }
    // SendMessageA returns as soon as the command has been handled, while the tools may still be
    // running. Pass false for wait when the command starts no build, or when the test needs to
    // look at a running one.
    void Command(int id, bool wait = true) {
        SendMessageA(fx.main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        if (wait)
            WaitForBuild();
    }
    // Error marks (kind 5) each control received, by tab text.
    std::map<std::string, std::set<int>> ErrorMarks() {
        // Collects from the log, not from the controls, so marks of an earlier build stay in the
        // result until the log is cleared. The build window also receives error marks, but it has
        // no tab: FindTabByEdit gives 0 and the entry is skipped. The set folds repeated marks of
        // a line into one.
        std::map<std::string, std::set<int>> marks;
        for (const MessageLog::Entry& e : MessageLog::Get().entries)
            if (e.msg == codeedit::CEM_SETLINEHILITE && e.lParam == codeedit::kHiliteError)
                if (int tab = FindTabByEdit(e.hwnd))
                    marks[TabText(tab)].insert(static_cast<int>(e.wParam));
        return marks;
    }
    int CaretLine() {
        CHARRANGE range{};
        SendMessageA(CurrentEdit(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        return static_cast<int>(SendMessageA(CurrentEdit(), EM_EXLINEFROMCHAR, 0, range.cpMin));
    }
    // The build-window line last marked as the current message (kind 6).
    int CurrentOutputLine() {
        // Later entries overwrite earlier ones, so the log need not be cleared between jumps. The
        // result is -1 when no such mark was logged.
        int line = -1;
        for (const MessageLog::Entry& e : MessageLog::Get().entries)
            if (e.hwnd == BuildOutput() && e.msg == codeedit::CEM_SETLINEHILITE && e.lParam == codeedit::kHiliteBuild)
                line = static_cast<int>(e.wParam);
        return line;
    }
    // A mouse click (twice for a double click) on a build-window line.
    void ClickOutputLine(int line, bool twice) {
        HWND output = BuildOutput();
        LONG start = static_cast<LONG>(SendMessageA(output, EM_LINEINDEX, line, 0));
        // Aims at the third character of the line and a little inside it, one pixel right and two
        // down, because a point on the edge could fall to a neighbour.
        LRESULT at = SendMessageA(output, EM_POSFROMCHAR, start + 2, 0);
        LPARAM point = MAKELPARAM(LOWORD(at) + 1, HIWORD(at) + 2);
        SendMessageA(output, WM_LBUTTONDOWN, MK_LBUTTON, point);
        SendMessageA(output, WM_LBUTTONUP, 0, point);
        // Windows delivers a double click as down, up, double-click, up. The first pair has been
        // sent already, so the code under test sees the single click as well.
        if (twice) {
            SendMessageA(output, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
            SendMessageA(output, WM_LBUTTONUP, 0, point);
        }
        // Lets anything the click posted be handled before the caller checks tabs and caret.
        PumpMessages();
    }
    // As the user sees it when the Build menu opens.
    bool MenuEnabled(int id) {
        // Menu states are refreshed when a popup is about to open, so the Build popup gets
        // WM_INITMENUPOPUP first; without it the test could read stale states. An id that is not
        // in the menu reads as disabled, since GetMenuState then returns -1, which has the grey
        // bits set.
        HMENU bar = GetMenu(fx.main);
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            char text[32] = {};
            GetMenuStringA(bar, i, text, sizeof text, MF_BYPOSITION);
            if (std::string(text) == "&Build")
                SendMessageA(fx.main, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(GetSubMenu(bar, i)), i);
        }
        return !(GetMenuState(bar, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
    }

    ProjectFixture fx;
    // Answers are queued here before the command that will ask; asked keeps growing through the
    // test, so the counts checked are totals.
    ScriptedPrompter prompts;
};

std::string Source(const std::string& body) {
    return ".386\r\n.model flat, stdcall\r\noption casemap:none\r\ninclude fixture.inc\r\n.code\r\nstart:\r\n" + body +
           "    ret\r\nend start\r\n";
}

} // namespace

TEST_F(BuildVerdictTest, RealAssemblerVerdicts) {
    const std::string jwasm = SharedAssembler();
    if (jwasm.empty())
        GTEST_SKIP() << "no ../shared/tools/jwasm/jwasm.exe beside the clone";
    std::string manyWarnings;
    for (int i = 0; i < 200; ++i)
        manyWarnings += "    Twice eax, 2\r\n"; // one argument too many: a warning each
    struct Case {
        const char* name;
        std::string source;
        bool failed;
        const char* shown; // a line the build window must show
        int markedLine;    // 0-based error line of Demo.asm, -1 for none
    };
    // The warnings-only source differs from the first one by repeating the two opening directives.
    // Warnings leave the build successful; the two cases with a bogus instruction must fail.
    const Case cases[] = {
        {"clean", Source("    Twice eax\r\n"), false, "0 warnings, 0 errors", -1},
        {"warnings only", ".386\r\n.model flat, stdcall\r\n" + Source("    Twice eax\r\n"), false,
         "Warning A4095", -1},
        {"200 warnings then an error", Source(manyWarnings + "    bogus eax\r\n"), true,
         " Assemble failed: 1 error; ml.exe exited with code 1.", 206},
        {"error in the main file", Source("    nop\r\n    bogus eax\r\n"), true, "Demo.asm(8) : Error A2209", 7},
    };
    const std::string masm = MakeMasm(jwasm);
    fx.WriteSettings("", masm, 1, 0);
    ASSERT_TRUE(fx.CreateMain());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps a Demo.exe or .ptr file of an earlier success from
        // satisfying the checks of a later case. The .ptr file takes the folder's name, P1 for the
        // first case.
        const std::string folder = "Projects\\P" + std::to_string(++n) + "\\";
        fx.WriteFile(folder + "Demo.asm", c.source);
        CurrentBuildCommands() = BuildCommandSet{};
        Open(folder + "Demo.asm");
        // Cleared after opening and before building, so the marks read below come from this build.
        MessageLog::Get().Clear();
        Command(IDM_BUILD_COMPLETE);
        const std::string out = BuildOutputText();
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        EXPECT_EQ(LastBuildResult(), c.failed ? -1 : 0) << out;
        // The output caption, the link step, the executable and the .ptr file stand or fall
        // together: a failed assembly must leave none of them.
        EXPECT_EQ(out.find(" Output:") != std::string::npos, !c.failed) << out;
        EXPECT_EQ(out.find(" Linking:") != std::string::npos, !c.failed) << out;
        EXPECT_EQ(fx.Exists(folder + "Demo.exe"), !c.failed);
        EXPECT_EQ(fx.Exists("Pointers\\P" + std::to_string(n) + ".ptr"), !c.failed);
        if (c.markedLine >= 0) {
            EXPECT_EQ(ErrorMarks()["Demo.asm"], std::set<int>{c.markedLine});
            EXPECT_EQ(CaretLine(), c.markedLine);
        }
        EXPECT_TRUE(prompts.asked.empty());
    }
}

TEST_F(BuildVerdictTest, JumpsAndF4ReachIncludeFilesAndEveryOpenTabIsMarked) {
    const std::string jwasm = SharedAssembler();
    if (jwasm.empty())
        GTEST_SKIP() << "no ../shared/tools/jwasm/jwasm.exe beside the clone";
    const std::string masm = MakeMasm(jwasm);
    fx.WriteFile("masm32\\Include\\broken.inc", "; broken include of the MASM32 folder\r\n    bogus3 ecx\r\n");
    fx.WriteFile("Projects\\Demo\\macros.inc",
                 "; project include\r\nmymac macro\r\n    bogus2 ebx\r\nendm\r\n    bogus1 eax\r\n");
    fx.WriteFile("Projects\\Demo\\Demo.asm", ".386\r\n.model flat, stdcall\r\n.code\r\ninclude macros.inc\r\n"
                                             "include broken.inc\r\nstart:\r\n    mymac\r\n    ret\r\nend start\r\n");
    // The include is opened first so that Demo.asm ends up as the current tab. broken.inc stays
    // closed, because F4 has to open it later.
    Start(masm, "Projects\\Demo\\macros.inc");
    Open("Projects\\Demo\\Demo.asm");
    Command(IDM_BUILD_COMPLETE);
    ASSERT_EQ(LastBuildResult(), -1) << BuildOutputText();
    // Both open documents get their marks; the caret of the current one goes to its error.
    std::map<std::string, std::set<int>> marks = ErrorMarks();
    EXPECT_EQ(marks["macros.inc"], std::set<int>{4});
    EXPECT_EQ(marks["Demo.asm"], std::set<int>{6});
    EXPECT_EQ(CaretLine(), 6);
    EXPECT_TRUE(MenuEnabled(IDM_BUILD_NEXT_ERROR));

    // F4 walks the errors in the order printed, across files, and wraps.
    struct Step {
        int command;
        const char* tab;
        int line;
        const char* outputText;
    };
    // The build left the caret on the error in Demo.asm, which is printed last, yet the first F4
    // goes to the first error printed. The fourth step wraps from last to first, and the final one
    // wraps backwards from first to last.
    const Step steps[] = {
        {IDM_BUILD_NEXT_ERROR, "macros.inc", 4, "macros.inc(5) : Error A2209"},
        {IDM_BUILD_NEXT_ERROR, "broken.inc", 1, "broken.inc(2) : Error A2209"}, // opened from the include folder
        {IDM_BUILD_NEXT_ERROR, "Demo.asm", 6, "Demo.asm(7) : Error A2209"},
        {IDM_BUILD_NEXT_ERROR, "macros.inc", 4, "macros.inc(5) : Error A2209"},
        {IDM_BUILD_PREVIOUS_ERROR, "Demo.asm", 6, "Demo.asm(7) : Error A2209"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.outputText);
        // The build window is watched before the command, so that the mark on its current line is
        // logged.
        MessageLog::Get().Watch(BuildOutput());
        Command(s.command, false);
        EXPECT_EQ(TabText(CurrentTab()), s.tab);
        EXPECT_EQ(CaretLine(), s.line);
        EXPECT_EQ(CurrentOutputLine(), OutputLineOf(s.outputText));
        // A jump may just have opened a new control, as with broken.inc; watching it now lets the
        // clearing check at the end count it too.
        MessageLog::Get().Watch(CurrentEdit());
    }

    // A click on a follow-up line, a double click on an error line.
    ClickOutputLine(OutputLineOf("  Demo.asm(4): Main line code"), false);
    EXPECT_EQ(TabText(CurrentTab()), "Demo.asm");
    EXPECT_EQ(CaretLine(), 3);
    ClickOutputLine(OutputLineOf("macros.inc(5) : Error A2209"), true);
    EXPECT_EQ(TabText(CurrentTab()), "macros.inc");
    EXPECT_EQ(CaretLine(), 4);
    EXPECT_EQ(GetFocus(), CurrentEdit());
    // Each jump went on the navigation history: Alt+Left goes back to where it started.
    ASSERT_TRUE(NavigateBack());
    EXPECT_EQ(TabText(CurrentTab()), "Demo.asm");
    EXPECT_EQ(CaretLine(), 3);

    // "Clear Error HiLites" clears every tab.
    MessageLog::Get().Clear();
    Command(IDM_OPT_CLEAR_ERROR_HILITES, false);
    int cleared = 0;
    for (const MessageLog::Entry& e : MessageLog::Get().entries)
        cleared += e.msg == codeedit::CEM_CLEARLINEHILITES && e.wParam == codeedit::kHiliteError;
    // At least three, one for each file opened in this test: macros.inc, Demo.asm and broken.inc.
    EXPECT_GE(cleared, 3);
}

TEST_F(BuildVerdictTest, ModifiedTabsOfTheProjectAreSavedOrTheBuildStops) {
    const std::string jwasm = SharedAssembler();
    if (jwasm.empty())
        GTEST_SKIP() << "no ../shared/tools/jwasm/jwasm.exe beside the clone";
    const std::string masm = MakeMasm(jwasm);
    fx.WriteFile("Projects\\Demo\\macros.inc", "; project include\r\n");
    fx.WriteFile("Projects\\Demo\\Demo.asm", ".386\r\n.model flat, stdcall\r\n.code\r\ninclude macros.inc\r\n"
                                             "start:\r\n    ret\r\nend start\r\n");
    fx.WriteFile("Projects\\Other\\notes.txt", "unrelated\r\n");
    Start(masm, "Projects\\Other\\notes.txt");
    Open("Projects\\Demo\\macros.inc");
    Open("Projects\\Demo\\Demo.asm");
    // Despite its name, title is a path relative to the fixture folder. The modify flag is set
    // explicitly, so the tab counts as changed whatever replacing the text does to the flag.
    auto modify = [&](const char* title, const char* text) {
        SelectTabAt(FindTabByPath(fx.Path(title)));
        SetWindowTextA(CurrentEdit(), text);
        SendMessageA(CurrentEdit(), EM_SETMODIFY, TRUE, 0);
    };
    modify("Projects\\Other\\notes.txt", "changed, outside the project\r\n");
    modify("Projects\\Demo\\macros.inc", "; project include\r\n    bogus1 eax\r\n");
    // The build belongs to the current document, and modify left macros.inc in front.
    SelectTabAt(FindTabByPath(fx.Path("Projects\\Demo\\Demo.asm")));

    // Cancel at the include's question: nothing runs.
    prompts.AnswerMessage(IDCANCEL);
    Command(IDM_BUILD_COMPLETE);
    // One question although two tabs are modified: Cancel ends the build at the include. The disk
    // copy is untouched, no output appears and Demo.asm is still the current tab.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "The file has been modified.\r\nDo you wish to save it?");
    EXPECT_EQ(BuildOutputText(), "");
    EXPECT_EQ(fx.ReadFile("Projects\\Demo\\macros.inc"), "; project include\r\n");
    EXPECT_EQ(TabText(CurrentTab()), "Demo.asm");

    // Yes: the include is saved first, so its new error fails the build. The
    // unchanged current document is not written over what another program wrote.
    const std::string changedOnDisk = fx.ReadFile("Projects\\Demo\\Demo.asm") + "; written by another program\r\n";
    fx.WriteFile("Projects\\Demo\\Demo.asm", changedOnDisk);
    prompts.AnswerMessage(IDYES);
    Command(IDM_BUILD_COMPLETE);
    // The total includes the question cancelled above, so this build asked once, about macros.inc.
    EXPECT_EQ(prompts.asked.size(), 2u); // the tab outside the project folder is not asked about
    EXPECT_EQ(fx.ReadFile("Projects\\Demo\\macros.inc"), "; project include\r\n    bogus1 eax\r\n");
    EXPECT_EQ(fx.ReadFile("Projects\\Other\\notes.txt"), "unrelated\r\n");
    EXPECT_EQ(fx.ReadFile("Projects\\Demo\\Demo.asm"), changedOnDisk);
    EXPECT_NE(BuildOutputText().find("macros.inc(2) : Error A2209"), std::string::npos) << BuildOutputText();
    EXPECT_EQ(LastBuildResult(), -1);
}

TEST_F(BuildVerdictTest, UntitledDocumentWhoseSaveIsCancelledBuildsNothing) {
    // This test needs no real assembler: nothing may be built, so the one shipped beside the test
    // program will do.
    const std::string masm = MakeMasm(ModuleFolder() + "masm32\\bin\\ml.exe");
    fx.WriteFile("Projects\\Demo\\Demo.asm", "    nop\r\n");
    fx.WriteSettings("", masm, 1, 0);
    ASSERT_TRUE(fx.CreateMain());
    // Tempts the build with a complete project in the current folder. If it fell back to that
    // folder after the cancelled Save As, a Demo.obj or Demo.ptr would show it; a .ptr file
    // without a name would point to a build run with an empty project name.
    SetCurrentDirectoryA(fx.Path("Projects\\Demo\\").c_str()); // a project lies in the current folder
    SetWindowTextA(CurrentEdit(), "    nop\r\n");
    prompts.AnswerFile(""); // Save As cancelled
    Command(IDM_BUILD_COMPLETE);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].kind, "save");
    EXPECT_EQ(BuildOutputText(), "");
    EXPECT_FALSE(fx.Exists("Pointers\\.ptr"));
    EXPECT_FALSE(fx.Exists("Pointers\\Demo.ptr"));
    EXPECT_FALSE(fx.Exists("Projects\\Demo\\Demo.obj"));
}

TEST_F(BuildVerdictTest, ToolsThatFailWithoutAnErrorLineFailTheBuild) {
    struct Case {
        const char* name;
        // An empty string differs from nullptr: it installs the ordinary test ml.exe, so that the
        // assembly succeeds and the linker is the tool that fails. The other modes install
        // misbehave.exe under the name ml.exe.
        const char* mode;    // VANTOR_MISBEHAVE; nullptr: no ml.exe at all
        const char* source;  // Demo.asm for the stand-in tools
        // The leading space belongs to the text, as FailureNote puts it there and whole lines are
        // compared.
        std::string verdict; // the build window's last sentence
        const char* marked;  // a message line marked in the build window, or nullptr
    };
    const std::string masm = fx.Path("masm32\\");
    const Case cases[] = {
        {"missing tool", nullptr, "    nop\r\n",
         " Assemble failed: " + masm + "bin\\ml.exe was not found; run Setup or set the MASM32 folder in Preferences.",
         nullptr},
        {"crash", "crash", "    nop\r\n", " Assemble failed: ml.exe ended abnormally (exception 0xC0000005).", nullptr},
        {"non-zero exit without text", "silent-exit", "    nop\r\n", " Assemble failed: ml.exe exited with code 3.",
         nullptr},
        {"linker message without a position", "", "    !UNRESOLVED! _Foo@4\r\n",
         " Link failed: 2 errors; link.exe exited with code 1.", "Demo.obj : error LNK2001"},
    };
    fx.WriteSettings("", masm, 1, 0);
    MakeMasm("");
    ASSERT_TRUE(fx.CreateMain());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's tool. The missing-tool case relies on this, and in the
        // first round there is nothing to delete.
        DeleteFileA((masm + "bin\\ml.exe").c_str());
        if (c.mode) {
            const std::string tool = std::string(c.mode).empty() ? "masm32\\bin\\ml.exe" : "misbehave.exe";
            ASSERT_TRUE(CopyFileA((ModuleFolder() + tool).c_str(), (masm + "bin\\ml.exe").c_str(), FALSE));
            SetEnvironmentVariableA("VANTOR_MISBEHAVE", c.mode);
        }
        const std::string folder = "Projects\\F" + std::to_string(++n) + "\\";
        fx.WriteFile(folder + "Demo.asm", c.source);
        // Forgets the commands of the previous project, so that this build works them out for the
        // folder opened next.
        CurrentBuildCommands() = BuildCommandSet{};
        Open(folder + "Demo.asm");
        MessageLog::Get().Watch(BuildOutput());
        MessageLog::Get().Clear();
        Command(IDM_BUILD_COMPLETE);
        std::vector<std::string> lines = OutputLines();
        const std::string out = BuildOutputText();
        EXPECT_EQ(LastBuildResult(), -1) << out;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.verdict), lines.end()) << out;
        EXPECT_EQ(out.find(" Output:"), std::string::npos) << out;
        EXPECT_FALSE(fx.Exists("Pointers\\F" + std::to_string(n) + ".ptr"));
        if (c.marked) {
            int line = OutputLineOf(c.marked);
            ASSERT_GE(line, 0) << out;
            bool marked = false;
            // All four conditions must hold for one entry: the right window, a highlight message,
            // this line and the error kind. An ordinary current-line mark would not pass.
            for (const MessageLog::Entry& e : MessageLog::Get().entries)
                marked |= e.hwnd == BuildOutput() && e.msg == codeedit::CEM_SETLINEHILITE &&
                          static_cast<int>(e.wParam) == line && e.lParam == codeedit::kHiliteError;
            EXPECT_TRUE(marked);
            // It names no file: a click stays in the build window.
            int tab = CurrentTab();
            ClickOutputLine(line, false);
            EXPECT_EQ(CurrentTab(), tab);
            // The caret of Demo.asm has not moved either, so the click caused no jump within the
            // tab.
            EXPECT_EQ(CaretLine(), 0);
        }
        EXPECT_TRUE(prompts.asked.empty());
    }
}

TEST_F(BuildVerdictTest, ResourceCompilerErrorIsMarkedInTheScriptAndStopsTheBuild) {
    const std::string masm = MakeMasm(ModuleFolder() + "masm32\\bin\\ml.exe");
    std::string script;
    for (int i = 1; i <= 9; ++i)
        script += i == 7 ? "!ERROR! BADKEY\r\n" : "// line\r\n";
    fx.WriteFile("Projects\\Res\\rsrc.rc", script);
    fx.WriteFile("Projects\\Res\\Res.asm", "    nop\r\n");
    // The build starts from the script's own tab and Res.asm is never opened, so the project is
    // found through the folder.
    Start(masm, "Projects\\Res\\rsrc.rc");
    Command(IDM_BUILD_COMPLETE);
    const std::string out = BuildOutputText();
    EXPECT_NE(out.find("rsrc.rc (7): error RC2104 : undefined keyword or key name: BADKEY"), std::string::npos) << out;
    std::vector<std::string> lines = OutputLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Compile RC failed: 1 error; rc.exe exited with code 1."),
              lines.end())
        << out;
    EXPECT_EQ(out.find(" Assembling:"), std::string::npos) << out; // nothing after the failed step
    EXPECT_EQ(ErrorMarks()["rsrc.rc"], std::set<int>{6});
    EXPECT_EQ(CaretLine(), 6);
}

TEST_F(BuildVerdictTest, StopEndsAHungToolAndItsChildWhileTheEditorAnswers) {
    const std::string masm = MakeMasm(ModuleFolder() + "misbehave.exe");
    SetEnvironmentVariableA("VANTOR_MISBEHAVE", "hang");
    fx.WriteFile("Projects\\Demo\\Demo.asm", "    nop\r\n");
    Start(masm, "Projects\\Demo\\Demo.asm");
    Command(IDM_BUILD_COMPLETE, false);
    ASSERT_TRUE(BuildRunning());
    // Waits up to about 5 seconds for the tool's first line, which proves that it is running and
    // that its output is shown while it hangs. Stopping earlier might end the build before the
    // tool had started.
    for (int i = 0; i < 500 && OutputLineOf("stand-in tool hangs") < 0; ++i) {
        PumpMessages();
        Sleep(10);
    }
    EXPECT_GE(OutputLineOf("stand-in tool hangs"), 0) << BuildOutputText();
    // The editor answers, greys the build commands and offers Stop.
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutA(fx.main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer));
    // While a build runs the menu is reversed: build commands grey, Stop available. The checks
    // after the stop expect the opposite.
    EXPECT_FALSE(MenuEnabled(IDM_BUILD_COMPLETE));
    EXPECT_FALSE(MenuEnabled(IDM_BUILD_ASSEMBLE));
    EXPECT_TRUE(MenuEnabled(IDM_BUILD_STOP));
    Command(IDM_BUILD_COMPLETE, false); // ignored while one runs
    EXPECT_TRUE(BuildRunning());

    // Esc in the build window ends the tool and the child that holds its output.
    SendMessageA(BuildOutput(), WM_KEYDOWN, VK_ESCAPE, 0);
    WaitForBuild();
    EXPECT_TRUE(LastBuildStopped());
    // A stopped build counts as failed; LastBuildStopped is what tells it from one that failed by
    // itself.
    EXPECT_EQ(LastBuildResult(), -1);
    std::vector<std::string> lines = OutputLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), " Build stopped during Assemble: ml.exe was ended."), lines.end())
        << BuildOutputText();
    EXPECT_TRUE(MenuEnabled(IDM_BUILD_COMPLETE));
    EXPECT_FALSE(MenuEnabled(IDM_BUILD_STOP));
    EXPECT_FALSE(MenuEnabled(IDM_BUILD_NEXT_ERROR)); // nothing to go to
    EXPECT_FALSE(MenuEnabled(IDM_BUILD_PREVIOUS_ERROR));

    // Stop Build (Ctrl+Break) does the same.
    Command(IDM_BUILD_ASSEMBLE, false);
    ASSERT_TRUE(BuildRunning());
    Command(IDM_BUILD_STOP);
    EXPECT_TRUE(LastBuildStopped());
}

TEST_F(BuildVerdictTest, ClosingTheEditorDuringABuildAsksFirst) {
    const std::string masm = MakeMasm(ModuleFolder() + "misbehave.exe");
    SetEnvironmentVariableA("VANTOR_MISBEHAVE", "hang");
    fx.WriteFile("Projects\\Demo\\Demo.asm", "    nop\r\n");
    Start(masm, "Projects\\Demo\\Demo.asm");
    Command(IDM_BUILD_COMPLETE, false);
    ASSERT_TRUE(BuildRunning());
    // With No, the close request must change nothing: the window stays and the hung tool keeps
    // running.
    prompts.AnswerMessage(IDNO);
    SendMessageA(fx.main, WM_CLOSE, 0, 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "A build is running.\r\nStop it and close the editor?");
    EXPECT_TRUE(IsWindow(fx.main));
    EXPECT_TRUE(BuildRunning());

    prompts.AnswerMessage(IDYES);
    SendMessageA(fx.main, WM_CLOSE, 0, 0);
    // Checked straight after SendMessageA, with no pumping in between: the build has to be over by
    // the time the close returns, not some time later.
    EXPECT_FALSE(BuildRunning());
    EXPECT_FALSE(IsWindow(fx.main));
}

TEST_F(BuildVerdictTest, TenMegabytesOfOutputAreReadWholeAndShownInPart) {
    const std::string masm = MakeMasm(ModuleFolder() + "misbehave.exe");
    // 10485760 is 10 * 1024 * 1024, the number of bytes asked of the tool.
    SetEnvironmentVariableA("VANTOR_MISBEHAVE", "flood:10485760");
    fx.WriteFile("Projects\\Demo\\Demo.asm", "    nop\r\n");
    Start(masm, "Projects\\Demo\\Demo.asm");
    Command(IDM_BUILD_ASSEMBLE);
    const std::string out = BuildOutputText();
    // On failure only the last 400 characters are printed; the size test keeps the subtraction
    // from wrapping round when the output is shorter.
    EXPECT_EQ(LastBuildResult(), 0) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
    // The limit is 1,048,576 characters, a tenth of what the tool was asked to print.
    EXPECT_LT(out.size(), 1u << 20); // shown in part
    // The warning printed after the flood was read, shown and can be gone to.
    int line = OutputLineOf("Demo.asm(1) : warning A4011: after the flood");
    EXPECT_GE(line, 0);
    // A warning is enough to enable F4, though it leaves the result at 0.
    EXPECT_TRUE(MenuEnabled(IDM_BUILD_NEXT_ERROR));
    Command(IDM_BUILD_NEXT_ERROR, false);
    EXPECT_EQ(CaretLine(), 0);
    EXPECT_NE(out.find(" Output: Demo.obj"), std::string::npos);
}
