// The handlers of the frame's own commands.
#include "app/commands.h"

#include <richedit.h>

#include <stdexcept>
#include <vector>

#include "host/command_states_win.h"
#include "host/command_table.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "app/settings_win.h"
#include "app/settings_file_win.h"
#include "host/shell_calls.h"
#include "app/editor_keys.h"
#include "app/recovery_win.h"
#include "app/startup.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

bool Flip(std::uint32_t& value) {
    value = value ? 0 : 1;
    return value != 0;
}

void ShowMark(HWND mainWindow, int field, bool on, const char* mark) {
    SetStatusField(mainWindow, field, on ? mark : "");
}

std::string SelectedText(HWND edit, std::size_t limit) {
    if (!edit)
        return {};
    CHARRANGE range = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    LONG length = range.cpMax - range.cpMin;
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(edit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    std::string text(buffer.data());
    if (text.size() > limit)
        text.resize(limit); // the help engine's keyword is short; a long selection is cut
    return text;
}

void Win32Help(HWND mainWindow) {
    std::string helpFile = ReadFolderSetting(kHelpFile);
    if (!FolderIsSet(helpFile))
        return; // Setup has not found a help file
    std::string keyword = SelectedText(CurrentEdit(), kHelpKeywordMax);
    Shell().Help(mainWindow, helpFile, HELP_KEY, reinterpret_cast<ULONG_PTR>(keyword.c_str()));
}

void OpenConsole(HWND mainWindow) {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, sizeof folder);
    if (Shell().Open(mainWindow, std::string(folder) + kConsoleName, "", "") > 32)
        return;
    GetSystemDirectoryA(folder, sizeof folder);
    if (Shell().Open(mainWindow, std::string(folder) + kConsoleName, "", "") > 32)
        return;
    // Current Windows versions have no COMMAND.COM: their console is the command processor.
    char comspec[MAX_PATH] = {};
    if (GetEnvironmentVariableA("ComSpec", comspec, sizeof comspec))
        Shell().Open(mainWindow, comspec, "", "");
}

void ToggleSyntax() {
    FlipEffectiveSyntax();
    AppSettings().syntax = Editor().syntaxEffective;
}

} // namespace

void HighlightSelectedLines(HWND edit, int kind) {
    if (!edit)
        return;
    CHARRANGE range = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    LONG start = range.cpMin < range.cpMax ? range.cpMin : range.cpMax;
    LONG end = range.cpMin < range.cpMax ? range.cpMax : range.cpMin;
    LONG line = static_cast<LONG>(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, start));
    SendMessageA(edit, codeedit::CEM_SETLINEHILITE, line, kind);
    for (;;) {
        ++line;
        LONG lineStart = static_cast<LONG>(SendMessageA(edit, EM_LINEINDEX, line, 0));
        if (lineStart <= start || lineStart >= end)
            break;
        SendMessageA(edit, codeedit::CEM_SETLINEHILITE, line, kind);
    }
}

namespace {

// Commands that change a switch the menus or toolbars show end with a state update.
void BindSwitch(CommandTable& t, int id, void (*run)(HWND mainWindow)) {
    t.Bind(id, [run](int) {
        run(Editor().mainWindow);
        UpdateCommandStates();
    });
}

void BindPlain(CommandTable& t, int id, void (*run)(HWND mainWindow)) {
    t.Bind(id, [run](int) { run(Editor().mainWindow); });
}

} // namespace

