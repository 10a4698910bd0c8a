/*
 * Ties the customising commands and the main window's hooks to the functions that carry them out.
 * RegisterCustomFeature only fills the table and hook lists it is given; the bound functions run
 * later, when a command or event arrives. Handlers bound to the first id of a declared range
 * receive the actual id and work out the item from it.
 */
#include "custom/custom_feature.h"

#include "core/strings.h"
#include "custom/code_insertion_win.h"
#include "custom/colour_changer_win.h"
#include "custom/colour_schemes_win.h"
#include "custom/editor_fonts_win.h"
#include "custom/keyword_groups_win.h"
#include "custom/menu_editor_win.h"
#include "custom/preferences_dialog.h"
#include "custom/run_user_item_win.h"
#include "custom/system_info_dialog.h"
#include "custom/user_menus_win.h"
#include "host/command_table.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "host/tabs.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

// Code goes into documents, never into a tool library's tab.
void InsertIntoDocument(int id) {
    if (!IsToolTab(CurrentTab()))
        InsertCode(id);
}

// An add-in asks the main window for its handles, routines or texts.
bool OnAddinQuery(HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
    // For other messages *result is left unset and false lets the caller go on.
    if (msg != kAddinHandlesQuery && msg != kAddinRoutinesQuery && msg != kAddinTextsQuery)
        return false;
    *result = AnswerAddinQuery(msg);
    return true;
}

} // namespace

void RegisterCustomFeature(CommandTable& t, FeatureHooks& hooks) {
    // The four ids must stay consecutive, as the kind is computed from them: 6051 gives 1 (edit)
    // and 6054 gives 4 (print).
    for (int id : {IDM_FORMAT_EDIT_FONT, IDM_FORMAT_LINE_FONT, IDM_FORMAT_TREE_FONT, IDM_FORMAT_PRINT_FONT})
        t.Bind(id, [](int id) { ChooseEditorFont(id - IDM_FORMAT_EDIT_FONT + 1); });
    // With the changer already open, the command does nothing.
    t.Bind(IDM_FORMAT_COLORS, [](int) {
        if (!Editor().modelessTool && !ColourChangerWindow())
            ShowColourChanger();
    });
    t.Bind(IDM_OPT_PREFERENCES, [](int) {
        if (!Editor().modelessTool)
            ShowPreferences();
    });
    t.Bind(IDM_OPT_EDIT_MENUS, [](int) { ShowMenuEditor(); });
    t.Bind(IDM_OPT_USER_CODE_NAMES, [](int) { ShowUserCodeNamesEditor(); });
    t.Bind(IDM_TOOLS_SNIPPETS, [](int) { ShowSnippets(); });
    t.Bind(IDM_HELP_SYSTEM_INFO, [](int) { ShowSystemInfo(); });
    // Bound straight to InsertCode, so unlike the builders and samples it is not held back on a
    // tool tab.
    t.Bind(IDM_TOOLS_CALCULATOR, InsertCode);
    t.Bind(IDM_SCHEME_CLASSIC, [](int id) { RunSchemeCommand(id); });
    // The order is the menu number handed to RunUserMenuItem: Build 1, Addins 2, Tools 3, Help 4.
    const int menus[] = {IDM_USER_BUILD_FIRST, IDM_USER_ADDINS_FIRST, IDM_USER_TOOLS_FIRST, IDM_USER_HELP_FIRST};
    // menu is captured by value, since the loop variable is gone by the time the command runs.
    for (int menu = 1; menu <= 4; ++menu)
        t.Bind(menus[menu - 1], [menu](int id) { RunUserMenuItem(id, menu); });
    t.Bind(IDM_TOOLS_BUTTON_BUILDER, InsertIntoDocument);
    t.Bind(IDM_CODE_INSERT_FIRST, InsertIntoDocument);
    // frame: creation, layout, messages, close
    hooks.sendStartupKeywords = [](HWND edit) { SendKeywordGroups(edit, kStartupKeywordGroups); };
    hooks.message.push_back(OnAddinQuery);
    hooks.destroyUserAccelerators = DestroyUserAccelerators;
    hooks.statusBarCreated.push_back(ColourStatusBar);
    hooks.menuPopup.push_back(OnSchemeMenuPopup);
    hooks.dpiChanged.push_back([](HWND, int) { ApplyFontSettings(); });
    hooks.mainWindowShown.push_back([](HWND) { LoadUserMenus(kRegistryKey); });
    hooks.editorTakesKey.push_back(SnippetsWorkAreaTakesKey);
    // An import replaces settings without going through the dialogs, so fonts and colours are both
    // applied again.
    hooks.settingsFileImported.push_back([] {
        ApplyFontSettings();
        ApplyColoursEverywhere();
    });
}

} // namespace vantor
