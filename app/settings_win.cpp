#include "app/settings_win.h"

#include <vector>

#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/strings.h"
#include "host/tabs.h"

namespace vantor {
namespace {

constexpr const char kPosWindowName[] = "Pos Window";
constexpr DWORD kImportWaitMs = 60000;

struct ImportWait {
    HANDLE process;
    HWND owner;
};

DWORD WINAPI WaitForImport(void* param) {
    auto* wait = static_cast<ImportWait*>(param);
    if (WaitForSingleObject(wait->process, kImportWaitMs) == WAIT_OBJECT_0)
        PostMessageA(wait->owner, kSettingsImportedMessage, 0, 0);
    CloseHandle(wait->process);
    delete wait;
    return 0;
}

// The registry editor may take a while; the window keeps answering meanwhile.
bool WaitForImportOffThread(HANDLE process, HWND owner) {
    auto* wait = new ImportWait{process, owner};
    HANDLE thread = CreateThread(nullptr, 0, WaitForImport, wait, 0, nullptr);
    if (!thread) {
        delete wait;
        return false;
    }
    CloseHandle(thread);
    return true;
}

} // namespace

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
    if (mode == ExportMode::Import && owner && WaitForImportOffThread(pi.hProcess, owner))
        return; // the waiting thread owns the process handle now
    CloseHandle(pi.hProcess);
}

void OnSettingsImported(HWND mainWindow) {
    // The values in memory are written back at close: they must be the imported ones.
    LoadSettings();
    ApplyEditSettingsToAllTabs();
    RefreshLayout();
    UpdateCommandStates();
    Prompts().Message(mainWindow, kSettingsImportedNotice, kCaption, MB_OK | MB_ICONINFORMATION);
}


bool ReadWindowPos(WindowPos* pos) {
    WindowPos stored;
    std::uint32_t got = 0;
    RegistrySettingsStore store;
    if (store.Read(kPosWindowName, &stored, sizeof stored, &got) != ERROR_SUCCESS || got != sizeof stored)
        return false;
    *pos = stored;
    return true;
}

} // namespace vantor
