// What each open document's file was like on disk, so that a save writes it back
// the same way: its line ends, and whether it was a binary file shown as text.
#pragma once
#include <windows.h>

#include <string>

#include "core/file_format.h"

namespace vantor {

struct DocumentFormat {
    std::string path; // the file the facts belong to
    LineEndFacts lineEnds;
    bool binaryText = false; // a binary file opened read-only as text
    bool utf16 = false;      // UTF-16 LE with a byte-order mark, shown as ANSI
};

// text is the file as the edit window shows it.
void RememberDocumentFormat(HWND edit, const std::string &path, const std::string &text, bool binaryText, bool utf16);
// The facts for edit while it still holds path; a new or renamed document gets the defaults.
DocumentFormat DocumentFormatOf(HWND edit, const std::string &path);
// The bytes to write for the edit window's text: its line ends, and its encoding.
std::string FileBytesOf(const DocumentFormat &format, const std::string &streamedText);
// After a save: the file at path now has the line ends end throughout.
void DocumentSavedAs(HWND edit, const std::string &path, LineEnd end);

} // namespace vantor
