/*
 * Runs the modal dialog that edits a caller's PrintControls. ShowPrintControls keeps a
 * ControlsDialog on its stack and passes its address through WM_INITDIALOG into the window's user
 * slot, where later messages find it. OK copies the choices back before the dialog ends, while
 * cancelling leaves the caller's struct untouched. While open, the dialog occupies the editor's
 * modelessTool slot, which has to be handed back afterwards.
 */
#include "printing/print_controls_dialog.h"

#include <string>

#include "host/chrome.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tool_dialog.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr int kTextLimit = 256;

struct ControlsDialog {
    PrintControls *controls = nullptr;
    HWND previousTool = nullptr;
    bool confirmed = false; // only OK prints: a dialog ended any other way counts as cancelled
};

// Null until OnInit has stored the pointer, so the procedure ignores messages that arrive before
// WM_INITDIALOG.
ControlsDialog *StateOf(HWND dialog) {
    return reinterpret_cast<ControlsDialog *>(GetWindowLongPtrA(dialog, DWLP_USER));
}

BOOL OnInit(HWND dialog, ControlsDialog *state) {
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    EditorState &ed = Editor();
    state->previousTool = ed.modelessTool;
    ed.modelessTool = dialog;
    const PrintControls &c = *state->controls;
    CheckDlgButton(dialog, IDC_PRINT_HEADING, c.heading ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_PRINT_COLOUR, c.colour ? BST_CHECKED : BST_UNCHECKED);
    // The type buttons have consecutive ids: type 2 checks IDC_PRINT_TYPE_BASE + 2. kHeadingNone
    // or a value out of range checks none of them.
    if (c.headingType >= kHeadingPageOnly && c.headingType <= kHeadingFullPath)
        CheckDlgButton(dialog, IDC_PRINT_TYPE_BASE + c.headingType, BST_CHECKED);
    SendDlgItemMessageA(dialog, IDC_PRINT_TEXT, EM_LIMITTEXT, kTextLimit, 0);
    MakeColoredButton(dialog, IDOK, ButtonScheme::Accept);
    MakeColoredButton(dialog, IDCANCEL, ButtonScheme::Close);
    return TRUE;
}

void OnOk(HWND dialog, ControlsDialog *state) {
    PrintControls &c = *state->controls;
    c.heading = IsDlgButtonChecked(dialog, IDC_PRINT_HEADING) == BST_CHECKED;
    c.colour = IsDlgButtonChecked(dialog, IDC_PRINT_COLOUR) == BST_CHECKED;
    // Stays kHeadingNone when no type button is checked; an empty text field then gives the blank
    // heading.
    c.headingType = kHeadingNone;
    for (int type = kHeadingPageOnly; type <= kHeadingFullPath; ++type)
        if (IsDlgButtonChecked(dialog, IDC_PRINT_TYPE_BASE + type) == BST_CHECKED)
            c.headingType = type;
    // One byte more than the field's limit, so 256 typed characters still fit with their
    // terminator.
    char typed[kTextLimit + 1] = {};
    GetDlgItemTextA(dialog, IDC_PRINT_TEXT, typed, sizeof typed);
    const EditorState &ed = Editor();
    c.headingText = ChooseHeadingText(typed, c.headingType, ed.docTitle, ed.docPath);
}

void Finish(HWND dialog, ControlsDialog *state, bool ok) {
    EditorState &ed = Editor();
    // The slot is given back only if this dialog still holds it; a previous tool window destroyed
    // in the meantime becomes null, not a stale handle.
    if (ed.modelessTool == dialog)
        ed.modelessTool = state->previousTool && IsWindow(state->previousTool) ? state->previousTool : nullptr;
    EndDialog(dialog, ok ? IDOK : IDCANCEL);
}

INT_PTR DialogColours(ControlsDialog *, HDC dc) { return reinterpret_cast<INT_PTR>(PaintOnDialog(dc)); }

INT_PTR CALLBACK PrintControlsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    ControlsDialog *state = msg == WM_INITDIALOG ? reinterpret_cast<ControlsDialog *>(lParam) : StateOf(dialog);
    if (!state)
        return FALSE;
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog, state);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOk(dialog, state);
            state->confirmed = true;
            Finish(dialog, state, true);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            Finish(dialog, state, false);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        Finish(dialog, state, false);
        return TRUE;
    // For colour messages a dialog procedure returns the brush itself.
    case WM_CTLCOLOREDIT: {
        return reinterpret_cast<INT_PTR>(PaintField(reinterpret_cast<HDC>(wParam)));
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
        return DialogColours(state, reinterpret_cast<HDC>(wParam));
    case WM_DESTROY:
        // Covers a dialog destroyed without Finish; after Finish the slot no longer names this
        // dialog.
        if (Editor().modelessTool == dialog)
            Editor().modelessTool =
                state->previousTool && IsWindow(state->previousTool) ? state->previousTool : nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool ShowPrintControls(HWND owner, PrintControls &controls) {
    ControlsDialog state;
    state.controls = &controls;
    // Returns only once the dialog has ended, so the stack object outlives the messages that use
    // it.
    INT_PTR result = DialogBoxParamA(Editor().instance ? Editor().instance : GetModuleHandleA(nullptr),
                                     MAKEINTRESOURCEA(IDD_PRINT_CONTROLS), owner, vantor::GuardedDialogProc<PrintControlsProc>,
                                     reinterpret_cast<LPARAM>(&state));
    return result == IDOK && state.confirmed;
}

} // namespace vantor
