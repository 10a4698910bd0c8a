// The copy-file dialog (command 6131, dialog 4808): copies the project's .dll,
// .lib, .inc or .exe to a place the user chooses.
#pragma once
#include <windows.h>

namespace vantor {

// Command 6131: opens the dialog for the current document's folder; nothing while it is open.
void ShowCopyFile();
// The open dialog, or nullptr.
HWND CopyFileDialog();

} // namespace vantor
