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

    // -- frame: creation, layout, messages, close --
    // A window class of a feature's own windows (brush: a system colour index + 1).
    struct WindowClass {
        const char* name;
        WNDPROC proc;
        int brush;
    };
    // Registered after the frame's own classes, before any window exists.
    std::vector<WindowClass> windowClasses;
    // WM_CREATE step 2: the status bar exists, the toolbars do not yet.
    std::vector<std::function<void(HWND statusBar)>> statusBarCreated;
    // WM_CREATE step 2: the properties selector and list exist.
    std::vector<std::function<void(HWND selector, HWND list)>> propertiesCreated;
    // WM_CREATE step 6, after the tab control: the floating work area and its edit control.
    std::function<void(HWND main)> createWorkArea;
    // WM_CREATE step 6, next: the hidden build window at its layout place.
    std::function<void(HWND main)> createBuildWindow;
    // WM_CREATE step 8: the recent-file list in the File menu.
    std::function<void(HWND main)> loadRecentFiles;
    // WM_CREATE step 9: the keyword groups and their colours, given to the first edit control.
    std::function<void(HWND edit)> sendStartupKeywords;
    // WM_CREATE step 11: the project tree and list, filled.
    std::function<void(HWND main)> createProjectPanes;
    // WM_CREATE step 13, after the layout constants: the page-setup defaults and the print keyword table.
    std::function<void(HWND main)> initPrinting;
    // WM_CREATE step 14, after the clock: the features' own timers on the main window.
    std::vector<std::function<void(HWND main)>> startTimers;
    // Start-up: the window is shown and Setup offered; the built-in accelerators load next unless one is set.
    std::vector<std::function<void(HWND main)>> mainWindowShown;
    // Start-up: opens the document path without a dialog; false when it failed.
    std::function<bool()> openNamedDocument;
    // Start-up: more folders where a killed run may have left temporary files.
    std::vector<std::function<void(std::vector<std::string>& folders)>> leftoverFolders;
    // WM_TIMER of a timer other than the clock; true when it is the feature's.
    std::vector<std::function<bool(HWND main, UINT_PTR id)>> timer;
    // A main-window message the frame does not handle (an add-in's query); true when taken, answer in *result.
    std::vector<std::function<bool(HWND main, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)>> message;
    // WM_INITMENUPOPUP, after the command states are on the popup.
    std::vector<std::function<void(HMENU popup)>> menuPopup;
    // The user came back to the editor from another program.
    std::vector<std::function<void(HWND main)>> appActivated;
    // The DPI changed: after the chrome's fonts, before the window takes its new size and layout.
    std::vector<std::function<void(HWND main, int dpi)>> dpiChanged;
    // The chrome's fonts were made again; a feature's windows take theirs before the old ones are deleted.
    std::vector<std::function<void(HWND main)>> chromeFontsRecreated;
    // The settings were replaced from a settings file, before the tabs and the layout follow them.
    std::vector<std::function<void()>> settingsFileImported;
    // Layout: whether the pane under the tab control (the find results) is shown.
    std::function<bool()> resultsPaneShown;
    // Layout: that pane.
    std::function<HWND()> resultsPane;
    // A caret move found the document's length changed; the status bar shows the new one.
    std::vector<std::function<void()>> documentLengthChanged;
    // A document control's caret moved, after the status bar and the command states followed.
    std::vector<std::function<void(HWND edit)>> caretMoved;
    // Message loop: a message for a feature's modeless dialog (Tab, arrows, Enter); true when it took it.
    std::vector<std::function<bool(MSG& msg)>> dialogMessage;
    // Message loop: a key typed into a feature's scratch editor is that control's, never a shortcut.
    std::vector<std::function<bool(const MSG& msg)>> editorTakesKey;
    // Message loop: a key a feature's list handles itself instead of the accelerators.
    std::vector<std::function<bool(const MSG& msg)>> listTakesKey;
    // WM_CLOSE, before the tabs are offered for saving: false keeps the editor open.
    std::vector<std::function<bool(HWND main)>> mayClose;
    // WM_DESTROY, after the chrome: the project tree's image list.
    std::function<void()> destroyProjectPanes;
    // WM_DESTROY, next: the build window's font (a running build is ended first).
    std::function<void()> destroyBuildWindow;
    // WM_DESTROY, after the tabs: the tool libraries forget their windows, gone with the main window.
    std::function<void()> forgetToolWindows;
    // WM_DESTROY, next: the print keyword table and the printer selections.
    std::function<void()> releasePrinting;
    // WM_DESTROY, next: the accelerator table made with the user menus.
    std::function<void()> destroyUserAccelerators;
    // WM_DESTROY, after the clock: the features' own timers.
    std::vector<std::function<void(HWND main)>> stopTimers;
    // After the message loop, once the edit control's libraries are freed.
    std::vector<std::function<void()>> editorEnded;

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
