// State the chrome's own files share; nothing outside the chrome reads it.
#pragma once
#include <windows.h>

#include "app/layout.h"

namespace vantor {

struct ChromeState {
    HINSTANCE instance = nullptr;  // the module the main window belongs to
    HBITMAP mainBitmap = nullptr;  // 701, grey mapped to the button face
    HBITMAP quickBitmap = nullptr; // 702, likewise
    HBITMAP userBitmap = nullptr;  // 703, flood-filled
    int trackerOffset = 0;         // caption + menu + frame + main toolbar + 4
    HWND tracker = nullptr;        // dialog 4803 while a splitter is dragged
    SplitState split = SplitState::None;
    StatusRow row;
    bool lengthShown = false;
    std::uint32_t lastLength = 0;
};
ChromeState &ChromeData();

// The toolbars of the main window (toolbars.cpp).
bool CreateMainToolbar(HWND mainWindow);
void CreateOtherToolbars(HWND mainWindow);
// The Quick Code and User Code bars (part of CreateOtherToolbars).
void CreateCodeBars(HWND mainWindow);
// The main toolbar and the code bars made again with pictures for the current DPI.
void RescaleToolbarPictures(HWND mainWindow);

} // namespace vantor

namespace vantor {

// The splitter drag (splitter.cpp).
void OnSplitterMouseMove(HWND mainWindow, int x, int y, WPARAM keys);
void OnSplitterButtonUp(HWND mainWindow);
void ReleaseSplitter();

} // namespace vantor
