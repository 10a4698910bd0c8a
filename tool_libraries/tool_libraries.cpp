/*
 * Hosts two tool DLLs in editor tabs, starts a step-by-step DLL and keeps a floating scratch
 * editor, all on the state in S(). A command enters at RunToolCommand: OpenTool asks for a new
 * tab, loads the library and lets its "FunctionEntry" write window handles into the ToolSlot.
 * Closing goes through CloseToolOfTab, which calls "CloseIt" and may be refused. Because a library
 * can destroy its windows by itself, their handles are checked with LiveWindow before use.
 * CreateWorkArea must run before the work area can be toggled; ForgetToolWindows later drops the
 * handles and FreeToolLibraries releases the DLLs.
 */
#include "tool_libraries/tool_libraries.h"

#include <commctrl.h>

#include <cstring>

#include "host/chrome.h"
#include "host/close_hooks.h"
#include "host/edit_fonts.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "tool_libraries/tool_rules.h"
#include "building/build_window.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

using FunctionEntryProc = DWORD(WINAPI*)(HWND mainWindow, HWND* currentEdit, HWND* toolMain, HWND* companion);
using CloseItProc = DWORD(WINAPI*)(DWORD exiting);
using StepwiseProc = DWORD(WINAPI*)(HWND mainWindow, HINSTANCE instance, HWND edit, const char* title,
                                    const char* folder, const char* keyPath, const char* blank);

