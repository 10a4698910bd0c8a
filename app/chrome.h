// The main window's chrome: child windows, fonts, layout, status texts, tooltips,
// owner drawing and the coloured push buttons that dialogs share.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "codeedit/codeedit_messages.h"

namespace vantor {

// What the chrome needs from modules that own other windows. Unset hooks are skipped.
struct ChromeHooks {
    std::function<void(int width, int height)> sizeToolWindows; // open resource editor / control builder
    std::function<HWND()> colourChanger;                        // the open colour changer, if any
};
ChromeHooks &Chrome();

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

// Lays out every pane for the current client size and shown panes.
void LayoutMainWindow(HWND mainWindow);
// The edit control that layout and the status row treat as current.
HWND CurrentEditControl(HWND mainWindow);

// Status bar: the file-size text in field 0 for a document length.
void ShowDocumentLength(HWND mainWindow, std::uint32_t length);
// A short note in field 0 (such as a count of replacements); the next change of the
// document's length puts the file size back.
void ShowStatusNote(const std::string &text);
// EN_SELCHANGE from an edit control: the row text, column and selection length.
void OnEditSelChange(HWND mainWindow, const codeedit::SelChangeInfo &info);
// The current row text (field 1).
const char *StatusRowText();

// TTN_NEEDTEXT (A or W) from any toolbar's tooltips.
LRESULT OnToolTipText(HWND mainWindow, NMHDR *header);
// The tooltip text of a toolbar command: the string table, or the user-code name.
std::string ToolTipTextFor(int command);

// Coloured push buttons: the dialog that owns the button gets WM_COMMAND with its id on button up.
enum class ButtonScheme { Accept, Close, Green, Dark, Orange };
// Replaces the button's window procedure; listFont draws with the list font (colour changer).
void MakeColoredButton(HWND button, ButtonScheme scheme, bool listFont = false);
void MakeColoredButton(HWND dialog, int id, ButtonScheme scheme, bool listFont = false);
// The background and text colours a scheme paints with (pressed buttons use kPressedFace).
struct ButtonColors {
    COLORREF face, text;
};
ButtonColors SchemeColors(ButtonScheme scheme, bool enabled);
constexpr COLORREF kPressedFace = 0x929292;

} // namespace vantor
