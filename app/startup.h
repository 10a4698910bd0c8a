#pragma once
#include <windows.h>

namespace vantor {

// The whole life of the editor process: libraries, classes, main window, loop.
// Returns the exit code.
int RunEditor(HINSTANCE instance, const char* commandLine);

// One pass of the loop's filter chain: modeless tool, find dialog, accelerators.
// True when one of them took the message.
bool PreTranslateEditorMessage(MSG& msg);

} // namespace vantor
