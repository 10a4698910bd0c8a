// The small decisions of a Setup run that need no Windows: which drives are searched,
// which file is windows.inc, where the root folder is.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// Where a MASM32 package is likely to be, most likely first, each once (any case), each with a
// trailing backslash: the folder in the settings, \masm32 on each drive, and the package above
// the bin folder of each ml.exe found on the PATH (toolFolders: those folders).
std::vector<std::string> MasmCandidates(const std::string &stored, const std::vector<std::string> &driveRoots,
                                        const std::vector<std::string> &toolFolders);

// The folders of a PATH value, unquoted, each with a trailing backslash; empty entries dropped.
std::vector<std::string> PathFolders(const std::string &pathVariable);

// What one run found and did, for the final message.
struct SetupReport {
    std::string masmFolder; // empty when not found
    bool masmChosen = false;     // chosen by the user, not searched
    bool searchCancelled = false;
    std::string helpFile;   // empty when not found
    bool windowsIncCopied = false;
    bool windowsIncKept = false;
    int filesChanged = 0;
    std::vector<std::string> failures; // "path: reason"
    std::vector<std::string> searched; // likely places looked at
};

// The closing message: what was found and what was not, and every file that failed.
std::string SetupReportText(const SetupReport &report, const std::string &doneText);
// The message when no MASM32 package could be found (or the search was cancelled).
std::string MasmMissingText(const SetupReport &report);

} // namespace vantor
