// Keys every code editor has that the menus do not show: cycling the document tabs,
// repeating the last search, closing a tab with the middle button.
#pragma once
#include <windows.h>

namespace vantor {

// The next (step 1) or previous (-1) document tab, wrapping round; "Lines" is skipped.
int CycledTab(int current, int count, int step);
// A middle click on a document tab closes it.
void InstallTabMiddleClick(HWND tabControl);

} // namespace vantor
