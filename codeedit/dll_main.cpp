// CodeEdit44.dll: loading the library registers the "CodeEdit44" class.
#include <windows.h>

#include "codeedit/codeedit_messages.h"

namespace {

LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
        wc.lpfnWndProc = ControlProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
        wc.lpszClassName = "CodeEdit44";
        RegisterClassExA(&wc);
    } else if (reason == DLL_PROCESS_DETACH) {
        UnregisterClassA("CodeEdit44", instance);
    }
    return TRUE;
}
