// Call points into modules that are still being written. Each function is the place
// where the command or notification reaches its owner; it does nothing yet. When the
// owner's module arrives, its own function replaces the entry here.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace vantor::pending {

// printing module
void PageSetup(); // 6010
void Print();     // 6011


// preferences module
void ShowPreferences(); // 6091

// new-project module
void ShowNewProject(int mode);  // 6121-6123: modes 1, 2, 3
void CreateAddinTemplate();     // 6124

// copy-file module
void ShowCopyFile(); // 6131

// tool libraries and work area module
void ToolCommand(int id);      // 6181-6184, 6222, 2001
void WorkAreaCommand(int id);  // 601-605
void HideToolCompanion(char tool);  // 'R' resource editor, 'C' control builder
void ShowToolCompanion(char tool);
void CloseToolOfTab(char tool);

// key translator, system information
void ShowKeyTranslator(); // 6193
void ShowSystemInfo();    // 6214

} // namespace vantor::pending
