// A scratch root folder with pointer files and project folders, the settings
// key pointed at it, and the real main window over it.
#pragma once
#include "tests/support/settings_key.h"
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace vantor::test {

class ProjectFixture {
public:
    ProjectFixture();
    ~ProjectFixture();

    // Writes "[Default Root Dir]", "[Default Bin Dir.]" (when bin is not empty) and the switches below.
    void WriteSettings(const std::string& projectName, const std::string& binFolder = "", DWORD filterOn = 1,
                       DWORD closeOn = 1);
    // Creates the main window (WM_CREATE reads the settings); false on failure.
    bool CreateMain();

    // Paths relative to the root folder; folders are created as needed.
    void WriteFile(const std::string& relative, const std::string& text) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    std::string Path(const std::string& relative) const { return root + relative; }

    std::string root; // with trailing backslash
    HWND main = nullptr;
};

// Dispatches what is queued for the thread.
void PumpMessages();
// Texts of a tree item's children, in tree order.
std::vector<std::string> TreeChildren(HWND tree, HTREEITEM parent);
std::string TreeItemText(HWND tree, HTREEITEM item);
// Texts of every list view item, in the order shown.
std::vector<std::string> ListTexts(HWND list);

} // namespace vantor::test