void RegisterFrameCommands(CommandTable& t) {
    BindPlain(t, IDM_FILE_EXIT, [](HWND main) { SendMessageA(main, WM_CLOSE, 0, 0); });
    BindPlain(t, IDM_FILE_CLOSE_TAB, [](HWND) { CloseTab(); });
    BindPlain(t, IDM_FILE_CLOSE_ALL, [](HWND) { CloseAllTabs(); });
    BindSwitch(t, IDM_FORMAT_AUTO_INDENT, [](HWND main) {
        bool on = Flip(AppSettings().indentOn);
        ShowMark(main, kIndentMarkField, on, kIndentMark);
        SendMessageA(CurrentEdit(), codeedit::CEM_SETAUTOINDENT, on ? 1 : 0, 0);
    });
    BindSwitch(t, IDM_FORMAT_CONSTRAIN_CURSOR, [](HWND main) {
        EditorState& ed = Editor();
        ed.constrainCursor = !ed.constrainCursor;
        ShowMark(main, kConstrainMarkField, ed.constrainCursor, kConstrainMark);
        SendMessageA(CurrentEdit(), codeedit::CEM_SETCONSTRAINCURSOR, 0, ed.constrainCursor ? 1 : 0);
    });
    BindSwitch(t, IDM_VIEW_PROJECT_TREE, [](HWND) {
        Flip(AppSettings().projectOn);
        RefreshLayout();
    });
    BindSwitch(t, IDM_VIEW_QUICK_CODE, [](HWND) {
        Flip(AppSettings().quickCOn);
        RefreshLayout();
    });
    BindSwitch(t, IDM_VIEW_USER_CODE, [](HWND) {
        Flip(AppSettings().userCOn);
        RefreshLayout();
    });
    BindSwitch(t, IDM_VIEW_AUTO_REFRESH,
               [](HWND main) { ShowMark(main, kRefreshMarkField, Flip(AppSettings().autoRefOn), kRefreshMark); });
    BindPlain(t, IDM_OPT_LINE_NUMBERS, [](HWND) { ToggleLineNumbers(); });
    BindSwitch(t, IDM_OPT_LEADING_ZEROS, [](HWND) {
        Flip(AppSettings().leadingOn);
        BroadcastToControls(codeedit::CEM_TOGGLELEADINGZEROS, 1, 0);
    });
    for (int id = IDM_OPT_HILITE_OFF; id <= IDM_OPT_HILITE_4; ++id)
        t.Bind(id, [](int id) { HighlightSelectedLines(CurrentEdit(), id - IDM_OPT_HILITE_OFF); });
    // A build marks errors in every open document.
    BindPlain(t, IDM_OPT_CLEAR_ERROR_HILITES,
              [](HWND) { BroadcastToControls(codeedit::CEM_CLEARLINEHILITES, codeedit::kHiliteError, 0); });
    BindPlain(t, IDM_OPT_CLEAR_ALL_HILITES, [](HWND) {
        SendMessageA(CurrentEdit(), codeedit::CEM_CLEARLINEHILITES, codeedit::kClearAllHilites, 0);
    });
    BindPlain(t, IDM_OPT_EXPORT_SETTINGS, [](HWND main) { ExportSettings(ExportMode::Export, main); });
    BindPlain(t, IDM_OPT_IMPORT_SETTINGS, [](HWND main) { ExportSettings(ExportMode::Import, main); });
    BindPlain(t, IDM_OPT_EXPORT_SETTINGS_FILE, [](HWND) { ExportSettingsFile(); });
    BindPlain(t, IDM_OPT_IMPORT_SETTINGS_FILE, [](HWND) { ImportSettingsFile(); });
    BindPlain(t, IDM_OPT_RUN_SETUP, [](HWND main) {
        const Settings& s = AppSettings();
        Shell().Open(main, s.rootFolder + kSetupProgramName, "", s.rootFolder);
    });
    BindPlain(t, IDM_WINDOW_SPLIT, [](HWND) { SendMessageA(CurrentEdit(), codeedit::CEM_TOGGLESPLIT, 1, 0); });
    BindPlain(t, IDM_HELP_VANTOR, [](HWND main) {
        const Settings& s = AppSettings();
        if (Shell().Open(main, s.rootFolder + kEditorHelpName, "", s.rootFolder) <= 32)
            Ask(main, kEditorHelpMissing + s.rootFolder + kEditorHelpName, MB_OK | MB_ICONEXCLAMATION);
    });
    BindPlain(t, IDM_HELP_WIN32, Win32Help);
    BindPlain(t, IDM_HELP_VERSION, [](HWND main) {
        Shell().About(main, kCaption, kAboutText, LoadIconA(Editor().instance, MAKEINTRESOURCEA(IDI_VANTOR)));
        if (HWND edit = CurrentEdit())
            SetFocus(edit);
    });
    BindPlain(t, IDM_TB_MULTI_INSTANCE,
              [](HWND main) { Shell().Open(main, AppSettings().rootFolder + kEditorProgramName, "", ""); });
    BindPlain(t, IDM_TB_DOS_CONSOLE, OpenConsole);
    BindSwitch(t, IDM_TB_SYNTAX, [](HWND) { ToggleSyntax(); });
    for (int id : {IDM_KEY_NEXT_TAB, IDM_KEY_PREVIOUS_TAB})
        t.Bind(id, [](int id) {
            int next = CycledTab(CurrentTab(), TabCount(), id == IDM_KEY_NEXT_TAB ? 1 : -1);
            if (next != CurrentTab())
                SelectTabAt(next);
        });
    t.Bind(IDM_TEST_CRASH, [](int) {
        if (CrashCommandAllowed())
            RaiseTestCrash();
    });
    t.Bind(IDM_TEST_THROW, [](int) {
        if (CrashCommandAllowed())
            throw std::runtime_error("test command");
    });
}

} // namespace vantor
