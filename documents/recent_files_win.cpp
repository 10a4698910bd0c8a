/*
 * Keeps the recent-file list in the registry and mirrors it in a submenu of the File menu. Each
 * change goes through UpdateRecentFiles: read the stored list, compute the new one, rewrite the
 * keys if needed, rebuild the submenu. The popup handle and its menu position are shared by all
 * calls, so LoadRecentFiles has to run before files are added or removed. A menu command is
 * resolved from the registry, not from the menu.
 */
#include "documents/recent_files_win.h"

#include "host/editor_state.h"
#include "core/strings.h"
#include "documents/documents.h"
#include "documents/recent_files.h"

namespace vantor {

namespace {

// Closes the key at the end of its scope. Pass it by reference: a copy would close the same handle
// a second time.
struct RegKey {
    HKEY h = nullptr;
    ~RegKey() {
        if (h)
            RegCloseKey(h);
    }
};

HMENU gRecentMenu = nullptr;
int gMenuPosition = 0;

bool OpenKey(const std::string &path, RegKey &key) {
    return RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key.h,
                           nullptr) == ERROR_SUCCESS;
}

// Reads a string value whatever its length (paths may hold up to 255 characters).
bool ReadString(HKEY key, const char *name, std::string &out) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // One byte more than the value, so the buffer is never empty, even for a value of size 0.
    std::string buffer(size + 1, '\0');
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE *>(&buffer[0]), &size) != ERROR_SUCCESS)
        return false;
    buffer.resize(size);
    // The terminating zero is optional in a stored value, so the text ends at the first zero or at
    // the size read.
    std::size_t zero = buffer.find('\0');
    out = zero == std::string::npos ? buffer : buffer.substr(0, zero);
    return true;
}

std::vector<std::string> ReadList(HKEY key) {
    std::vector<std::string> list;
    for (int i = 1; i <= kRecentMax; ++i) {
        std::string path;
        // A missing or empty value is passed over, and the entries after it are still read.
        if (ReadString(key, RecentValueName(i).c_str(), path) && !path.empty())
            list.push_back(path);
    }
    return list;
}

// Writes only as many values as the list has and removes none. The key must be emptied first: four
// entries written over five would leave the old File 05 in place.
void WriteList(HKEY key, const std::vector<std::string> &list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Stored without the terminating zero, as every string of the settings key.
        RegSetValueExA(key, RecentValueName(static_cast<int>(i) + 1).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE *>(list[i].data()), static_cast<DWORD>(list[i].size()));
    }
}

HMENU FileMenu(HWND mainWindow) {
    HMENU bar = mainWindow ? GetMenu(mainWindow) : nullptr;
    return bar ? GetSubMenu(bar, 0) : nullptr;
}

void RemoveSubmenu(HMENU fileMenu, int menuPosition) {
    if (!gRecentMenu)
        return;
    if (fileMenu && GetSubMenu(fileMenu, menuPosition - 1) == gRecentMenu) {
        DeleteMenu(fileMenu, menuPosition - 1, MF_BYPOSITION); // destroys the popup too
        // Deleting the popup moved the separator up into the same position.
        DeleteMenu(fileMenu, menuPosition - 1, MF_BYPOSITION); // its separator
    } else {
        // A popup that is not attached at that position isn't destroyed along with a menu item, so
        // it is destroyed directly.
        DestroyMenu(gRecentMenu);
    }
    gRecentMenu = nullptr;
}

void BuildSubmenu(HWND mainWindow, int menuPosition, const std::vector<std::string> &list) {
    HMENU fileMenu = FileMenu(mainWindow);
    RemoveSubmenu(fileMenu, menuPosition);
    if (!fileMenu || list.empty())
        return;
    gRecentMenu = CreatePopupMenu();
    // Item i gets command 1401 + i, which GetRecentFile maps to the value numbered i + 1.
    for (std::size_t i = 0; i < list.size(); ++i)
        AppendMenuA(gRecentMenu, MF_STRING, kRecentFirstCommand + i, RecentItemText(list[i]).c_str());
    // With 12 items in the File menu, menuPosition is 12: the popup goes in at index 11, the
    // separator at 12, and the former last item moves to 13.
    InsertMenuA(fileMenu, menuPosition - 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(gRecentMenu),
                kRecentMenuText);
    InsertMenuA(fileMenu, menuPosition, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    DrawMenuBar(mainWindow);
}

} // namespace

