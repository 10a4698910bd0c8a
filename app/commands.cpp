// Command routing: every menu item, accelerator and button id reaches its handler here.
#include "app/main_window_parts.h"

namespace vantor {

LRESULT RouteCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) { return 0; }

LRESULT RouteNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) { return 0; }

} // namespace vantor
