// Small Win32 helpers that the builder programs, the calculator and the samples share.
#pragma once
#include <windows.h>

#include <string>

namespace vantor::programs {

std::string WindowText(HWND hwnd);
// Puts the text on the clipboard as CF_TEXT; false when the clipboard is busy.
bool PutOnClipboard(HWND owner, const std::string &text);
// A child control in the dialog font.
HWND MakeControl(HWND parent, const char *cls, const char *text, DWORD style, int x, int y, int w, int h, int id,
                 DWORD exStyle = 0);
// The message loop, with Tab and Enter handled as in a dialog for the window given.
int RunMessageLoop(HWND dialogLike, HACCEL accel = nullptr);

} // namespace vantor::programs
