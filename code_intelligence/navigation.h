// Making a caret move visible: centring the caret line with its marker, the procedure the
// caret is in (status-bar field 2), and the tip with the top line number while scrolling.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// Scrolls the caret line of the current document to the middle of its window and focuses
// it; unless centreOnly, puts the 9 x 9 marker at the line's left edge and shows the line's
// procedure. Call it after moving the caret.
void CenterCaretLine(bool centreOnly);

// The 0-based line the caret procedure is shown for (set by CenterCaretLine and clicks).
int TargetLine();
// Shows in status-bar field 2 the procedure that holds line of the current document
// ("asm" documents only; empty otherwise or when no procedure stands above it).
void ShowProcedureOfLine(int line);
// Left button press in a document control, before the control moves its caret: the
// procedure of the line under the pointer.
void ShowCaretProcedure(HWND edit, LPARAM mousePoint);

// After a document control handled WM_VSCROLL: shows "Line: n" for the first visible line
// beside the pointer, or closes the tip at SB_ENDSCROLL.
void ShowScrollTip(HWND edit, int scrollCode);
HWND ScrollTipWindow();
std::string ScrollTipText();

} // namespace vantor
