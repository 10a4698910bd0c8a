#pragma once
#include <windows.h>

#include "host/chrome.h"

namespace vantor {

// The whole life of the editor process: libraries, classes, main window, loop.
// Returns the exit code.
int RunEditor(HINSTANCE instance, const char* commandLine);

// Parses the command line into the program folder and the file it names (EditorState).
void ApplyCommandLine(const char* commandLine);

// Registers the classes, creates, places and shows the main window and finishes start-up
// (status texts, the Setup question, menus and accelerators, the named file).
// nullptr when the window could not be created.
HWND StartEditorWindow(HINSTANCE instance);

// One pass of the loop's filter chain: modeless tool, find dialog, accelerators.
// True when one of them took the message.
bool PreTranslateEditorMessage(MSG& msg);


} // namespace vantor
