// Folder listing, tree searches and whole-file text for Setup.
#pragma once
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

enum class MasmSearch { Found, NotFound, CannotList };
// Walks the tree below root (at most 32 levels) for a folder named Masm32 that holds
// wow32.inc somewhere below it. CannotList only when root itself cannot be listed.
MasmSearch FindMasm32(const std::string &root, std::string *masmFolder, std::string *includeSource);

// A text file's bytes, read whole; the file is opened for reading and writing so a file
// that could not be saved back is found before anything is changed.
bool LoadTextFile(const std::string &path, std::string *text);
// The bytes of a file that is only to be read (it may be read-only).
bool ReadFileBytes(const std::string &path, std::string *bytes);
// Puts text in path's place through the safe-write routine; false when it could not.
bool SaveTextFile(const std::string &path, const std::string &text);

} // namespace vantor
