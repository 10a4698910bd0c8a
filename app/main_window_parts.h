// The main window procedure hands each message family to the module that owns it.
#pragma once
#include <windows.h>

namespace vantor {

// Creation, close, destroy and the clock timer (start-up and shutdown).
LRESULT OnMainCreate(HWND hwnd);
void OnMainClose(HWND hwnd);
void OnMainDestroy(HWND hwnd);
void OnMainTimer(HWND hwnd, UINT_PTR id);

// Commands and notifications (command routing).
LRESULT RouteCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
LRESULT RouteNotify(HWND hwnd, WPARAM wParam, LPARAM lParam);

// Layout, splitters, owner drawing, colours (main window chrome).
// Returns true when it handled msg; the result goes to *result.
bool ChromeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

} // namespace vantor
