// The properties list beside the edit area: the category drop-down (86), the list box of
// matching source lines (89), and the scan that fills it or the goto dialog's procedure list.
#pragma once
#include <windows.h>

#include <string>

#include "code_intelligence/outline.h"

namespace vantor {

// Scans the current document into the target and gives the focus back to the edit window.
// PropertiesList fills the list box (categories 0-6); ProcedureList fills procedureList
// (category 4) or, for category 8, adds nothing and looks up the procedure of the target
// line (navigation.h). Returns the text of the last entry built, empty when none.
std::string ScanOutline(OutlineTarget target, int category, HWND procedureList = nullptr);

// While one lives, the automatic refresh waits: an open refills the list itself once, after
// its text is in, instead of once for each selection change on the way.
class PropertiesRefreshPause {
public:
    PropertiesRefreshPause();
    ~PropertiesRefreshPause();
    PropertiesRefreshPause(const PropertiesRefreshPause &) = delete;
    PropertiesRefreshPause &operator=(const PropertiesRefreshPause &) = delete;
};
bool PropertiesRefreshPaused();

// Fills the category drop-down and selects "Procedures" (at main-window creation).
void FillOutlineSelector(HWND selector);
// The category chosen in the drop-down.
int PropertiesCategory();

// Selection change of the drop-down: remember the category and, with a document path, refill.
void PropertiesKindChanged();
// Refills the list with the chosen category.
void RefillPropertiesList();
void ClearPropertiesSelection();
// Selection change of the list: the caret goes to the start of the entry's line, centred and marked.
void JumpToPropertiesEntry(HWND list);

} // namespace vantor
