// One Setup run after "Yes": folder settings, the Win32 help file, the MASM32 package,
// windows.inc and the path rewriting.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "setup/path_rewrite.h"

namespace vantor {

// Where the run shows its current step (status line) and the drive or file (detail line).
class SetupProgress {
public:
    virtual ~SetupProgress() = default;
    virtual void Status(const std::string &text) = 0;
    virtual void Detail(const std::string &text) = 0;
};

struct SetupRequest {
    std::string currentFolder; // taken as the root folder
    PathOption option = PathOption::Remove;
    std::vector<std::string> searchRoots; // drive roots ("C:\") searched in order
    HWND owner = nullptr;                 // owner of the wrong-folder message
};

enum class SetupOutcome {
    WrongFolder,    // started from a folder named Setup: nothing written
    CopyFailed,     // no MASM32 package, or windows.inc could not be listed or copied
    RewriteStopped, // a file could not be read or written
    Done,
};

SetupOutcome RunSetup(const SetupRequest &request, SetupProgress &progress);

// The roots of the fixed drives from C onwards.
std::vector<std::string> FixedDriveRoots();

// The rewriting passes, in the order a run calls them; each false when a file could not
// be read or written, which stops the rest. RewriteSources fills names for the pointer pass.
bool RewriteSources(const SetupFolders &folders, PathOption option, SetupProgress &progress, FolderNameList *names);
bool RewritePointerFiles(const SetupFolders &folders, const FolderNameList &names, SetupProgress &progress);
bool RewriteRebuildBatch(const SetupFolders &folders, const std::string &rootWithoutDrive);

} // namespace vantor
