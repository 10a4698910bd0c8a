// What features reach of the main window's chrome: hooks for the windows they own,
// the layout, the status bar and the coloured push buttons that dialogs share.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

namespace vantor {

// What the chrome needs from modules that own other windows. Unset hooks are skipped.
struct ChromeHooks {
    std::function<void(int width, int height)> sizeToolWindows; // open resource editor / control builder
    std::function<HWND()> colourChanger;                        // the open colour changer, if any
};
ChromeHooks &Chrome();

// Lays out every pane for the current client size and shown panes.
void LayoutMainWindow(HWND mainWindow);

// Status bar: the file-size text in field 0 for a document length.
void ShowDocumentLength(HWND mainWindow, std::uint32_t length);
// A short note in field 0 (such as a count of replacements); the next change of the
// document's length puts the file size back.
void ShowStatusNote(const std::string &text);
// Writes text into a field of the main window's status bar; false when there is none yet.
bool SetStatusField(HWND mainWindow, int field, const char* text);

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
