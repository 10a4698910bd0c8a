#include "custom/includes_list.h"

#include <set>

namespace vantor {
namespace {

constexpr char kLibraryList[] =
    "Windows,user32,kernel32,gdi32,comctl32,comdlg32,advapi32,shell32,tapi32,winmm,winspool,ole32,version,";
constexpr char kIncludeLead[] = "            include  ";
constexpr char kLibraryLead[] = "         includelib  ";
constexpr char kLineBreak[] = "\r\n";

std::vector<std::string> SplitList(const std::string &list) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        names.push_back(list.substr(start, comma - start));
    return names;
}

} // namespace

const std::vector<std::string> &IncludeLibraryNames() {
    static const std::vector<std::string> names = SplitList(kLibraryList);
    return names;
}

std::string ComposeIncludeText(const std::string &rootFolder, const std::string &packageFolder,
                               const std::vector<int> &selected) {
    const auto &names = IncludeLibraryNames();
    std::set<int> chosen{0};
    for (int index : selected)
        if (index >= 0 && index < static_cast<int>(names.size()))
            chosen.insert(index);
    std::string includes, libraries;
    for (int index : chosen) {
        const std::string &name = names[static_cast<std::size_t>(index)];
        includes += kIncludeLead + (index == 0 ? rootFolder : packageFolder) + "include\\" + name + ".inc" + kLineBreak;
        if (index > 0)
            libraries += kLibraryLead + packageFolder + "lib\\" + name + ".lib" + kLineBreak;
    }
    return includes + kLineBreak + libraries + kLineBreak;
}

} // namespace vantor
