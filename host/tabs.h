// Document tabs: the tab control along the bottom of the document area, one edit
// control per document, the "Lines" button in front, untitled numbering, the
// project association of each document, and creating, switching and closing tabs.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

namespace vantor {

inline constexpr int kMaxTabs = 32; // "Lines" and 31 documents
inline constexpr int kTabControlId = 702;
inline constexpr int kDocumentEditId = 4444;
inline constexpr int kPictureId = 43001;
inline constexpr int kDocumentTextLimit = 8000000;
inline constexpr const char kLinesTabText[] = "Lines";
inline constexpr const char kResCraftTabText[] = "* ResCraft *";
inline constexpr const char kCtrlForgeTabText[] = "* CtrlForge *";
inline constexpr const char kTabLimitNotice[] =
    "No more documents can be opened: 31 tabs are in use.\r\nPlease close a tab first.";

enum DocumentKind : int { kKindPlain = 0, kKindSource = 1, kKindHex = 2 };

// True when the extension (text after the name's first dot) names an assembler or resource source.
bool IsSourceExtension(const std::string& ext);
// The document extension of a title: after the first dot, at most four characters, first three lowercased.
std::string ExtensionOfTitle(const std::string& title);

// -- creation (WM_CREATE) --
// Creates the tab control with "Lines" and (Untitled 1), the picture on the first control,
// and gives the first control its settings. False when the control could not be made.
bool CreateTabControl(HWND mainWindow);
// After the settings: sends auto indent to the first control when it is on.
void ApplyStartupIndent();
// Releases what the tabs own (at WM_DESTROY).
void DestroyTabs();

// -- queries --
HWND TabControl();
HWND CurrentEdit();   // the control of the selected document tab
int CurrentTab();     // 1.. while a document is current
HWND LineMarker();    // the 9 x 9 picture (43001) that marks a line of the current control
int TabCount();       // tabs including "Lines"
int DocumentTabCount();
HWND TabEdit(int index);
std::string TabText(int index);
std::string TabPath(int index); // the path slot: full path, or the tab text for untitled and tool tabs
int TabKind(int index);
void SetTabKind(int index, int kind);
bool IsTabModified(int index);
bool IsToolTab(int index);
// Index of the document tab whose path equals path (no regard to case); 0 when none.
int FindTabByPath(const std::string& path);
// Index of the tab that holds this control; 0 when none.
int FindTabByEdit(HWND edit);

// -- changes --
// Sets a tab's label (at most 63 characters) and its path slot.
void SetTabLabel(int index, const std::string& text, const std::string& path);
// Appends a tab for the document title and path (files module). False at the tab limit,
// after telling the user; the current tab is then left as it was.
bool NewFileTab();
// Command 6001: a new untitled tab, or the fourth untitled one when four exist.
void NewUntitledDocument();
// Asks for the next 6001 tab to be a tool tab ("* ResCraft *" or "* CtrlForge *").
void RequestToolTab(const std::string& text);
// Selects tab index and runs the selection change, as a click on it does.
void SelectTabAt(int index);
// The tab control's selection-change handler.
void SelectTab();
// Command 6008 and 6009.
void CloseTab();
void CloseAllTabs();
// Sends msg to the control of every document tab.
void BroadcastToControls(UINT msg, WPARAM wParam, LPARAM lParam);
// Tab width, line-number width, wheel lines and scroll speed from the settings to every document.
void ApplyEditSettingsToAllTabs();
// Hands the current control to the linked-window record and lays the main window out.
void RefreshLayout();
// "Vantor V5.0 - " and the document path, or the current untitled label.
void SetTitle();
// Redraws the current tab's button so a change of its modified flag shows at once.
void RedrawCurrentTab();

// -- line numbers and colouring --
// Flips the line numbers of the current control and reads the state back.
void ToggleLineNumbers();
// Shrinks the 9 x 9 line marker to nothing (the margin it sits in is about to change).
void ShrinkLineMarker();
// Makes the effective syntax state match a document (on for sources) while the global switch is on.
void MatchSyntaxToDocument(bool isSource);
// Flips the effective syntax state of every control.
void FlipEffectiveSyntax();

// -- project association --
struct ProjectLink {
    HWND edit = nullptr;
    HTREEITEM treeItem = nullptr;
    bool inProject = false; // the file was opened as part of that project
    std::string project;
};
// The record of a control, or nullptr.
ProjectLink* FindProjectLink(HWND edit);
// Adds or replaces the record of a control.
void SetProjectLink(HWND edit, HTREEITEM treeItem, bool inProject, const std::string& project);
// Forgets the tree item of every record that points to it (the tree removed it).
void ForgetProjectTreeItem(HTREEITEM treeItem);
// Number of live records (closed tabs' records are reused).
int ProjectLinkCount();

} // namespace vantor
