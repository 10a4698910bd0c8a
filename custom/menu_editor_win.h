// Options menu "Edit Menus" (6092) and "Edit User &Code Names" (6093): two modeless
// dialogs with one procedure. The menu editor rewrites one user menu's stored items at
// every change and has it rebuilt; the code names editor renames the user-code entries.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

void ShowMenuEditor();
void ShowUserCodeNamesEditor();

// The open editor dialog of either kind, or nullptr.
HWND MenuEditorWindow();

// Fills the editor's lists with the stored items of menu 1-4.
void LoadMenuIntoEditor(int menu);
// Writes the chosen menu from the editor's lines, then rebuilds that menu.
void SaveEditedMenu();

} // namespace vantor
