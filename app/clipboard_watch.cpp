#include "app/clipboard_watch.h"

#include "host/command_states_win.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

#ifndef WM_CLIPBOARDUPDATE
constexpr UINT WM_CLIPBOARDUPDATE = 0x031D;
#endif

using ListenerCall = BOOL(WINAPI*)(HWND);

struct ClipboardWatch {
    bool listening = false;
    bool inChain = false;
    HWND nextViewer = nullptr;
};

ClipboardWatch& W() {
    static ClipboardWatch watch;
    return watch;
}

// Vista and later only; XP has the viewer chain alone.
ListenerCall UserCall(const char* name) {
    HMODULE user = GetModuleHandleA("user32.dll");
    return user ? reinterpret_cast<ListenerCall>(reinterpret_cast<void*>(GetProcAddress(user, name))) : nullptr;
}

bool IsClipboardItem(int id) { return id == IDM_EDIT_PASTE || id == IDM_EDIT_EMPTY_CLIPBOARD; }

} // namespace

void RefreshClipboardStates() {
    CommandStates all = ComputeCommandStates(TakeCommandSnapshot());
    CommandStates some;
    for (const MenuItemState& item : all.items)
        if (IsClipboardItem(item.id))
            some.items.push_back(item);
    for (const ButtonState& button : all.buttons)
        if (IsClipboardItem(button.id))
            some.buttons.push_back(button);
    ApplyCommandStates(some);
}

void StartClipboardWatch(HWND mainWindow) {
    ClipboardWatch& w = W();
    if (ListenerCall add = UserCall("AddClipboardFormatListener"))
        w.listening = add(mainWindow) != FALSE;
    if (!w.listening) {
        // The first WM_DRAWCLIPBOARD arrives inside this call, before nextViewer is known.
        w.inChain = true;
        w.nextViewer = SetClipboardViewer(mainWindow);
    }
}

void StopClipboardWatch(HWND mainWindow) {
    ClipboardWatch& w = W();
    if (w.listening) {
        if (ListenerCall remove = UserCall("RemoveClipboardFormatListener"))
            remove(mainWindow);
    } else if (w.inChain) {
        ChangeClipboardChain(mainWindow, w.nextViewer);
    }
    w = ClipboardWatch();
}

bool UsingClipboardListener() { return W().listening; }

bool ClipboardWatchMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    ClipboardWatch& w = W();
    *result = 0;
    switch (msg) {
    case WM_CLIPBOARDUPDATE:
        RefreshClipboardStates();
        return true;
    case WM_DRAWCLIPBOARD:
        RefreshClipboardStates();
        if (w.nextViewer)
            SendMessageA(w.nextViewer, msg, wParam, lParam);
        return true;
    case WM_CHANGECBCHAIN:
        if (reinterpret_cast<HWND>(wParam) == w.nextViewer)
            w.nextViewer = reinterpret_cast<HWND>(lParam);
        else if (w.nextViewer)
            SendMessageA(w.nextViewer, msg, wParam, lParam);
        return true;
    case WM_INITMENUPOPUP:
        RefreshClipboardStates();
        ApplyStatesToPopup(reinterpret_cast<HMENU>(wParam));
        return false;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            RefreshClipboardStates();
        return false;
    default:
        (void)hwnd;
        return false;
    }
}

} // namespace vantor
