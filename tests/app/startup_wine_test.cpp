// The editor starts in-process: libraries load, classes register, the main window opens.
#include <gtest/gtest.h>

#include "app/editor_state.h"
#include "app/main_window.h"
#include "app/strings.h"

using namespace vantor;

TEST(Startup, MainWindowOpensWithCaptionAndMenu) {
    HMODULE lib = LoadLibraryA("CodeEdit44.dll");
    ASSERT_NE(lib, nullptr);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_TRUE(RegisterEditorClasses(instance));
    HWND hwnd = CreateMainWindow(instance);
    ASSERT_NE(hwnd, nullptr);
    char title[64] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_STREQ(title, kCaption);
    EXPECT_NE(GetMenu(hwnd), nullptr);
    DestroyWindow(hwnd);
    FreeLibrary(lib);
}
