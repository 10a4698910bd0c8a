// The editor's command line: the program's own path, optionally followed by the
// full path (with drive letter) of a file, either of them quoted or not.
#pragma once
#include <string>

namespace vantor {

struct CommandLine {
    std::string programFolder; // with trailing backslash
    bool hasFile = false;
    std::string docPath;  // full path of the named file
    std::string docTitle; // its name without folder
    std::string docExt;   // up to four characters after the name's first dot, the first three lower case
};

// Limits of the buffers that the rest of the editor (and the stored settings) size by.
constexpr std::size_t kMaxPath = 255;  // document path and program folder, characters
constexpr std::size_t kMaxTitle = 63;  // document title, characters

// Over-long input: nothing is cut. A file argument longer than kMaxPath, or whose name is longer
// than kMaxTitle, is ignored as if none were given (a cut path would name another file); a program
// folder longer than kMaxPath is left empty.
CommandLine ParseCommandLine(const std::string& commandLine);

} // namespace vantor
