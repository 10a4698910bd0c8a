// Format menu "Color Schemes": the built-in schemes, the user's own from the root
// folder's "Schemes\", "Save Scheme As...", and applying colours to every window at once.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "custom/colour_schemes.h"

namespace vantor {

// The root folder's "Schemes\".
std::string SchemesFolder();
// The names of the scheme files there, sorted, at most as many as the menu has ids for.
std::vector<std::string> UserSchemeNames();

// WM_INITMENUPOPUP: when menu is the "Color Schemes" popup, lists the user's schemes and
// checks the current one.
void OnSchemeMenuPopup(HMENU menu);
// Commands of the submenu; false for other ids.
bool RunSchemeCommand(int id);

// Makes c the current colours (name for the menu's check) and shows them everywhere.
void ApplyScheme(const SchemeColours& c, const std::string& name);
// Shows the current blocks in every window: document and other edit controls, tree and
// list, properties list, tabs, status bar, build window and open dialogs.
void ApplyColoursEverywhere();
// Reads a scheme file over the Classic colours; false when it cannot be read.
bool LoadSchemeFile(const std::string& path, SchemeColours& c);

// The status bar paints itself in the scheme's colours when they are not the classic ones.
void ColourStatusBar(HWND statusBar);

} // namespace vantor
