// The include and includelib lines that the includes and libraries dialog inserts.
// Plain data only; the dialog is includes_dialog_win.cpp.
#pragma once
#include <string>
#include <vector>

namespace vantor {

// The names in list order; the first, "Windows", is always part of the result.
const std::vector<std::string> &IncludeLibraryNames();

// Lines for the chosen names (indexes into IncludeLibraryNames(), any order, repeats and
// unknown indexes ignored): an include line for each, Windows.inc from the editor's own
// include folder and the others from the package; a blank line; an includelib line for each
// but Windows; a final line break. Folders end in a backslash (or are empty).
std::string ComposeIncludeText(const std::string &rootFolder, const std::string &packageFolder,
                               const std::vector<int> &selected);

} // namespace vantor
