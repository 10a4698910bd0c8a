// ResCraft.dll: the resource editor of the editor's tool tab. Its main window covers the
// tab's edit control with a list of the script's resources beside the script text; the
// companion window holds the file and new-resource buttons.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/exception_barrier.h"
#include "core/prompt.h"
#include "core/safe_write.h"
#include "tools/tool_tab_window.h"
#include "core/file_format.h"
#include "tools/rescraft/rc_script.h"
#include "tools/rescraft/script_encoding.h"

using vantor::SafeWriteFile;
using vantor::WriteFailureMessage;
using vantor::WriteOutcome;
using vantor::rescraft::DecodeScript;
using vantor::rescraft::DetectScriptEncoding;
using vantor::rescraft::EncodeScript;
using vantor::rescraft::EntryLabel;
using vantor::rescraft::ScriptEncoding;
using vantor::rescraft::ScriptEncodingName;
using vantor::rescraft::NewResource;
using vantor::rescraft::NewResourceText;
using vantor::rescraft::RcEntry;
using vantor::rescraft::ScanResourceScript;

namespace {

// Puts a resource script editor over an edit control of the host editor, with a companion window
// of buttons. FunctionEntry resets the shared state g, creates both windows and loads the
// project's script; CloseIt offers to save, then destroys the windows and unregisters their
// classes. The edit control holds the working text: each change to it leads to Rescan, which
// rebuilds g.entries and the list together, and a choice in the list selects the matching lines.
// Loading records the encoding and line ends in g, and saving turns the text back into bytes with
// them.
constexpr char kMainClass[] = "ResCraftMain";
constexpr char kToolsClass[] = "ResCraftTools";
constexpr char kTitle[] = "ResCraft";
constexpr UINT kEditorTexts = 1076; // the editor's texts: [3] project name, [4] project folder
constexpr int kListWidth = 220;
constexpr int kToolsWidth = 150, kToolsHeight = 262;

enum ControlId {
    kListId = 101,
    kTextId = 102,
    kFileLabelId = 200,
    kOpenId,
    kSaveId,
    kReloadId,
    kNewDialogId,
    kNewMenuId,
    kNewStringsId,
    kNewAccelId,
};

// Everything one open tool needs. There is a single instance, so one tool can be open at a time,
// and g.main tells whether it is.
struct State {
    HWND editor = nullptr;
    // The editor's own variables for the two windows. WM_DESTROY sets them to null, so that the
    // editor is not left with handles to windows that are gone.
    HWND *mainVar = nullptr;
    HWND *companionVar = nullptr;
    HWND main = nullptr, list = nullptr, text = nullptr, tools = nullptr, label = nullptr;
    HFONT textFont = nullptr;
    std::string path;
    // Entry i belongs to row i of the list box. The line numbers hold for the text as last
    // scanned, so every change of the text needs a Rescan.
    std::vector<RcEntry> entries;
    // How the script is on disk, so that a save writes it back the same way.
    ScriptEncoding encoding = ScriptEncoding::Ansi;
    vantor::LineEnd lineEnd = vantor::LineEnd::CrLf;
    std::string unsaveable; // why the text shown is not the whole script (then it is never saved)
};

HINSTANCE gModule = nullptr;
State g;

HFONT GuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Reads the whole file. False when it cannot be opened, measured or read to its full size; an
// empty file is a success and leaves text empty.
bool ReadText(const std::string &path, std::string &text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(file, nullptr);
    bool ok = size != INVALID_FILE_SIZE;
    if (ok) {
        text.assign(size, '\0');
        DWORD got = 0;
        ok = size == 0 || (ReadFile(file, &text[0], size, &got, nullptr) && got == size);
    }
    CloseHandle(file);
    return ok;
}

// The script as the ANSI edit control shows it. unsaveable tells what it could not show.
std::string ShownText(const std::string &bytes, ScriptEncoding encoding, std::string &unsaveable,
                      vantor::LineEnd &lineEnd) {
    unsaveable.clear();
    std::string text = bytes;
    if (encoding != ScriptEncoding::Ansi) {
        std::u16string wide;
        // A script that does not decode is shown as its raw bytes, and the reason in unsaveable
        // keeps SaveScript from writing that view over the file.
        if (!DecodeScript(bytes, encoding, wide)) {
            unsaveable = std::string("it is not whole ") + ScriptEncodingName(encoding);
            lineEnd = vantor::DetectLineEnds(bytes).dominant;
            return vantor::WithLineEnds(bytes, vantor::LineEnd::CrLf);
        }
        const wchar_t *w = reinterpret_cast<const wchar_t *>(wide.data());
        int units = static_cast<int>(wide.size());
        BOOL lost = FALSE;
        // The first call measures, the second converts. Without WC_NO_BEST_FIT_CHARS a character
        // could turn into a similar looking one without setting lost, and a save would then change
        // the script unnoticed.
        int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w, units, nullptr, 0, nullptr, &lost);
        text.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
        if (size > 0)
            WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w, units, &text[0], size, nullptr, &lost);
        if (lost)
            unsaveable = "it holds characters that the ANSI code page cannot show";
    }
    // The control would end the text at a NUL; what follows is shown, but the script
    // can no longer be written back whole.
    if (text.find('\0') != std::string::npos) {
        std::replace(text.begin(), text.end(), '\0', ' ');
        // An earlier reason is kept, so the user sees the first loss found.
        if (unsaveable.empty())
            unsaveable = "it holds NUL characters";
    }
    // The line ends must be detected before the conversion, because afterwards the text has the
    // CRLF that the edit control needs.
    lineEnd = vantor::DetectLineEnds(text).dominant;
    return vantor::WithLineEnds(text, vantor::LineEnd::CrLf);
}

