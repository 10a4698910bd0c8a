#include "documents/documents_feature.h"

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/settings_key_win.h"
#include "core/strings.h"
#include "documents/disk_watch_win.h"
#include "documents/documents.h"
#include "documents/recent_files_win.h"
#include "host/command_table.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "host/tabs.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

constexpr const char kAllFilesPattern[] = "*.*";

// Puts a name into the document path for an open, and puts the old one back when it fails.
template <typename Open> void OpenWithPath(const std::string& path, Open open) {
    EditorState& ed = Editor();
    std::string previous = ed.docPath;
    ed.docPath = path;
    if (!open())
        ed.docPath = previous;
}

void OpenFolderItem(int id) {
    std::string folder = ReadFolderSetting(FolderIndexOfItem(id));
    if (!FolderIsSet(folder))
        return;
    OpenWithPath(folder + kAllFilesPattern, [] { return OpenDocument(OpenMode::DialogInFolder, false) == kOpened; });
}

HWND Main() { return Editor().mainWindow; }

} // namespace

int FolderIndexOfItem(int id) {
    // The last three items open the folders their labels name: user 1, user 2 and backup.
    switch (id) {
    case IDM_OPT_DIR_USER1:
        return kUse1Dir;
    case IDM_OPT_DIR_USER2:
        return kUse2Dir;
    case IDM_OPT_DIR_BACKUP:
        return kBackDir;
    default:
        return id - IDM_OPT_DIR_ROOT;
    }
}

void RegisterDocumentsFeature(CommandTable& t, FeatureHooks& hooks) {
    hooks.saveCurrentDocument = SaveCurrentDocument;
    hooks.restoreDocument = RestoreDocument;
    t.Bind(IDM_FILE_NEW, [](int) { NewUntitledDocument(); });
    t.Bind(IDM_FILE_OPEN, [](int) { OnFileOpen(Main()); });
    t.Bind(IDM_FILE_OPEN_HEX, [](int) { OnFileOpenHex(Main()); });
    t.Bind(IDM_FILE_SAVE, [](int) { OnFileSave(Main()); });
    t.Bind(IDM_FILE_SAVE_AS, [](int) { OnFileSaveAs(Main()); });
    t.Bind(IDM_FILE_SAVE_HEX_AS, [](int) { OnFileSaveHexAs(Main()); });
    t.Bind(IDM_FILE_SAVE_ALL, [](int) { OnFileSaveAll(Main()); });
    t.Bind(IDM_RECENT_FIRST, [](int id) { OnRecentFileCommand(Main(), id); });
    t.Bind(IDM_OPT_DISPLAY_REGISTRY, [](int) {
        OpenWithPath(ExportFilePath(AppSettings().rootFolder),
                     [] { return OpenDocument(OpenMode::Named, true) == kOpened; });
    });
    for (int id = IDM_OPT_DIR_ROOT; id <= IDM_OPT_DIR_BACKUP; ++id)
        t.Bind(id, OpenFolderItem);
    // frame: creation, layout, messages, close
    hooks.loadRecentFiles = LoadRecentFiles;
    hooks.openNamedDocument = [] { return OpenDocument(OpenMode::Named, true) == kOpened; };
    // Saves write their temporary files beside the documents: the recent files' folders are looked in too.
    hooks.leftoverFolders.push_back([](std::vector<std::string>& folders) {
        for (const std::string& path : ReadRecentList(kRegistryKey)) {
            std::size_t slash = path.find_last_of("\\/");
            if (slash != std::string::npos)
                folders.push_back(path.substr(0, slash + 1));
        }
    });
    hooks.startTimers.push_back([](HWND main) { SetTimer(main, kDiskCheckTimer, kDiskCheckInterval, nullptr); });
    hooks.timer.push_back([](HWND, UINT_PTR id) {
        if (id != kDiskCheckTimer)
            return false;
        CheckDiskChanges();
        return true;
    });
    hooks.stopTimers.push_back([](HWND main) { KillTimer(main, kDiskCheckTimer); });
    // Back from another program: the files are looked at at once, after activation ends.
    hooks.appActivated.push_back([](HWND main) { PostMessageA(main, WM_TIMER, kDiskCheckTimer, 0); });
}

} // namespace vantor
