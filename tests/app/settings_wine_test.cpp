// The settings key through the real main window: defaults on a fresh account, values
// written at close and read at the next start, "Pos Window" rules, the export file.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "host/editor_state.h"
#include "app/main_window.h"
#include "app/settings_win.h"
#include "app/startup.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/settings_key.h"

using namespace vantor;
using namespace vantor::test;

namespace {

void Pump(DWORD ms) {
    DWORD end = GetTickCount() + ms;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    } while (GetTickCount() < end);
}

std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string raw = ss.str();
    // The registry editor may write UTF-16: keep the low bytes.
    if (raw.size() >= 2 && static_cast<unsigned char>(raw[0]) == 0xFF && static_cast<unsigned char>(raw[1]) == 0xFE) {
        std::string narrow;
        for (std::size_t i = 2; i + 1 < raw.size(); i += 2)
            narrow.push_back(raw[i]);
        return narrow;
    }
    return raw;
}

// The editor does not wait for the registry editor, so the test polls (bounded) for its file.
// regedit writes its export over a while, and is not waited for: the text shows up before
// the file is done, so the file must also stop growing before it counts as written.
bool WaitForFileContaining(const std::string& path, const std::string& text, DWORD timeoutMs) {
    DWORD end = GetTickCount() + timeoutMs;
    std::size_t lastSize = 0;
    int stableChecks = 0;
    while (GetTickCount() < end) {
        std::string contents = ReadFileText(path);
        if (contents.find(text) != std::string::npos) {
            stableChecks = contents.size() == lastSize ? stableChecks + 1 : 0;
            if (stableChecks >= 10) // the same size for a second
                return true;
        }
        lastSize = contents.size();
        Pump(100);
    }
    return false;
}

// Every stored value of s as the store would hold it, for whole-settings comparisons.
MemorySettingsStore Snapshot(Settings s) {
    MemorySettingsStore store;
    s.setupNeeded = false;
    SaveSettings(s, store, Rect32{0, 0, 100000, 100000}, Rect32{0, 0, 10, 10}, nullptr);
    store.values.erase("Pos Window");
    return store;
}

class SettingsKey : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        folder_ = ScratchFolder("settings");
        ApplyCommandLine(("\"" + folder_ + "Vantor.exe\" ").c_str());
        exportFile_ = folder_ + "Registry\\RegVantor.reg";
        DeleteFileA(exportFile_.c_str());
        lib_ = LoadLibraryA("CodeEdit44.dll");
        ASSERT_NE(lib_, nullptr);
        ASSERT_TRUE(RegisterEditorClasses(GetModuleHandleA(nullptr)));
    }
    void TearDown() override {
        if (hwnd_ && IsWindow(hwnd_))
            DestroyWindow(hwnd_);
        Pump(20);
        FreeLibrary(lib_);
        DeleteSettingsKey();
    }
    HWND Open() {
        hwnd_ = CreateMainWindow(GetModuleHandleA(nullptr));
        EXPECT_NE(hwnd_, nullptr);
        return hwnd_;
    }
    void Close() {
        SendMessageA(hwnd_, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(hwnd_));
        hwnd_ = nullptr;
        Pump(20);
    }
    void StoreWindowPos(const WindowPos& p) { SetValue("Pos Window", REG_BINARY, &p, sizeof p); }
    WindowPos StoredWindowPos() {
        DWORD type = 0;
        std::string bytes;
        WindowPos p{-1, -1, -1, -1};
        if (QueryValue("Pos Window", &type, &bytes) && type == REG_BINARY && bytes.size() == sizeof p)
            std::memcpy(&p, bytes.data(), sizeof p);
        return p;
    }

    std::string folder_, exportFile_;
    HMODULE lib_ = nullptr;
    HWND hwnd_ = nullptr;
};

// Each layout pass puts the horizontal splitter's right end at the vertical one and the vertical
// one's bottom at the document area's foot; the other edges are what was stored.
bool IsLaidOutSplitter(const std::string& name) { return name == "Pos SplitH" || name == "Pos SplitV"; }
void ExpectSplittersAsLaidOut(const Settings& got, const Settings& stored) {
    EXPECT_EQ(got.splitH.left, stored.splitH.left);
    EXPECT_EQ(got.splitH.top, stored.splitH.top);
    EXPECT_EQ(got.splitH.bottom, stored.splitH.bottom);
    EXPECT_EQ(got.splitH.right, stored.splitV.left);
    EXPECT_EQ(got.splitV.left, stored.splitV.left);
    EXPECT_EQ(got.splitV.top, stored.splitV.top);
    EXPECT_EQ(got.splitV.right, stored.splitV.right);
}

