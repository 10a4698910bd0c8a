#include "app/main_window.h"

#include "app/main_window_parts.h"

#include <algorithm>
#include <vector>

#include "app/clipboard_watch.h"
#include "app/dpi.h"
#include "app/features.h"
#include "app/frame_events.h"
#include "host/dpi_win.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "core/exception_barrier.h"
#include "app/settings_win.h"
#include "core/strings.h"
#include "resources/resource_ids.h"

namespace vantor {

EditorState& Editor() {
    static EditorState state;
    return state;
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnMainCreate(hwnd);
    case WM_CLOSE:
        OnMainClose(hwnd);
        return 0;
    case WM_DESTROY:
        OnMainDestroy(hwnd);
        return 0;
    case WM_TIMER:
        OnMainTimer(hwnd, wParam);
        return 0;
    case WM_COMMAND:
        return RouteCommand(hwnd, wParam, lParam);
    case WM_NOTIFY:
        return RouteNotify(hwnd, wParam, lParam);
    case kSettingsImportedMessage:
        OnSettingsImported(hwnd);
        return 0;
    default: {
        LRESULT result = 0;
        if (Taken(Hooks().message, hwnd, msg, wParam, lParam, &result))
            return result;
        if (ClipboardWatchMessage(hwnd, msg, wParam, lParam, &result))
            return result;
        if (ChromeMessage(hwnd, msg, wParam, lParam, &result))
            return result;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    }
}

LRESULT CALLBACK WorkAreaProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: {
        HWND child = GetWindow(hwnd, GW_CHILD);
        if (child)
            MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    case WM_COMMAND:
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

bool RegisterEditorClasses(HINSTANCE instance) {
    // The features bind their commands and events before any window can send one.
    RegisterFeatures();
    // The frame's own classes, then the features'.
    std::vector<FeatureHooks::WindowClass> classes = {
        {kMainClass, GuardedWindowProc<MainWindowProc>, COLOR_BTNFACE + 1},
        {"WorkArea", GuardedWindowProc<WorkAreaProc>, COLOR_BTNFACE + 1},
    };
    const std::vector<FeatureHooks::WindowClass>& featureClasses = Hooks().windowClasses;
    classes.insert(classes.end(), featureClasses.begin(), featureClasses.end());
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_VANTOR));
    for (const FeatureHooks::WindowClass& c : classes) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_BYTEALIGNWINDOW | CS_BYTEALIGNCLIENT;
        wc.lpfnWndProc = c.proc;
        wc.hInstance = instance;
        wc.hIcon = icon;
        wc.hIconSm = icon;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(c.brush));
        wc.lpszClassName = c.name;
        WNDCLASSEXA existing = {};
        if (GetClassInfoExA(instance, c.name, &existing))
            continue; // tests create the window more than once per process
        if (!RegisterClassExA(&wc))
            return false;
    }
    return true;
}

HWND CreateMainWindow(HINSTANCE instance) {
    HMENU menu = LoadMenuA(instance, "MainMenu");
    WindowPos stored;
    bool haveStored = ReadWindowPos(&stored);
    // A position on a monitor that is gone would open the editor where nobody sees it.
    RECT storedRect = {stored.left, stored.top, stored.left + stored.width, stored.top + stored.height};
    if (haveStored && !MonitorFromRect(&storedRect, MONITOR_DEFAULTTONULL))
        haveStored = false;
    WindowPos pos = InitialWindowPos(haveStored, stored, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    // The first run's size is designed at 96 DPI; a stored one is the user's own.
    if (!haveStored || pos.width != stored.width) {
        const int dpi = WindowDpi(nullptr);
        const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
        pos.width = std::min(ScaleToDpi(pos.width, dpi), screenWidth * 9 / 10);
        pos.height = std::min(ScaleToDpi(pos.height, dpi), screenHeight * 9 / 10);
        pos.left = (screenWidth - pos.width) / 2;
        pos.top = (screenHeight - pos.height) / 2;
    }
    HWND hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, kMainClass, kCaption,
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, pos.left, pos.top, pos.width,
                                pos.height, nullptr, menu, instance, nullptr);
    if (!hwnd && menu)
        DestroyMenu(menu);
    return hwnd;
}

} // namespace vantor
