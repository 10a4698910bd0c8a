// The project tree ("Treeview"): one item per pointer file under a root item,
// the current project, and the deletion of projects.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace vantor {

inline constexpr int kProjectTreeId = 44;
inline constexpr int kProjectListId = 45;
inline constexpr const char kProjectsRootText[] = "Projects";

// Creates the tree, the list and their image list (bitmap 800) as children of main.
bool CreateProjectWindows(HWND main);
// Releases the image list (main window's WM_DESTROY).
void DestroyProjectWindows();
HWND ProjectTree();
HWND ProjectList();

// Start-up: the root item and one item per "Pointers\*.ptr"; selects the current project.
void FillProjectTree();
// Appends a project item under the root; nullptr on failure.
HTREEITEM AddProjectItem(const std::string& name);
// The project item named name (without regard to case), or nullptr.
HTREEITEM FindProjectItem(const std::string& name);
// Expands and sorts the root, selects the current project item, then the
// document title in the list.
void SelectCurrentProject();

HTREEITEM CurrentProjectItem();
void SetCurrentProjectItem(HTREEITEM item);

// A tab switch selects its project: the item, the document in the list, the
// item scrolled near the middle of the tree.
void SelectProjectOfTab(HTREEITEM item, const std::string& docTitle);

// Tree notifications (id 44) as the main window receives them.
LRESULT OnProjectTreeNotify(HWND main, NMHDR* header);

// Asks how to delete, deletes; true when the caller removes the project's item.
bool DeleteProject(const std::string& name);

} // namespace vantor
