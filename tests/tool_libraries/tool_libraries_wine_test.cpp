// The tool tabs and their libraries, the step-by-step library and the work area, in the
// real main window. Stand-in libraries (tests/tools/tool_probe.cpp) record how they are called.
#include "tests/app/editor_fixture.h"

#include <richedit.h>

#include <cstring>

#include "app/startup.h"
#include "tool_libraries/tool_libraries.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/clipboard.h"
#include "tests/support/scripted_prompter.h"
#include "tests/tools/tool_probe.h"

using namespace vantor;
using namespace vantor::test;

namespace {

constexpr char kProbeR[] = "tool_probe_r.dll";
constexpr char kProbeC[] = "tool_probe_c.dll";
constexpr char kBlank[] = "tool_probe_blank.dll";

class ToolLibraries : public EditorWindowTest {
protected:
    void SetUp() override {
        ToolLibraryFiles() = ToolLibraryNames();
        ToolLibraryFiles().resCraft = kProbeR;
        ToolLibraryFiles().ctrlForge = kProbeC;
        ToolLibraryFiles().stepwise = kProbeR;
        // Our own references keep the probes' records alive while the editor loads and frees them.
        probeR_ = LoadLibraryA(kProbeR);
        probeC_ = LoadLibraryA(kProbeC);
        ASSERT_NE(probeR_, nullptr);
        ASSERT_NE(probeC_, nullptr);
        *Probe(probeR_) = ToolProbe();
        *Probe(probeC_) = ToolProbe();
        EditorWindowTest::SetUp();
    }
    void TearDown() override {
        EditorWindowTest::TearDown();
        FreeToolLibraries();
        ToolLibraryFiles() = ToolLibraryNames();
        FreeLibrary(probeR_);
        FreeLibrary(probeC_);
    }
    static ToolProbe* Probe(HMODULE probe) {
        return reinterpret_cast<ToolProbeOfProc>(reinterpret_cast<void*>(GetProcAddress(probe, "ToolProbeOf")))();
    }
    ToolProbe& R() { return *Probe(probeR_); }
    ToolProbe& C() { return *Probe(probeC_); }
    UINT MenuState(int id) const { return GetMenuState(GetMenu(main_), id, MF_BYCOMMAND); }
    bool Grayed(int id) const { return (MenuState(id) & MF_GRAYED) != 0; }
    int ToolTabs(const char* text) {
        int n = 0;
        for (const std::string& t : TabTexts())
            n += t == text;
        return n;
    }