// An export by name, or nullptr; through void* because FARPROC names no real signature.
template <typename Proc>
Proc Entry(HMODULE library, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

constexpr int kWorkAreaX = 479, kWorkAreaY = 456, kWorkAreaWidth = 372, kWorkAreaHeight = 132;
constexpr int kWorkEditWidth = 364, kWorkEditHeight = 108;
constexpr int kImageWorkShown = 26, kImageWorkHidden = 17;
constexpr std::size_t kPathBuffer = 256, kTitleBuffer = 64;

// One tool that lives in a tab. letter is matched against the third character of a tab's text;
// name points to a member of ToolLibraryNames, so the file name is read at each load and a later
// change to it takes effect.
struct ToolSlot {
    char letter;
    const char* tabText;
    int openId, closeId;
    std::string ToolLibraryNames::*name;
    // Held after the tool closes too, until the next OpenTool or FreeToolLibraries lets it go.
    HMODULE library = nullptr;
    // Written by the library through the addresses handed to "FunctionEntry".
    HWND mainWindow = nullptr;
    HWND companion = nullptr;
    // Set before "FunctionEntry" runs, so it does not prove that mainWindow exists.
    bool open = false;
};

struct ToolsState {
    ToolSlot tools[2] = {
        {'R', kResCraftTabText, IDM_TOOLS_OPEN_RES_EDITOR, IDM_TOOLS_CLOSE_RES_EDITOR, &ToolLibraryNames::resCraft},
        {'C', kCtrlForgeTabText, IDM_TOOLS_OPEN_CTRL_BUILDER, IDM_TOOLS_CLOSE_CTRL_BUILDER,
         &ToolLibraryNames::ctrlForge},
    };
    HMODULE stepwise = nullptr;
    // The library may keep these pointers, so they stay put for the whole run.
    char stepwiseFolder[kPathBuffer] = {};
    char stepwiseTitle[kTitleBuffer] = {};
    HWND workFrame = nullptr;
    HWND workEdit = nullptr;
    WNDPROC workEditNext = nullptr;
    HWND menuTarget = nullptr; // the control whose work-area menu was opened last
    bool workShown = false;
};

ToolsState& S() {
    static ToolsState state;
    return state;
}

ToolSlot* SlotOf(char letter) {
    for (ToolSlot& t : S().tools)
        if (t.letter == letter)
            return &t;
    return nullptr;
}

ToolSlot* SlotOfCommand(int id) {
    for (ToolSlot& t : S().tools)
        if (t.openId == id || t.closeId == id)
            return &t;
    return nullptr;
}

// Cuts what does not fit and always ends with a NUL: a 64-byte buffer takes 63 characters. size
// must be at least 1, as size - 1 would wrap around at 0.
void CopyInto(char* buffer, std::size_t size, const std::string& text) {
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void ReportMissing(const std::string& library) {
    Prompts().Message(Editor().mainWindow, kMissingDllText, LibraryFileName(library), MB_OK | MB_ICONERROR);
}

// Open grayed and Close enabled while the tool is open, the other way round when not.
void SetToolMenuItems(const ToolSlot& t) {
    HWND main = Editor().mainWindow;
    HMENU menu = main ? GetMenu(main) : nullptr;
    if (!menu)
        return;
    EnableMenuItem(menu, t.openId, MF_BYCOMMAND | (t.open ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, t.closeId, MF_BYCOMMAND | (t.open ? MF_ENABLED : MF_GRAYED));
}

// A window handle the library wrote and then let die is no longer an open tool.
HWND LiveWindow(HWND& window) {
    if (window && !IsWindow(window))
        window = nullptr;
    return window;
}

void OpenTool(ToolSlot& t) {
    if (LiveWindow(t.mainWindow) || t.open)
        return;
    if (t.library) {
        FreeLibrary(t.library);
        t.library = nullptr;
    }
    RequestToolTab(t.tabText);
    // SendMessageA returns only when the new-file command has run, so the request can be emptied
    // and the current tab examined right after.
    SendMessageA(Editor().mainWindow, WM_COMMAND, MAKEWPARAM(IDM_FILE_NEW, 0), 0);
    RequestToolTab(std::string());
    // With four untitled tabs, or no room for a tab, 6001 made no tool tab: the tool must
    // not settle on a document's control.
    std::string tab = TabText(CurrentTab());
    // The text must be '*', one character of whatever kind, then the letter, so its length is
    // checked before tab[2] is read.
    if (tab.size() < 3 || tab[0] != '*' || tab[2] != t.letter)
        return;
    const std::string& name = ToolLibraryFiles().*t.name;
    t.library = LoadLibraryA(name.c_str());
    if (!t.library) {
        // The tab made above stays behind without a tool; TabOfTool and CloseToolOfTab allow for
        // that.
        ReportMissing(name);
        return;
    }
    HideBuildWindow();
    t.open = true;
    SetToolMenuItems(t);
    if (t.letter == 'C' && Editor().mainWindow)
        DrawMenuBar(Editor().mainWindow);
    // The slots live in a static, so the addresses handed over stay valid for the whole run. The
    // library can also replace the editor's currentEdit.
    if (auto entry = Entry<FunctionEntryProc>(t.library, "FunctionEntry"))
        entry(Editor().mainWindow, &Editor().currentEdit, &t.mainWindow, &t.companion);
}

// Loads the library once more, calls "CloseIt" and lets go of that extra reference. False
// when the tool kept itself open (its user cancelled a question about unsaved work): a
// "CloseIt" that returns non-zero.
bool CallCloseIt(const ToolSlot& t, DWORD exiting) {
    // The extra reference keeps the code loaded while "CloseIt" runs, whatever happens to the
    // others. If the library cannot be loaded there is nothing to ask, and the tool counts as
    // closed.
    HMODULE library = LoadLibraryA((ToolLibraryFiles().*t.name).c_str());
    if (!library)
        return true;
    DWORD kept = 0;
    if (auto closeIt = Entry<CloseItProc>(library, "CloseIt"))
        kept = closeIt(exiting);
    FreeLibrary(library);
    // A refusal counts only while the tool's window still exists. The cast is there because
    // LiveWindow may clear the handle in the slot.
    return kept == 0 || !LiveWindow(const_cast<ToolSlot&>(t).mainWindow);
}

// The tab whose control holds the tool's window: a tab left from a failed load carries the
// same name but not the tool.
int TabOfTool(ToolSlot& t) {
    // The tool's window is a child of its tab's control, so its parent identifies the right tab.
    // Without a live window the first tab with a fitting name is taken.
    HWND host = LiveWindow(t.mainWindow) ? GetParent(t.mainWindow) : nullptr;
    // Tab 0 is left out, which frees 0 to mean that no tab was found.
    for (int i = 1; i < TabCount(); ++i) {
        std::string text = TabText(i);
        if (text.size() > 2 && text[0] == '*' && text[2] == t.letter && (!host || TabEdit(i) == host))
            return i;
    }
    return 0;
}

void CloseTool(ToolSlot& t) {
    if (!t.open)
        return;
    int tab = TabOfTool(t);
    // With no tab to close, the tool is asked directly; nullptr skips the check of which tab holds
    // it.
    if (!tab) {
        CloseToolOfTab(t.letter, nullptr);
        return;
    }
    SelectTabAt(tab);
    CloseTab(); // its first step closes the tool
}

void RunStepwise() {
    ToolsState& s = S();
    EditorState& ed = Editor();
    if (!s.stepwise) {
        const std::string& name = ToolLibraryFiles().stepwise;
        s.stepwise = LoadLibraryA(name.c_str());
        if (!s.stepwise) {
            ReportMissing(name);
            return;
        }
    }
    auto stepwise = Entry<StepwiseProc>(s.stepwise, "Stepwise");
    if (!stepwise)
        return;
    // Each run overwrites the same buffers; folders beyond 255 characters and titles beyond 63 are
    // cut.
    CopyInto(s.stepwiseFolder, sizeof s.stepwiseFolder, StepwiseFolderOf(ed.docPath));
    CopyInto(s.stepwiseTitle, sizeof s.stepwiseTitle, ed.docTitle);
    stepwise(ed.mainWindow, ed.instance, ed.currentEdit, s.stepwiseTitle, s.stepwiseFolder, kRegistryKey, " ");
}

void ToggleWorkArea() {
    ToolsState& s = S();
    if (!s.workFrame)
        return;
    // Asks the window, not workShown, so the flag is right again if the frame was shown or hidden
    // some other way.
    s.workShown = !(GetWindowLongA(s.workFrame, GWL_STYLE) & WS_VISIBLE);
    // Shown and hidden in place: no move, no size.
    ShowWindow(s.workFrame, s.workShown ? SW_SHOWNA : SW_HIDE);
    if (HWND toolbar = Editor().mainToolbar) {
        SendMessageA(toolbar, TB_CHANGEBITMAP, IDM_TB_WORK_AREA,
                     MAKELPARAM(s.workShown ? kImageWorkShown : kImageWorkHidden, 0));
        SendMessageA(toolbar, TB_CHECKBUTTON, IDM_TB_WORK_AREA, MAKELPARAM(s.workShown, 0));
    }
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
}

// A right press opens the work area's own edit menu at the mouse; the press goes on to the control.
LRESULT CALLBACK WorkEditHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_RBUTTONDOWN)
        OpenWorkAreaMenu(hwnd);
    // Null before CreateWorkArea has stored it and after ForgetToolWindows has cleared it;
    // messages arriving then get default handling.
    WNDPROC next = S().workEditNext;
    return next ? CallWindowProcA(next, hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Sends only the message with the new size; moving or resizing is left to the tool's window.
void SizeToolWindows(int width, int height) {
    for (ToolSlot& t : S().tools)
        if (HWND window = LiveWindow(t.mainWindow))
            SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
}

// Asks each tool with a live window, in slot order, passing 1 where closing a tab passes 0. The
// first refusal ends the loop with false, and a tool closed before it stays closed.
bool CloseToolsAtExit(HWND) {
    for (ToolSlot& t : S().tools) {
        if (!LiveWindow(t.mainWindow))
            continue;
        if (!CallCloseIt(t, 1))
            return false;
        t.open = false;
        SetToolMenuItems(t);
    }
    return true;
}

} // namespace

ToolLibraryNames& ToolLibraryFiles() {
    static ToolLibraryNames names;
    return names;
}

void CreateWorkArea(HWND mainWindow) {
    ToolsState& s = S();
    HINSTANCE instance = Editor().instance;
    s.workShown = false;
    // No WS_VISIBLE, so the frame stays hidden until ToggleWorkArea. For a popup the mainWindow
    // argument is the owner, and Windows destroys the frame together with it.
    s.workFrame = CreateWindowExA(WS_EX_TOOLWINDOW, "WorkArea", kWorkAreaCaption, WS_POPUP | WS_CAPTION | WS_THICKFRAME,
                                  kWorkAreaX, kWorkAreaY, kWorkAreaWidth, kWorkAreaHeight, mainWindow, nullptr,
                                  instance, nullptr);
    if (s.workFrame) {
        s.workEdit = CreateWindowExA(0, "CodeEdit44", nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE |
                                         ES_NOHIDESEL | ES_SAVESEL,
                                     0, 0, kWorkEditWidth, kWorkEditHeight, s.workFrame,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kWorkAreaEditId)), instance, nullptr);
    }
    if (s.workEdit) {
        if (const codeedit::FontSet* fonts = EditFonts(); fonts && fonts->normal)
            SendMessageA(s.workEdit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->normal), FALSE);
        s.workEditNext = editctl::SetHookProc(s.workEdit, WorkEditHook);
        editctl::ExLimitText(s.workEdit, kWorkAreaTextLimit);
    }
    // Set even if the work area could not be created, since these hooks serve the tools.
    Chrome().sizeToolWindows = SizeToolWindows;
    ShutdownHooks().closeToolLibraries = CloseToolsAtExit;
}

