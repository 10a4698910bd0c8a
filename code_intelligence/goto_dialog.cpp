/*
 * Runs a single modeless dialog that takes the caret to a typed line number or a picked procedure;
 * both ways end in JumpToLine with a 1-based line. gGoto holds the open dialog and the tool it
 * displaced from the editor's modelessTool slot, which OnInit takes over and CloseGoto gives back.
 * A typed line closes the dialog at once, a picked procedure through a posted message. CloseGoto
 * clears gGoto.dialog before destroying the window, so the WM_DESTROY branch acts only when
 * something else destroys it.
 */
#include "code_intelligence/goto_dialog.h"

#include <climits>

#include "host/chrome.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "code_intelligence/code_navigation_win.h"
#include "code_intelligence/navigation.h"
#include "code_intelligence/outline_win.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr int kFieldHeight = 14, kItemHeight = 13;
constexpr char kAsmExtension[] = "asm";
// Closing from inside the list's own notification would pull the list away under it.
constexpr UINT kCloseLater = WM_APP + 1;

struct GotoState {
    HWND dialog = nullptr;
    HWND previousTool = nullptr; // the tool dialog that had keyboard navigation before
};
GotoState gGoto;

bool DocumentEmpty(HWND edit) {
    if (!edit)
        return true;
    int length = editctl::GetTextLength(edit);
    // The text is fetched only when its length is 1, so a large document is not copied for this
    // test.
    return length == 0 || (length == 1 && editctl::GetText(edit) == "\r"); // a cleared document
}

void CloseGoto() {
    HWND dialog = gGoto.dialog;
    if (!dialog)
        return;
    EditorState &ed = Editor();
    // Cleared before DestroyWindow, whose WM_DESTROY arrives inside that call, and so that a
    // repeated close returns early.
    gGoto.dialog = nullptr;
    // The slot is given back only while this dialog still holds it; a tool opened later keeps it.
    // The earlier tool may have been closed in the meantime, hence IsWindow.
    if (ed.modelessTool == dialog)
        ed.modelessTool = gGoto.previousTool && IsWindow(gGoto.previousTool) ? gGoto.previousTool : nullptr;
    gGoto.previousTool = nullptr;
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
    DestroyWindow(dialog);
}

// Line is 1-based; a line the document does not have leaves the caret where it is.
void JumpToLine(long long line) {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    {
        EditorState &ed = Editor();
        // Only a visible window is frozen, because turning redraw back on would make a hidden one
        // visible.
        bool frozen = ed.mainWindow && IsWindowVisible(ed.mainWindow);
        if (frozen)
            SendMessageA(ed.mainWindow, WM_SETREDRAW, FALSE, 0);
        int start = line <= INT_MAX ? editctl::LineIndex(edit, static_cast<int>(line - 1)) : -1;
        if (start >= 0) {
            // Remembered before the caret moves, and only when the line exists.
            PushNavigation(edit);
            editctl::SetCaret(edit, start);
        }
        if (frozen) {
            SendMessageA(ed.mainWindow, WM_SETREDRAW, TRUE, 0);
            // Whatever changed during the freeze was not painted, so the frame and the child
            // windows are all redrawn.
            RedrawWindow(ed.mainWindow, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
        }
    }
    // Runs for a missing line too, which brings the view back to the caret.
    editctl::ScrollCaret(edit);
    CenterCaretLine(false);
}

BOOL OnInit(HWND hwnd) {
    EditorState &ed = Editor();
    gGoto.dialog = hwnd;
    // Must be read before the next line overwrites the slot.
    gGoto.previousTool = ed.modelessTool;
    ed.modelessTool = hwnd;
    MakeColoredButton(hwnd, IDC_GOTO_GO, ButtonScheme::Accept);
    MakeColoredButton(hwnd, IDCANCEL, ButtonScheme::Close);
    HWND list = GetDlgItem(hwnd, IDC_GOTO_PROCS);
    if (ed.listFont)
        SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(ed.listFont), FALSE);
    // Index -1 sets the height of the closed field, index 0 that of the rows in the list.
    SendMessageA(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), kFieldHeight);
    SendMessageA(list, CB_SETITEMHEIGHT, 0, kItemHeight);
    if (!ed.docPath.empty() && ed.docExt == kAsmExtension) {
        ScanOutline(OutlineTarget::ProcedureList, kOutlineProcedures, list);
        // Selecting by message sends no CBN_SELCHANGE, so this does not start a jump. For
        // documents other than "asm" the list stays empty.
        SendMessageA(list, CB_SETCURSEL, 0, 0);
    }
    SetFocus(GetDlgItem(hwnd, IDC_GOTO_LINE));
    return FALSE; // the focus is set
}