    HMODULE probeR_ = nullptr;
    HMODULE probeC_ = nullptr;
};

TEST_F(ToolLibraries, OpeningMakesTheToolTabAndHandsOverTheVariables) {
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    ASSERT_EQ(TabTexts(), (std::vector<std::string>{"Lines", "(Untitled 1)", "* ResCraft *"}));
    EXPECT_EQ(CurrentTab(), 2);
    EXPECT_EQ(TabPath(2), "* ResCraft *");
    EXPECT_EQ(Editor().docTitle, "* ResCraft *");
    ASSERT_EQ(R().entries, 1);
    EXPECT_EQ(R().editor, main_);
    EXPECT_EQ(R().currentEdit, &Editor().currentEdit);
    EXPECT_EQ(R().editAtEntry, TabEdit(2));
    EXPECT_EQ(ToolMainWindow('R'), R().main);
    EXPECT_EQ(ToolCompanionWindow('R'), R().companion);
    EXPECT_TRUE(IsToolOpen('R'));
    EXPECT_NE(ToolLibrary('R'), nullptr);
    EXPECT_TRUE(Grayed(IDM_TOOLS_OPEN_RES_EDITOR));
    EXPECT_FALSE(Grayed(IDM_TOOLS_CLOSE_RES_EDITOR));
    EXPECT_FALSE(Grayed(IDM_TOOLS_OPEN_CTRL_BUILDER)) << "the other tool is untouched";
    EXPECT_TRUE(Grayed(IDM_TOOLS_CLOSE_CTRL_BUILDER));

    // Opening it again does nothing: no second tab, no second entry call.
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    EXPECT_EQ(ToolTabs("* ResCraft *"), 1);
    EXPECT_EQ(TabCount(), 3);
    EXPECT_EQ(R().entries, 1);

    // Both tools can be open at once, each in its own tab.
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    EXPECT_EQ(TabText(3), "* CtrlForge *");
    EXPECT_EQ(C().entries, 1);
    EXPECT_EQ(C().editAtEntry, TabEdit(3));
    EXPECT_TRUE(Grayed(IDM_TOOLS_OPEN_CTRL_BUILDER));
    EXPECT_FALSE(Grayed(IDM_TOOLS_CLOSE_CTRL_BUILDER));
}

TEST_F(ToolLibraries, ShiftF1ClosesTheToolTabThroughCloseIt) {
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    ASSERT_EQ(CurrentTab(), 2);
    HWND toolMain = ToolMainWindow('R');
    ASSERT_TRUE(IsWindow(toolMain));

    Editor().accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDA_MAIN));
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    MSG shiftF1 = {CurrentEdit(), WM_KEYDOWN, VK_F1, 1, 0, {}};
    const bool taken = PreTranslateEditorMessage(shiftF1);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    DestroyAcceleratorTable(Editor().accelerators);
    Editor().accelerators = nullptr;

    EXPECT_TRUE(taken);
    EXPECT_EQ(R().closes, 1);
    EXPECT_EQ(R().closeArg, 0u);
    EXPECT_FALSE(IsWindow(toolMain));
    EXPECT_EQ(ToolMainWindow('R'), nullptr) << "the library cleared the variable";
    EXPECT_FALSE(IsToolOpen('R'));
    EXPECT_EQ(ToolTabs("* ResCraft *"), 0);
    EXPECT_FALSE(Grayed(IDM_TOOLS_OPEN_RES_EDITOR)) << "\"Open Editor\" is enabled again";
    EXPECT_TRUE(Grayed(IDM_TOOLS_CLOSE_RES_EDITOR));

    // Open again: the library handle still held from the first open is released and loaded anew.
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    EXPECT_EQ(R().entries, 2);
    EXPECT_TRUE(IsToolOpen('R'));
}

TEST_F(ToolLibraries, CloseCommandFindsTheToolTabFromAnotherTab) {
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    Command(IDM_FILE_NEW);
    ASSERT_EQ(TabText(CurrentTab()), "(Untitled 2)");
    EXPECT_TRUE(Grayed(IDM_TOOLS_OPEN_CTRL_BUILDER));

    Command(IDM_TOOLS_CLOSE_CTRL_BUILDER);
    EXPECT_EQ(C().closes, 1);
    EXPECT_EQ(C().closeArg, 0u);
    EXPECT_EQ(ToolTabs("* CtrlForge *"), 0);
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"Lines", "(Untitled 1)", "(Untitled 2)"}));
    EXPECT_FALSE(IsToolOpen('C'));
    EXPECT_FALSE(Grayed(IDM_TOOLS_OPEN_CTRL_BUILDER));
    EXPECT_TRUE(Grayed(IDM_TOOLS_CLOSE_CTRL_BUILDER));

    // Closing while closed does nothing.
    Command(IDM_TOOLS_CLOSE_CTRL_BUILDER);
    EXPECT_EQ(C().closes, 1);
    EXPECT_EQ(TabCount(), 3);
}

