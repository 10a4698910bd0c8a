#include "host/dpi_win.h"

#include "app/dpi.h"

namespace vantor {
namespace {

int gDpi = kBaseDpi;

} // namespace

int WindowDpi(HWND hwnd) {
    // Windows 10 1607 and later; looked up at run time so the program still starts on XP.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && hwnd) {
        UINT dpi = getDpiForWindow(hwnd);
        if (dpi)
            return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kBaseDpi;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}

int EditorDpi() { return gDpi; }

void SetEditorDpi(int dpi) { gDpi = dpi > 0 ? dpi : kBaseDpi; }

LONG FontHeightForDpi(LONG storedHeight) { return ScaleToDpi(storedHeight, gDpi); }

LONG StoredFontHeight(LONG shownHeight) { return ScaleFromDpi(shownHeight, gDpi); }

} // namespace vantor
