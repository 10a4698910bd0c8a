// The goto dialog (4801): a line number, or a procedure picked from the document's list.
#pragma once
#include <windows.h>

namespace vantor {

// Command 6036: opens the modeless dialog, unless it is open or the document is empty.
void ShowGotoDialog();
// The open dialog, or nullptr.
HWND GotoDialogWindow();

} // namespace vantor
