// A real main window for Wine tests of the tabs and commands, with a clean settings key.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include "host/editor_state.h"
#include "app/main_window.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "tests/support/settings_key.h"

namespace vantor::test {

// Records the CodeEdit44 messages (5000-5099) a control receives, then passes them on.
class MessageLog {
public:
    struct Entry {
        HWND hwnd;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    static MessageLog& Get() {
        static MessageLog log;
        return log;
    }
    void Watch(HWND hwnd) {
        if (!hwnd || original_.count(hwnd))
            return;
        original_[hwnd] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageLog::Proc)));
    }
    void Clear() { entries.clear(); }
    void Reset() {
        entries.clear();
        original_.clear();
    }
    int Count(HWND hwnd, UINT msg) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.hwnd == hwnd && e.msg == msg;
        return n;
    }
    int Count(UINT msg) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.msg == msg;
        return n;
    }
    std::vector<Entry> entries;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        MessageLog& log = Get();
        if (msg >= 5000 && msg < 5100)
            log.entries.push_back({hwnd, msg, wParam, lParam});
        WNDPROC proc = log.original_.count(hwnd) ? log.original_[hwnd] : DefWindowProcA;
        return CallWindowProcA(proc, hwnd, msg, wParam, lParam);
    }
    std::map<HWND, WNDPROC> original_;
};

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteSettingsKey();
        lib_ = LoadLibraryA("CodeEdit44.dll");
        ASSERT_NE(lib_, nullptr);
        HINSTANCE instance = GetModuleHandleA(nullptr);
        Editor().instance = instance;
        ASSERT_TRUE(RegisterEditorClasses(instance));
        main_ = CreateMainWindow(instance);
        ASSERT_NE(main_, nullptr);
        MessageLog::Get().Reset();
    }
    void TearDown() override {
        MessageLog::Get().Reset();
        if (IsWindow(main_))
            DestroyWindow(main_);
        Pump();
        FreeLibrary(lib_);
        DeleteSettingsKey();
    }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    void Command(int id) { SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Selects a tab the way a click does: the control changes, then the main window is told.
    void ClickTab(int index) {
        HWND tabs = TabControl();
        SendMessageA(tabs, TCM_SETCURSEL, index, 0);
        NMHDR header = {tabs, static_cast<UINT_PTR>(kTabControlId), static_cast<UINT>(TCN_SELCHANGE)};
        SendMessageA(main_, WM_NOTIFY, kTabControlId, reinterpret_cast<LPARAM>(&header));
    }
    std::vector<std::string> TabTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < TabCount(); ++i)
            texts.push_back(TabText(i));
        return texts;
    }
    // Opens a named document in a new tab, as the files module does.
    int OpenNamed(const std::string& path, int kind) {
        EditorState& ed = Editor();
        ed.docPath = path;
        ed.docTitle = path.substr(path.find_last_of('\\') + 1);
        if (!NewFileTab())
            return 0;
        SetTabKind(CurrentTab(), kind);
        return CurrentTab();
    }
    // Shown as far as the window itself goes (the main window stays hidden in tests).
    static bool Shown(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }
    std::string Title() const {
        char text[300] = {};
        GetWindowTextA(main_, text, sizeof text);
        return text;
    }
    void TypeInto(HWND edit, const char* text) {
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    }

    HMODULE lib_ = nullptr;
    HWND main_ = nullptr;
};

} // namespace vantor::test
