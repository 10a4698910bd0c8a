// Crash recovery: modified documents go to the recovery folder every 30 seconds
// and when the process dies of an exception; the next start offers them back.
#pragma once
#include <windows.h>

namespace vantor {

// The unhandled-exception filter and the terminate handler that write the
// modified documents before the process ends.
void InstallLastChanceHandler();
// The 30-second writes, on main's timer; the files are written off the UI thread.
void StartRecoveryWrites(HWND main);
void StopRecoveryWrites(HWND main);
// Writes every modified document now, on this thread. Returns how many.
int WriteRecoveryNow();
// At start: asks whether to restore what the folder holds, restores it into tabs
// marked modified, then clears the folder. Returns how many were restored.
int OfferRecovery(HWND main);
// A clean close: nothing is left to recover.
void ClearRecovery();

// The commands (allowed only while VANTOR_CRASH_COMMAND=1) that raise a structured
// exception in the main window, to try the recovery, and throw a C++ one, to try the
// barriers.
bool CrashCommandAllowed();
void RaiseTestCrash();

} // namespace vantor
