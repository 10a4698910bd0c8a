// Format menu "Change Color": the modeless colour changer (dialog 4805) and applying the
// colour blocks to the edit controls, the project tree and list and the properties list.
#pragma once
#include <windows.h>

namespace vantor {

// Command 6055: opens the changer (the caller checks that no tool dialog is open).
void ShowColourChanger();
// The open changer and its sample control, or nullptr.
HWND ColourChangerWindow();
HWND ColourChangerSample();

// Hands "Colors Misc" to every document control and the sample, and recolours the tree,
// its list, the properties list and the changer.
void ApplyColours();

INT_PTR CALLBACK ColourChangerProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace vantor
