#include "app/settings_win.h"

#include <vector>

#include "app/editor_state.h"
#include "app/prompt.h"
#include "app/strings.h"

namespace vantor {
namespace {

class RegKey {
public:
    RegKey() {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RegKey() {
        if (key_)
            RegCloseKey(key_);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

LONG ReadRaw(const char* name, void* buffer, DWORD size, DWORD* read) {
    RegKey key;
    if (!key.get())
        return ERROR_ACCESS_DENIED;
    DWORD got = size;
    LONG status = RegQueryValueExA(key.get(), name, nullptr, nullptr, static_cast<BYTE*>(buffer), &got);
    if (read)
        *read = status == ERROR_SUCCESS ? got : 0;
    return status;
}

LONG WriteRaw(const char* name, DWORD type, const void* data, DWORD size) {
    RegKey key;
    if (!key.get())
        return ERROR_ACCESS_DENIED;
    return RegSetValueExA(key.get(), name, 0, type, static_cast<const BYTE*>(data), size);
}

constexpr const char kPosWindowName[] = "Pos Window";

} // namespace

LONG ReadSetting(const char* name, void* buffer, DWORD size) { return ReadRaw(name, buffer, size, nullptr); }

void ReadDwordSetting(const char* name, DWORD* variable) {
    DWORD value = 0, got = 0;
    if (ReadRaw(name, &value, sizeof value, &got) == ERROR_SUCCESS && got == sizeof value)
        *variable = value;
}

LONG WriteStringSetting(const char* name, const char* text, DWORD length) {
    return WriteRaw(name, REG_SZ, text, length);
}

LONG WriteDwordSetting(const char* name, const DWORD* variable) {
    return WriteRaw(name, REG_DWORD, variable, sizeof *variable);
}

std::string ReadStringSetting(const char* name, DWORD size) {
    RegistrySettingsStore store;
    return ReadStoreString(store, name, size);
}

std::string ReadFolderSetting(int index) {
    if (index < 0 || index >= kFolderCount)
        return {};
    return ReadStringSetting(kFolderValueNames[index], 256);
}

long RegistrySettingsStore::Read(const char* name, void* buffer, std::uint32_t size, std::uint32_t* read) {
    DWORD got = 0;
    LONG status = ReadRaw(name, buffer, size, &got);
    if (read)
        *read = got;
    return status;
}

long RegistrySettingsStore::Write(const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
    return WriteRaw(name, type, data, size);
}

void LoadSettings() {
    RegistrySettingsStore store;
    Settings& s = AppSettings();
    LoadSettings(s, store, Editor().programFolder);
    if (s.setupNeeded)
        CreateDirectoryA((s.rootFolder + "Registry\\").c_str(), nullptr); // an existing folder is fine
}

void SaveSettings(HWND mainWindow) {
    RegistrySettingsStore store;
    RECT desk = {}, win = {};
    GetWindowRect(GetDesktopWindow(), &desk);
    GetWindowRect(mainWindow, &win);
    Rect32 desktop{desk.left, desk.top, desk.right, desk.bottom};
    Rect32 window{win.left, win.top, win.right, win.bottom};
    SaveSettings(AppSettings(), store, desktop, window,
                 [mainWindow] { ExportSettings(ExportMode::ExportIfMissing, mainWindow); });
}

void ExportSettings(ExportMode mode, HWND owner) {
    const std::string& root = AppSettings().rootFolder;
    if (mode == ExportMode::ExportIfMissing && GetFileAttributesA(ExportFilePath(root).c_str()) != INVALID_FILE_ATTRIBUTES)
        return;
    std::string command = ExportCommandLine(mode, root);
    std::vector<char> buffer(command.begin(), command.end());
    buffer.push_back('\0');
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    si.dwFlags |= STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        root.empty() ? nullptr : root.c_str(), &si, &pi)) {
        Prompts().Message(owner, command, kCaption, MB_OK);
        return;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

bool ReadWindowPos(WindowPos* pos) {
    WindowPos stored;
    DWORD got = 0;
    if (ReadRaw(kPosWindowName, &stored, sizeof stored, &got) != ERROR_SUCCESS || got != sizeof stored)
        return false;
    *pos = stored;
    return true;
}

} // namespace vantor
