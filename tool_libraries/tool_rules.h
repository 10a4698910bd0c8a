// Plain rules of the tool libraries that need no window.
#pragma once
#include <string>

namespace vantor {

// The folder that the step-by-step library gets for a document path: the path without
// its extension and file name, keeping the last backslash. A dot inside a folder name is
// not taken for the extension. A path without a backslash loses only its extension.
std::string StepwiseFolderOf(const std::string& docPath);

// The file-name part of a library name, shown as the caption when it cannot be loaded.
std::string LibraryFileName(const std::string& library);

} // namespace vantor
