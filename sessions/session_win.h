// Sessions of open documents across runs (Preferences "Restore open files").
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// At close, after every tab was offered for saving (which leaves another tab current, so
// the caller names the one that was current before).
void StoreSessions(HWND currentEdit);
// At start, after the command-line file opened: keepCurrent (that file's path, or "")
// stays the current tab.
void RestoreStartupSession(const std::string& keepCurrent = std::string());
// A project chosen in the project tree: its documents come back (after start-up only).
void RestoreProjectSession(const std::string& projectName);

} // namespace vantor
