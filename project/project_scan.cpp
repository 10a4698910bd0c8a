#include "project/project_scan.h"

#include "core/text_helpers.h"

namespace vantor {
namespace {

bool StartsWith(const std::string& text, const char* head) { return text.compare(0, 2, head) == 0; }

// The run command's counting rule: third-last and last characters both "e" or both "E".
bool LooksLikeExe(const std::string& name) {
    if (name.size() < 3)
        return false;
    char a = name[name.size() - 3], b = name.back();
    return (a == 'e' && b == 'e') || (a == 'E' && b == 'E');
}

// The document title with an extension of two or three characters replaced by "exe".
std::string ProgramOfTitle(const std::string& title) {
    std::size_t dot = title.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::size_t extLength = title.size() - dot - 1;
    if (extLength < 2 || extLength > 3)
        return {};
    return title.substr(0, dot + 1) + "exe";
}

} // namespace

std::string ScanExtension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = name.substr(dot + 1, 3);
    FoldLower(ext);
    return ext;
}

int FileImage(const std::string& extension) {
    if (StartsWith(extension, "as"))
        return kImageAsm;
    if (StartsWith(extension, "de"))
        return kImageDef;
    if (StartsWith(extension, "rc"))
        return kImageRc;
    if (StartsWith(extension, "in"))
        return kImageInc;
    return kImageOther;
}

bool FilterKeeps(const std::string& extension) {
    for (const char* head : {"as", "rc", "in", "de", "ba"})
        if (StartsWith(extension, head))
            return true;
    return false;
}

ScanResult ScanEntries(const std::vector<FolderEntry>& entries, ScanMode mode, bool filterOn,
                       const std::string& projectName, const std::string& docTitle) {
    ScanResult result;
    int exeCount = 0;
    std::string expected[2];
    if (mode != ScanMode::List) {
        for (const FolderEntry& e : entries)
            if (!e.name.empty() && e.name[0] != '.' && LooksLikeExe(e.name))
                ++exeCount;
        expected[0] = projectName + ".exe";
        if (mode == ScanMode::FindProgram)
            expected[1] = ProgramOfTitle(docTitle);
    }
    int index = 0;
    for (const FolderEntry& e : entries) {
        if (e.name.empty() || e.name[0] == '.' || e.isFolder || e.name.find('.') == std::string::npos)
            continue;
        std::string ext = ScanExtension(e.name);
        if (mode == ScanMode::List) {
            if (filterOn && !FilterKeeps(ext))
                continue;
            result.files.push_back({e.name, FileImage(ext), index++});
            continue;
        }
        if (ext == "exe") {
            bool counts = exeCount <= 1;
            for (const std::string& name : expected)
                if (!name.empty() && EqualsNoCase(e.name, name))
                    counts = true;
            if (!counts)
                continue;
            ++result.counts.exe;
            if (mode == ScanMode::FindProgram) {
                result.program = e.name;
                break;
            }
        } else if (mode == ScanMode::CountOutputs && e.name.size() >= 4 &&
                   EqualsNoCase(e.name.substr(0, e.name.size() - 4), projectName)) {
            if (ext == "dll")
                ++result.counts.dll;
            else if (ext == "lib")
                ++result.counts.lib;
            else if (ext == "inc")
                ++result.counts.inc;
        }
    }
    if (mode != ScanMode::List)
        result.warnNothingFound = !result.counts.Any();
    return result;
}

} // namespace vantor
