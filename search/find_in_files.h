// Find and Replace in Files: the dialog, the results pane under the edit area, the
// search on a worker thread, jumps to the results and the replacement across files.
#pragma once
#include <windows.h>

#include <string>

#include "search/text_matcher.h"

namespace vantor {

void ShowFindInFilesDialog();    // 6038
void ShowReplaceInFilesDialog(); // 6039

struct FindInFilesRequest {
    SearchQuery query;
    std::string folder; // a trailing backslash is added when missing
    std::string masks;
    bool subFolders = true;
    bool replace = false;
    std::string with;
};

// Starts a search (stopping one that runs) and shows the pane. False, after telling
// the user, when the expression is not valid or the folder does not exist.
bool StartFindInFiles(const FindInFilesRequest &request);
bool FindInFilesRunning();
// Esc or Stop: ends the running search or replacement; what was found stays.
void StopFindInFiles();

// The results pane, or nullptr before the first search.
HWND FindResultsPane();
HWND FindResultsList();
// Whether the layout gives the pane its place below the tab control.
bool FindResultsShown();
// F4 / Shift+F4: while the pane has the focus, opens the next or previous result and
// returns true; false when the pane does not have the focus.
bool WalkFindResults(bool previous);
// F4 and Shift+F4 pressed in the results list go to the list, not to the accelerators
// (whose build-message items are greyed when the last build had none).
bool FindResultsTakeKey(const MSG &msg);
// Opens the result on a row of the list at its match (header rows open their file).
void OpenFindResult(int row, bool keepFocus);

} // namespace vantor
