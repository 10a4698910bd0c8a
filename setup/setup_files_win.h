// Folder listing, tree searches and whole-file text for Setup.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vantor {

struct FolderEntry {
    std::string name;
    bool folder = false;
};

// The entries of folder (with trailing backslash), "." and ".." left out. False when the
// folder cannot be listed.
bool ListFolder(const std::string &folder, std::vector<FolderEntry> *entries);

// The first file called name (any case) in folder or below it, depth first in listing
// order; "" when there is none. Linked folders are not followed, so a junction that
// points back up the tree cannot trap the search.
std::string FindFileInTree(const std::string &folder, const std::string &name);


// One walk of a drive for what the likely places did not have: a Masm32 folder with wow32.inc
// below it, and Win32.hlp. visit sees each folder before it is listed; false cancels.
struct DriveWalk {
    bool wantMasm = false;
    bool wantHelp = false;
    std::function<bool(const std::string &folder)> visit;
    std::string masmFolder, includeSource, helpFile; // what was found
    bool cancelled = false;
    bool Done() const { return (!wantMasm || !masmFolder.empty()) && (!wantHelp || !helpFile.empty()); }
};
// Walks root (at most 32 levels, names beginning with a dot and linked folders skipped).
// False when root cannot be listed.
bool WalkDrive(const std::string &root, DriveWalk *walk);

// True when folder (with backslash) is a MASM32 package: include\wow32.inc below it.
bool IsMasmFolder(const std::string &folder, std::string *includeSource);

bool FileExists(const std::string &path);

// The system's text for the last error, without its line end.
std::string LastErrorText();

// A text file's bytes, read whole; the file is opened for reading and writing so a file
// that could not be saved back is found before anything is changed. error gets the reason.
bool LoadTextFile(const std::string &path, std::string *text, std::string *error = nullptr);
// The bytes of a file that is only to be read (it may be read-only).
bool ReadFileBytes(const std::string &path, std::string *bytes);
// Puts text in path's place through the safe-write routine; false when it could not.
bool SaveTextFile(const std::string &path, const std::string &text, std::string *error = nullptr);

} // namespace vantor
