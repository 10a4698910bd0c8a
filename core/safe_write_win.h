// The Windows file system under the safe-write routine, and its form that tells
// the user when a write fails.
#pragma once
#include <windows.h>

#include <string>

#include "core/safe_write.h"

namespace vantor {

// Writes bytes to path safely; on failure shows the message naming the file and
// the reason (caption nullptr: the editor's) and returns false.
bool SafeWriteAndReport(HWND owner, const std::string &path, const std::string &bytes, const char *caption = nullptr);

// Removes temporary files that a run no longer alive left in folder; those of a
// running program (this one included) stay. Returns how many went.
int RemoveLeftoverTemporaryFiles(const std::string &folder);

} // namespace vantor
