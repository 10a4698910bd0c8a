// What the project list shows of a folder, which program the run command
// starts, and what the copy-file dialog may copy: decisions over a plain folder
// listing, so they are tested without a file system.
#pragma once
#include <string>
#include <vector>

namespace vantor {

enum class ScanMode { List, FindProgram, CountOutputs };

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// Images of the project tree and list (bitmap 800).
enum TreeImage {
    kImageProject = 0,
    kImageProjectSelected = 1,
    kImageAsm = 2,
    kImageDef = 3,
    kImageOther = 4,
    kImageRc = 5,
    kImageInc = 6,
    kImagePointer = 7,
};

struct ListedFile {
    std::string name;
    int image = kImageOther;
    int index = 0; // position in the scan, the list item's parameter
};

struct OutputCounts {
    int dll = 0, lib = 0, inc = 0, exe = 0;
    bool Any() const { return dll || lib || inc || exe; }
};

struct ScanResult {
    std::vector<ListedFile> files; // List mode, in listing order
    std::string program;           // FindProgram mode: the program's file name, empty when none
    OutputCounts counts;           // FindProgram and CountOutputs modes
    bool warnNothingFound = false; // FindProgram and CountOutputs modes
};

inline constexpr const char kNoProgramWarning[] =
    "Could not find an exe in this Folder.\r\n\r\nOr there is more then one exe in this Folder and could\r\n"
    "not find one that matches the Folder name\r\nor the displayed File name.";

// The three characters after the last dot, folded to lower case; empty without a dot.
std::string ScanExtension(const std::string& name);
// The list image of a file by its extension (ScanExtension form).
int FileImage(const std::string& extension);
// Extensions that the filter keeps: those beginning "as", "rc", "in", "de", "ba".
bool FilterKeeps(const std::string& extension);

// entries: everything the folder listing returned, in its order.
ScanResult ScanEntries(const std::vector<FolderEntry>& entries, ScanMode mode, bool filterOn,
                       const std::string& projectName, const std::string& docTitle);

} // namespace vantor
