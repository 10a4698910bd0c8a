#include "setup/setup_rules.h"

namespace vantor {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string WithBackslash(std::string folder) {
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

bool SameFolder(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

void AddOnce(std::vector<std::string> *list, const std::string &folder) {
    if (folder.empty())
        return;
    for (const std::string &f : *list)
        if (SameFolder(f, folder))
            return;
    list->push_back(folder);
}

// The folder above a tool folder named bin, or "" when it is named otherwise.
std::string PackageAboveBin(std::string folder) {
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    std::size_t slash = folder.rfind('\\');
    if (slash == std::string::npos)
        return {};
    std::string last = folder.substr(slash + 1);
    if (last.size() != 3 || Lower(last[0]) != 'b' || Lower(last[1]) != 'i' || Lower(last[2]) != 'n')
        return {};
    return folder.substr(0, slash + 1);
}

} // namespace

std::vector<std::string> MasmCandidates(const std::string &stored, const std::vector<std::string> &driveRoots,
                                        const std::vector<std::string> &toolFolders) {
    std::vector<std::string> list;
    AddOnce(&list, WithBackslash(stored));
    for (const std::string &root : driveRoots)
        AddOnce(&list, WithBackslash(root) + "masm32\\");
    for (const std::string &tools : toolFolders)
        AddOnce(&list, PackageAboveBin(tools));
    return list;
}

std::vector<std::string> PathFolders(const std::string &pathVariable) {
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= pathVariable.size()) {
        std::size_t end = pathVariable.find(';', start);
        if (end == std::string::npos)
            end = pathVariable.size();
        std::string entry;
        for (std::size_t i = start; i < end; ++i)
            if (pathVariable[i] != '"')
                entry += pathVariable[i];
        while (!entry.empty() && entry.back() == ' ')
            entry.pop_back();
        if (!entry.empty())
            folders.push_back(WithBackslash(entry));
        start = end + 1;
    }
    return folders;
}

std::string SetupReportText(const SetupReport &report, const std::string &doneText) {
    std::string text = report.failures.empty() ? doneText : "Setup Has Finished, But Not Every File Could Be Updated !";
    text += "\r\n\r\nMASM32 folder: " + report.masmFolder + (report.masmChosen ? " (chosen)" : "");
    text += "\r\nWin32.hlp: " + (report.helpFile.empty() ? std::string("not found (set it later in Preferences)")
                                                           : report.helpFile);
    if (report.windowsIncKept)
        text += "\r\nwindows.inc: your own copy was kept";
    else if (report.windowsIncCopied)
        text += "\r\nwindows.inc: copied into the editor's include folder";
    text += "\r\nFiles updated: " + std::to_string(report.filesChanged);
    if (!report.failures.empty()) {
        text += "\r\n\r\nThese files could not be updated:";
        for (const std::string &failure : report.failures)
            text += "\r\n" + failure;
    }
    return text;
}

std::string MasmMissingText(const SetupReport &report) {
    std::string text = report.searchCancelled ? "The search for MASM32 was cancelled.\r\n\r\n"
                                              : "MASM32 was not found: no folder named Masm32 with "
                                                "wow32.inc below it is on the fixed drives.\r\n\r\n";
    if (!report.searched.empty()) {
        text += "Looked in:";
        for (const std::string &place : report.searched)
            text += "\r\n" + place;
        text += "\r\n\r\n";
    }
    text += "No paths were changed. Choose the MASM32 folder with Browse... and press Yes again, "
            "or install MASM32 and run Setup again.";
    return text;
}

std::string FixedDriveLetters(std::uint32_t driveMask, const std::function<bool(char)> &isFixed) {
    std::string letters;
    for (int bit = 2; bit < 26 && (driveMask >> bit) != 0; ++bit) {
        char letter = static_cast<char>('A' + bit);
        if ((driveMask >> bit) & 1u && isFixed(letter))
            letters += letter;
    }
    return letters;
}

bool IsWindowsIncName(const std::string &name) {
    return name.size() == 11 && Lower(name[0]) == 'w' && Lower(name[3]) == 'd' && Lower(name[6]) == 's' &&
           Lower(name[8]) == 'i';
}

bool IsSetupFolder(const std::string &currentFolder) {
    std::string folder = currentFolder;
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    if (folder.size() < 5)
        return false;
    const char *setup = "setup";
    for (std::size_t i = 0; i < 5; ++i)
        if (Lower(folder[folder.size() - 5 + i]) != setup[i])
            return false;
    return true;
}

std::string RootFolderOf(const std::string &currentFolder) {
    if (!currentFolder.empty() && currentFolder.back() == '\\')
        return currentFolder;
    return currentFolder + "\\";
}

std::string RootWithoutDrive(const std::string &currentFolder) {
    std::string rest = currentFolder.size() > 3 ? currentFolder.substr(3) : std::string();
    while (!rest.empty() && rest.back() == '\\')
        rest.pop_back();
    return rest;
}

std::string FolderOfPath(const std::string &path) {
    std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace vantor
