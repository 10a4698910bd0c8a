// The calls that the build runner and the project tree make into the files and
// navigation modules, gathered in one place.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// Fills the build command set for a build command from the current document's
// folder, its pointer file and the settings; may show the module chooser.
void ComposeForBuild(int command);
// Saves the current document (Save mode); false when it was not saved.
bool SaveCurrentDocument();
// Opens docPath (already set by the caller) without a dialog; false when it failed.
bool OpenDocumentNamed();
// Centres the current control's caret line with the line marker shown.
void CenterCaretOf(HWND edit);
// Reads a pointer file whole (at most the raw file buffer's 1,000,000 bytes).
bool ReadPointerFileText(const std::string& path, std::string& text);

} // namespace vantor
