#include "project/delete_guard.h"

#include <vector>

namespace vantor {

namespace {

std::string Lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

std::string TrimmedPart(std::string part) {
    while (!part.empty() && (part.back() == '.' || part.back() == ' '))
        part.pop_back();
    return part;
}

// Splits a full path into its root ("C:\" or "\\server\share\") and parts; false when
// it is not one. trim drops trailing dots and blanks as Windows does.
bool Resolve(const std::string &input, bool trim, std::string &root, std::vector<std::string> &parts) {
    std::string path = input;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    std::size_t pos = 0;
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
        ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        root = path.substr(0, 3);
        pos = 3;
    } else if (path.size() > 2 && path[0] == '\\' && path[1] == '\\') {
        if (path[2] == '?' || path[2] == '.')
            return false; // device and literal paths are never a project's
        std::size_t server = path.find('\\', 2);
        if (server == std::string::npos || server == 2)
            return false;
        std::size_t share = path.find('\\', server + 1);
        if (share == std::string::npos)
            share = path.size();
        if (share == server + 1)
            return false;
        root = path.substr(0, share) + "\\";
        pos = share + 1;
    } else {
        return false;
    }
    parts.clear();
    while (pos < path.size()) {
        std::size_t slash = path.find('\\', pos);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        if (part.empty() || part == ".")
            continue;
        if (trim)
            part = TrimmedPart(part);
        // A part of only dots and blanks is no name at all for Windows.
        if (part.empty())
            continue;
        parts.push_back(part);
    }
    return true;
}

std::string Join(const std::string &root, const std::vector<std::string> &parts, bool slash) {
    std::string out = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += parts[i];
        if (i + 1 < parts.size() || slash)
            out += '\\';
    }
    return out;
}

bool EndsInSeparator(const std::string &path) {
    return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

} // namespace

std::string NormalizeFullPath(const std::string &path) {
    std::string root;
    std::vector<std::string> parts;
    if (!Resolve(path, true, root, parts))
        return {};
    return Join(root, parts, EndsInSeparator(path));
}

bool NameWindowsWouldChange(const std::string &name) {
    return name.empty() || name.back() == '.' || name.back() == ' ';
}

bool IsUsableFileName(const std::string &name) {
    if (NameWindowsWouldChange(name) || name.size() > 255)
        return false;
    for (unsigned char c : name)
        if (c < 32 || std::string("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string::npos)
            return false;
    return true;
}

DeleteRefusal CheckProjectFolderDelete(const std::string &folder, const std::string &projectsFolder) {
    std::string root, projectsRoot;
    std::vector<std::string> literal, parts, projects;
    if (!Resolve(folder, false, root, literal) || !Resolve(folder, true, root, parts) ||
        !Resolve(projectsFolder, true, projectsRoot, projects))
        return DeleteRefusal::NotFullPath;
    if (literal != parts)
        return DeleteRefusal::NameChanged;
    if (parts.empty())
        return DeleteRefusal::Root;
    std::string target = Lower(Join(root, parts, true));
    std::string inside = Lower(Join(projectsRoot, projects, true));
    if (target == inside)
        return DeleteRefusal::ProjectsItself;
    if (target.compare(0, inside.size(), inside) != 0)
        return DeleteRefusal::OutsideProjects;
    return DeleteRefusal::None;
}

} // namespace vantor
