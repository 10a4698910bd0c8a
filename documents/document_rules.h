// What a document's path says about it: title, extension, kind, the window
// title and status texts, the project a source belongs to, and which tab an
// open goes into. Plain data in, plain data out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

enum class OpenMode { Dialog, Named, Reload, DialogInFolder, HexView };
enum class SaveMode { Save, SaveAs, Backup, RawSaveAs };

// The part after the last '\' (the whole text when there is none).
std::string TitleFromPath(const std::string &path);
// The text after the title's first '.', its first three characters folded to lower case.
std::string ExtensionFromTitle(const std::string &title);
// Sources: extensions beginning "asm", "inc", ".rc" or "rc".
bool IsSourceDocument(const std::string &ext);
// A name that can be written as it is: a drive-letter or UNC path. Untitled
// and tool tabs carry their label ("(Untitled N)", "* ResCraft *") instead.
bool IsFullPath(const std::string &path);

// "Vantor V5.0 - " and the path, or the untitled label when the path is empty.
std::string WindowTitleText(const std::string &docPath, const std::string &untitledLabel);
// Status texts: prefix and the count with thousands separators.
std::string SizeStatusText(const char *prefix, std::uint64_t count);

// The last folder of a path: C:\Work\Demo\Demo.asm -> Demo. Empty when none.
std::string ProjectNameFromPath(const std::string &path);

// One document tab as the open sees it (index 1 upwards; index 0 is "Lines").
struct TabSnapshot {
    std::string label;
    std::string path;
    long textLength = 0;
};

enum class TabChoice {
    UseCurrent,     // reuse the current untitled tab: label and path become the file's
    SelectExisting, // the file is already open there: select it, do not load
    LoadInto,       // an empty untitled tab further on: relabel, select and load
    NewTab,         // make a tab for the file
};

struct TabDecision {
    TabChoice choice = TabChoice::NewTab;
    int index = 0; // the tab for SelectExisting and LoadInto
};

// tabs[0] stands for "Lines"; current is the selected index; itemCount the
// tab control's item count. Reload of the path already in a tab loads into
// the current tab (UseCurrent keeps its label then).
TabDecision ChooseTab(const std::vector<TabSnapshot> &tabs, int current, int itemCount, const std::string &docPath,
                      OpenMode mode);

} // namespace vantor
