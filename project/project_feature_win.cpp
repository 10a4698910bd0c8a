#include "project/project_feature.h"

#include "core/prompt.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/command_states_win.h"
#include "host/command_table.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "host/shell_calls.h"
#include "host/tabs.h"
#include "project/bookmarks_win.h"
#include "project/copy_file.h"
#include "project/new_project_win.h"
#include "project/project_list.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

// Starts the program the current tab's project builds, from the project's folder.
void RunApplication(HWND mainWindow) {
    EditorState& ed = Editor();
    ed.docTitle = TabText(CurrentTab());
    if (ed.docTitle.empty() || ed.docTitle[0] == '(') {
        Prompts().Message(nullptr, kNoProjectNotice, kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string folder = TabPath(CurrentTab());
    if (folder.size() <= ed.docTitle.size())
        return; // a tool tab: no file behind it
    folder.resize(folder.size() - ed.docTitle.size());
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof previous, previous);
    SetCurrentDirectoryA(folder.c_str());
    ScanProjectFolder(folder, ScanMode::FindProgram);
    Shell().Open(mainWindow, folder, "", "");
    SetCurrentDirectoryA(previous);
}

void ToggleFilter() {
    std::uint32_t& on = AppSettings().filterOn;
    on = on ? 0 : 1;
    UpdateCommandStates();
    if (AppSettings().projectOn)
        RefreshProjectList();
}

bool OnProjectNotify(HWND main, NMHDR* header, LRESULT* result) {
    if (header->idFrom == static_cast<UINT_PTR>(kProjectTreeId)) {
        *result = OnProjectTreeNotify(main, header);
        return true;
    }
    if (header->idFrom == static_cast<UINT_PTR>(kProjectListId)) {
        *result = OnProjectListNotify(main, header);
        return true;
    }
    return false;
}

} // namespace

void RegisterProjectFeature(CommandTable& t, FeatureHooks& hooks) {
    for (int id : {IDM_PROJ_NEW_TEMPLATES, IDM_PROJ_NEW_PLAIN, IDM_PROJ_CREATE_POINTER})
        t.Bind(id, [](int id) { ShowNewProject(id - IDM_PROJ_NEW_TEMPLATES + 1); });
    t.Bind(IDM_PROJ_ADDIN_TEMPLATE, [](int) { CreateAddinTemplate(); });
    t.Bind(IDM_COPY_FILE, [](int) { ShowCopyFile(); });
    t.Bind(IDM_REFRESH_PROJECT_LIST, [](int) { RefreshProjectList(); });
    t.Bind(IDM_TB_RUN_APP, [](int) { RunApplication(Editor().mainWindow); });
    t.Bind(IDC_FILTER_ON, [](int) { ToggleFilter(); });
    t.Bind(IDC_FILTER_OFF, [](int) { ToggleFilter(); });
    t.Bind(IDM_BM_SAVE_FIRST, RunBookmarkCommand);
    hooks.notify.push_back(OnProjectNotify);
    hooks.tabSelected.push_back(RefreshBookmarkMarks);
    hooks.storeBookmarks = StoreBookmarks;
    hooks.selectProjectOfTab = SelectProjectOfTab;
    // frame: creation, layout, messages, close
    hooks.createProjectPanes = [](HWND main) {
        if (CreateProjectWindows(main))
            FillProjectTree();
    };
    hooks.destroyProjectPanes = DestroyProjectWindows;
    hooks.chromeFontsRecreated.push_back([](HWND) {
        HFONT font = Editor().treeFont;
        for (HWND pane : {ProjectTree(), ProjectList()})
            if (pane && font)
                SendMessageA(pane, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    });
    hooks.documentLengthChanged.push_back(RefreshBookmarkMarks);
}

} // namespace vantor
