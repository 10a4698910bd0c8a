#include "setup/setup_rules.h"

namespace vantor {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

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
