// What closing the editor needs from the modules that own the document tabs and the
// tool libraries. Each module fills its entries when it creates its windows; an entry
// left empty means that module has nothing to offer yet (no tabs: nothing to ask).
#pragma once
#include <windows.h>

namespace vantor {

struct CloseHooks {
    // Number of document tabs.
    int (*tabCount)(HWND mainWindow) = nullptr;
    // Makes tab index current (its control, the selected tab, the document title and path)
    // and writes the bookmarks of its project, when it belongs to one.
    void (*makeTabCurrent)(HWND mainWindow, int index) = nullptr;
    // True when the current tab's text is modified.
    bool (*isCurrentModified)(HWND mainWindow) = nullptr;
    // Brings the current tab to front exactly as a user's tab click does.
    void (*bringCurrentToFront)(HWND mainWindow) = nullptr;
    // Saves the current document; false when the save was cancelled or failed.
    bool (*saveCurrentDocument)(HWND mainWindow) = nullptr;
    // Lets each open tool library close its window ("CloseIt"); false when one kept itself
    // open (its user cancelled), so the editor stays.
    bool (*closeToolLibraries)(HWND mainWindow) = nullptr;
};

CloseHooks& ShutdownHooks();

// Offers every modified tab for saving. False when the user chose to keep the editor open.
bool OfferToSaveTabs(HWND mainWindow);

} // namespace vantor
