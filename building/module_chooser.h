// The module chooser: a modeless dialog in which the user picks the modules of
// a multi-module folder and may correct the project name. "Extract" finishes
// the build command set and posts the interrupted build command again.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// Creates the chooser hidden, owned by owner and placed left of buildWindow
// (which may be null), or empties the list of the one that exists.
HWND PrepareModuleChooser(HWND owner, HWND buildWindow);
// Adds a module name to the (sorted) list.
void AddChooserModule(const std::string &name);
// Puts the project name into the edit, selects the first entry and shows the
// chooser; command is the build command that waits for it.
void ShowModuleChooser(const std::string &projectName, int command, const std::string &masmFolder);
// The chooser while it exists, else nullptr.
HWND ModuleChooserWindow();

} // namespace vantor
