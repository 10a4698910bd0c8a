// What the modeless tool dialogs share: their colours ("Dialogs" background with
// black text, cyan on black for fields) and the way they close.
#pragma once
#include <windows.h>

namespace vantor {

inline constexpr COLORREF kToolFieldText = RGB(0, 255, 255);

// The "Dialogs" background: "Colors Misc" entry 6 without its style bits.
COLORREF DialogBackground();
// Dialog and plain static texts: black on the background brush (made by the caller).
HBRUSH PaintOnDialog(HDC dc, HBRUSH dialogBrush);
// Fields, lists and titles: cyan on the black stock brush.
HBRUSH PaintCyanOnBlack(HDC dc);
// True for an edit control (read-only ones ask for static colours).
bool IsEditControl(HWND control);

// Forgets the dialog as the loop's modeless tool (when it is), gives the current
// edit control the focus and destroys the dialog.
void CloseToolDialog(HWND dialog);

} // namespace vantor
