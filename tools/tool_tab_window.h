// What the two tool-tab libraries share: a main window class that covers the tab's edit
// control and a companion class for the floating tool window beside it.
#pragma once
#include <windows.h>

namespace vantor::tooltab {

inline void UnregisterClasses(HINSTANCE module, const char *mainClass, const char *companionClass) {
    UnregisterClassA(mainClass, module);
    UnregisterClassA(companionClass, module);
}

// Registers both classes afresh: a class left from an earlier load would point at old code.
inline bool RegisterClasses(HINSTANCE module, const char *mainClass, WNDPROC mainProc, const char *companionClass,
                            WNDPROC companionProc) {
    UnregisterClasses(module, mainClass, companionClass);
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpfnWndProc = mainProc;
    wc.lpszClassName = mainClass;
    if (!RegisterClassExA(&wc))
        return false;
    wc.lpfnWndProc = companionProc;
    wc.lpszClassName = companionClass;
    return RegisterClassExA(&wc) != 0;
}

// The companion floats near the top right corner of the tab's edit control, owned by the
// editor's main window so that it stays above it.
inline HWND CreateCompanion(HINSTANCE module, const char *className, const char *title, HWND host, HWND owner,
                            int width, int height) {
    RECT frame = {};
    GetWindowRect(host, &frame);
    return CreateWindowExA(WS_EX_TOOLWINDOW, className, title, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                           frame.right - width - 24, frame.top + 8, width, height, owner, nullptr, module, nullptr);
}

} // namespace vantor::tooltab
