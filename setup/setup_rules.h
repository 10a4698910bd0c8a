// The small decisions of a Setup run that need no Windows: which drives are searched,
// which file is windows.inc, where the root folder is.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace vantor {

// Drive letters from C onwards whose bit is in the logical-drive mask and that isFixed accepts.
std::string FixedDriveLetters(std::uint32_t driveMask, const std::function<bool(char)> &isFixed);

// windows.inc in any case: eleven characters with w, d, s and i at the first, fourth,
// seventh and ninth places.
bool IsWindowsIncName(const std::string &name);

// Setup must not run from its own folder: the current folder ends with "Setup".
bool IsSetupFolder(const std::string &currentFolder);

// The root folder: the current folder with one trailing backslash.
std::string RootFolderOf(const std::string &currentFolder);
// The current folder without its drive ("C:\") and without a trailing backslash.
std::string RootWithoutDrive(const std::string &currentFolder);

// The folder that holds a file path, with its trailing backslash.
std::string FolderOfPath(const std::string &path);

} // namespace vantor
