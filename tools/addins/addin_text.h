// What the sample add-ins (Sundry, ProjProbe) compute, apart from the windows they work on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vantor::addins {

// The editor's own command ids that the Sundry add-in sends to the main window.
constexpr int kCmdNewTab = 6001;
constexpr int kCmdOpen = 6002;
constexpr int kCmdSaveAs = 6005;
constexpr int kCmdCloseTab = 6008;
constexpr int kCmdPrint = 6011;
constexpr int kCmdNewProject = 6121; // "New Project With &Templates"

enum class SundryAction { Nothing, Command, RegistryPath, InvertCase, LowerCase, UpperCase };

struct SundryPlan {
    SundryAction action = SundryAction::Nothing;
    int command = 0; // for SundryAction::Command
};

// What the Sundry export does for the wParam and lParam of its menu item.
SundryPlan PlanSundry(unsigned wParam, long lParam);

enum class CaseChange { Invert, Lower, Upper };
// Changes the letters A to Z and a to z only, so the length and line ends never change.
void ChangeCase(std::string &text, CaseChange how);

// The full path of the settings key as the registry editor names it.
std::string RegistryPath(const std::string &key);

// One entry of a project folder.
struct FolderEntry {
    std::string name;
    bool folder = false;
    std::uint64_t size = 0;
    std::string written; // last write time, already formatted
};

struct ProjectFacts {
    std::string name;        // current project
    std::string folder;      // as the project tree shows it, with a final backslash
    std::string currentFile; // the current document's path
    bool folderRead = false; // false when the folder could not be listed
    std::vector<FolderEntry> entries;
};

// Groups the digits of a count with commas: 1234567 gives "1,234,567".
std::string GroupDigits(std::uint64_t value);
// The report that ProjProbe shows, lines ending in CR LF. Entries are listed folders
// first, then files, each by name without regard to case.
std::string ProjectReport(ProjectFacts facts);

} // namespace vantor::addins
