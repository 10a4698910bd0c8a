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
};

EditorState& Editor();

} // namespace vantor
