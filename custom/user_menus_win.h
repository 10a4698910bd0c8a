// The Build, Addins, Tools and Help menus built from the registry, and the accelerator
// table with the user's shortcuts after the built-in ones.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "custom/user_menu_items.h"

namespace vantor {

// Start-up: writes missing user code names and default items, inserts the stored items
// into the four menus and installs the accelerator table (Editor().accelerators).
void LoadUserMenus(const std::string &keyPath);
// After the menu editor rewrote the items of menu (1-4): removes its user entries and
// inserts the stored ones again. With the editor's closing flag set, the accelerator
// table is rebuilt from all four menus.
void RebuildUserMenu(int menu);
// Set by the menu editor when it is closed with Close rather than Cancel.
void SetMenuEditorClosing(bool closing);
// The five fields of the stored item id of menu; all empty when it is missing.
UserMenuItem ReadUserMenuItem(const std::string &keyPath, int id, int menu);

// The submenu of the main menu for menu 1-4, found afresh; nullptr when there is none.
HMENU FindUserMenu(HWND mainWindow, int menu);
// The entries the last table was built from: built-in first, then the user shortcuts.
// The menu editor checks new shortcuts against it.
std::vector<AccelEntry> &AcceleratorWorkBuffer();
// The last built-in entry of the Build or Tools menu, taken before any user item went in.
std::string RememberedLastEntry(int menu);
// At exit: the table this module made is destroyed.
void DestroyUserAccelerators();

} // namespace vantor
