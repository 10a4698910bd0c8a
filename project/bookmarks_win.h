// The BookMark menu's commands on the current document's control, the check marks
// of the bookmark items, and keeping a project document's bookmarks in its pointer file.
#pragma once
#include <windows.h>

namespace vantor {

// Commands 22001-22020 and 22030-22033, and the operations 22034 (refresh the
// marks), 22035 (store) and 22036 (load), on the current edit control.
void RunBookmarkCommand(int id);

// Writes edit's bookmarks into the current project's pointer file when edit holds
// a source of that project (the document path and title describe it).
void StoreBookmarks(HWND edit);
// A source was opened into edit: restores its bookmarks from the pointer file.
void LoadBookmarks(HWND edit);
// Shows the current control's bookmarks on the Save and Return items.
void RefreshBookmarkMarks();

} // namespace vantor
