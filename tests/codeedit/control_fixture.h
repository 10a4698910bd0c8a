// A CodeEdit44 control inside a test window whose procedure records the notifications.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codeedit/editctl.h"

namespace codeedit_test {

struct Recorded {
    std::vector<codeedit::SelChangeInfo> selChanges;
    int changes = 0;
    int ctrlWheels = 0;
    int contextMenus = 0;
};

inline Recorded gRecorded;

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NOTIFY: {
        auto *hdr = reinterpret_cast<const NMHDR *>(lParam);
        if (hdr->code == EN_SELCHANGE)
            gRecorded.selChanges.push_back(*reinterpret_cast<const codeedit::SelChangeInfo *>(lParam));
        return 0;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE)
            ++gRecorded.changes;
        return 0;
    case WM_CONTEXTMENU:
        ++gRecorded.contextMenus;
        return 0;
    case WM_MOUSEWHEEL:
        if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL)
            ++gRecorded.ctrlWheels;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

class ControlTest : public ::testing::Test {
protected:
    static constexpr int kControlId = 4444;

    void SetUp() override {
        lib_ = LoadLibraryA("CodeEdit44.dll");
        ASSERT_NE(lib_, nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "CodeEditTestParent";
        RegisterClassA(&wc);
        parent_ = CreateWindowExA(0, "CodeEditTestParent", "test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        ASSERT_NE(parent_, nullptr);
        edit_ = CreateWindowExA(WS_EX_STATICEDGE, "CodeEdit44", "",
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_MULTILINE |
                                    ES_NOHIDESEL | ES_SAVESEL,
                                0, 0, 600, 400, parent_, reinterpret_cast<HMENU>(kControlId), wc.hInstance, nullptr);
        ASSERT_NE(edit_, nullptr);
        vantor::editctl::ExLimitText(edit_, 8000000);
        gRecorded = Recorded{};
    }

    void TearDown() override {
        if (parent_)
            DestroyWindow(parent_);
        if (lib_)
            FreeLibrary(lib_);
    }

    static void Pump() {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }

    HMODULE lib_ = nullptr;
    HWND parent_ = nullptr;
    HWND edit_ = nullptr;
};

} // namespace codeedit_test
