// The commands the main window carries out itself.
#include "app/commands.h"

#include <richedit.h>

#include <vector>

#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "app/settings_win.h"
#include "app/settings_file_win.h"
#include "host/shell_calls.h"
#include "app/startup.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "documents/documents.h"
#include "code_intelligence/outline_win.h"
#include "codeedit/codeedit_messages.h"
#include "project/project_list.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr const char kAllFilesPattern[] = "*.*";

bool Flip(std::uint32_t& value) {
    value = value ? 0 : 1;
    return value != 0;
}

void ShowMark(HWND mainWindow, int field, bool on, const char* mark) {
    SetStatusField(mainWindow, field, on ? mark : "");
}

// Puts a name into the document path for an open, and puts the old one back when it fails.
template <typename Open> void OpenWithPath(const std::string& path, Open open) {
    EditorState& ed = Editor();
    std::string previous = ed.docPath;
    ed.docPath = path;
    if (!open())
        ed.docPath = previous;
}

void ToggleProperties(HWND mainWindow) {
    EditorState& ed = Editor();
    ed.propertiesShown = !ed.propertiesShown;
    if (ed.propertiesShown && !ed.docPath.empty())
        RefillPropertiesList();
    RefreshLayout();
    int show = ed.propertiesShown ? SW_SHOW : SW_HIDE;
    ShowWindow(GetDlgItem(mainWindow, IDC_PROPERTIES_SELECTOR), show);
    ShowWindow(GetDlgItem(mainWindow, IDC_PROPERTIES_LIST), show);
}

void OpenFolderItem(int id) {
    std::string folder = ReadFolderSetting(FolderIndexOfItem(id));
    if (!FolderIsSet(folder))
        return;
    OpenWithPath(folder + kAllFilesPattern, [] { return OpenDocument(OpenMode::DialogInFolder, false) == kOpened; });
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

void ToggleFilter() {
    Flip(AppSettings().filterOn);
    UpdateCommandStates();
    if (AppSettings().projectOn)
        RefreshProjectList();
}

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

bool RunInlineCommand(HWND mainWindow, int id) {
    Settings& s = AppSettings();
    EditorState& ed = Editor();
    HWND edit = CurrentEdit();
    switch (id) {
    case IDM_FILE_EXIT:
        SendMessageA(mainWindow, WM_CLOSE, 0, 0);
        return true;
    case IDM_FORMAT_AUTO_INDENT: {
        bool on = Flip(s.indentOn);
        ShowMark(mainWindow, kIndentMarkField, on, kIndentMark);
        SendMessageA(edit, codeedit::CEM_SETAUTOINDENT, on ? 1 : 0, 0);
        break;
    }
    case IDM_FORMAT_CONSTRAIN_CURSOR:
        ed.constrainCursor = !ed.constrainCursor;
        ShowMark(mainWindow, kConstrainMarkField, ed.constrainCursor, kConstrainMark);
        SendMessageA(edit, codeedit::CEM_SETCONSTRAINCURSOR, 0, ed.constrainCursor ? 1 : 0);
        break;
    case IDM_FORMAT_COLUMN_SELECT:
        return true; // its text says it all: there is no column selection
    case IDM_VIEW_PROJECT_TREE:
        Flip(s.projectOn);
        RefreshLayout();
        break;
    case IDM_VIEW_QUICK_CODE:
        Flip(s.quickCOn);
        RefreshLayout();
        break;
    case IDM_VIEW_USER_CODE:
        Flip(s.userCOn);
        RefreshLayout();
        break;
    case IDM_VIEW_AUTO_REFRESH:
        ShowMark(mainWindow, kRefreshMarkField, Flip(s.autoRefOn), kRefreshMark);
        break;
    case IDM_VIEW_PROPERTIES:
        ToggleProperties(mainWindow);
        break;
    case IDM_OPT_LINE_NUMBERS:
        ToggleLineNumbers();
        return true;
    case IDM_OPT_LEADING_ZEROS:
        Flip(s.leadingOn);
        BroadcastToControls(codeedit::CEM_TOGGLELEADINGZEROS, 1, 0);
        break;
    case IDM_OPT_HILITE_OFF:
    case IDM_OPT_HILITE_1:
    case IDM_OPT_HILITE_2:
    case IDM_OPT_HILITE_3:
    case IDM_OPT_HILITE_4:
        HighlightSelectedLines(edit, id - IDM_OPT_HILITE_OFF);
        return true;
    case IDM_OPT_CLEAR_ERROR_HILITES:
        // A build marks errors in every open document.
        BroadcastToControls(codeedit::CEM_CLEARLINEHILITES, codeedit::kHiliteError, 0);
        return true;
    case IDM_OPT_CLEAR_ALL_HILITES:
        SendMessageA(edit, codeedit::CEM_CLEARLINEHILITES, codeedit::kClearAllHilites, 0);
        return true;
    case IDM_OPT_EXPORT_SETTINGS:
        ExportSettings(ExportMode::Export, mainWindow);
        return true;
    case IDM_OPT_IMPORT_SETTINGS:
        ExportSettings(ExportMode::Import, mainWindow);
        return true;
    case IDM_OPT_EXPORT_SETTINGS_FILE:
        ExportSettingsFile();
        return true;
    case IDM_OPT_IMPORT_SETTINGS_FILE:
        ImportSettingsFile();
        return true;
    case IDM_OPT_DISPLAY_REGISTRY:
        OpenWithPath(ExportFilePath(s.rootFolder), [] { return OpenDocument(OpenMode::Named, true) == kOpened; });
        return true;
    case IDM_OPT_DIR_ROOT:
    case IDM_OPT_DIR_MASM:
    case IDM_OPT_DIR_PROJECTS:
    case IDM_OPT_DIR_INCLUDE:
    case IDM_OPT_DIR_USER1:
    case IDM_OPT_DIR_USER2:
    case IDM_OPT_DIR_BACKUP:
        OpenFolderItem(id);
        return true;
    case IDM_OPT_RUN_SETUP:
        Shell().Open(mainWindow, s.rootFolder + kSetupProgramName, "", s.rootFolder);
        return true;
    case IDM_WINDOW_SPLIT:
        SendMessageA(edit, codeedit::CEM_TOGGLESPLIT, 1, 0);
        return true;
    case IDM_HELP_VANTOR:
        if (Shell().Open(mainWindow, s.rootFolder + kEditorHelpName, "", s.rootFolder) <= 32)
            Ask(mainWindow, kEditorHelpMissing + s.rootFolder + kEditorHelpName, MB_OK | MB_ICONEXCLAMATION);
        return true;
    case IDM_HELP_WIN32:
        Win32Help(mainWindow);
        return true;
    case IDM_HELP_VERSION:
        Shell().About(mainWindow, kCaption, kAboutText,
                      LoadIconA(Editor().instance, MAKEINTRESOURCEA(IDI_VANTOR)));
        if (edit)
            SetFocus(edit);
        return true;
    case IDM_TB_MULTI_INSTANCE:
        Shell().Open(mainWindow, s.rootFolder + kEditorProgramName, "", "");
        return true;
    case IDM_TB_RUN_APP:
        RunApplication(mainWindow);
        return true;
    case IDM_TB_DOS_CONSOLE:
        OpenConsole(mainWindow);
        return true;
    case IDM_TB_SYNTAX:
        ToggleSyntax();
        break;
    case IDC_FILTER_ON:
    case IDC_FILTER_OFF:
        ToggleFilter();
        return true;
    default:
        return false;
    }
    UpdateCommandStates();
    return true;
}

} // namespace vantor
