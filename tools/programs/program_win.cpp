/*
 * Reads window text, fills the clipboard, creates child controls and pumps messages through the
 * ANSI Win32 calls. The helpers keep no state between calls and do not depend on one another.
 */
#include "tools/programs/program_win.h"

#include <cstring>

namespace vantor::programs {

std::string WindowText(HWND hwnd) {
    int len = GetWindowTextLengthA(hwnd);
    if (len <= 0)
        return {};
    // The extra byte takes the NUL that GetWindowTextA writes; the resize then cuts the text to
    // the count really copied, so 5 characters need 6 bytes.
    std::string text(static_cast<std::size_t>(len) + 1, '\0');
    int got = GetWindowTextA(hwnd, &text[0], len + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

bool PutOnClipboard(HWND owner, const std::string &text) {
    // CF_TEXT needs movable global memory and a closing NUL, hence the extra byte.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!mem)
        return false;
    if (void *p = GlobalLock(mem)) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
    }
    if (!OpenClipboard(owner)) {
        GlobalFree(mem);
        return false;
    }
    EmptyClipboard();
    bool ok = SetClipboardData(CF_TEXT, mem) != nullptr;
    CloseClipboard();
    if (!ok)
        GlobalFree(mem); // the clipboard owns it only once it is set
    return ok;
}

HWND MakeControl(HWND parent, const char *cls, const char *text, DWORD style, int x, int y, int w, int h, int id,
                 DWORD exStyle) {
    HWND hwnd = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return hwnd;
}

int RunMessageLoop(HWND dialogLike, HACCEL accel) {
    MSG msg;
    // Testing for more than 0 ends the loop on WM_QUIT (0) and on an error (-1) alike.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Accelerators come first, since IsDialogMessageA could use up the key.
        if (accel && TranslateAcceleratorA(dialogLike, accel, &msg))
            continue;
        if (IsWindow(dialogLike) && IsDialogMessageA(dialogLike, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

} // namespace vantor::programs
