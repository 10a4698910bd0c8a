// Format menu "Change Font": the font dialog for the edit, line-number, tree-and-list
// and print fonts, and handing the new fonts to the windows that show them.
#pragma once
#include <windows.h>

namespace vantor {

// Commands 6051-6054: kind 1 edit, 2 line numbers, 3 tree and list, 4 print.
void ChooseEditorFont(int kind);

// Every document control and the colour changer's sample get the current font set.
void SendFontsToControls();
// After the font records changed all at once (settings import): every font made anew.
void ApplyFontSettings();

} // namespace vantor
