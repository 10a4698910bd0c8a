// One Setup run after "Yes": folder settings, the MASM32 package and the Win32 help file,
// windows.inc and the path rewriting.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "setup/path_rewrite.h"
#include "setup/setup_rules.h"

namespace vantor {

// Where the run shows its current step (status line) and the drive or file (detail line).
class SetupProgress {
public:
    virtual ~SetupProgress() = default;
    virtual void Status(const std::string &text) = 0;
    virtual void Detail(const std::string &text) = 0;
    // Each folder a drive walk is about to list; false stops the walk (Cancel).
    virtual bool Walking(const std::string &folder) {
        Detail(folder);
        return true;
    }
};

struct SetupRequest {
    std::string currentFolder; // the root folder when it holds Vantor.exe
    PathOption option = PathOption::Remove;
    std::vector<std::string> searchRoots; // drive roots ("C:\") searched in order
    std::string masmFolder;               // chosen with Browse: taken instead of a search
    HWND owner = nullptr;                 // owner of the questions
};

enum class SetupOutcome {
    WrongFolder,      // no editor in the folder and none chosen: nothing written
    MasmMissing,      // no MASM32 package found (or the search was cancelled): no paths changed
    CopyFailed,       // windows.inc could not be listed or copied
    DoneWithFailures, // finished; the final message names the files that could not be updated
    Done,
};

SetupOutcome RunSetup(const SetupRequest &request, SetupProgress &progress, SetupReport *report = nullptr);

// The roots of the fixed drives from C onwards.
std::vector<std::string> FixedDriveRoots();

// The rewriting passes, in the order a run calls them. A file that cannot be read or written is
// added to report->failures and the pass goes on; files changed are counted.
void RewriteSources(const SetupFolders &folders, PathOption option, SetupProgress &progress, FolderNameList *names,
                    SetupReport *report);
void RewritePointerFiles(const SetupFolders &folders, const FolderNameList &names, SetupProgress &progress,
                         SetupReport *report);
void RewriteRebuildBatch(const SetupFolders &folders, const std::string &rootWithoutDrive, SetupReport *report);

} // namespace vantor
