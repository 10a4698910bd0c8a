/*
 * Decides from plain strings and numbers how a document is titled, what kind it is and which tab
 * receives it. Titles are cut from paths and extensions from titles; IsSourceDocument expects such
 * an extension, already in lower case. ChooseTab works on a snapshot of the tabs and only returns
 * a decision, which the caller carries out. Nothing here keeps state between calls.
 */
#include "documents/document_rules.h"

#include "core/strings.h"
#include "core/text_helpers.h"

namespace vantor {

std::string TitleFromPath(const std::string &path) {
    std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtensionFromTitle(const std::string &title) {
    // The first dot counts, not the last: Main.ASM gives asm, but v1.main.asm gives main.asm,
    // which is no source.
    std::size_t dot = title.find('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = title.substr(dot + 1);
    FoldLower(ext, 3);
    return ext;
}

bool IsSourceDocument(const std::string &ext) {
    std::string head = ext.substr(0, 3);
    return head == "asm" || head == "inc" || head == ".rc" || ext.compare(0, 2, "rc") == 0;
}

bool IsFullPath(const std::string &path) {
    // Setting bit 0x20 folds an ASCII letter to lower case, so C (0x43) is tested as c (0x63).
    bool drive =
        path.size() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && path[2] == '\\';
    bool unc = path.size() >= 3 && path[0] == '\\' && path[1] == '\\';
    return drive || unc;
}

std::string WindowTitleText(const std::string &docPath, const std::string &untitledLabel) {
    return std::string(kCaption) + (docPath.empty() ? untitledLabel : docPath);
}

std::string SizeStatusText(const char *prefix, std::uint64_t count) {
    std::uint32_t shown = count > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(count);
    return std::string(prefix) + FormatNumber(shown, 0, 10, true, false);
}

std::string ProjectNameFromPath(const std::string &path) {
    // For C:\Demo.asm the last backslash is at 2 with none before it, so the name comes out as C:
    // and is dropped below. A backslash at 0 is turned away first because last - 1 would wrap.
    std::size_t last = path.find_last_of('\\');
    if (last == std::string::npos || last == 0)
        return {};
    std::size_t prev = path.find_last_of('\\', last - 1);
    std::size_t start = prev == std::string::npos ? 0 : prev + 1;
    std::string name = path.substr(start, last - start);
    if (name.size() == 2 && name[1] == ':')
        return {}; // a file in a drive's root folder belongs to no project
    return name;
}

TabDecision ChooseTab(const std::vector<TabSnapshot> &tabs, int current, int itemCount, const std::string &docPath,
                      OpenMode mode) {
    // A reload refreshes the current document; an empty untitled tab elsewhere must not take it.
    if (mode == OpenMode::Reload)
        return {TabChoice::UseCurrent, current};
    if (current > 0 && current < static_cast<int>(tabs.size())) {
        const TabSnapshot &cur = tabs[current];
        // An untitled tab with up to 2 characters still counts as unused, but only while the
        // control has at most 2 items.
        if (!cur.label.empty() && cur.label[0] == '(' && cur.textLength < 3 && itemCount < 3)
            return {TabChoice::UseCurrent, current};
    }
    for (int i = 1; i < static_cast<int>(tabs.size()); ++i) {
        const TabSnapshot &tab = tabs[i];
        if (EqualsNoCase(tab.path, docPath))
            return {TabChoice::SelectExisting, i};
        if (!tab.path.empty() && tab.path[0] == '(' && tab.textLength == 0)
            return {TabChoice::LoadInto, i};
    }
    return {TabChoice::NewTab, 0};
}

} // namespace vantor
