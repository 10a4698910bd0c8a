// The modeless preferences dialog "Change Default Parameters" (command 6091).
#pragma once
#include <windows.h>

namespace vantor {

// Opens the dialog, owned by the current edit control, as the loop's modeless tool;
// does nothing while it or another tool dialog is open.
void ShowPreferences();
// The open dialog, or nullptr.
HWND PreferencesWindow();

} // namespace vantor