TEST_F(ToolLibraries, MissingLibrariesAreReportedWithTheirFileName) {
    ScriptedPrompter prompts;
    prompts.defaultButton = IDOK;
    ToolLibraryFiles().resCraft = "Z:\\no\\such\\folder\\ResCraft.dll";
    ToolLibraryFiles().stepwise = "Z:\\no\\such\\folder\\Stepwise.dll";
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Could not find the above DLL.");
    EXPECT_EQ(prompts.asked[0].caption, "ResCraft.dll");
    EXPECT_TRUE(prompts.asked[0].flags & MB_ICONERROR);
    EXPECT_EQ(ToolTabs("* ResCraft *"), 1) << "the new tool tab stays open";
    EXPECT_FALSE(IsToolOpen('R'));
    EXPECT_EQ(ToolLibrary('R'), nullptr);
    EXPECT_FALSE(Grayed(IDM_TOOLS_OPEN_RES_EDITOR));
    EXPECT_TRUE(Grayed(IDM_TOOLS_CLOSE_RES_EDITOR));

    Command(IDM_STEPWISE);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, "Could not find the above DLL.");
    EXPECT_EQ(prompts.asked[1].caption, "Stepwise.dll");
    EXPECT_EQ(StepwiseLibrary(), nullptr);
    EXPECT_EQ(R().steps, 0);

    // A library without the entry points opens and closes without a word.
    ToolLibraryFiles().ctrlForge = kBlank;
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    EXPECT_TRUE(IsToolOpen('C'));
    EXPECT_EQ(ToolMainWindow('C'), nullptr);
    Command(IDM_TOOLS_CLOSE_CTRL_BUILDER);
    EXPECT_FALSE(IsToolOpen('C'));
    EXPECT_EQ(ToolTabs("* CtrlForge *"), 0);
    EXPECT_EQ(prompts.asked.size(), 2u);
}

// Four untitled tabs make 6001 select the fourth: the tool must not settle on that document.
TEST_F(ToolLibraries, NoToolTabNoTool) {
    for (int i = 0; i < 3; ++i)
        Command(IDM_FILE_NEW);
    ASSERT_EQ(TabCount(), 5);
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    EXPECT_EQ(TabCount(), 5);
    EXPECT_EQ(R().entries, 0);
    EXPECT_FALSE(IsToolOpen('R'));
    EXPECT_FALSE(IsToolTab(CurrentTab()));
    EXPECT_FALSE(Grayed(IDM_TOOLS_OPEN_RES_EDITOR));
}