void ForgetToolWindows() {
    ToolsState& s = S();
    // Only the window handles are dropped; library stays, as FreeToolLibraries needs it to release
    // the DLL.
    for (ToolSlot& t : s.tools) {
        t.mainWindow = t.companion = nullptr;
        t.open = false;
    }
    s.workFrame = s.workEdit = nullptr;
    s.workEditNext = nullptr;
    s.menuTarget = nullptr;
    s.workShown = false;
    Chrome().sizeToolWindows = nullptr;
    ShutdownHooks().closeToolLibraries = nullptr;
}

void FreeToolLibraries() {
    ToolsState& s = S();
    for (ToolSlot& t : s.tools) {
        if (t.library)
            FreeLibrary(t.library);
        t.library = nullptr;
    }
    if (s.stepwise)
        FreeLibrary(s.stepwise);
    s.stepwise = nullptr;
}

void RunToolCommand(int id) {
    if (id == IDM_TB_WORK_AREA) {
        ToggleWorkArea();
        return;
    }
    if (id == IDM_STEPWISE) {
        RunStepwise();
        return;
    }
    ToolSlot* t = SlotOfCommand(id);
    if (!t)
        return;
    if (id == t->openId)
        OpenTool(*t);
    else
        CloseTool(*t);
}

void OpenWorkAreaMenu(HWND control) {
    HMENU menu = LoadMenuA(Editor().instance, MAKEINTRESOURCEA(IDM_WORK_POPUP));
    if (!menu)
        return;
    // Stored because the choice reaches the main window as a posted WM_COMMAND, which carries the
    // id but not the control.
    S().menuTarget = control;
    POINT at = {};
    GetCursorPos(&at);
    // TrackPopupMenu needs a popup and the loaded resource is a menu bar, so its first submenu is
    // shown; DestroyMenu on the bar takes the submenu with it.
    TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, Editor().mainWindow, nullptr);
    DestroyMenu(menu);
}

