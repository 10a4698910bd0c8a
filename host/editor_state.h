// Process-wide editor state shared between features, kept in one visible place.
#pragma once
#include <windows.h>

#include <string>

namespace vantor {

struct EditorState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HMODULE codeEditLib = nullptr;
    HMODULE richEditLib = nullptr;
    HACCEL accelerators = nullptr;
    HWND modelessTool = nullptr; // current modeless tool dialog (one at a time)
    HWND findDialog = nullptr;   // find-and-replace dialog
    std::string programFolder;   // folder of the running editor, with trailing backslash
    // Current document (kept equal to the selected tab).
    std::string docPath;
    std::string docTitle;
    std::string docExt;
    int docKind = 0; // 0 plain, 1 source, 2 hex view

    // Each subsystem keeps its own state in its own module; only what several
    // modules share goes here, in the section of the module that owns it.
    // -- settings and start-up --
    // (The settings themselves live in AppSettings(), core/settings.h.)
    // The file named on the command line: loaded into the first tab once the window is up.
    // Until then the document path stays with the first tab, so no save can write over it.
    std::string commandLinePath;
    std::string commandLineTitle;
    std::string commandLineExt;
    // System facts recorded at creation for the system-information dialog.
    DWORD platformId = 0;
    DWORD osMajor = 0, osMinor = 0, osBuild = 0;
    std::string servicePack;
    LANGID languageId = 0;
    UINT oemCodePage = 0;
    UINT ansiCodePage = 0;
    // -- chrome -- (app/chrome.h creates, lays out and draws these)
    HWND statusBar = nullptr;
    HWND mainToolbar = nullptr;
    HWND gotoToolbar = nullptr;     // "Goto", "Build"
    HWND projectsToolbar = nullptr; // "Projects"
    HWND filterToolbar = nullptr;   // "Filter On", "Filter Off"
    HWND quickCodeToolbar = nullptr;
    HWND userCodeToolbar = nullptr;
    HWND propSelector = nullptr; // combobox 86
    HWND propList = nullptr;     // listbox 89
    HBITMAP picture9Bitmap = nullptr; // bitmap 704 at 9 x 9, for the static 43001
    HFONT buttonFont = nullptr, listFont = nullptr, toolbarFont = nullptr, smallFont = nullptr;
    HFONT buildFont = nullptr, treeFont = nullptr; // the edit font set is app/edit_fonts.h
    HBRUSH listBrush = nullptr; // tree and list background (Colors Misc entry 5)
    int caretColumn = 1;          // column of the last caret move
    int selectionLength = 0;      // selection length of the last caret move
    // -- tabs and commands --
    HWND tabControl = nullptr;
    HWND currentEdit = nullptr; // the control of the selected document tab: every edit command works on it
    int currentTab = 0;         // its index (0, "Lines", only while tabs are being made)
    bool lineNumbersShown = true; // as read back from the current control
    bool syntaxEffective = true;  // colouring of the current tab: off for non-sources while the switch is on
    bool propertiesShown = false; // the properties selector and list (command 6085)
    bool constrainCursor = false; // command 6059
    int lastLineCount = 0;        // line count the properties list was last refreshed for
    // -- files --
    // -- projects and build --
};

EditorState& Editor();

} // namespace vantor
