// Command routing: every menu item, accelerator and button id reaches its handler here.
#include "app/commands.h"

#include <stdexcept>

#include <commctrl.h>
#include <richedit.h>

#include "app/chrome.h"
#include "app/editor_keys.h"
#include "host/editor_state.h"
#include "app/recovery_win.h"
#include "app/main_window_parts.h"
#include "host/tabs.h"
#include "tool_libraries/tool_libraries.h"
#include "custom/preferences_dialog.h"
#include "custom/system_info_dialog.h"
#include "custom/code_insertion_win.h"
#include "custom/colour_changer_win.h"
#include "custom/colour_schemes_win.h"
#include "custom/editor_fonts_win.h"
#include "custom/menu_editor_win.h"
#include "custom/run_user_item_win.h"
#include "documents/documents.h"
#include "documents/recent_files_win.h"
#include "text_tools/edit_commands.h"
#include "text_tools/key_translator_dialog.h"
#include "code_intelligence/goto_dialog.h"
#include "code_intelligence/code_commands_win.h"
#include "printing/printing_win.h"
#include "code_intelligence/outline_win.h"
#include "code_intelligence/outline_cache_win.h"
#include "code_intelligence/procedure_map_win.h"
#include "search/find_dialog.h"
#include "search/find_in_files.h"
#include "text_tools/tab_stops_win.h"
#include "project/bookmarks_win.h"
#include "building/build_window.h"
#include "project/copy_file.h"
#include "project/new_project_win.h"
#include "project/project_list.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {


bool InRange(int id, int first, int last) { return id >= first && id <= last; }

// Shortcuts that sit in the code-insertion range but name other commands in their menu texts.
int KeyCommand(int id) {
    switch (id) {
    case IDM_KEY_TOGGLE_LINES:
        return IDM_OPT_LINE_NUMBERS;
    case IDM_KEY_TOGGLE_SPLIT:
        return IDM_WINDOW_SPLIT;
    case IDM_KEY_CLEAR_ERROR_HILITES:
        return IDM_OPT_CLEAR_ERROR_HILITES;
    case IDM_KEY_CLEAR_ALL_HILITES:
        return IDM_OPT_CLEAR_ALL_HILITES;
    default:
        if (InRange(id, IDM_KEY_HILITE_OFF, IDM_KEY_HILITE_4))
            return IDM_OPT_HILITE_OFF + (id - IDM_KEY_HILITE_OFF);
        return 0;
    }
}

bool RouteToOwner(HWND hwnd, int id) {
    switch (id) {
    case IDM_FILE_NEW:
        NewUntitledDocument();
        return true;
    case IDM_FILE_OPEN:
        OnFileOpen(hwnd);
        return true;
    case IDM_FILE_OPEN_HEX:
        OnFileOpenHex(hwnd);
        return true;
    case IDM_FILE_SAVE:
        OnFileSave(hwnd);
        return true;
    case IDM_FILE_SAVE_AS:
        OnFileSaveAs(hwnd);
        return true;
    case IDM_FILE_SAVE_HEX_AS:
        OnFileSaveHexAs(hwnd);
        return true;
    case IDM_FILE_SAVE_ALL:
        OnFileSaveAll(hwnd);
        return true;
    case IDM_FILE_CLOSE_TAB:
        CloseTab();
        return true;
    case IDM_FILE_CLOSE_ALL:
        CloseAllTabs();
        return true;
    case IDM_FILE_PAGE_SETUP:
        ShowPageSetup();
        return true;
    case IDM_FILE_PRINT:
        PrintDocument();
        return true;
    case IDM_EDIT_FIND:
        ShowFindDialog();
        return true;
    case IDM_EDIT_FIND_NEXT:
        FindNext();
        return true;
    case IDM_EDIT_FIND_PREV:
        FindPrevious();
        return true;
    case IDM_EDIT_REPLACE:
        ShowReplaceDialog();
        return true;
    case IDM_EDIT_GOTO:
        ShowGotoDialog();
        return true;
    case IDM_EDIT_FIND_IN_FILES:
        ShowFindInFilesDialog();
        return true;
    case IDM_EDIT_REPLACE_IN_FILES:
        ShowReplaceInFilesDialog();
        return true;
    case IDM_FORMAT_EDIT_FONT:
    case IDM_FORMAT_LINE_FONT:
    case IDM_FORMAT_TREE_FONT:
    case IDM_FORMAT_PRINT_FONT:
        ChooseEditorFont(id - IDM_FORMAT_EDIT_FONT + 1);
        return true;
    case IDM_FORMAT_COLORS:
        if (!Editor().modelessTool && !ColourChangerWindow())
            ShowColourChanger();
        return true;
    case IDM_FORMAT_TABS_TO_SPACES:
        ConvertTabStops();
        return true;
    case IDM_OPT_PREFERENCES:
        if (!Editor().modelessTool)
            ShowPreferences();
        return true;
    case IDM_OPT_EDIT_MENUS:
        ShowMenuEditor();
        return true;
    case IDM_OPT_USER_CODE_NAMES:
        ShowUserCodeNamesEditor();
        return true;
    case IDM_PROJ_NEW_TEMPLATES:
    case IDM_PROJ_NEW_PLAIN:
    case IDM_PROJ_CREATE_POINTER:
        ShowNewProject(id - IDM_PROJ_NEW_TEMPLATES + 1);
        return true;
    case IDM_PROJ_ADDIN_TEMPLATE:
        CreateAddinTemplate();
        return true;
    case IDM_COPY_FILE:
        ShowCopyFile();
        return true;
    case IDM_BUILD_RC:
    case IDM_BUILD_ASSEMBLE:
    case IDM_BUILD_LINK:
    case IDM_BUILD_COMPLETE:
    case IDM_BUILD_CLOSE_ON_SUCCESS:
    case IDM_BUILD_NEXT_ERROR:
    case IDM_BUILD_PREVIOUS_ERROR:
        // While the find results have the focus, F4 walks them instead of the build's messages.
        if (!WalkFindResults(id == IDM_BUILD_PREVIOUS_ERROR))
            HandleBuildCommand(hwnd, id);
        return true;
    case IDM_BUILD_STOP:
        HandleBuildCommand(hwnd, id);
        return true;
    case IDM_TOOLS_OPEN_RES_EDITOR:
    case IDM_TOOLS_CLOSE_RES_EDITOR:
    case IDM_TOOLS_OPEN_CTRL_BUILDER:
    case IDM_TOOLS_CLOSE_CTRL_BUILDER:
    case IDM_TB_WORK_AREA:
        RunToolCommand(id);
        return true;
    case IDM_TOOLS_SNIPPETS:
        ShowSnippets();
        return true;
    case IDM_TOOLS_KEY_TRANSLATOR:
        ShowKeyTranslator();
        return true;
    case IDM_HELP_SYSTEM_INFO:
        ShowSystemInfo();
        return true;
    default:
        break;
    }
    if (InRange(id, IDM_WORK_CUT, IDM_WORK_CLEAR)) {
        RunWorkAreaCommand(id);
        return true;
    }
    if (InRange(id, IDM_SCHEME_CLASSIC, IDM_SCHEME_USER_LAST) && RunSchemeCommand(id))
        return true;
    if (InRange(id, IDM_RECENT_FIRST, IDM_RECENT_LAST)) {
        OnRecentFileCommand(hwnd, id);
        return true;
    }
    if (InRange(id, IDM_BM_SAVE_FIRST, IDM_BM_CLEAR_ALL)) {
        RunBookmarkCommand(id);
        return true;
    }
    return false;
}

} // namespace