void RunWorkAreaCommand(int id) {
    // Another window that opens this menu must not have its commands land on the work area.
    HWND edit = S().menuTarget && IsWindow(S().menuTarget) ? S().menuTarget : S().workEdit;
    if (!edit)
        return;
    switch (id) {
    case IDM_WORK_CUT:
        SendMessageA(edit, WM_CUT, 0, 0);
        break;
    case IDM_WORK_COPY:
        SendMessageA(edit, WM_COPY, 0, 0);
        break;
    case IDM_WORK_PASTE:
        SendMessageA(edit, WM_PASTE, 0, 0);
        break;
    case IDM_WORK_SELECT_ALL:
        SendMessageA(edit, EM_SETSEL, 0, -1);
        break;
    case IDM_WORK_CLEAR:
        SetWindowTextA(edit, "\r");
        break;
    default:
        break;
    }
}

void HideToolCompanion(char tool) {
    if (ToolSlot* t = SlotOf(tool); t && LiveWindow(t->companion))
        ShowWindow(t->companion, SW_HIDE);
}

void HideToolCompanions() {
    for (ToolSlot& t : S().tools)
        HideToolCompanion(t.letter);
}

void ShowToolCompanion(char tool) {
    ToolSlot* t = SlotOf(tool);
    if (!t || !t->open)
        return;
    // Shown without activation, and only then does the focus go to the main window, so the
    // companion does not take the keyboard.
    if (LiveWindow(t->companion))
        ShowWindow(t->companion, SW_SHOWNA);
    if (LiveWindow(t->mainWindow))
        SetFocus(t->mainWindow);
}

// True lets the tab close, also when no tool has that letter or the tool is not open. On a refusal
// the open flag and the menu items stay as they were.
bool CloseToolOfTab(char tool, HWND tabEdit) {
    ToolSlot* t = SlotOf(tool);
    if (!t || !t->open)
        return true;
    // The live tool sits in another tab: closing this leftover one leaves it alone.
    if (tabEdit && LiveWindow(t->mainWindow) && GetParent(t->mainWindow) != tabEdit)
        return true;
    if (!CallCloseIt(*t, 0))
        return false;
    // Called for their side effect: handles of windows that "CloseIt" destroyed become null.
    LiveWindow(t->mainWindow);
    LiveWindow(t->companion);
    t->open = false;
    SetToolMenuItems(*t);
    return true;
}

bool IsToolOpen(char tool) {
    const ToolSlot* t = SlotOf(tool);
    return t && t->open;
}

HWND ToolMainWindow(char tool) {
    ToolSlot* t = SlotOf(tool);
    return t ? LiveWindow(t->mainWindow) : nullptr;
}

HWND ToolCompanionWindow(char tool) {
    ToolSlot* t = SlotOf(tool);
    return t ? LiveWindow(t->companion) : nullptr;
}

HMODULE ToolLibrary(char tool) {
    const ToolSlot* t = SlotOf(tool);
    return t ? t->library : nullptr;
}

HMODULE StepwiseLibrary() { return S().stepwise; }
HWND WorkAreaWindow() { return S().workFrame; }
HWND WorkAreaEdit() { return S().workEdit; }
bool WorkAreaShown() { return S().workShown; }

bool WorkAreaTakesKey(const MSG& msg) {
    HWND edit = S().workEdit;
    // A message without a window is a thread message and cannot belong to the control.
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !edit || !msg.hwnd)
        return false;
    return msg.hwnd == edit || IsChild(edit, msg.hwnd);
}

} // namespace vantor
