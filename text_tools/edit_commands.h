// The Edit menu's commands, the F5/F6/F7 re-indent, the edit controls' context
// menu and the Ctrl+wheel font zoom, all on the current document's control.
#pragma once
#include <windows.h>

#include "text_tools/shift_text.h"

namespace vantor {

// Runs one of the edit commands (6021-6028, 6033-6035, 6037); false when id is not one.
bool RunEditCommand(int id);

// Undo or redo that leaves the document's modified flag as it was.
void UndoKeepingModified(HWND edit, bool redo);

// Re-indents at the caret of the current control, as one undoable replacement.
void ShiftText(ShiftMode mode);

// Installs the edit-window hook on a document control (when its tab is made).
void InstallEditHook(HWND edit);

// The "&Edit" pop-up of "PopupMenu", loaded once; nullptr when it cannot be loaded.
HMENU EditContextMenu();
void ShowEditContextMenu(HWND edit, POINT screenPoint);

// Ctrl + wheel on a document control: one zoom step (no-op while the preference is off).
void ZoomEditFont(HWND edit, int wheelDelta);

} // namespace vantor