LRESULT RouteCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<short>(LOWORD(wParam)); // ids above 32767 come out negative and match nothing
    const int code = HIWORD(wParam);
    if (id == IDC_PROPERTIES_SELECTOR || id == IDC_PROPERTIES_LIST) {
        if (code == 1 && id == IDC_PROPERTIES_SELECTOR)
            PropertiesKindChanged();
        else if (code == 1)
            JumpToPropertiesEntry(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    const struct {
        int first, last, menu;
    } userMenus[] = {
        {IDM_USER_BUILD_FIRST, IDM_USER_BUILD_LAST, 1},
        {IDM_USER_ADDINS_FIRST, IDM_USER_ADDINS_LAST, 2},
        {IDM_USER_TOOLS_FIRST, IDM_USER_TOOLS_LAST, 3},
        {IDM_USER_HELP_FIRST, IDM_USER_HELP_LAST, 4},
    };
    for (const auto& range : userMenus) {
        if (InRange(id, range.first, range.last)) {
            RunUserMenuItem(id, range.menu);
            return 0;
        }
    }
    if (int named = KeyCommand(id)) {
        RunInlineCommand(hwnd, named);
        return 0;
    }
    if (InRange(id, IDM_TOOLS_BUTTON_BUILDER, IDM_TOOLS_MDI_PLAIN_SAMPLE) ||
        InRange(id, IDM_CODE_INSERT_FIRST, IDM_CODE_INSERT_LAST)) {
        if (!IsToolTab(CurrentTab()))
            InsertCode(id);
        return 0;
    }
    if (id == IDM_TOOLS_CALCULATOR) {
        InsertCode(id);
        return 0;
    }
    if (id == IDM_REFRESH_PROJECT_LIST) {
        RefreshProjectList();
        return 0;
    }
    if (id == IDM_STEPWISE) {
        RunToolCommand(id);
        return 0;
    }
    if (id == IDM_TEST_CRASH && CrashCommandAllowed())
        RaiseTestCrash();
    if (id == IDM_TEST_THROW && CrashCommandAllowed())
        throw std::runtime_error("test command");
    if (RunEditorKey(id) || RunEditCommand(id) || RunCodeCommand(id) || RunInlineCommand(hwnd, id))
        return 0;
    RouteToOwner(hwnd, id);
    return 0;
}

LRESULT RouteNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return 0;
    if (header->idFrom == static_cast<UINT_PTR>(kProjectTreeId)) {
        return OnProjectTreeNotify(hwnd, header);
    }
    if (header->idFrom == static_cast<UINT_PTR>(kProjectListId)) {
        return OnProjectListNotify(hwnd, header);
    }
    switch (header->code) {
    case TTN_NEEDTEXTA:
    case TTN_NEEDTEXTW:
        OnToolTipText(hwnd, header);
        break;
    case TCN_SELCHANGE:
        if (header->hwndFrom == TabControl())
            SelectTab();
        break;
    case EN_SELCHANGE:
        OnEditSelChange(hwnd, *reinterpret_cast<const codeedit::SelChangeInfo*>(header));
        break;
    case codeedit::kNotifyLinesChanged:
        OnEditLinesChanged(*reinterpret_cast<const codeedit::LinesChangedInfo*>(header));
        OnOutlineLinesChanged(*reinterpret_cast<const codeedit::LinesChangedInfo*>(header));
        break;
    default:
        break;
    }
    return 0;
}

} // namespace vantor