TEST_F(SettingsKey, FreshAccountGivesEveryDefaultAndNeedsSetup) {
    Open();
    const Settings& s = AppSettings();
    EXPECT_TRUE(s.setupNeeded);
    EXPECT_EQ(s.rootFolder, folder_);
    EXPECT_EQ(s.projectName, "Pgm02");
    MemorySettingsStore got = Snapshot(s), want = Snapshot(Settings());
    EXPECT_EQ(got.values.size(), want.values.size());
    for (const auto& [name, value] : want.values) {
        if (!IsLaidOutSplitter(name)) {
            EXPECT_EQ(got.values[name].bytes, value.bytes) << name;
        }
    }
    ExpectSplittersAsLaidOut(s, Settings());
    // The key exists after the first access, and "Registry\" beside the program.
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Brenk Software\\Vantor V5", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    if (key)
        RegCloseKey(key);
    DWORD attrs = GetFileAttributesA((folder_ + "Registry").c_str());
    EXPECT_NE(attrs, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attrs & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(SettingsKey, ValuesWrittenAtCloseReadBackAtNextStart) {
    const char root[] = "C:\\Vantor\\";
    SetValue("[Default Root Dir]", REG_SZ, root, sizeof root - 1);
    Open();
    ASSERT_FALSE(AppSettings().setupNeeded);
    Settings& s = AppSettings();
    std::uint32_t n = 3;
    for (const DwordSetting& d : kSwitchSettings)
        s.*d.member = (n++ % 2) ? 1 : 0;
    const std::uint32_t numbers[] = {7, 150, 20, 40, 12, 30}; // each within its range, none its default
    for (std::size_t i = 0; i < 6; ++i)
        s.*kNumberSettings[i].member = numbers[i];
    s.syntaxOn = 0;
    s.syntax = true; // the global setting wins
    s.splitH = {0, 222, 150, 224};
    s.splitV = {150, 0, 152, 444};
    s.fontEdit.height = -16;
    std::strcpy(s.fontEdit.faceName, "Lucida Console");
    s.fontLine.weight = 700;
    s.fontTree.italic = 1;
    for (int i = 0; i < kMiscColors; ++i)
        s.colorsMisc[i] = 0x02000000u | (0x030201u * i);
    for (int i = 0; i < kSyntaxColors; ++i)
        s.colorsSyntax[i] = 0x04000000u | (0x11u * i);
    for (int i = 0; i < kCustomColors; ++i)
        s.colorsCust[i] = 0x0F0F0Fu * (i + 1);
    s.projectName = "Demo";
    s.projectFolder = "C:\\Vantor\\Projects\\Demo\\";
    Settings written = s;
    written.syntaxOn = 1;
    MoveWindow(hwnd_, 40, 30, 700, 500, FALSE);
    Close();

    // Stored types and sizes. (The system itself may add a terminating zero to a string
    // written without one, so strings are compared by their text.)
    struct Stored {
        const char* name;
        DWORD type;
        std::size_t size;
        const char* text;
    };
    const Stored stored[] = {{"Pref AutoSave On", REG_DWORD, 4, nullptr},
                             {"Set Shift To", REG_DWORD, 4, nullptr},
                             {"Pos Window", REG_BINARY, 16, nullptr},
                             {"Pos SplitV", REG_BINARY, 16, nullptr},
                             {"FontTree", REG_BINARY, 60, nullptr},
                             {"Colors Misc", REG_BINARY, 112, nullptr},
                             {"Colors Syntax", REG_BINARY, 56, nullptr},
                             {"Colors Cust", REG_BINARY, 64, nullptr},
                             {"szProject Name", REG_SZ, 0, "Demo"},
                             {"[Default load Dir]", REG_SZ, 0, "C:\\Vantor\\Projects\\Demo\\"}};
    for (const Stored& v : stored) {
        DWORD type = 0;
        std::string bytes;
        ASSERT_TRUE(QueryValue(v.name, &type, &bytes)) << v.name;
        EXPECT_EQ(type, v.type) << v.name;
        if (v.text) {
            EXPECT_STREQ(bytes.c_str(), v.text) << v.name;
        } else {
            EXPECT_EQ(bytes.size(), v.size) << v.name;
        }
    }

    Open();
    MemorySettingsStore got = Snapshot(AppSettings()), want = Snapshot(written);
    for (const auto& [name, value] : want.values) {
        if (name != "[Default load Dir]" && !IsLaidOutSplitter(name)) { // written at exit, never read
            EXPECT_EQ(got.values[name].bytes, value.bytes) << name;
        }
    }
    ExpectSplittersAsLaidOut(AppSettings(), written);
    RECT r = {};
    GetWindowRect(hwnd_, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right - r.left, 700);
    EXPECT_EQ(r.bottom - r.top, 500);
}

TEST_F(SettingsKey, OnlyANormalOnScreenWindowStoresItsPosition) {
    const WindowPos before{40, 50, 700, 500};
    enum Shape { kMaximised, kMinimised, kPastRightEdge };
    const std::pair<Shape, const char*> cases[] = {
        {kMaximised, "maximised"}, {kMinimised, "minimised"}, {kPastRightEdge, "past the right edge"}};
    for (const auto& [shape, what] : cases) {
        SCOPED_TRACE(what);
        StoreWindowPos(before);
        Open();
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        // A normal position that differs from the stored one, so a wrongly stored rectangle shows.
        MoveWindow(hwnd_, 60, 70, 650, 450, FALSE);
        Pump(50);
        if (shape == kMaximised)
            ShowWindow(hwnd_, SW_MAXIMIZE);
        else if (shape == kMinimised)
            ShowWindow(hwnd_, SW_MINIMIZE);
        else
            MoveWindow(hwnd_, GetSystemMetrics(SM_CXSCREEN) - 300, 10, 700, 500, FALSE);
        // No pumping here: without a window manager the display driver soon restores an iconic window.
        EXPECT_EQ(IsZoomed(hwnd_) != FALSE, shape == kMaximised);
        EXPECT_EQ(IsIconic(hwnd_) != FALSE, shape == kMinimised);
        Close();
        WindowPos after = StoredWindowPos();
        EXPECT_EQ(after.left, before.left);
        EXPECT_EQ(after.top, before.top);
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
    }
}

TEST_F(SettingsKey, StoredWidthOf100Centres) {
    StoreWindowPos({10, 10, 100, 600});
    Open();
    RECT r = {};
    GetWindowRect(hwnd_, &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 725) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 537) / 2);
    EXPECT_EQ(r.right - r.left, 725);
    EXPECT_EQ(r.bottom - r.top, 537);
}

