// What each open document's file was like on disk, so that a save writes it back
// the same way: its line ends, and whether it was a binary file shown as text.
#pragma once
#include <windows.h>

#include <string>

#include "editing/file_format.h"

namespace vantor {

struct DocumentFormat {
    std::string path; // the file the facts belong to
    LineEndFacts lineEnds;
    bool binaryText = false; // a binary file opened read-only as text
};

void RememberDocumentFormat(HWND edit, const std::string &path, const std::string &bytes, bool binaryText);
// The facts for edit while it still holds path; a new or renamed document gets the defaults.
DocumentFormat DocumentFormatOf(HWND edit, const std::string &path);
// After a save: the file at path now has the line ends end throughout.
void DocumentSavedAs(HWND edit, const std::string &path, LineEnd end);

} // namespace vantor
