// Jumps by name: go to definition (F12, Ctrl+click), the uses of a name in the project's
// files (Shift+F12) listed in a results window that jumps on click, and back (Alt+Left)
// through the places jumps started from.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// Remembers where the caret of edit stands, before a jump moves it. Every jump calls this:
// go to definition, references, Goto, bookmarks and the build window's error jumps.
void PushNavigation(HWND edit);
// Alt+Left: back to the newest remembered place. False when there is none.
bool NavigateBack();
// Opens the document at path (selecting its tab when open) and puts the caret at line and
// column, centred. False when the file cannot be opened.
bool JumpToPlace(const std::string &path, int line, int column);

// F12: the declaration of the name at pos (-1: the caret) of edit. False when none is known.
bool GoToDefinition(HWND edit, int pos = -1);
// Shift+F12: every use of the name at the caret in the project's files, in the results window.
void FindReferences(HWND edit);
HWND ReferencesWindow(); // null while it is not open
// A click on entry index of the results: jumps there.
void JumpToReference(int index);

} // namespace vantor
