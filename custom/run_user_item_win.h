// Carrying out a chosen user menu item, and what an add-in may ask the main window.
#pragma once
#include <windows.h>

namespace vantor {

// Add-in queries: each answers with the address of a block of 32-bit values that stays
// valid for the life of the editor.
constexpr UINT kAddinHandlesQuery = 1074;  // main window, menu, icon, toolbar, status bar, edit control, item id
constexpr UINT kAddinRoutinesQuery = 1075; // number-to-text, text-to-number, menu state refresh
constexpr UINT kAddinTextsQuery = 1076;    // program folder, file path, file name, project, project folder, key

// id is the item's command id, menu 1 Build, 2 Addins, 3 Tools, 4 Help.
void RunUserMenuItem(int id, int menu);
// The main window's answer to one of the three queries (0 for any other message).
LRESULT AnswerAddinQuery(UINT msg);

} // namespace vantor
