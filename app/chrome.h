// The main window's chrome: child windows, fonts, layout, status texts, tooltips and
// owner drawing (what features use of it is host/chrome.h).
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "codeedit/codeedit_messages.h"
#include "host/chrome.h"

namespace vantor {

// Creation steps of the main window.
// Status bar, toolbars, selector and list, the 9 x 9 bitmap. False when the status bar or
// the main toolbar cannot be made: creation stops there.
bool CreateChromeWindows(HWND mainWindow);
// Interface fonts and the fonts of the toolbars, selector and list.
void CreateChromeFonts(HWND mainWindow);
// After a change of DPI: the same fonts at the new size, handed to the windows that hold them.
void RecreateChromeFonts(HWND mainWindow);
// The splitter tracker's offset and the list brush (after the other windows exist).
void InitLayoutConstants(HWND mainWindow);
// Fonts, brushes, bitmaps and image lists made above.
void DestroyChrome(HWND mainWindow);

// The edit control that layout and the status row treat as current.
HWND CurrentEditControl(HWND mainWindow);

// EN_SELCHANGE from an edit control: the row text, column and selection length.
void OnEditSelChange(HWND mainWindow, const codeedit::SelChangeInfo &info);
// The current row text (field 1).
const char *StatusRowText();

// TTN_NEEDTEXT (A or W) from any toolbar's tooltips.
LRESULT OnToolTipText(HWND mainWindow, NMHDR *header);
// The tooltip text of a toolbar command: the string table, or the user-code name.
std::string ToolTipTextFor(int command);

} // namespace vantor
