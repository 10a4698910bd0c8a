// The recent-file list in the registry and its "MRU &Files" submenu.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace vantor {

// Puts path at the top of the list (remove false) or drops it (remove true),
// rewrites the stored list and rebuilds the submenu at menuPosition - 1 of the
// File menu. With remove set and no path it only rebuilds the submenu.
void UpdateRecentFiles(HWND mainWindow, bool remove, int menuPosition, const std::string &path,
                       const std::string &settingsKey);
// The stored path of command 1401..1415; empty when there is none.
std::string GetRecentFile(int command, const std::string &settingsKey);
// The stored list, newest first.
std::vector<std::string> ReadRecentList(const std::string &settingsKey);

// Start-up: takes the File menu's item count as the submenu position and builds it.
void LoadRecentFiles(HWND mainWindow);
// The list as the editor keeps it (the editor's own settings key and menu position).
void AddRecentFile(const std::string &path);
void RemoveRecentFile(const std::string &path);
// Commands 1401..1415: open the file in Named mode; a file that cannot be opened leaves the list.
void OnRecentFileCommand(HWND mainWindow, int command);

} // namespace vantor
