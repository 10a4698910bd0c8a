// Which folders a project delete may touch. Paths are read the way Windows reads
// them, so a name such as "Victim." cannot reach the folder "Victim".
#pragma once
#include <string>

namespace vantor {

// The full path as Windows resolves it: '/' read as '\', repeated separators
// merged, "." and ".." resolved, and trailing dots and blanks dropped from every
// part. Ends in '\' when the input did. Empty when path is not a full path
// (drive letter and backslash, or \\server\share); device paths count as not full.
std::string NormalizeFullPath(const std::string &path);

// A name that Windows would store under another name (trailing dot or blank), or
// one that is empty or holds a character a file name cannot.
bool NameWindowsWouldChange(const std::string &name);
bool IsUsableFileName(const std::string &name);

enum class DeleteRefusal {
    None,
    NotFullPath,
    NameChanged,    // Windows would act on another folder than the one named
    Root,           // a drive or share root
    OutsideProjects,
    ProjectsItself,
};
// Whether folder may be deleted as a project's folder: only folders inside
// projectsFolder (both compared after normalising, without regard to case).
DeleteRefusal CheckProjectFolderDelete(const std::string &folder, const std::string &projectsFolder);

} // namespace vantor