TEST_F(ToolLibraries, CompanionFollowsItsTabAndLayoutSizesTheTool) {
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    HWND companion = ToolCompanionWindow('R');
    ASSERT_NE(companion, nullptr);
    EXPECT_TRUE(Shown(companion));

    RefreshLayout();
    RECT client = {};
    GetClientRect(CurrentEdit(), &client);
    ASSERT_GT(R().sizes, 0);
    EXPECT_EQ(R().sizeType, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(R().sizeArg, MAKELPARAM(client.right, client.bottom));

    ClickTab(1);
    EXPECT_FALSE(Shown(companion)) << "leaving the tool tab hides the companion";
    ClickTab(2);
    EXPECT_TRUE(Shown(companion));
    EXPECT_EQ(GetFocus(), ToolMainWindow('R')) << "entering it focuses the tool";

    Command(IDM_FILE_NEW);
    EXPECT_FALSE(Shown(companion)) << "a new tab hides the companion";

    // The code-insertion buttons do nothing on a tool tab ("Insert include's" opens its dialog elsewhere).
    ClickTab(2);
    Command(IDM_QUICK_CODE_FIRST);
    EXPECT_EQ(Editor().modelessTool, nullptr);
    ClickTab(1);
    Command(IDM_QUICK_CODE_FIRST);
    EXPECT_NE(Editor().modelessTool, nullptr) << "on a document the same button acts";
    if (Editor().modelessTool)
        DestroyWindow(Editor().modelessTool);
}

TEST_F(ToolLibraries, ClosingTheEditorLetsOpenToolsCloseWithOne) {
    Command(IDM_TOOLS_OPEN_RES_EDITOR);
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    Command(IDM_TOOLS_CLOSE_CTRL_BUILDER); // closed before exit: not called again
    ASSERT_EQ(C().closes, 1);
    SendMessageA(main_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(R().closes, 1);
    EXPECT_EQ(R().closeArg, 1u);
    EXPECT_EQ(C().closes, 1);
}

TEST_F(ToolLibraries, ATabLeftFromAFailedLoadNeverClosesTheLiveTool) {
    ScriptedPrompter prompts;
    prompts.defaultButton = IDOK;
    ToolLibraryFiles().ctrlForge = "Z:\\no\\such\\folder\\CtrlForge.dll";
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    ASSERT_EQ(ToolTabs("* CtrlForge *"), 1) << "the tool tab of the failed load stays";
    const HWND leftover = TabEdit(CurrentTab());
    ToolLibraryFiles().ctrlForge = kProbeC;
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    ASSERT_EQ(ToolTabs("* CtrlForge *"), 2);
    ASSERT_TRUE(IsWindow(C().main));
    const HWND live = GetParent(C().main);
    ASSERT_NE(live, leftover);

    // Closing the leftover tab closes only that tab.
    for (int i = 1; i < TabCount(); ++i)
        if (TabEdit(i) == leftover)
            SelectTabAt(i);
    CloseTab();
    EXPECT_EQ(C().closes, 0);
    EXPECT_TRUE(IsToolOpen('C'));
    EXPECT_TRUE(IsWindow(C().main));
    EXPECT_EQ(ToolTabs("* CtrlForge *"), 1);

    // With a leftover tab before it, "Close Builder" closes the tab that holds the tool.
    Command(IDM_TOOLS_CLOSE_CTRL_BUILDER);
    EXPECT_EQ(C().closes, 1);
    EXPECT_EQ(ToolTabs("* CtrlForge *"), 0);
    ToolLibraryFiles().ctrlForge = "Z:\\no\\such\\folder\\CtrlForge.dll";
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    const HWND second = TabEdit(CurrentTab());
    ToolLibraryFiles().ctrlForge = kProbeC;
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    ASSERT_EQ(ToolTabs("* CtrlForge *"), 2);
    Command(IDM_FILE_NEW);
    Command(IDM_TOOLS_CLOSE_CTRL_BUILDER);
    EXPECT_EQ(C().closes, 2);
    EXPECT_FALSE(IsToolOpen('C'));
    ASSERT_EQ(ToolTabs("* CtrlForge *"), 1);
    for (int i = 1; i < TabCount(); ++i) {
        if (TabText(i) == "* CtrlForge *") {
            EXPECT_EQ(TabEdit(i), second) << "the leftover tab is the one that stays";
        }
    }
}

TEST_F(ToolLibraries, AToolThatKeepsItselfOpenKeepsItsTabAndTheEditor) {
    Command(IDM_TOOLS_OPEN_CTRL_BUILDER);
    C().keep = 1; // its user cancelled its question about unsaved work
    Command(IDM_TOOLS_CLOSE_CTRL_BUILDER);
    EXPECT_EQ(C().closes, 1);
    EXPECT_EQ(ToolTabs("* CtrlForge *"), 1);
    EXPECT_TRUE(IsToolOpen('C'));
    EXPECT_TRUE(Grayed(IDM_TOOLS_OPEN_CTRL_BUILDER));
    CloseTab();
    EXPECT_EQ(C().closes, 2);
    EXPECT_EQ(ToolTabs("* CtrlForge *"), 1);
    SendMessageA(main_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(main_)) << "the editor stays open";
    EXPECT_EQ(C().closeArg, 1u);

    C().keep = 0;
    SendMessageA(main_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_EQ(C().closes, 4);
}

TEST_F(ToolLibraries, StepwiseGetsTheDocumentFolderInABufferOfItsOwn) {
    EditorState& ed = Editor();
    ed.docPath = "C:\\Work.1\\Projects\\Demo\\Demo.asm";
    ed.docTitle = "Demo.asm";
    Command(IDM_STEPWISE);
    ASSERT_EQ(R().steps, 1);
    EXPECT_EQ(R().stepArgs[0], main_);
    EXPECT_EQ(R().stepArgs[1], reinterpret_cast<HWND>(ed.instance));
    EXPECT_EQ(R().stepArgs[2], CurrentEdit());
    EXPECT_STREQ(R().stepTitle, "Demo.asm");
    EXPECT_STREQ(R().stepFolder, "C:\\Work.1\\Projects\\Demo\\");
    EXPECT_STREQ(R().stepKey, "Software\\Brenk Software\\Vantor V5\\");
    EXPECT_STREQ(R().stepBlank, " ");
    EXPECT_EQ(ed.docPath, "C:\\Work.1\\Projects\\Demo\\Demo.asm") << "the document path is left alone";
    HMODULE loaded = StepwiseLibrary();
    ASSERT_NE(loaded, nullptr);

    // The buffer stays where it was; the library is kept loaded.
    const char* first = R().stepFolderPointer;
    ed.docPath = "D:\\Other\\Prog.asm";
    Command(IDM_STEPWISE);
    EXPECT_EQ(R().steps, 2);
    EXPECT_EQ(R().stepFolderPointer, first);
    EXPECT_STREQ(first, "D:\\Other\\");
    EXPECT_EQ(StepwiseLibrary(), loaded);
}

class WorkArea : public EditorWindowTest {
protected:
    int ButtonImage() const {
        return static_cast<int>(SendMessageA(Editor().mainToolbar, TB_GETBITMAP, IDM_TB_WORK_AREA, 0));
    }
    bool ButtonChecked() const {
        return SendMessageA(Editor().mainToolbar, TB_ISBUTTONCHECKED, IDM_TB_WORK_AREA, 0) != 0;
    }
    std::string Text() const {
        char text[256] = {};
        GetWindowTextA(WorkAreaEdit(), text, sizeof text);
        return text;
    }
};

TEST_F(WorkArea, IsAHiddenOwnedToolWindowWithItsEditControl) {
    HWND frame = WorkAreaWindow();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(Shown(frame));
    EXPECT_FALSE(WorkAreaShown());
    char text[64] = {}, cls[64] = {};
    GetWindowTextA(frame, text, sizeof text);
    GetClassNameA(frame, cls, sizeof cls);
    EXPECT_STREQ(text, "Work Area");
    EXPECT_STREQ(cls, "WorkArea");
    EXPECT_EQ(GetWindow(frame, GW_OWNER), main_);
    EXPECT_TRUE(GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    LONG style = GetWindowLongA(frame, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_SYSMENU) << "no close button";
    RECT r = {};
    GetWindowRect(frame, &r);
    EXPECT_EQ(r.left, 479);
    EXPECT_EQ(r.top, 456);
    EXPECT_EQ(r.right - r.left, 372);
    EXPECT_EQ(r.bottom - r.top, 132);
    HWND edit = WorkAreaEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetParent(edit), frame);
    EXPECT_EQ(GetDlgCtrlID(edit), kWorkAreaEditId);
    GetClassNameA(edit, cls, sizeof cls);
    EXPECT_STREQ(cls, "CodeEdit44");
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), kWorkAreaTextLimit);
    // The frame's size changes are followed by the control.
    MoveWindow(frame, 100, 100, 400, 200, TRUE);
    RECT inner = {}, client = {};
    GetClientRect(frame, &client);
    GetWindowRect(edit, &inner);
    EXPECT_EQ(inner.right - inner.left, client.right);
    EXPECT_EQ(inner.bottom - inner.top, client.bottom);
}

TEST_F(WorkArea, ToggleShowsAndHidesInPlaceWithTheButton) {
    HWND frame = WorkAreaWindow();
    ASSERT_NE(frame, nullptr);
    MoveWindow(frame, 200, 150, 300, 120, TRUE); // the user moved it
    RECT before = {};
    GetWindowRect(frame, &before);
    EXPECT_EQ(ButtonImage(), 17);

    Command(IDM_TB_WORK_AREA);
    EXPECT_TRUE(Shown(frame));
    EXPECT_TRUE(WorkAreaShown());
    EXPECT_EQ(ButtonImage(), 26);
    EXPECT_TRUE(ButtonChecked());
    EXPECT_EQ(GetFocus(), CurrentEdit()) << "the document keeps the focus";

    Command(IDM_TB_WORK_AREA);
    EXPECT_FALSE(Shown(frame));
    EXPECT_FALSE(WorkAreaShown());
    EXPECT_EQ(ButtonImage(), 17);
    EXPECT_FALSE(ButtonChecked());
    RECT after = {};
    GetWindowRect(frame, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << "toggling twice leaves it where it was";
}

TEST_F(WorkArea, ContextMenuCommandsActOnTheWorkArea) {
    HWND edit = WorkAreaEdit();
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(CurrentEdit(), "document");
    SetWindowTextA(edit, "scratch text");
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }

    Command(IDM_WORK_SELECT_ALL);
    CHARRANGE range = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.cpMin, 0);
    EXPECT_EQ(range.cpMax, 12);

    Command(IDM_WORK_COPY);
    EXPECT_EQ(ClipboardText(), "scratch text");
    Command(IDM_WORK_CUT);
    EXPECT_EQ(Text(), "");
    Command(IDM_WORK_PASTE);
    Command(IDM_WORK_PASTE);
    EXPECT_EQ(Text(), "scratch textscratch text");

    Command(IDM_WORK_CLEAR);
    EXPECT_EQ(Text(), "\r");
    char doc[32] = {};
    GetWindowTextA(CurrentEdit(), doc, sizeof doc);
    EXPECT_STREQ(doc, "document") << "the document is not touched";
}

