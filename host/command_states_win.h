// Refreshes the menus and toolbar buttons from the editor's current state.
#pragma once
#include <windows.h>

#include "host/command_states.h"

namespace vantor {

// The snapshot of the current document and switches that the states depend on.
CommandSnapshot TakeCommandSnapshot();
// Applies states to the main menu, the edit context menu and every toolbar of the main window.
void ApplyCommandStates(const CommandStates& states);
// Both, then the tab redraw and the properties list's automatic refresh. Only the states
// that differ from those last applied are applied.
void UpdateCommandStates();
// WM_INITMENUPOPUP: every state of the menu that opens, so it never shows a stale one.
void ApplyStatesToPopup(HMENU popup);

} // namespace vantor
