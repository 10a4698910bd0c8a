// What the modeless tool dialogs share: their colours (the "Dialogs" background with the
// scheme's dialog text, the field colours for fields, lists and titles) and the way they close.
#pragma once
#include <windows.h>

#include "core/settings.h"

namespace vantor {

// The "Dialogs" background: "Colors Misc" entry 6 without its style bits.
COLORREF DialogBackground();
// A "Colors Chrome" entry without style bits.
COLORREF ChromeColour(int entry);
// A solid brush of that colour, kept for the rest of the run (schemes use a handful).
HBRUSH SchemeBrush(COLORREF colour);
// Dialog and plain static texts on the dialog background. The brush is the scheme's current
// one, so a dialog left open across a scheme change follows it (dialogBrush is unused).
HBRUSH PaintOnDialog(HDC dc, HBRUSH dialogBrush = nullptr);
// Fields, lists and titles: the field colours (cyan on black in the classic scheme).
HBRUSH PaintField(HDC dc);
// Lighter panels inside dialogs (module chooser, menu editor, includes).
HBRUSH PaintOnPanel(HDC dc);
// True for an edit control (read-only ones ask for static colours).
bool IsEditControl(HWND control);

// Forgets the dialog as the loop's modeless tool (when it is), gives the current
// edit control the focus and destroys the dialog.
void CloseToolDialog(HWND dialog);

} // namespace vantor