TEST_F(WorkArea, KeysTypedThereEditItNotTheDocument) {
    HWND work = WorkAreaEdit();
    ASSERT_NE(work, nullptr);
    SetWindowTextA(CurrentEdit(), "document");
    SetWindowTextA(work, "");
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDA_MAIN));
    ASSERT_NE(table, nullptr);
    HACCEL held = Editor().accelerators;
    Editor().accelerators = table;
    ASSERT_TRUE(SetClipboardText("pasted"));
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    MSG paste = {work, WM_KEYDOWN, 'V', 1, 0, {}};
    const bool taken = PreTranslateEditorMessage(paste);
    if (!taken)
        DispatchMessageA(&paste);
    MSG docPaste = {CurrentEdit(), WM_KEYDOWN, 'V', 1, 0, {}};
    const bool docTaken = PreTranslateEditorMessage(docPaste); // the document keeps its shortcuts
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    Editor().accelerators = held;
    DestroyAcceleratorTable(table);
    EXPECT_FALSE(taken);
    EXPECT_EQ(Text(), "pasted");
    EXPECT_TRUE(docTaken);
    char doc[32] = {};
    GetWindowTextA(CurrentEdit(), doc, sizeof doc);
    EXPECT_NE(std::string(doc).find("pasted"), std::string::npos) << doc;
}

