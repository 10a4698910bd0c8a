// Keeps the clipboard-dependent menu and button states (Paste, Empty Clipboard) current
// while text is copied in other programs. A greyed item would also swallow its shortcut.
#pragma once
#include <windows.h>

namespace vantor {

// Registers for clipboard changes: the format listener where the system has one, else the
// viewer chain.
void StartClipboardWatch(HWND mainWindow);
void StopClipboardWatch(HWND mainWindow);
// Handles the clipboard notifications; refreshes on menu opening and activation and lets
// those pass on (returns false for them).
bool ClipboardWatchMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Applies the states that depend on the clipboard only.
void RefreshClipboardStates();
// True while the listener (not the viewer chain) is in use.
bool UsingClipboardListener();

} // namespace vantor
