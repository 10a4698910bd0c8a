// The tool libraries that live in a tab of their own (resource editor "ResCraft.dll",
// control builder "CtrlForge.dll"), the step-by-step library ("Stepwise.dll") started
// after a new project, and the work area, a floating scratch editor.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

inline constexpr const char kResCraftDll[] = "ResCraft.dll";
inline constexpr const char kCtrlForgeDll[] = "CtrlForge.dll";
inline constexpr const char kStepwiseDll[] = "Stepwise.dll";
inline constexpr const char kMissingDllText[] = "Could not find the above DLL.";
inline constexpr const char kWorkAreaCaption[] = "Work Area";
inline constexpr int kWorkAreaEditId = 4488;
inline constexpr int kWorkAreaTextLimit = 100000;

// The names the libraries are loaded by. Tests point them at stand-ins or at nothing.
struct ToolLibraryNames {
    std::string resCraft = kResCraftDll;
    std::string ctrlForge = kCtrlForgeDll;
    std::string stepwise = kStepwiseDll;
};
ToolLibraryNames& ToolLibraryFiles();

// WM_CREATE step 6: the hidden work area with its edit control; also hooks the layout
// and the shutdown path to the open tools.
void CreateWorkArea(HWND mainWindow);
// WM_DESTROY: the windows went with the main window; forget them (libraries stay loaded).
void ForgetToolWindows();
// After the loop: frees every library handle still held.
void FreeToolLibraries();

// Commands 6181-6184 (open and close the tools), 6222 (work area), 2001 (step by step).
void RunToolCommand(int id);
// Commands 601-605 of the work area's context menu: they act on the control whose menu was
// opened last through OpenWorkAreaMenu, the work area's own control by default.
void RunWorkAreaCommand(int id);
// Shows the work-area menu 7002 at the mouse, owned by the main window, for control.
void OpenWorkAreaMenu(HWND control);

// Tab changes, by the tool letter of a tool tab ('R' resource editor, 'C' control builder).
void HideToolCompanion(char tool);
void HideToolCompanions(); // both, when a new tab is made
void ShowToolCompanion(char tool);
// First step of closing a tool tab: lets the library close ("CloseIt" 0) and resets its menu
// items. Only the tab that holds the tool's window closes the tool (tabEdit: that tab's
// control; nullptr for the tool wherever it is). False when the tool kept itself open.
bool CloseToolOfTab(char tool, HWND tabEdit);

// -- queries --
bool IsToolOpen(char tool);
HWND ToolMainWindow(char tool);
HWND ToolCompanionWindow(char tool);
HMODULE ToolLibrary(char tool);
HMODULE StepwiseLibrary();
HWND WorkAreaWindow();
HWND WorkAreaEdit();
bool WorkAreaShown();
// A key typed in the work area is the control's own (Ctrl+V pastes there), not a shortcut
// of the document behind it.
bool WorkAreaTakesKey(const MSG& msg);

} // namespace vantor
