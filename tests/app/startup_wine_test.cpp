// The editor starts in-process: classes register, the main window opens, start-up asks
// about Setup, closing offers each modified tab for saving, the clock ticks.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/close_hooks.h"
#include "host/editor_state.h"
#include "app/main_window.h"
#include "app/settings_win.h"
#include "app/startup.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/settings_key.h"

using namespace vantor;
using namespace vantor::test;

namespace {

const char kSetupQuestionText[] =
    "You need to run the Setup.exe program\r\nto do anything meaningful.\r\n\r\nWould you like to run it now?";

// Tabs as the close sequence sees them: which are modified, what a save returns.
struct FakeTabs {
    std::vector<bool> modified;
    std::vector<bool> saveResults; // one per Yes
    int current = -1;
    std::vector<int> broughtToFront;
    int saves = 0;
};
FakeTabs gTabs;

void InstallFakeTabs() {
    CloseHooks& h = ShutdownHooks();
    h.tabCount = [](HWND) { return static_cast<int>(gTabs.modified.size()); };
    h.makeTabCurrent = [](HWND, int i) { gTabs.current = i; };
    h.isCurrentModified = [](HWND) { return static_cast<bool>(gTabs.modified[gTabs.current]); };
    h.bringCurrentToFront = [](HWND) { gTabs.broughtToFront.push_back(gTabs.current); };
    h.saveCurrentDocument = [](HWND) {
        bool ok = gTabs.saveResults.at(gTabs.saves++);
        if (ok)
            gTabs.modified[gTabs.current] = false;
        return ok;
    };
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        // A folder of its own, so the export file of a fresh account's close lands there.
        ApplyCommandLine(("\"" + ScratchFolder("startup") + "Vantor.exe\" ").c_str());
        lib_ = LoadLibraryA("CodeEdit44.dll");
        ASSERT_NE(lib_, nullptr);
        ASSERT_TRUE(RegisterEditorClasses(GetModuleHandleA(nullptr)));
    }
    void TearDown() override {
        ShutdownHooks() = CloseHooks();
        gTabs = FakeTabs();
        if (hwnd_ && IsWindow(hwnd_))
            DestroyWindow(hwnd_);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        FreeLibrary(lib_);
        DeleteSettingsKey();
    }
    HMODULE lib_ = nullptr;
    HWND hwnd_ = nullptr;
};

TEST_F(Startup, MainWindowOpensWithCaptionAndMenu) {
    hwnd_ = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(hwnd_, nullptr);
    char title[64] = {};
    GetWindowTextA(hwnd_, title, sizeof title);
    EXPECT_STREQ(title, kCaption);
    EXPECT_NE(GetMenu(hwnd_), nullptr);
    char cls[64] = {};
    GetClassNameA(hwnd_, cls, sizeof cls);
    EXPECT_STREQ(cls, "Vantor V5.0");
    for (const char* name : {"Vantor V5.0", "WorkArea", "Build"}) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), name, &wc)) << name;
        EXPECT_EQ(wc.style, static_cast<UINT>(CS_BYTEALIGNWINDOW | CS_BYTEALIGNCLIENT)) << name;
    }
}

TEST_F(Startup, StoredPositionOffEveryMonitorIsCentred) {
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        std::int32_t pos[4];
        bool kept;
    };
    const Case cases[] = {
        {{screenW + 500, 40, 800, 600}, false}, // a monitor that was unplugged
        {{-3000, -3000, 800, 600}, false},
        {{40, 30, 800, 600}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos[0]);
        SetValue("Pos Window", REG_BINARY, c.pos, sizeof c.pos);
        hwnd_ = CreateMainWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(hwnd_, nullptr);
        RECT r = {};
        GetWindowRect(hwnd_, &r);
        if (c.kept) {
            EXPECT_EQ(r.left, c.pos[0]);
            EXPECT_EQ(r.top, c.pos[1]);
        } else {
            EXPECT_EQ(r.left, (screenW - 725) / 2);
            EXPECT_EQ(r.top, (screenH - 537) / 2);
            EXPECT_EQ(r.right - r.left, 725);
        }
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
}

