// The project list ("Listview"): the files of the current project folder, and
// the folder scan that also finds the program to run and counts outputs.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "project/project_scan.h"

namespace vantor {

// List mode refills the list; FindProgram appends the program's name to folder.
// Shows the warning when FindProgram or CountOutputs found nothing.
OutputCounts ScanProjectFolder(std::string& folder, ScanMode mode);

// Command 7077: refill the list from the current project folder.
void RefreshProjectList();

// Selects and focuses the list item with exactly this text; false when none.
bool SelectListFile(const std::string& name);

// List notifications (id 45) as the main window receives them.
LRESULT OnProjectListNotify(HWND main, NMHDR* header);

} // namespace vantor
