// The module chooser: opened by the composition for a multi-module folder,
// placed left of the build window, coloured, and "Extract" finishing the
// command set and posting the build command again.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "building/build_commands_win.h"
#include "app/features.h"
#include "app/startup.h"
#include "building/module_chooser.h"
#include "project/pointer_file.h"
#include "resources/resource_ids.h"

using namespace vantor;

namespace {

// These tests compose build commands for a temporary project folder with two modules and a
// resource script, then work the chooser through window messages, as a user would. Results show up
// in two shared places: the command set behind CurrentBuildCommands(), and this list, which
// OwnerProc fills with the WM_COMMAND values it receives. The resumed build command is posted, so
// Pump() has to run before the list is checked. The fixture makes the windows and files anew for
// each test and removes them afterwards.
std::vector<WPARAM> gCommands;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
        gCommands.push_back(wParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Empties the message queue and returns as soon as nothing is waiting. A command posted to the
// owner reaches OwnerProc, and so gCommands, only through such a loop.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Returns at most 255 characters. The zeroed buffer makes a failed read give an empty string.
std::string Text(HWND hwnd) {
    char buf[256] = {};
    GetWindowTextA(hwnd, buf, sizeof buf);
    return buf;
}

// Goes into the composed command lines only. OwnerProc just records the resumed command, so these
// tests start no tool from this folder.
const std::string kMasm = "C:\\masm32\\";

// The command set is not reset between tests, so a test has to compose before it reads
// CurrentBuildCommands().
class ModuleChooser : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ChooserTestOwner";
        // The class stays registered for the life of the process. In later tests this call fails
        // because the name is taken, and the windows use the first registration.
        RegisterClassA(&wc);
        owner = CreateWindowA("ChooserTestOwner", "owner", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, nullptr,
                              wc.hInstance, nullptr);
        // A popup without a frame has exactly the given rectangle. Its left edge at 500 and top at
        // 120 are what the chooser's position is compared with.
        build = CreateWindowA("ChooserTestOwner", "Build", WS_POPUP, 500, 120, 332, 282, owner, nullptr, wc.hInstance,
                              nullptr);
        ASSERT_TRUE(owner && build);
        // The list outlives a test, so commands left from an earlier one must go before the counts
        // mean anything.
        gCommands.clear();

        char temp[MAX_PATH] = {};
        GetTempPathA(sizeof temp, temp);
        // The process id keeps test programs running at the same time out of each other's folders.
        root = std::string(temp) + "vantor_chooser_" + std::to_string(GetCurrentProcessId()) + "\\";
        folder = root + "Demo\\";
        // CreateDirectoryA makes only the last folder of a path, so the root has to come before
        // its two subfolders.
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA((root + "Pointers").c_str(), nullptr);
        CreateDirectoryA(folder.c_str(), nullptr);
        // Util.asm is written before Demo.asm, so the creation order differs from the sorted order
        // expected in the list. The script must not be listed as a module.
        for (const char *name : {"Util.asm", "Demo.asm", "rsrc.rc"})
            WriteTextFile(folder + name, "; source\r\n");

        env.mainWindow = owner;
        env.buildWindow = build;
        env.documentPath = folder + "Demo.asm";
        env.rootFolder = root;
        env.masmFolder = kMasm;
    }
    void TearDown() override {
        // The chooser may still exist hidden, as after "Extract" with nothing selected, and a
        // later composition would reuse it.
        if (HWND chooser = ModuleChooserWindow())
            DestroyWindow(chooser);
        for (const char *name : {"Util.asm", "Demo.asm", "rsrc.rc"})
            DeleteFileA((folder + name).c_str());
        DeleteFileA(PointerFilePath(root, "Demo").c_str());
        // RemoveDirectoryA takes only empty folders: the files go first, then the subfolders, then
        // the root.
        RemoveDirectoryA(folder.c_str());
        RemoveDirectoryA((root + "Pointers").c_str());
        RemoveDirectoryA(root.c_str());
        DestroyWindow(build);
        DestroyWindow(owner);
    }
    // Looks the chooser up on each call, so it stays valid after the window was destroyed and
    // opened again.
    HWND Item(int id) { return GetDlgItem(ModuleChooserWindow(), id); }
    // Reads the entries in display order. Without a chooser the count is not positive, and the
    // result is empty.
    std::vector<std::string> ListItems() {
        std::vector<std::string> items;
        HWND list = Item(IDC_CHOOSER_LIST);
        int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[256] = {};
            SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
            items.push_back(buf);
        }
        return items;
    }
    // Sends the notification a real click would send, then pumps, so that the build command posted
    // by the chooser has arrived when this returns.
    void PressExtract() {
        HWND button = Item(IDC_CHOOSER_EXTRACT);
        SendMessageA(ModuleChooserWindow(), WM_COMMAND, MAKEWPARAM(IDC_CHOOSER_EXTRACT, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        Pump();
    }

    HWND owner = nullptr, build = nullptr;
    std::string root, folder;
    BuildEnvironment env;
};

} // namespace

