#include "app/features.h"

#include "host/command_table.h"
#include "resources/command_ids.h"

namespace vantor {

// The frame's own commands: the window, its panes and switches, tabs, settings and help.
void DeclareFrameCommands(CommandTable& t) {
    const char* owner = "frame";
    t.Declare(IDM_FORMAT_AUTO_INDENT, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SwitchText(id, s.autoIndentOn, kAutoIndentOnText, kAutoIndentOffText);
    });
    t.Declare(IDM_OPT_LEADING_ZEROS, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SwitchText(id, s.leadingZerosOn, kLeadingZerosOnText, kLeadingZerosOffText);
    });
    t.Declare(IDM_FORMAT_CONSTRAIN_CURSOR, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SwitchText(id, s.constrainCursorOn, kConstrainOnText, kConstrainOffText);
    });
    // Its text says it all: there is no column selection.
    t.DeclareInert(IDM_FORMAT_COLUMN_SELECT, owner, [](const CommandSnapshot&, int id, CommandStates& out) {
        out.items.push_back({id, true, false, kColumnSelectText});
    });
    t.Declare(IDM_VIEW_QUICK_CODE, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SwitchText(id, s.quickCodeShown, kHideQuickCodeText, kShowQuickCodeText);
        out.SetButton(id, s.quickCodeShown, false, s.quickCodeShown ? kImageQuickCodeShown : kImageQuickCodeHidden);
    });
    t.Declare(IDM_VIEW_USER_CODE, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SwitchText(id, s.userCodeShown, kHideUserCodeText, kShowUserCodeText);
        out.SetButton(id, s.userCodeShown, false, s.userCodeShown ? kImageUserCodeShown : kImageUserCodeHidden);
    });
    t.Declare(IDM_VIEW_PROJECT_TREE, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SwitchText(id, s.projectTreeShown, kHideProjectTreeText, kShowProjectTreeText);
        out.SetButton(id, false, !s.projectTreeShown);
    });
    t.Declare(IDM_VIEW_AUTO_REFRESH, owner,
              [](const CommandSnapshot& s, int id, CommandStates& out) { out.Check(id, s.autoRefreshOn); });
    t.Declare(IDM_TB_SYNTAX, owner, [](const CommandSnapshot& s, int id, CommandStates& out) {
        out.SetButton(id, s.syntaxOn, false, s.syntaxOn ? kImageSyntaxOn : kImageSyntaxOff);
    });
    for (int id : {IDM_FILE_CLOSE_TAB, IDM_FILE_CLOSE_ALL, IDM_FILE_EXIT, IDM_OPT_LINE_NUMBERS, IDM_OPT_HILITE_OFF,
                   IDM_OPT_HILITE_1, IDM_OPT_HILITE_2, IDM_OPT_HILITE_3, IDM_OPT_HILITE_4,
                   IDM_OPT_CLEAR_ERROR_HILITES, IDM_OPT_CLEAR_ALL_HILITES, IDM_OPT_EXPORT_SETTINGS,
                   IDM_OPT_IMPORT_SETTINGS, IDM_OPT_EXPORT_SETTINGS_FILE, IDM_OPT_IMPORT_SETTINGS_FILE,
                   IDM_OPT_RUN_SETUP, IDM_WINDOW_SPLIT, IDM_HELP_VANTOR, IDM_HELP_WIN32, IDM_HELP_VERSION,
                   IDM_TB_MULTI_INSTANCE, IDM_TB_DOS_CONSOLE, IDM_KEY_NEXT_TAB, IDM_KEY_PREVIOUS_TAB,
                   IDM_TEST_CRASH, IDM_TEST_THROW})
        t.Declare(id, owner);
    // The toolbar's "Toggle type ahead" button has no action.
    t.DeclareInert(IDM_TB_TYPE_AHEAD, owner);
    // Shortcuts that sit in the code-insertion range but name other commands in their menu texts.
    t.DeclareAlias(IDM_KEY_TOGGLE_LINES, IDM_KEY_TOGGLE_LINES, IDM_OPT_LINE_NUMBERS, owner);
    t.DeclareAlias(IDM_KEY_TOGGLE_SPLIT, IDM_KEY_TOGGLE_SPLIT, IDM_WINDOW_SPLIT, owner);
    t.DeclareAlias(IDM_KEY_HILITE_OFF, IDM_KEY_HILITE_4, IDM_OPT_HILITE_OFF, owner);
    t.DeclareAlias(IDM_KEY_CLEAR_ERROR_HILITES, IDM_KEY_CLEAR_ERROR_HILITES, IDM_OPT_CLEAR_ERROR_HILITES, owner);
    t.DeclareAlias(IDM_KEY_CLEAR_ALL_HILITES, IDM_KEY_CLEAR_ALL_HILITES, IDM_OPT_CLEAR_ALL_HILITES, owner);
}

} // namespace vantor
