/*
 * Runs a modeless dialog that converts the tabs of the current document's control and can take the
 * latest conversion back. ConvertTabStops opens it, and TabStopsProc hands its buttons to
 * OnConvert, OnUndo and CloseTabStops. OnConvert keeps the text from before and after in
 * gTabs.last, and OnUndo compares against that record before restoring. Both look up the current
 * control afresh, since the dialog does not block the main window. Editor().modelessTool holds the
 * dialog from WM_INITDIALOG until it closes and keeps a second one from opening.
 */
#include "text_tools/tab_stops_win.h"

#include <algorithm>
#include <string>

#include "host/chrome.h"
#include "host/command_states_win.h"
#include "core/strings.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "text_tools/tab_stops.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr int kMaxSpaces = 255;  // the spaces one tab may become

// The text as it stood before the last conversion, to take that conversion back alone.
struct Conversion {
    HWND edit = nullptr;
    std::string before;
    std::string after;
    bool modifiedBefore = false;
};

struct TabStopsDialog {
    Conversion last;
};
TabStopsDialog gTabs;

// Clamps before the cast, so a stored 0 becomes 1 and 1000 becomes 255.
int TabWidth() {
    return static_cast<int>(std::clamp<std::uint32_t>(AppSettings().tabWidth, 1, kMaxSpaces));
}

void ShowCount(HWND dialog, int count) { SetDlgItemInt(dialog, IDC_TABS_COUNT, static_cast<UINT>(count), FALSE); }

void FinishAtTop(HWND edit) {
    editctl::SetCaret(edit, 0);
    editctl::ScrollCaret(edit);
    ShowDocumentLength(Editor().mainWindow, static_cast<std::uint32_t>(editctl::GetDiskLength(edit)));
    UpdateCommandStates();
}

void OnConvert(HWND dialog) {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    Conversion c;
    c.edit = edit;
    c.before = editctl::GetText(edit);
    c.modifiedBefore = editctl::GetModify(edit);
    const TabConversion conversion = ConvertTabsToSpaces(c.before, TabWidth());
    // One edit and one undo step for the whole conversion, drawn once.
    if (conversion.count > 0) {
        // Redraw is off so that the selection is not seen before it is replaced. Turning it on
        // again repaints nothing by itself, hence the InvalidateRect.
        SendMessageA(edit, WM_SETREDRAW, FALSE, 0);
        editctl::SetSel(edit, conversion.start, conversion.end);
        editctl::ReplaceSel(edit, conversion.text, true);
        SendMessageA(edit, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(edit, nullptr, FALSE);
    }
    // Runs with or without tabs found, so the caret moves to the top either way.
    FinishAtTop(edit);
    SetCursor(previous ? previous : LoadCursorA(nullptr, IDC_ARROW));
    ShowCount(dialog, conversion.count);
    // A run that finds no tabs keeps the earlier record, so that conversion can still be taken
    // back.
    if (conversion.count > 0) {
        // Read back from the control, because OnUndo compares with what GetText returns, not with
        // the string that was sent.
        c.after = editctl::GetText(edit);
        gTabs.last = std::move(c);
    }
}

// Takes back the last conversion only, and only while the text is still as it left it:
// edits made before or after the conversion are never thrown away.
void OnUndo(HWND dialog) {
    HWND edit = CurrentEdit();
    Conversion &c = gTabs.last;
    // An empty record has a null edit, which no current control equals, so a second press does
    // nothing.
    if (!edit || c.edit != edit || editctl::GetText(edit) != c.after)
        return;
    editctl::SelectAll(edit);
    editctl::ReplaceSel(edit, c.before, true);
    // Comes after ReplaceSel, so the flag ends as it was before the conversion whatever the
    // replacement did to it.
    editctl::SetModify(edit, c.modifiedBefore);
    gTabs.last = Conversion{};
    ShowCount(dialog, 0);
    FinishAtTop(edit);
}

void CloseTabStops(HWND dialog) {
    if (Editor().modelessTool == dialog)
        Editor().modelessTool = nullptr;
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
    DestroyWindow(dialog);
}

INT_PTR OnColour(HWND control, HDC dc) {
    if (GetDlgCtrlID(control) == IDC_TABS_COUNT)
        return reinterpret_cast<INT_PTR>(PaintField(dc));
    return reinterpret_cast<INT_PTR>(PaintOnDialog(dc));
}

INT_PTR CALLBACK TabStopsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        Editor().modelessTool = dialog;
        MakeColoredButton(dialog, IDC_TABS_CONVERT, ButtonScheme::Green);
        MakeColoredButton(dialog, IDC_TABS_UNDO, ButtonScheme::Accept);
        MakeColoredButton(dialog, IDC_TABS_CLOSE, ButtonScheme::Close);
        ShowCount(dialog, 0);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(SchemeBrush(DialogBackground()));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_TABS_CONVERT:
            OnConvert(dialog);
            return TRUE;
        case IDC_TABS_UNDO:
            OnUndo(dialog);
            return TRUE;
        case IDC_TABS_CLOSE:
        case IDCANCEL:
            CloseTabStops(dialog);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        CloseTabStops(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ConvertTabStops() {
    EditorState &ed = Editor();
    if (ed.modelessTool)
        return;
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    if (TabText(CurrentTab()).rfind('(', 0) == 0) {
        Prompts().Message(nullptr, kNoProjectNotice, kCaption, MB_ICONINFORMATION);
        return;
    }
    // Drops the record of an earlier dialog, so Undo reaches only conversions made in this one.
    gTabs.last = Conversion{};
    HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TAB_STOPS), edit, vantor::GuardedDialogProc<TabStopsProc>, 0);
    if (dialog)
        ShowWindow(dialog, SW_SHOW);
}

} // namespace vantor
