// The snippets dialog: categories and snippet files under "Templates\Snippets\", shown
// in a separate work-area window to read and copy.
#include <windows.h>

#include <string>
#include <vector>

#include "codeedit/editctl.h"
#include "host/edit_fonts.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "custom/code_insertion_win.h"
#include "custom/snippets.h"
#include "documents/whole_file.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {


// State of the one dialog that can be open. A non-null dialog is what makes ShowSnippets return
// early, so CloseSnippets must clear it.
struct SnippetsDialog {
    HWND dialog = nullptr;
    HWND work = nullptr;
    HWND workEdit = nullptr;
    // The control's procedure from before WorkEditHook was set; the hook forwards to it. It
    // belongs to workEdit, so the two are reset together.
    WNDPROC workEditProc = nullptr;
    HWND previousTool = nullptr; // a tool dialog that had the loop's keys before this one opened
    // Ends in a backslash so that OnExtract can append the file name directly. Empty until a
    // category has been chosen.
    std::string categoryFolder;
};
SnippetsDialog gSnippets;

// Returns bare names in the order the file system delivers them. No attribute is tested, so files
// and folders are both returned; an unreadable or missing folder gives an empty list.
std::vector<std::string> ListedEntries(const std::string &folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found = {};
    HANDLE find = FindFirstFileA((folder + "*.*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already delivered the first entry, so it must be handled before
    // FindNextFileA overwrites the record.
    do {
        if (IsListedEntry(found.cFileName))
            names.push_back(found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return names;
}

// The pop-up's commands act on this window's own control: sent on to the main window they
// would reach the main work area instead.
void RunWorkCommand(HWND edit, int id) {
    // A pop-up dismissed without a choice arrives here as id 0 and falls through to the default.
    switch (id) {
    case IDM_WORK_CUT:
        editctl::Cut(edit);
        break;
    case IDM_WORK_COPY:
        editctl::Copy(edit);
        break;
    case IDM_WORK_PASTE:
        editctl::Paste(edit);
        break;
    case IDM_WORK_SELECT_ALL:
        editctl::SelectAll(edit);
        break;
    case IDM_WORK_CLEAR:
        editctl::SetText(edit, "\r");
        break;
    default:
        break;
    }
}

// A right click in the work area offers the edit pop-up, owned by the main window.
LRESULT CALLBACK WorkEditHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The message ends here even when the menu cannot be loaded, so the control's own procedure
    // gets no right-button release.
    if (msg == WM_RBUTTONUP) {
        if (HMENU menu = LoadMenuA(Editor().instance, MAKEINTRESOURCEA(IDM_WORK_POPUP))) {
            POINT at = {};
            GetCursorPos(&at);
            // TPM_RETURNCMD hands the chosen id back as the result and TPM_NONOTIFY keeps the menu
            // from notifying the main window, which owns it. The id is a plain number, so the menu
            // can be destroyed before the command runs.
            const int id = static_cast<int>(TrackPopupMenu(GetSubMenu(menu, 0),
                                                           TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                           at.x, at.y, 0, Editor().mainWindow, nullptr));
            DestroyMenu(menu);
            RunWorkCommand(hwnd, id);
        }
        return 0;
    }
    // Null until CreateWorkArea has stored the result of SetHookProc, and again after a reset;
    // messages in those moments go to the default procedure.
    WNDPROC next = gSnippets.workEditProc;
    return next ? CallWindowProcA(next, hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

void PlaceDialog(HWND dialog, HWND edit) {
    RECT editRect = {}, own = {};
    GetWindowRect(edit, &editRect);
    GetWindowRect(dialog, &own);
    ScreenPoint at = SnippetsDialogOrigin(editRect.right, editRect.top, own.right - own.left,
                                          editctl::GetTextLength(edit));
    // SWP_NOSIZE makes the two zeros for width and height ignored; only the position changes.
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Builds the frame without WS_VISIBLE, so it stays hidden until OnExtract shows it. The dialog
// must already be in its final place, since its rectangle decides where the frame goes. Either
// window can fail to be created, which leaves its handle null for the callers to test.
void CreateWorkArea(HWND dialog) {
    RECT own = {};
    GetWindowRect(dialog, &own);
    ScreenPoint at = SnippetsWorkAreaOrigin(own.right, own.bottom);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Passing the dialog as parent of a pop-up window makes it the owner, so the frame stays above
    // the dialog and is destroyed along with it.
    gSnippets.work = CreateWindowExA(WS_EX_TOOLWINDOW, "WorkArea", kSnippetsWorkCaption,
                                     WS_POPUP | WS_CAPTION | WS_THICKFRAME, at.x, at.y, kSnippetsWorkWidth,
                                     kSnippetsWorkHeight, dialog, nullptr, instance, nullptr);
    if (!gSnippets.work)
        return;
    gSnippets.workEdit = CreateWindowExA(
        0, "CodeEdit44", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 0, 0, kSnippetsEditWidth,
        kSnippetsEditHeight, gSnippets.work,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_SNIPPETS_WORK_EDIT)), instance, nullptr);
    if (!gSnippets.workEdit)
        return;
    if (const codeedit::FontSet *fonts = EditFonts())
        SendMessageA(gSnippets.workEdit, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->normal), TRUE);
    SendMessageA(gSnippets.workEdit, codeedit::CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(AppSettings().colorsMisc.data()));
    gSnippets.workEditProc = editctl::SetHookProc(gSnippets.workEdit, WorkEditHook);
    editctl::ExLimitText(gSnippets.workEdit, kSnippetsTextLimit);
}

void FillCategories(HWND dialog) {
    HWND combo = GetDlgItem(dialog, IDC_SNIPPETS_CATEGORY);
    for (const std::string &name : ListedEntries(SnippetsFolder(AppSettings().rootFolder)))
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the first category shows in the box while the
    // snippet list is filled only by a choice of the user.
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

// Serves both the combo box and the list box, because the caller passes the matching message
// numbers. CB_ERR and LB_ERR are both negative, so one test covers "nothing selected" in either
// control; the result is then empty.
std::string SelectedText(HWND control, UINT getCurSel, UINT getTextLen, UINT getText) {
    LRESULT index = SendMessageA(control, getCurSel, 0, 0);
    if (index < 0)
        return {};
    LRESULT length = SendMessageA(control, getTextLen, index, 0);
    if (length < 0)
        return {};
    // The control writes a terminating zero as well: a 5-character name needs 6 bytes, and the
    // resize afterwards drops the extra one.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(control, getText, index, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void OnCategoryChosen(HWND dialog) {
    std::string category =
        SelectedText(GetDlgItem(dialog, IDC_SNIPPETS_CATEGORY), CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT);
    if (category.empty())
        return;
    // Stored for OnExtract, which must read from the same folder whose names the list shows.
    gSnippets.categoryFolder = SnippetCategoryFolder(AppSettings().rootFolder, category);
    HWND list = GetDlgItem(dialog, IDC_SNIPPETS_LIST);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::string &name : ListedEntries(gSnippets.categoryFolder))
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void OnExtract(HWND dialog) {
    std::string snippet =
        SelectedText(GetDlgItem(dialog, IDC_SNIPPETS_LIST), LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
    if (snippet.empty())
        return;
    // Alt+F4 in the work area destroys its frame; the next Extract makes it anew.
    if (gSnippets.work && !IsWindow(gSnippets.work)) {
        // CreateWorkArea can return before it sets the edit handle or the procedure, so the stale
        // values have to go first.
        gSnippets.work = gSnippets.workEdit = nullptr;
        gSnippets.workEditProc = nullptr;
        CreateWorkArea(dialog);
    }
    if (!gSnippets.work)
        return;
    ShowWindow(gSnippets.work, SW_SHOW);
    RawFileBuffer &raw = RawFile();
    // RawFile is a shared buffer: the path goes in first, ReadWholeFile loads that file, and
    // FreeRawFile releases the buffer whether or not the read succeeded.
    raw.path = gSnippets.categoryFolder + snippet;
    if (ReadWholeFile() && gSnippets.workEdit)
        editctl::SetText(gSnippets.workEdit, raw.bytes.substr(0, raw.bytes.find('\0')));
    FreeRawFile();
}

// Undoes OnInit. The slot for the modeless tool is cleared only if this dialog holds it, and the
// earlier tool gets it back only if its window still exists and no other dialog has taken the slot
// meanwhile.
void CloseSnippets(HWND dialog) {
    if (Editor().modelessTool == dialog)
        Editor().modelessTool = nullptr;
    // The tool dialog that was open underneath gets its keys again.
    HWND previous = gSnippets.previousTool;
    gSnippets.previousTool = nullptr;
    if (previous && IsWindow(previous) && !Editor().modelessTool)
        Editor().modelessTool = previous;
    gSnippets.dialog = nullptr;
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
    // The work area goes while workEditProc is still set, so the control's last messages reach its
    // own procedure through the hook. The handle may be stale after Alt+F4, hence IsWindow.
    if (gSnippets.work && IsWindow(gSnippets.work))
        DestroyWindow(gSnippets.work);
    gSnippets.work = gSnippets.workEdit = nullptr;
    gSnippets.workEditProc = nullptr;
    DestroyWindow(dialog);
}

// Chooses between field and dialog colours. The inner parts of a combo box do not have the dialog
// as their parent, so the parent test gives them field colours too.
INT_PTR OnColour(HWND control, HDC dc) {
    int id = GetDlgCtrlID(control);
    bool list = id == IDC_SNIPPETS_LIST || id == IDC_SNIPPETS_CATEGORY || GetParent(control) != gSnippets.dialog;
    if (list)
        return reinterpret_cast<INT_PTR>(PaintField(dc));
    return reinterpret_cast<INT_PTR>(PaintOnDialog(dc));
}

// The order matters: the earlier tool is saved before its slot is overwritten, and the dialog is
// placed before the work area is lined up with it.
void OnInit(HWND dialog) {
    gSnippets.dialog = dialog;
    gSnippets.previousTool = Editor().modelessTool;
    Editor().modelessTool = dialog;
    gSnippets.categoryFolder.clear();
    if (HWND edit = CurrentEdit())
        PlaceDialog(dialog, edit);
    CreateWorkArea(dialog);
    FillCategories(dialog);
}

INT_PTR CALLBACK SnippetsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(SchemeBrush(DialogBackground()));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SNIPPETS_CATEGORY:
            // The combo box's other notifications are reported as handled but do nothing.
            if (HIWORD(wParam) == CBN_SELCHANGE)
                OnCategoryChosen(dialog);
            return TRUE;
        case IDC_SNIPPETS_EXTRACT:
            OnExtract(dialog);
            return TRUE;
        case IDCANCEL:
            CloseSnippets(dialog);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        CloseSnippets(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// Opens the dialog unless it is already open. WM_INITDIALOG runs inside CreateDialogParamA, so by
// the time that call returns OnInit has filled gSnippets.
void ShowSnippets() {
    if (gSnippets.dialog)
        return;
    HWND edit = CurrentEdit();
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SNIPPETS),
                                     edit ? edit : Editor().mainWindow, vantor::GuardedDialogProc<SnippetsProc>, 0);
    if (dialog)
        ShowWindow(dialog, SW_SHOW);
}

HWND SnippetsDialogWindow() { return gSnippets.dialog; }
HWND SnippetsWorkAreaWindow() { return gSnippets.work; }

// True for a keyboard message bound for the work area's frame or for a window inside it. Messages
// without a window are refused, as are those outside WM_KEYFIRST to WM_KEYLAST, both ends
// included.
bool SnippetsWorkAreaTakesKey(const MSG &msg) {
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !gSnippets.work || !msg.hwnd)
        return false;
    return msg.hwnd == gSnippets.work || IsChild(gSnippets.work, msg.hwnd);
}

} // namespace vantor
