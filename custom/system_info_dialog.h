// The modeless "System Information" dialog (command 6214).
#pragma once
#include <windows.h>

namespace vantor {

// Opens the dialog (or brings the open one forward), owned by the current edit control,
// as the loop's modeless dialog.
void ShowSystemInfo();
// The open dialog, or nullptr.
HWND SystemInfoWindow();

} // namespace vantor
