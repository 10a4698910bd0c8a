// Main window chrome: child windows, layout, splitters, owner drawing.
#include "app/main_window_parts.h"

namespace vantor {

bool ChromeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) { return false; }

} // namespace vantor
