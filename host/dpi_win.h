// The DPI the editor's windows are drawn for: the main window's monitor (per-monitor aware
// on Windows 10 and later, the system DPI before that).
#pragma once
#include <windows.h>

namespace vantor {

// GetDpiForWindow where the system has it, else the screen's LOGPIXELSY.
int WindowDpi(HWND hwnd);
// The DPI fonts and layout are made for now; 96 until the main window sets it.
int EditorDpi();
void SetEditorDpi(int dpi);
// A stored (96-DPI) font height for the editor's DPI, and back.
LONG FontHeightForDpi(LONG storedHeight);
LONG StoredFontHeight(LONG shownHeight);

} // namespace vantor
