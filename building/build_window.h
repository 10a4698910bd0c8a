// The build window and the build runner: the four Build menu commands run the
// MASM32 tools with their output captured into the build output.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace vantor {

inline constexpr int kBuildOutputId = 4489;
inline constexpr int kBuildWidth = 332;
inline constexpr int kBuildHeight = 282;
inline constexpr const char kBuildClass[] = "Build";

// The "Build" class's window procedure.
LRESULT CALLBACK BuildFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Creates the hidden build frame owned by main at screen position (x, y), with its
// output control (font, colours from the 28-entry block, hook, text limit).
// Returns the frame, nullptr on failure.
HWND CreateBuildWindow(HWND main, int x, int y, HFONT font, const std::uint32_t* colorsMisc);
// The same at the main window's layout position (client right - 349, client top + 25,
// in screen coordinates), with the build font and the settings' colours.
HWND CreateBuildWindowAtLayout(HWND main);
// Gives the open build window the current colour blocks.
void RecolourBuildWindow();
// Releases the build font (main window's WM_DESTROY).
void DestroyBuildWindow();
HWND BuildWindow();
HWND BuildOutput();
void HideBuildWindow();

// Build menu commands 6151-6158 as the command handler receives them.
void HandleBuildCommand(HWND main, int command);

// Starts build command 6151-6154 on the worker thread; -1 when it waits for the
// module chooser, else 0. The result comes when the build ends (BuildRunning
// turns false).
int RunBuild(int command);
bool BuildRunning();
// 0 when the last build succeeded, -1 when it failed or was stopped.
int LastBuildResult();
bool LastBuildStopped();
// Ends the running tool and its children; the build is reported as stopped.
void StopBuild();
// Closing the editor while a build runs: asks, and stops it on Yes.
bool MayCloseDuringBuild(HWND main);

// Appends text at the end of the build output, without undo.
void AppendBuildOutput(const std::string& text);
// The whole text of the build output.
std::string BuildOutputText();

} // namespace vantor
