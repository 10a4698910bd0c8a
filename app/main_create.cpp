// Main window creation, close and destroy (start-up and shutdown).
#include "app/editor_state.h"
#include "app/main_window_parts.h"

namespace vantor {

LRESULT OnMainCreate(HWND hwnd) {
    Editor().mainWindow = hwnd;
    return 0;
}

void OnMainClose(HWND hwnd) { DestroyWindow(hwnd); }

void OnMainDestroy(HWND hwnd) {
    Editor().mainWindow = nullptr;
    PostQuitMessage(0);
}

void OnMainTimer(HWND hwnd, UINT_PTR id) {}

} // namespace vantor