std::vector<std::string> ReadRecentList(const std::string &settingsKey) {
    RegKey recent;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (settingsKey + kRecentKeyName).c_str(), 0, KEY_READ, &recent.h) !=
        ERROR_SUCCESS)
        return {};
    return ReadList(recent.h);
}

void UpdateRecentFiles(HWND mainWindow, bool remove, int menuPosition, const std::string &path,
                       const std::string &settingsKey) {
    const std::string recentPath = settingsKey + kRecentKeyName;
    const std::string workPath = settingsKey + kRecentWorkKeyName;
    std::vector<std::string> stored;
    {
        // The inner scope closes this handle before the key is deleted below; a deleted key with
        // an open handle can't be created again until that handle is closed.
        RegKey recent;
        if (OpenKey(recentPath, recent))
            stored = ReadList(recent.h);
    }
    // A rewrite that was cut short leaves the list in the work key.
    bool fromWork = false;
    if (stored.empty()) {
        RegKey work;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, workPath.c_str(), 0, KEY_READ, &work.h) == ERROR_SUCCESS)
            stored = ReadList(work.h);
        fromWork = !stored.empty();
    }
    std::vector<std::string> list = UpdatedRecentList(stored, path, remove);
    // A list recovered from the work key must be written even if unchanged, since the main key is
    // empty. Otherwise an equal list, such as after adding the path already on top, leaves the
    // registry alone.
    if (fromWork || list != stored) {
        // The new list goes into the work key first, so the old one is dropped only once the new one is stored.
        {
            RegDeleteKeyA(HKEY_CURRENT_USER, workPath.c_str());
            RegKey work;
            if (OpenKey(workPath, work))
                WriteList(work.h, list);
        }
        RegDeleteKeyA(HKEY_CURRENT_USER, recentPath.c_str());
        {
            RegKey recent;
            if (OpenKey(recentPath, recent))
                WriteList(recent.h, list);
        }
    }
    // Left behind, the work key would bring old entries back once the main list is empty.
    RegDeleteKeyA(HKEY_CURRENT_USER, workPath.c_str());
    BuildSubmenu(mainWindow, menuPosition, list);
}

std::string GetRecentFile(int command, const std::string &settingsKey) {
    std::string name = RecentValueForCommand(command);
    if (name.empty())
        return {};
    RegKey recent;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (settingsKey + kRecentKeyName).c_str(), 0, KEY_READ, &recent.h) !=
        ERROR_SUCCESS)
        return {};
    std::string path;
    // ReadString sets path only on success, so a missing value gives an empty result.
    ReadString(recent.h, name.c_str(), path);
    return path;
}

void LoadRecentFiles(HWND mainWindow) {
    HMENU fileMenu = FileMenu(mainWindow);
    gRecentMenu = nullptr;
    // Counted before the submenu goes in; each rebuild takes the old popup and separator out
    // first, so the position stays valid.
    gMenuPosition = fileMenu ? GetMenuItemCount(fileMenu) : 0;
    UpdateRecentFiles(mainWindow, true, gMenuPosition, std::string(), kRegistryKey);
}

void AddRecentFile(const std::string &path) {
    UpdateRecentFiles(Editor().mainWindow, false, gMenuPosition, path, kRegistryKey);
}

void RemoveRecentFile(const std::string &path) {
    UpdateRecentFiles(Editor().mainWindow, true, gMenuPosition, path, kRegistryKey);
}

void OnRecentFileCommand(HWND mainWindow, int command) {
    std::string path = GetRecentFile(command, kRegistryKey);
    if (path.empty())
        return;
    OpenNamedDocument(path);
}

} // namespace vantor
