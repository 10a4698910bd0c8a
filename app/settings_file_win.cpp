// Options "Export Settings..." and "Import Settings...": the settings as one .ini file.
#include "app/settings_file_win.h"

#include "app/chrome.h"
#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"
#include "core/prompt.h"
#include "app/settings_file.h"
#include "app/settings_win.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "core/safe_write.h"

namespace vantor {
namespace {

constexpr char kFilter[] = "Settings files (*.ini)\0*.ini\0All files (*.*)\0*.*\0";
constexpr char kDefaultName[] = "VantorSettings.ini";
constexpr DWORD kFolderSize = 256;

bool AskPath(bool save, std::string& path) {
    char file[MAX_PATH + 1] = {};
    std::string initial = save ? kDefaultName : "";
    initial.copy(file, MAX_PATH);
    std::string folder = AppSettings().rootFolder + "Registry";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Editor().mainWindow;
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrDefExt = "ini";
    ofn.lpstrTitle = save ? "Export Settings" : "Import Settings";
    ofn.Flags = save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
                     : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!(save ? Prompts().SaveFile(ofn) : Prompts().OpenFile(ofn)) || !file[0])
        return false;
    path = file;
    return true;
}

FolderValues StoredFolders() {
    FolderValues folders;
    for (int i = 0; i < kFolderCount; ++i) {
        char buffer[kFolderSize + 1] = {};
        if (ReadSetting(kFolderValueNames[i], buffer, kFolderSize) == ERROR_SUCCESS)
            folders[i] = buffer;
    }
    // The current project folder is only written at exit; the live value is the one to export.
    folders[kLoadDir] = AppSettings().projectFolder;
    return folders;
}

bool ReadText(const std::string& path, std::string& text) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(h, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size < (1u << 20);
    if (ok && size) {
        text.assign(size, '\0');
        DWORD got = 0;
        ok = ReadFile(h, &text[0], size, &got, nullptr) && got == size;
    }
    CloseHandle(h);
    return ok;
}

// Everything the editor derives from the settings, made again from the new values.
void ApplyImported() {
    const Settings& s = AppSettings();
    Raise(Hooks().settingsFileImported);
    for (int i = 1; i < TabCount(); ++i) {
        HWND edit = TabEdit(i);
        if (!edit)
            continue;
        SendMessageA(edit, codeedit::CEM_SETTABWIDTH, s.tabWidth, 0);
        SendMessageA(edit, codeedit::CEM_SETITALICCOMMENTS, s.italicOn ? 1 : 0, 0);
        SendMessageA(edit, codeedit::CEM_SETAUTOINDENT, s.indentOn ? 1 : 0, 0);
        SendMessageA(edit, codeedit::CEM_SETSCROLLSPEED, 0, static_cast<LPARAM>(s.scrollSpeed) * 1000000);
        SendMessageA(edit, codeedit::CEM_SETSMOOTHSCROLL, 0, s.smoothOn ? 1 : 0);
        SendMessageA(edit, codeedit::CEM_SETWHEELLINES, s.wheelNum, 0);
    }
    if (HWND main = Editor().mainWindow)
        LayoutMainWindow(main);
    UpdateCommandStates();
}

} // namespace

void ExportSettingsFile() {
    std::string path;
    if (!AskPath(true, path))
        return;
    WriteOutcome written = SafeWriteFile(path, WriteSettingsFile(AppSettings(), StoredFolders()));
    if (!written.ok())
        Prompts().Message(Editor().mainWindow, WriteFailureMessage(path, written), kCaption,
                          MB_OK | MB_ICONWARNING);
}

void ImportSettingsFile() {
    std::string path, text;
    if (!AskPath(false, path))
        return;
    if (!ReadText(path, text)) {
        Prompts().Message(Editor().mainWindow, "Cannot read " + path, kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    Settings& live = AppSettings();
    SettingsFileContents c{live, StoredFolders()};
    SettingsFileResult r = ReadSettingsFile(text, c);
    if (r.taken == 0) {
        Prompts().Message(Editor().mainWindow, path + "\r\nholds no Vantor settings.", kCaption,
                          MB_OK | MB_ICONWARNING);
        return;
    }
    // The running editor keeps its own folder, project and Setup state (the project follows
    // the tree); the file's folder values go to the key, where Preferences would put them.
    c.settings.rootFolder = live.rootFolder;
    c.settings.projectFolder = live.projectFolder;
    c.settings.projectName = live.projectName;
    c.settings.setupNeeded = live.setupNeeded;
    live = c.settings;
    for (int i = 0; i < kLoadDir; ++i)
        if (r.folderPresent[i])
            WriteStringSetting(kFolderValueNames[i], c.folders[i].c_str(), static_cast<DWORD>(c.folders[i].size()));
    ApplyImported();
    if (!r.unreadable.empty()) {
        std::string names;
        for (const std::string& n : r.unreadable)
            names += "\r\n" + n;
        Prompts().Message(Editor().mainWindow, "These values could not be read and were left as they were:" + names,
                          kCaption, MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace vantor
