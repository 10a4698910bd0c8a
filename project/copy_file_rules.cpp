#include "project/copy_file_rules.h"

namespace vantor {

std::array<bool, kCopyTypeCount> OfferedCopyTypes(const OutputCounts &counts) {
    return {counts.dll != 0, counts.lib != 0, counts.inc != 0, counts.exe != 0};
}

CopyChoice ChooseCopyType(const std::array<bool, kCopyTypeCount> &checked) {
    CopyChoice choice;
    int count = 0;
    for (int i = 0; i < kCopyTypeCount; ++i) {
        if (checked[static_cast<std::size_t>(i)]) {
            ++count;
            choice.index = i;
        }
    }
    if (count == 1) {
        choice.pick = CopyPick::One;
        return choice;
    }
    choice.pick = count == 0 ? CopyPick::None : CopyPick::Several;
    choice.index = -1;
    return choice;
}

std::string CopyBasePath(const std::string &documentPath, const std::string &projectName) {
    std::size_t slash = documentPath.rfind('\\');
    std::string folder = slash == std::string::npos ? std::string() : documentPath.substr(0, slash + 1);
    return folder + projectName;
}

std::string CopySourcePath(const std::string &basePath, int index) {
    if (index < 0 || index >= kCopyTypeCount)
        return {};
    return basePath + "." + kCopyExtensions[static_cast<std::size_t>(index)];
}

} // namespace vantor
