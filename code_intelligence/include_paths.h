// Where an `include` line's file is found: Windows path rules on plain strings, so the
// search order is tested natively.
#pragma once
#include <string>
#include <vector>

namespace vantor {

struct IncludeFolders {
    std::string document;   // folder of the document being edited
    std::string project;    // the current project's folder, empty when none
    std::string defaultInc; // "[Default Inc Dir.]"
    std::string masmInclude; // the MASM32 package's include folder
};

// The folder part of a path with its trailing separator ("" when there is none).
std::string IncludeFolderOf(const std::string &path);
// Joins folder and name with one backslash and folds ".\" and "..\" steps.
std::string JoinPath(const std::string &folder, const std::string &name);
// A key that names one file whatever the case and separators: lower case, backslashes.
std::string PathKey(const std::string &path);

// The paths to try for an include written as `written` in a file of `includingFolder`, in
// order: a drive path as written, a rooted path (\masm32\...) on the including file's drive;
// a relative path against the including file's folder, the document's, the project's, the
// default include folder and the MASM32 include folder. An absolute path that is not there
// is also looked for by its file name in the two include folders, since sources often name a
// MASM32 install on another drive.
std::vector<std::string> IncludeCandidates(const std::string &written, const std::string &includingFolder,
                                           const IncludeFolders &folders);

// The MASM32 include folder from the package folder that Setup stores ("C:\masm32\" or its
// "Bin\" folder): its "include\" folder.
std::string MasmIncludeFolder(const std::string &masmFolder);

} // namespace vantor
