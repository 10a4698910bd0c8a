// The calls that the build runner and the project tree make into the tabs,
// files and navigation modules, gathered in one place.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace vantor {

// The edit control of the selected document tab.
HWND CurrentDocumentEdit();
// Fills the build command set for a build command from the current document's
// folder, its pointer file and the settings; may show the module chooser.
void ComposeForBuild(int command);
// Saves the current document (Save mode); false when it was not saved.
bool SaveCurrentDocument();
// Opens docPath (already set by the caller) without a dialog; false when it failed.
bool OpenDocumentNamed();
// Centres the caret's line with the line marker shown.
void CenterCaretOf(HWND edit);
// Refreshes the menus and toolbar buttons.
void RefreshCommandStates();

// Project association of a document tab.
struct ProjectLink {
    bool found = false;
    HTREEITEM treeItem = nullptr;
    bool openedInProject = false; // flag 1
    std::string name;
};
ProjectLink ProjectLinkOf(HWND edit);
// Clears the tree item and flag of the first record that points to item.
void ForgetTreeItem(HTREEITEM item);

} // namespace vantor

namespace vantor {
// Reads a pointer file whole (at most the raw file buffer's 1,000,000 bytes).
bool ReadPointerFileText(const std::string& path, std::string& text);
} // namespace vantor
