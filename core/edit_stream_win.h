// Text in and out of an edit window through the rich-edit stream messages, and a file's
// bytes read whole.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

// Replaces the window's text by bytes (plain text); returns the characters it now holds.
long StreamTextIn(HWND edit, const std::string &bytes);
// The window's whole text as it is written to a file (plain text).
std::string StreamTextOut(HWND edit);
long TextLength(HWND edit);

// Reads an open file from its current position to the end.
bool ReadHandleWhole(HANDLE file, std::string &bytes);

} // namespace vantor