// The bytes to write: the line ends and the encoding the script was read with.
std::string FileBytes(const std::string &shown) {
    std::string text = vantor::WithLineEnds(shown, g.lineEnd);
    if (g.encoding == ScriptEncoding::Ansi)
        return text;
    int units = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(units > 0 ? units : 0), u'\0');
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<wchar_t *>(&wide[0]),
                            units);
    return EncodeScript(wide, g.encoding);
}

std::string ScriptText() {
    int length = GetWindowTextLengthA(g.text);
    // One byte more than the text, because GetWindowTextA also writes a terminating NUL; the
    // resize drops it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(g.text, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Without a text control there are no edits, so OfferSave lets the caller go on.
bool Modified() {
    return g.text && SendMessageA(g.text, EM_GETMODIFY, 0, 0) != 0;
}

void ShowFileName() {
    if (!g.label)
        return;
    // With "C:\proj\app.rc" the last backslash is at 7 and the name starts at 8. Without a
    // backslash, npos + 1 wraps to 0 and the whole path is shown.
    std::string name = g.path.empty() ? "(no resource script)" : g.path.substr(g.path.find_last_of('\\') + 1);
    SetWindowTextA(g.label, name.c_str());
}

// Rebuilds the entries and the list from the current text. It runs on each edit, so drawing is
// switched off while the list is refilled, which avoids flicker.
void Rescan() {
    LRESULT selected = SendMessageA(g.list, LB_GETCURSEL, 0, 0);
    g.entries = ScanResourceScript(ScriptText());
    SendMessageA(g.list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(g.list, LB_RESETCONTENT, 0, 0);
    for (const RcEntry &e : g.entries)
        SendMessageA(g.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(EntryLabel(e).c_str()));
    // The selection is kept by row number, not by resource: a block inserted above it leaves the
    // same row selected. LB_SETCURSEL sends no LBN_SELCHANGE, so the caret does not jump while the
    // user types.
    if (selected >= 0 && selected < static_cast<LRESULT>(g.entries.size()))
        SendMessageA(g.list, LB_SETCURSEL, selected, 0);
    SendMessageA(g.list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(g.list, nullptr, TRUE);
}

// Replaces the text without asking, so callers deal with unsaved edits first. An empty path gives
// an empty, unnamed script.
void LoadScript(const std::string &path) {
    std::string bytes;
    if (!path.empty() && !ReadText(path, bytes)) {
        MessageBoxA(g.editor, ("Could not read " + path).c_str(), kTitle, MB_OK | MB_ICONERROR);
        // Nothing in g has changed yet, so the script shown before stays, with its path and edits.
        return;
    }
    g.path = path;
    g.encoding = DetectScriptEncoding(bytes);
    std::string shown = ShownText(bytes, g.encoding, g.unsaveable, g.lineEnd);
    SetWindowTextA(g.text, shown.c_str());
    SendMessageA(g.text, EM_SETMODIFY, FALSE, 0);
    ShowFileName();
    // Needed here because a multiline edit control sends no EN_CHANGE when its text is set through
    // SetWindowTextA.
    Rescan();
}

// The current project's script: its name with ".rc" in its folder, else the folder's first ".rc".
std::string ProjectScript() {
    const char *const *texts = reinterpret_cast<const char *const *>(SendMessageA(g.editor, kEditorTexts, 0, 0));
    // Without a project folder there is no place to look; the empty result makes LoadScript start
    // an unnamed script.
    if (!texts || !texts[4] || !*texts[4])
        return {};
    std::string folder = texts[4];
    if (folder.back() != '\\')
        folder += '\\';
    // Project "Demo" in "C:\Work" gives "C:\Work\Demo.rc".
    std::string named = folder + (texts[3] ? texts[3] : "") + ".rc";
    if (texts[3] && *texts[3] && GetFileAttributesA(named.c_str()) != INVALID_FILE_ATTRIBUTES)
        return named;
    // Takes the first match in the order the file system returns, which need not be alphabetical.
    WIN32_FIND_DATAA found = {};
    HANDLE find = FindFirstFileA((folder + "*.rc").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return {};
    FindClose(find);
    return folder + found.cFileName;
}

// True when the script is on disk as shown or needs no saving; false when the user cancels, the
// text may not be saved or the write fails. OfferSave relies on this to hold back an action that
// would drop the edits.
bool SaveScript(bool askName) {
    // An unedited script is never rewritten.
    if (!askName && !g.path.empty() && !Modified())
        return true;
    // Checked before a name is asked for, so a text that is not the whole script cannot be saved
    // under another name either.
    if (!g.unsaveable.empty()) {
        vantor::Prompts().Message(g.editor, g.path + " is not saved: " + g.unsaveable + ", which saving would lose.",
                                  kTitle, MB_OK | MB_ICONWARNING);
        return false;
    }
    std::string path = g.path;
    if (path.empty() || askName) {
        char name[MAX_PATH] = {};
        OPENFILENAMEA ofn = {};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = g.editor;
        // Pairs of label and pattern, each ended by a NUL. The list must end with two NULs; the
        // literal's own terminator is the second.
        ofn.lpstrFilter = "Resource scripts (*.rc)\0*.rc\0All files\0*.*\0";
        ofn.lpstrFile = name;
        ofn.nMaxFile = sizeof name;
        ofn.lpstrDefExt = "rc";
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        // False covers a cancelled dialog as well as an error; both leave the script unsaved.
        if (!GetSaveFileNameA(&ofn))
            return false;
        path = name;
    }
    WriteOutcome written = SafeWriteFile(path, FileBytes(ScriptText()));
    if (!written.ok()) {
        MessageBoxA(g.editor, WriteFailureMessage(path, written).c_str(), kTitle, MB_OK | MB_ICONERROR);
        return false;
    }
    // Path and modified flag change after a successful write, so a failed one leaves the edits
    // marked as unsaved under the old name.
    g.path = path;
    SendMessageA(g.text, EM_SETMODIFY, FALSE, 0);
    ShowFileName();
    return true;
}

// Before the text goes: Yes saves it, No lets it go, Cancel keeps it. False for Cancel
// (or a save that did not happen).
bool OfferSave() {
    if (!Modified())
        return true;
    std::string name = g.path.empty() ? "the new resource script" : g.path;
    int answer = vantor::Prompts().Message(g.editor, "Save the changes to " + name + "?", kTitle,
                                           MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    // No goes on at once. Yes goes on if the save succeeds, so a failed write does not cost the
    // edits.
    return answer != IDYES || SaveScript(false);
}

// Reading the file again drops the edits made here: only when the user agrees.
void ReloadScript() {
    if (g.path.empty())
        return;
    if (Modified() &&
        vantor::Prompts().Message(g.editor, "Reload " + g.path + " from disk?\r\n\r\nThe changes made here are lost.",
                                  kTitle, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    LoadScript(g.path);
}

void OpenScript() {
    // Asked before the file dialog. If the user answers No and then cancels the dialog, the text
    // and its modified flag are still there.
    if (!OfferSave())
        return;
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = g.editor;
    ofn.lpstrFilter = "Resource scripts (*.rc)\0*.rc\0All files\0*.*\0";
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (GetOpenFileNameA(&ofn))
        LoadScript(name);
}

// Selects the lines of an entry in the text and scrolls to them. An index outside the entries,
// such as the -1 of a list without a selection, is ignored.
void SelectEntry(int index) {
    if (index < 0 || index >= static_cast<int>(g.entries.size()))
        return;
    const RcEntry &e = g.entries[index];
    // The control scrolls sideways and does not wrap, so its line numbers are those of the script.
    LRESULT start = SendMessageA(g.text, EM_LINEINDEX, e.firstLine, 0);
    LRESULT end = SendMessageA(g.text, EM_LINEINDEX, e.lastLine + 1, 0);
    if (end < 0)
        end = GetWindowTextLengthA(g.text);
    if (start < 0)
        return;
    SendMessageA(g.text, EM_SETSEL, start, end);
    SendMessageA(g.text, EM_SCROLLCARET, 0, 0);
}

// Appends a new block at the end of the script and selects it. The entries and the text go to
// NewResourceText together, since it picks a name and string id that are still free.
void AddResource(NewResource kind) {
    std::string text = ScriptText();
    std::string block = NewResourceText(kind, g.entries, text);
    // One line end finishes an unfinished last line, the next one leaves a blank line. Text ending
    // in "END" gets two, text ending in a line end gets one, and an empty script gets none.
    if (!text.empty() && text.back() != '\n')
        block = "\r\n" + block;
    if (!text.empty())
        block = "\r\n" + block;
    int length = GetWindowTextLengthA(g.text);
    // An empty selection at the very end makes EM_REPLACESEL insert instead of replace. TRUE lets
    // the user undo it, and the control marks itself as modified.
    SendMessageA(g.text, EM_SETSEL, length, length);
    SendMessageA(g.text, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(block.c_str()));
    Rescan();
    // The block was added at the end, so it is the last entry after the scan.
    int last = static_cast<int>(g.entries.size()) - 1;
    SendMessageA(g.list, LB_SETCURSEL, last, 0);
    SelectEntry(last);
}

// The list takes a third of the width up to 220. A width of 600 gives 200 for the list; 900 gives
// 220, with the text starting at 222 and 678 wide. The text width is held at 0 when the window is
// too narrow.
void Layout(int width, int height) {
    int listWidth = width / 3 < kListWidth ? width / 3 : kListWidth;
    MoveWindow(g.list, 0, 0, listWidth, height, TRUE);
    MoveWindow(g.text, listWidth + 2, 0, width - listWidth - 2 > 0 ? width - listWidth - 2 : 0, height, TRUE);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        g.list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0,
                                 hwnd, reinterpret_cast<HMENU>(kListId), gModule, nullptr);
        // ES_NOHIDESEL keeps the selected resource visible while the list has the focus.
        g.text = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                     ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN,
                                 0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(kTextId), gModule, nullptr);
        g.textFont = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                                 "Courier New");
        SendMessageA(g.list, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
        SendMessageA(g.text, WM_SETFONT, reinterpret_cast<WPARAM>(g.textFont ? g.textFont : GuiFont()), FALSE);
        // The default limit of an edit control is far lower and would stop typing in a long
        // script.
        SendMessageA(g.text, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
        return 0;
    case WM_SIZE: {
        // The editor sends its edit control's size: the window follows it, then its panes.
        RECT own = {};
        GetClientRect(hwnd, &own);
        int width = LOWORD(lParam), height = HIWORD(lParam);
        // MoveWindow brings WM_SIZE back with the new size. On that second pass the sizes agree,
        // so the panes are laid out and the recursion ends.
        if (own.right != width || own.bottom != height)
            MoveWindow(hwnd, 0, 0, width, height, TRUE);
        else
            Layout(width, height);
        return 0;
    }
    case WM_SETFOCUS:
        SetFocus(g.list);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_SELCHANGE)
            SelectEntry(static_cast<int>(SendMessageA(g.list, LB_GETCURSEL, 0, 0)));
        else if (LOWORD(wParam) == kTextId && HIWORD(wParam) == EN_CHANGE)
            Rescan();
        return 0;
    case WM_DESTROY:
        if (g.mainVar)
            *g.mainVar = nullptr;
        // A null g.main lets FunctionEntry open the tool again.
        g.main = g.list = g.text = nullptr;
        // Just the font created here is deleted; the fallback is a stock object.
        if (g.textFont)
            DeleteObject(g.textFont);
        g.textFont = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void AddButton(HWND parent, int id, const char *text, int y) {
    HWND button = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8, y, kToolsWidth - 22, 24,
                                  parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gModule, nullptr);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
}

LRESULT CALLBACK ToolsProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        g.label =
            CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS, 8, 6,
                            kToolsWidth - 22, 16, hwnd, reinterpret_cast<HMENU>(kFileLabelId), gModule, nullptr);
        SendMessageA(g.label, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
        const struct {
            int id;
            const char *text;
        } buttons[] = {{kOpenId, "&Open..."},
                       {kSaveId, "&Save"},
                       {kReloadId, "&Reload"},
                       {kNewDialogId, "New &Dialog"},
                       {kNewMenuId, "New &Menu"},
                       {kNewStringsId, "New S&trings"},
                       {kNewAccelId, "New &Accelerators"}};
        int y = 28;
        for (const auto &b : buttons) {
            AddButton(hwnd, b.id, b.text, y);
            // A wider step after Reload sets the file buttons apart from the new-resource ones:
            // the tops are 28, 56 and 84, then 120, 148, 176 and 204.
            y += b.id == kReloadId ? 36 : 28;
        }
        return 0;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kOpenId:
            OpenScript();
            break;
        case kSaveId:
            SaveScript(false);
            break;
        case kReloadId:
            ReloadScript();
            break;
        case kNewDialogId:
            AddResource(NewResource::Dialog);
            break;
        case kNewMenuId:
            AddResource(NewResource::Menu);
            break;
        case kNewStringsId:
            AddResource(NewResource::Strings);
            break;
        case kNewAccelId:
            AddResource(NewResource::Accelerators);
            break;
        default:
            break;
        }
        return 0;
    case WM_CLOSE: // the window belongs to the tab: it only goes with it
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_DESTROY:
        if (g.companionVar)
            *g.companionVar = nullptr;
        g.tools = g.label = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Windows does not remove a DLL's window classes when the DLL is unloaded, and a class left behind
// would point to a procedure that is gone.
void UnregisterClasses() {
    vantor::tooltab::UnregisterClasses(gModule, kMainClass, kToolsClass);
}

bool RegisterClasses() {
    return vantor::tooltab::RegisterClasses(gModule, kMainClass, vantor::GuardedWindowProc<MainProc>, kToolsClass,
                                             vantor::GuardedWindowProc<ToolsProc>);
}

} // namespace

// Opens the tool over the edit control in *currentEdit and returns 1, or 0 when a handle is
// missing, the tool is already open or a window cannot be created.
extern "C" __declspec(dllexport) DWORD WINAPI
    FunctionEntry(HWND editor, HWND *currentEdit, HWND *toolMain, HWND *companion) {
    // Nothing may unwind into the editor that called us.
    return vantor::Guarded<DWORD>(0, [&]() -> DWORD {
        HWND host = currentEdit ? *currentEdit : nullptr;
        if (!host || !toolMain || !companion || g.main)
            return 0;
        if (g.tools)
            DestroyWindow(g.tools); // outlived its main window (the tab went without "CloseIt")
        if (!RegisterClasses())
            return 0;
        // Comes after the old companion is destroyed, whose WM_DESTROY still uses the old
        // companionVar, and before the new windows are created, whose WM_CREATE stores the child
        // controls in g.
        g = State();
        g.editor = editor;
        g.mainVar = toolMain;
        g.companionVar = companion;
        RECT area = {};
        GetClientRect(host, &area);
        g.main = CreateWindowExA(0, kMainClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, area.right,
                                 area.bottom, host, nullptr, gModule, nullptr);
        if (!g.main)
            return 0;
        Layout(area.right, area.bottom);
        *toolMain = g.main;
        g.tools = vantor::tooltab::CreateCompanion(gModule, kToolsClass, kTitle, host, editor, kToolsWidth, kToolsHeight);
        *companion = g.tools;
        // Both windows exist by now, so the script has a text control to go into and the label can
        // show its name.
        LoadScript(ProjectScript());
        if (g.tools)
            ShowWindow(g.tools, SW_SHOWNA);
        SetFocus(g.list);
        return 1;
});
}

// Returns 1 when the user cancelled the question about unsaved edits: the tool stays.
extern "C" __declspec(dllexport) DWORD WINAPI CloseIt(DWORD exiting) {
    try {
        if (g.main && !OfferSave())
            return 1;
    } catch (...) {
        return 1; // keep the edits rather than lose them
    }
    // The windows go first, because a class cannot be unregistered while a window of it exists.
    // Their WM_DESTROY handlers clear the handles in g and in the editor.
    if (g.tools)
        DestroyWindow(g.tools);
    if (g.main)
        DestroyWindow(g.main);
    UnregisterClasses();
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // The classes and controls are created with this handle, so it is stored as soon as the
        // DLL is loaded.
        gModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
