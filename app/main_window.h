#pragma once
#include <windows.h>

namespace vantor {

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WorkAreaProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers the editor's window classes; false when one fails.
bool RegisterEditorClasses(HINSTANCE instance);
// Creates the main window (hidden); nullptr on failure.
HWND CreateMainWindow(HINSTANCE instance);

} // namespace vantor