TEST_F(Startup, SetupIsOfferedOnlyWhileNoRootFolderIsStored) {
    struct Case {
        const char* root; // nullptr: fresh account
        bool asked;
    };
    const Case cases[] = {{nullptr, true}, {" ", true}, {"C:\\Vantor\\", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root ? c.root : "(fresh)");
        DeleteSettingsKey();
        if (c.root)
            SetValue("[Default Root Dir]", REG_SZ, c.root, static_cast<DWORD>(strlen(c.root)));
        ScriptedPrompter prompter;
        prompter.AnswerMessage(IDNO);
        hwnd_ = StartEditorWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(hwnd_, nullptr);
        EXPECT_TRUE(IsWindowVisible(hwnd_));
        int setupQuestions = 0;
        for (const Asked& a : prompter.asked) {
            if (a.text != kSetupQuestionText)
                continue;
            ++setupQuestions;
            EXPECT_EQ(a.caption, kCaption);
            EXPECT_EQ(a.flags, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
        }
        EXPECT_EQ(setupQuestions, c.asked ? 1 : 0);
        EXPECT_EQ(prompter.asked.size(), c.asked ? 1u : 0u);
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        Editor().accelerators = nullptr;
    }
}

// Yes starts the root folder's Setup.exe with the root folder as its working folder.
TEST_F(Startup, YesToTheSetupQuestionStartsSetupInTheRootFolder) {
    const std::string root = ScratchFolder("setup-yes");
    const std::string marker = root + "setup-started.txt";
    DeleteFileA(marker.c_str());
    ASSERT_TRUE(CopyFileA((ModuleFolder() + "setup_stand_in.exe").c_str(), (root + "Setup.exe").c_str(), FALSE));
    ApplyCommandLine(("\"" + root + "Vantor.exe\" ").c_str());
    ScriptedPrompter prompter;
    prompter.AnswerMessage(IDYES);
    hwnd_ = StartEditorWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(hwnd_, nullptr);
    ASSERT_EQ(prompter.asked.size(), 1u);
    std::string started;
    for (DWORD end = GetTickCount() + 20000; GetTickCount() < end && started.empty(); Sleep(100)) {
        HANDLE h = CreateFileA(marker.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        char buffer[MAX_PATH] = {};
        DWORD read = 0;
        ReadFile(h, buffer, sizeof buffer - 1, &read, nullptr);
        CloseHandle(h);
        started.assign(buffer, read);
    }
    std::string want = root.substr(0, root.size() - 1); // the current folder carries no trailing backslash
    EXPECT_TRUE(lstrcmpiA(started.c_str(), want.c_str()) == 0) << started << " vs " << want;
}

TEST_F(Startup, CloseOffersEachModifiedTabAndCancelKeepsTheEditorOpen) {
    struct Case {
        const char* what;
        std::vector<bool> modified;
        std::vector<int> answers;
        std::vector<bool> saveResults;
        std::size_t questions;
        bool closes;
    };
    const Case cases[] = {
        {"nothing modified", {false, false}, {}, {}, 0, true},
        {"No then Cancel", {true, true}, {IDNO, IDCANCEL}, {}, 2, false},
        {"Yes, save cancelled", {false, true, true}, {IDYES}, {false}, 1, false},
        {"Yes saved, No", {true, false, true}, {IDYES, IDNO}, {true}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteSettingsKey();
        hwnd_ = CreateMainWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(hwnd_, nullptr);
        gTabs = FakeTabs();
        gTabs.modified = c.modified;
        gTabs.saveResults = c.saveResults;
        InstallFakeTabs();
        ScriptedPrompter prompter;
        for (int a : c.answers)
            prompter.AnswerMessage(a);
        SendMessageA(hwnd_, WM_CLOSE, 0, 0);

        ASSERT_EQ(prompter.asked.size(), c.questions);
        for (const Asked& a : prompter.asked) {
            EXPECT_EQ(a.text, kModifiedQuestion);
            EXPECT_EQ(a.caption, kCaption);
            EXPECT_EQ(a.flags, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
        }
        EXPECT_EQ(gTabs.broughtToFront.size(), c.questions);
        EXPECT_EQ(IsWindow(hwnd_) != FALSE, !c.closes);
        // Settings are written only by a close that goes through.
        DWORD type = 0;
        std::string bytes;
        EXPECT_EQ(QueryValue("Pref AutoSave On", &type, &bytes), c.closes);
        if (IsWindow(hwnd_))
            DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        ShutdownHooks() = CloseHooks();
    }
}

// The same sequence over the real document tabs: No for the first, Cancel at the second.
TEST_F(Startup, CloseWithRealTabsStopsAtCancelAndWritesNothing) {
    hwnd_ = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(hwnd_, nullptr);
    SendMessageA(hwnd_, WM_COMMAND, MAKEWPARAM(6001, 0), 0); // a second document tab
    ASSERT_EQ(DocumentTabCount(), 2);
    for (int i = 1; i <= 2; ++i)
        SendMessageA(TabEdit(i), EM_SETMODIFY, TRUE, 0);
    ASSERT_TRUE(IsTabModified(1) && IsTabModified(2));
    {
        ScriptedPrompter prompter;
        prompter.AnswerMessage(IDNO);
        prompter.AnswerMessage(IDCANCEL);
        SendMessageA(hwnd_, WM_CLOSE, 0, 0);
        ASSERT_EQ(prompter.asked.size(), 2u);
        EXPECT_EQ(prompter.asked[1].text, kModifiedQuestion);
        EXPECT_TRUE(IsWindow(hwnd_));
        EXPECT_EQ(CurrentTab(), 2); // the tab asked about is in front
        DWORD type = 0;
        std::string bytes;
        EXPECT_FALSE(QueryValue("Pref AutoSave On", &type, &bytes));
    }
    // With nothing modified the close goes through and the settings are written once.
    for (int i = 1; i <= 2; ++i)
        SendMessageA(TabEdit(i), EM_SETMODIFY, FALSE, 0);
    ScriptedPrompter prompter;
    SendMessageA(hwnd_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(prompter.asked.empty() || prompter.asked[0].text != kModifiedQuestion);
    EXPECT_FALSE(IsWindow(hwnd_));
    DWORD type = 0;
    std::string bytes;
    EXPECT_TRUE(QueryValue("Pref AutoSave On", &type, &bytes));
    hwnd_ = nullptr;
}

// A file named on the command line opens in the first tab; the document path never names a file
// that the tab does not hold.
TEST_F(Startup, NamedFileLoadsIntoTheFirstTab) {
    const std::string folder = ScratchFolder("startup");
    const std::string file = folder + "named.asm";
    const std::string text = "start:\r\n    ret\r\n";
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
    SetValue("[Default Root Dir]", REG_SZ, folder.c_str(), static_cast<DWORD>(folder.size()));

    ApplyCommandLine(("\"" + folder + "Vantor.exe\" \"" + file + "\"").c_str());
    EXPECT_EQ(Editor().commandLinePath, file);
    ScriptedPrompter prompter;
    hwnd_ = StartEditorWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(hwnd_, nullptr);
    // Loaded into the first tab: the document path names the file the tab holds.
    EXPECT_EQ(CurrentTab(), 1);
    EXPECT_EQ(DocumentTabCount(), 1);
    EXPECT_TRUE(lstrcmpiA(Editor().docPath.c_str(), file.c_str()) == 0) << Editor().docPath;
    EXPECT_EQ(Editor().docPath, TabPath(CurrentTab()));
    EXPECT_EQ(TabText(CurrentTab()), "named.asm");
    char buffer[256] = {};
    GetWindowTextA(CurrentEdit(), buffer, sizeof buffer);
    auto lines = [](std::string t) { // the control ends its lines with a carriage return alone
        t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
        return t;
    };
    EXPECT_EQ(lines(buffer), lines(text));
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;

    // A named file that cannot be opened leaves the document path with the first tab.
    ApplyCommandLine(("\"" + folder + "Vantor.exe\" " + folder + "missing.asm").c_str());
    ScriptedPrompter missing;
    missing.defaultButton = IDOK;
    hwnd_ = StartEditorWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(hwnd_, nullptr);
    EXPECT_EQ(Editor().docPath, TabPath(CurrentTab()));
    EXPECT_NE(Editor().docPath, folder + "missing.asm");
    DeleteFileA(file.c_str());
}

TEST_F(Startup, ClockShowsTimeAndDateInStatusField3) {
    hwnd_ = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(hwnd_, nullptr);
    HWND status = Editor().statusBar;
    ASSERT_NE(status, nullptr);
    int edges[8] = {50, 100, 150, 400, 430, 460, 490, -1};
    SendMessageA(status, SB_SETPARTS, 8, reinterpret_cast<LPARAM>(edges));
    SendMessageA(hwnd_, WM_TIMER, 5000, 0);
    char text[128] = {};
    SendMessageA(status, SB_GETTEXTA, 3, reinterpret_cast<LPARAM>(text));
    char date[64] = {};
    GetDateFormatA(0, 0, nullptr, "MM'-'dd'-'yyyy", date, sizeof date);
    std::string t = text;
    ASSERT_GE(t.size(), 16u);
    EXPECT_EQ(t.substr(0, 2), "  ");
    EXPECT_EQ(t.substr(16), date);
    EXPECT_EQ(t[4], ':');
    EXPECT_EQ(t[7], ':');
    // The timer itself runs: the field is rewritten by the 100 ms tick.
    SendMessageA(status, SB_SETTEXTA, 3, reinterpret_cast<LPARAM>("x"));
    DWORD end = GetTickCount() + 3000;
    std::string now;
    while (GetTickCount() < end) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        char buffer[128] = {};
        SendMessageA(status, SB_GETTEXTA, 3, reinterpret_cast<LPARAM>(buffer));
        now = buffer;
        if (now != "x")
            break;
        Sleep(20);
    }
    EXPECT_EQ(now.substr(0, 2), "  ");
}

} // namespace
