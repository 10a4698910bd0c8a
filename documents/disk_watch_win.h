// Files of open documents changed by other programs: the watch that notices it and the
// question a save asks before it replaces such a file.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// The main window's timer that runs the check every two seconds.
inline constexpr UINT_PTR kDiskCheckTimer = 5001;
inline constexpr UINT kDiskCheckInterval = 2000;

// After a load or save: the file as the tab now knows it.
void RememberDiskStamp(HWND edit, const std::string& path);
void ForgetDiskStamp(HWND edit);
// Before a save over path: true to go ahead (unchanged on disk, or the user said so).
bool MaySaveOver(HWND edit, const std::string& path);
// Compares every watched document with its file and reloads or asks.
void CheckDiskChanges();

} // namespace vantor
