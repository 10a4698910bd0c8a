// The frame's events that features take part in. Each feature adds its handlers when it
// registers; the frame calls them in registration order and knows no feature.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "codeedit/codeedit_messages.h"
#include "host/command_states.h"

namespace vantor {

struct FeatureHooks {
    // -- commands and notifications --
    // WM_COMMAND from a child control of the main window that carries no command (a list's
    // selection change); true when taken.
    std::vector<std::function<bool(HWND main, int id, int code, HWND control)>> controlCommand;
    // WM_NOTIFY from a child the feature owns; true when taken, with the answer in *result.
    std::vector<std::function<bool(HWND main, NMHDR* header, LRESULT* result)>> notify;
    // An edit control's lines were inserted or removed.
    std::vector<std::function<void(const codeedit::LinesChangedInfo& info)>> linesChanged;
    // Fills the fields of the command snapshot that only the feature knows.
    std::vector<std::function<void(CommandSnapshot& snap)>> snapshot;
    // A menu besides the main menu whose items show command states.
    std::function<HMENU()> stateMenu;
    // After each update of the menu and toolbar states (a keystroke, a click, a command).
    std::vector<std::function<void()>> statesUpdated;

    // -- tabs, documents and sessions --
    // At close, once every tab was offered for saving (currentEdit was current before).
    std::vector<std::function<void(HWND currentEdit)>> tabsOfferedAtClose;
    // At start, once the command-line file opened; keepCurrent (its path, or "") stays current.
    std::vector<std::function<void(const std::string& keepCurrent)>> commandLineFileOpened;
    // A new document control, before the frame configures it.
    std::vector<std::function<void(HWND edit)>> editCreated;
    // A tab is about to become current (the build window leaves the document's place).
    std::vector<std::function<void()>> tabSelecting;
    // After a tab the user chose became current (the bookmark marks follow it).
    std::vector<std::function<void()>> tabSelected;
    // The tool libraries' tabs, named by the tool's letter: closing one (false: the tool
    // stayed open), its companion windows, and the work area.
    std::function<bool(char tool, HWND edit)> closeToolOfTab;
    std::function<void(char tool)> showToolCompanion;
    std::function<void(char tool)> hideToolCompanion;
    std::function<void()> hideToolCompanions;
    std::function<HWND()> workAreaWindow;
    std::function<HWND()> workAreaEdit;
    // The properties list refilled for the current document, and its selection cleared.
    std::function<void()> refillProperties;
    std::function<void()> clearPropertiesSelection;
    // The project tree shows the project a tab belongs to.
    std::function<void(HTREEITEM item, const std::string& title)> selectProjectOfTab;
    // Writes the bookmarks of edit's project into its pointer file.
    std::function<void(HWND edit)> storeBookmarks;
    // Saves the current document; false when it was cancelled or failed.
    std::function<bool()> saveCurrentDocument;
    // A recovered document in a tab of its own, marked modified; false when it could not be.
    std::function<bool(const std::string& path, const std::string& title, const std::string& text)> restoreDocument;
};

FeatureHooks& Hooks();

} // namespace vantor