TEST_F(ModuleChooser, OpensSortedWithFirstSelectedLeftOfBuildWindow) {
    ComposeBuildCommands(kBuildComplete, env);
    HWND chooser = ModuleChooserWindow();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(IsWindowVisible(chooser));
    EXPECT_EQ(GetWindow(chooser, GW_OWNER), owner);
    EXPECT_EQ(Text(chooser), "Multiple Source Files");
    EXPECT_EQ(Text(Item(IDC_CHOOSER_EXTRACT)), "Extract");
    EXPECT_EQ(Text(Item(IDC_CHOOSER_NAME)), "Demo");
    // The folder also holds rsrc.rc, which shows that only the modules are offered.
    EXPECT_EQ(ListItems(), (std::vector<std::string>{"Demo.asm", "Util.asm"}));
    HWND list = Item(IDC_CHOOSER_LIST);
    EXPECT_EQ(SendMessageA(list, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_GT(SendMessageA(list, LB_GETSEL, 0, 0), 0);
    RECT own, buildRect;
    GetWindowRect(chooser, &own);
    GetWindowRect(build, &buildRect);
    // Both rectangles are in screen coordinates, so the chooser's right edge must lie at 500,
    // touching the build window.
    EXPECT_EQ(own.right, buildRect.left);
    EXPECT_EQ(own.top, buildRect.top);
    EXPECT_TRUE(gCommands.empty());
}

TEST_F(ModuleChooser, ExtractFinishesTheSetAndResumesTheBuild) {
    struct Case {
        const char *name;
        int command;
        const char *projectName;
        bool selectAll;
        const char *assembleTail;
        const char *linkTail;
    };
    // The name decides whether a module is added. "Demo" matches Demo.asm and adds nothing, while
    // "Other" matches no selected module, so Other.asm and Other.obj are put in front of the two
    // selected ones. The script's rsrc.res ends the link command in each case.
    const Case cases[] = {
        {"both modules", kBuildComplete, "Demo", true, "Demo.asm Util.asm ", "Demo.obj Util.obj rsrc.res"},
        {"first entry alone", kBuildAssemble, "Demo", false, "Demo.asm ", "Demo.obj rsrc.res"},
        {"renamed project", kBuildComplete, "Other", true, "Other.asm Demo.asm Util.asm ",
         "Other.obj Demo.obj Util.obj rsrc.res"},
    };
    for (const Case &c : cases) {
        gCommands.clear();
        ComposeBuildCommands(c.command, env);
        ASSERT_NE(ModuleChooserWindow(), nullptr) << c.name;
        SetWindowTextA(Item(IDC_CHOOSER_NAME), c.projectName);
        // Index -1 addresses the whole list. Without this call the selection made on opening
        // remains, so only Demo.asm is built.
        if (c.selectAll)
            SendMessageA(Item(IDC_CHOOSER_LIST), LB_SETSEL, TRUE, -1);
        PressExtract();
        const BuildCommandSet &set = CurrentBuildCommands();
        EXPECT_EQ(ModuleChooserWindow(), nullptr) << c.name; // closed after Extract
        EXPECT_TRUE(set.commandsPrepared) << c.name;
        EXPECT_EQ(set.projectName, c.projectName) << c.name;
        const std::string assemble = set.assembleCommand;
        const std::string link = set.linkCommand;
        EXPECT_EQ(assemble.substr(assemble.size() - std::string(c.assembleTail).size()), c.assembleTail) << c.name;
        EXPECT_EQ(link.substr(link.size() - std::string(c.linkTail).size()), c.linkTail) << c.name;
        ASSERT_EQ(gCommands.size(), 1u) << c.name;
        // The command must be the one first asked for, so an assemble request resumes as assemble.
        // A zero high word is what a menu choice sends.
        EXPECT_EQ(LOWORD(gCommands[0]), c.command) << c.name;
        EXPECT_EQ(HIWORD(gCommands[0]), 0) << c.name;
    }
}

// Covers two ways out without a build: "Extract" with an empty selection only hides the window,
// whereas closing it destroys it.
TEST_F(ModuleChooser, NothingSelectedOrClosedBuildsNothing) {
    ComposeBuildCommands(kBuildComplete, env);
    SendMessageA(Item(IDC_CHOOSER_LIST), LB_SETSEL, FALSE, -1);
    PressExtract();
    HWND chooser = ModuleChooserWindow();
    ASSERT_NE(chooser, nullptr); // stays, hidden
    EXPECT_FALSE(IsWindowVisible(chooser));
    EXPECT_FALSE(CurrentBuildCommands().commandsPrepared);
    EXPECT_TRUE(gCommands.empty());

    // The next composition reuses it and refills the list without doubles.
    ComposeBuildCommands(kBuildAssemble, env);
    EXPECT_EQ(ModuleChooserWindow(), chooser);
    EXPECT_TRUE(IsWindowVisible(chooser));
    // A refill without clearing would show four entries here.
    EXPECT_EQ(ListItems().size(), 2u);

    SendMessageA(chooser, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(ModuleChooserWindow(), nullptr);
    EXPECT_FALSE(IsWindow(chooser));
    EXPECT_TRUE(gCommands.empty());
}

TEST_F(ModuleChooser, NotShownForSavedBuildOrOtherCommands) {
    // A saved build under another project's name is not this folder's.
    const std::string other = PointerFilePath(root, "Other");
    ASSERT_TRUE(WriteTextFile(other, "Other: " + folder + "\r\n\r\n[SaveBuild]\r\nL1=ll\r\n"));
    ComposeBuildCommands(kBuildComplete, env);
    // Deleted before the checks, because a failed ASSERT leaves the test at once and TearDown
    // removes only Demo.ptr. A leftover file would keep the Pointers folder from being removed.
    DeleteFileA(other.c_str());
    ASSERT_NE(ModuleChooserWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(ModuleChooserWindow()));
    EXPECT_FALSE(CurrentBuildCommands().savedBuild);
    // Hidden by hand, so that a visible window further down could only come from the next
    // compositions.
    ShowWindow(ModuleChooserWindow(), SW_HIDE);

    ComposeBuildCommands(kBuildCompile, env);
    ASSERT_NE(ModuleChooserWindow(), nullptr);
    EXPECT_FALSE(IsWindowVisible(ModuleChooserWindow()));

    ASSERT_TRUE(WriteTextFile(PointerFilePath(root, "Demo"),
                              "Demo: " + folder + "\r\n\r\n[SaveBuild]\r\nR1=r\r\nA1=a\r\nL1=ll\r\nL2=Linking: x\r\n"));
    ComposeBuildCommands(kBuildComplete, env);
    EXPECT_FALSE(IsWindowVisible(ModuleChooserWindow()));
    const BuildCommandSet &set = CurrentBuildCommands();
    EXPECT_TRUE(set.savedBuild);
    EXPECT_EQ(set.assembleCommand, "a");
    EXPECT_EQ(set.linkCommand, "ll");
    // The stored value has no leading blank and one line end. The caption gains a blank in front
    // and an empty line behind.
    EXPECT_EQ(set.linkCaption, " Linking: x\r\n\r\n");
}

// COLORREF holds blue, green, red from the high byte down. 0xFFFFE0 is therefore a light cyan with
// red at 0xE0, and 0xFFFF00 is full cyan.
TEST_F(ModuleChooser, Colours) {
    ComposeBuildCommands(kBuildComplete, env);
    HWND chooser = ModuleChooserWindow();
    ASSERT_NE(chooser, nullptr);
    struct Case {
        UINT msg;
        int control; // 0: the dialog itself
        COLORREF brush;
        COLORREF text;
        COLORREF back;
    };
    const Case cases[] = {
        {WM_CTLCOLORDLG, 0, 0xFFFFE0, 0x000000, 0xFFFFE0},
        {WM_CTLCOLORSTATIC, IDC_CHOOSER_HINT, 0xFFFFE0, 0x000000, 0xFFFFE0},
        {WM_CTLCOLOREDIT, IDC_CHOOSER_NAME, 0x000000, 0xFFFF00, 0x000000},
        {WM_CTLCOLORLISTBOX, IDC_CHOOSER_LIST, 0x000000, 0xFFFF00, 0x000000},
    };
    for (const Case &c : cases) {
        HWND control = c.control ? Item(c.control) : chooser;
        HDC dc = GetDC(control);
        // The colour message is sent directly instead of waiting for a repaint. The handler
        // answers in two ways: the returned brush fills the background, and the text and back
        // colours are set in the device context passed in.
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageA(chooser, c.msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        LOGBRUSH lb = {};
        // GetObjectA returns 0 for a handle that is no brush, so a message left unanswered stops
        // the test here.
        ASSERT_NE(GetObjectA(brush, sizeof lb, &lb), 0) << c.msg;
        EXPECT_EQ(lb.lbColor, c.brush) << c.msg;
        EXPECT_EQ(GetTextColor(dc), c.text) << c.msg;
        EXPECT_EQ(GetBkColor(dc), c.back) << c.msg;
        ReleaseDC(control, dc);
    }
}

TEST_F(ModuleChooser, LoopHandsItsKeysToTheChooser) {
    RegisterFeatures(); // the loop knows the chooser through the building feature's frame hooks, as in the program
    ComposeBuildCommands(kBuildComplete, env);
    HWND chooser = ModuleChooserWindow();
    ASSERT_NE(chooser, nullptr);
    HWND name = Item(IDC_CHOOSER_NAME);
    SetActiveWindow(chooser);
    SetFocus(name);
    // Without this starting point, the later check that the focus has left the name field would
    // prove nothing.
    ASSERT_EQ(GetFocus(), name);
    MSG msg = {};
    msg.hwnd = name;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    // The message is handed over directly, not through the queue. A true result means it was used
    // up and must not be dispatched again.
    EXPECT_TRUE(PreTranslateEditorMessage(msg));
    EXPECT_NE(GetFocus(), name); // Tab moved on inside the dialog
    EXPECT_TRUE(IsChild(chooser, GetFocus()));
}