void OnCommand(HWND hwnd, int id, int code) {
    switch (id) {
    case IDC_GOTO_PROCS:
        if (code == CBN_SELCHANGE) {
            LRESULT index = SendDlgItemMessageA(hwnd, IDC_GOTO_PROCS, CB_GETCURSEL, 0, 0);
            if (index == CB_ERR)
                return;
            // Each entry's item data is used as its 1-based line number.
            JumpToLine(SendDlgItemMessageA(hwnd, IDC_GOTO_PROCS, CB_GETITEMDATA, index, 0));
            PostMessageA(hwnd, kCloseLater, 0, 0);
        }
        return;
    case IDC_GOTO_GO:
    case IDOK: { // Enter in the line field
        BOOL ok = FALSE;
        // ok becomes FALSE when the field is empty, is not a number or overflows.
        UINT line = GetDlgItemInt(hwnd, IDC_GOTO_LINE, &ok, FALSE);
        JumpToLine(ok ? line : 0);
        CloseGoto();
        return;
    }
    case IDCANCEL:
        CloseGoto();
        return;
    default:
        return;
    }
}

bool IsProcedureList(HWND dialog, HWND control) {
    HWND list = GetDlgItem(dialog, IDC_GOTO_PROCS);
    // The colour request can come from the combo box itself or from a child inside it, so the
    // parent is compared as well.
    return control == list || GetParent(control) == list;
}

// For the WM_CTLCOLOR messages a dialog procedure returns the brush itself as its result, not
// TRUE.
INT_PTR FieldColours(HDC dc) { return reinterpret_cast<INT_PTR>(PaintField(dc)); }

INT_PTR DialogColours(HDC dc) { return reinterpret_cast<INT_PTR>(PaintOnDialog(dc)); }

INT_PTR CALLBACK GotoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(hwnd);
    case WM_COMMAND:
        OnCommand(hwnd, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case kCloseLater:
    case WM_CLOSE:
        CloseGoto();
        return TRUE;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return FieldColours(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
        // A drop-down list's field asks as a static on some systems.
        if (IsProcedureList(hwnd, reinterpret_cast<HWND>(lParam)))
            return FieldColours(reinterpret_cast<HDC>(wParam));
        return DialogColours(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORDLG:
        return DialogColours(reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
        if (gGoto.dialog == hwnd) { // destroyed with its owner
            gGoto.dialog = nullptr;
            if (Editor().modelessTool == hwnd)
                Editor().modelessTool = nullptr;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowGotoDialog() {
    EditorState &ed = Editor();
    if (gGoto.dialog || DocumentEmpty(CurrentEdit()))
        return;
    // OnInit runs inside this call and sets gGoto.dialog, so a second command finds the dialog
    // already open.
    HWND dialog = CreateDialogParamA(ed.instance, MAKEINTRESOURCEA(IDD_GOTO), ed.mainWindow, vantor::GuardedDialogProc<GotoProc>, 0);
    if (dialog)
        ShowWindow(dialog, SW_SHOW);
}

HWND GotoDialogWindow() {
    return gGoto.dialog;
}

} // namespace vantor
