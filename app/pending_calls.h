// Call points into modules that are still being written. Each function is the place
// where the command or notification reaches its owner; it does nothing yet. When the
// owner's module arrives, its own function replaces the entry here.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace vantor::pending {

// tool libraries and work area module
void ToolCommand(int id);      // 6181-6184, 6222, 2001
void WorkAreaCommand(int id);  // 601-605
void HideToolCompanion(char tool);  // 'R' resource editor, 'C' control builder
void ShowToolCompanion(char tool);
void CloseToolOfTab(char tool);


} // namespace vantor::pending
