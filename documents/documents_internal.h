// Shared between the open, save and hex-view files of this module.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

#include "core/edit_stream_win.h"
#include "core/safe_write.h"

namespace vantor {

// The hex view shows files up to this size (its text is about 4.3 times larger).
inline constexpr std::size_t kHexViewLimit = 1000000;

// Puts a file's bytes into edit as its whole text, not modified.
void LoadTextIntoEdit(HWND edit, const std::string &bytes);
// A file read again into its tab: shown as an open shows it, its format remembered anew.
void LoadFileBytesIntoEdit(HWND edit, const std::string &path, const std::string &bytes);
// Asks for a file name with the open or the save dialog; false when cancelled.
bool AskFileName(bool save, const std::string &initial, const char *title, DWORD flags, std::string &path);
// Tells the user a file could not be written, and why.
void ReportSaveFailure(const std::string &path, const WriteOutcome &why);

} // namespace vantor