// The main window's pop-up notifications tell which menu the right press opened; the menu
// is closed again at once.
WNDPROC gMainProc = nullptr;
std::vector<int> gPopupIds;
LRESULT CALLBACK WatchPopups(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITMENUPOPUP) {
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            gPopupIds.push_back(static_cast<int>(GetMenuItemID(menu, i)));
        EndMenu();
    }
    return CallWindowProcA(gMainProc, hwnd, msg, wParam, lParam);
}

TEST_F(WorkArea, RightPressOpensTheWorkAreaMenu) {
    gPopupIds.clear();
    gMainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPopups)));
    Command(IDM_TB_WORK_AREA);
    SendMessageA(WorkAreaEdit(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gMainProc));
    EXPECT_EQ(gPopupIds, (std::vector<int>{IDM_WORK_CUT, IDM_WORK_COPY, IDM_WORK_PASTE, 0, IDM_WORK_SELECT_ALL, 0,
                                           IDM_WORK_CLEAR}));
}

// The snippets work area opens the same menu: its commands act on the window it was opened for.
TEST_F(WorkArea, MenuCommandsFollowTheControlTheMenuWasOpenedFor) {
    HWND other = CreateWindowExA(0, "CodeEdit44", nullptr, WS_POPUP | ES_MULTILINE, 0, 0, 100, 50, main_, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetWindowTextA(other, "snippet");
    SetWindowTextA(WorkAreaEdit(), "scratch");
    gMainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPopups)));
    OpenWorkAreaMenu(other);
    Command(IDM_WORK_SELECT_ALL);
    Command(IDM_WORK_COPY);
    EXPECT_EQ(ClipboardText(), "snippet");
    Command(IDM_WORK_CLEAR);
    EXPECT_EQ(Text(), "scratch");
    char cleared[16] = {};
    GetWindowTextA(other, cleared, sizeof cleared);
    EXPECT_STREQ(cleared, "\r");

    SendMessageA(WorkAreaEdit(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
    SetWindowLongPtrA(main_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gMainProc));
    Command(IDM_WORK_CLEAR);
    EXPECT_EQ(Text(), "\r");
    DestroyWindow(other);
    Command(IDM_WORK_SELECT_ALL); // the control that went is not used
}

} // namespace