TEST_F(SettingsKey, AutomaticExportRunsOnceAndTheExplicitOneOverwrites) {
    const std::string keyName = "Brenk Software\\Vantor V5";
    Open();
    Close(); // fresh account: the export file is written
    ASSERT_TRUE(WaitForFileContaining(exportFile_, keyName, 30000));

    // A second close with the file present leaves it alone.
    const std::string marker = "left by the test";
    std::ofstream(exportFile_, std::ios::binary | std::ios::trunc) << marker;
    Open();
    ASSERT_TRUE(AppSettings().setupNeeded); // still no root folder in the key
    Close();
    Pump(3000);
    EXPECT_EQ(ReadFileText(exportFile_), marker);

    // The explicit export replaces it.
    ExportSettings(ExportMode::Export);
    EXPECT_TRUE(WaitForFileContaining(exportFile_, keyName, 30000));
}

TEST_F(SettingsKey, ImportRestoresExportedValues) {
    DWORD width = 8;
    WriteDwordSetting("Set Tab Width", &width);
    AppSettings().rootFolder = folder_;
    CreateDirectoryA((folder_ + "Registry").c_str(), nullptr);
    ExportSettings(ExportMode::Export);
    ASSERT_TRUE(WaitForFileContaining(exportFile_, "Set Tab Width", 30000));
    Pump(500); // let the registry editor finish writing and exit
    width = 2;
    WriteDwordSetting("Set Tab Width", &width);
    ExportSettings(ExportMode::Import);
    DWORD end = GetTickCount() + 30000;
    DWORD value = 0;
    while (GetTickCount() < end) {
        ReadDwordSetting("Set Tab Width", &value);
        if (value == 8)
            break;
        Pump(100);
    }
    EXPECT_EQ(value, 8u);
}

// Closing writes what is in memory, so an import must reach memory or the close undoes it.
TEST_F(SettingsKey, ImportedValuesOutliveTheNextClose) {
    ScriptedPrompter prompter;
    Open();
    AppSettings().rootFolder = folder_;
    CreateDirectoryA((folder_ + "Registry").c_str(), nullptr);
    DWORD width = 8;
    WriteDwordSetting("Set Tab Width", &width);
    ExportSettings(ExportMode::Export);
    ASSERT_TRUE(WaitForFileContaining(exportFile_, "Set Tab Width", 30000));
    Pump(500);
    AppSettings().tabWidth = 2; // changed in this run after the export
    ExportSettings(ExportMode::Import, hwnd_);
    DWORD end = GetTickCount() + 30000;
    while (GetTickCount() < end && prompter.asked.empty())
        Pump(100);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, kSettingsImportedNotice);
    EXPECT_EQ(AppSettings().tabWidth, 8u);
    Close();
    DWORD stored = 0;
    ReadDwordSetting("Set Tab Width", &stored);
    EXPECT_EQ(stored, 8u);
}

TEST_F(SettingsKey, RegistryEditorThatCannotStartShowsItsCommandLine) {
    ScriptedPrompter prompter;
    AppSettings().rootFolder = folder_ + "no such folder\\"; // the process cannot start in it
    ExportSettings(ExportMode::Export);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, ExportCommandLine(ExportMode::Export, AppSettings().rootFolder));
    EXPECT_EQ(prompter.asked[0].caption, "Vantor V5.0 - ");
    EXPECT_EQ(prompter.asked[0].flags, static_cast<UINT>(MB_OK));
}

} // namespace
