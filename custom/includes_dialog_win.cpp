// The includes and libraries dialog: the chosen libraries become include and includelib lines.
#include <windows.h>

#include <vector>

#include "host/chrome.h"
#include "host/command_states_win.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "custom/code_insertion_win.h"
#include "custom/includes_list.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {


struct IncludesDialog {
    HWND dialog = nullptr;
    HWND previousTool = nullptr; // a tool dialog that had the loop's keys before this one opened
};
IncludesDialog gIncludes;

void SelectWindowsEntry(HWND list) { SendMessageA(list, LB_SETSEL, TRUE, 0); }

void CloseIncludes(HWND dialog) {
    if (Editor().modelessTool == dialog)
        Editor().modelessTool = nullptr;
    // The tool dialog that was open underneath, such as Snippets, gets its keys again.
    HWND previous = gIncludes.previousTool;
    gIncludes.previousTool = nullptr;
    if (previous && IsWindow(previous) && !Editor().modelessTool)
        Editor().modelessTool = previous;
    if (gIncludes.dialog == dialog)
        gIncludes.dialog = nullptr;
    DestroyWindow(dialog);
}

void OnInit(HWND dialog) {
    gIncludes.dialog = dialog;
    gIncludes.previousTool = Editor().modelessTool;
    Editor().modelessTool = dialog;
    MakeColoredButton(dialog, IDC_INCLUDES_EXTRACT, ButtonScheme::Accept);
    HWND list = GetDlgItem(dialog, IDC_INCLUDES_LIST);
    for (const std::string &name : IncludeLibraryNames())
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SelectWindowsEntry(list);
}

void OnExtract(HWND dialog) {
    const std::string package = ReadFolderSetting(kBinDir);
    HWND list = GetDlgItem(dialog, IDC_INCLUDES_LIST);
    SelectWindowsEntry(list);
    std::vector<int> selected;
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessageA(list, LB_GETSEL, i, 0) > 0)
            selected.push_back(i);
    if (HWND edit = CurrentEdit()) {
        editctl::HideSelection(edit, true);
        editctl::ReplaceSel(edit, ComposeIncludeText(AppSettings().rootFolder, package, selected), true);
        editctl::HideSelection(edit, false);
        UpdateCommandStates();
    }
    CloseIncludes(dialog);
}

INT_PTR OnColour(HWND control, HDC dc, bool list) {
    if (list || GetDlgCtrlID(control) == IDC_INCLUDES_LIST)
        return reinterpret_cast<INT_PTR>(PaintField(dc));
    return reinterpret_cast<INT_PTR>(PaintOnPanel(dc));
}

INT_PTR CALLBACK IncludesProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(SchemeBrush(ChromeColour(kChromePanelBack)));
    case WM_CTLCOLORSTATIC:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), false);
    case WM_CTLCOLORLISTBOX:
        return OnColour(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), true);
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_INCLUDES_EXTRACT:
            OnExtract(dialog);
            return TRUE;
        case IDCANCEL:
            CloseIncludes(dialog);
            return TRUE;
        default:
            return FALSE;
        }
    case WM_CLOSE:
        CloseIncludes(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowIncludesDialog() {
    // It may open over another tool dialog (Snippets stays open while the user works); it
    // takes the loop's keys while it is open and hands them back when it closes.
    if (gIncludes.dialog)
        return;
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    HWND dialog =
        CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INCLUDES), edit, vantor::GuardedDialogProc<IncludesProc>, 0);
    if (dialog)
        ShowWindow(dialog, SW_SHOW);
}

HWND IncludesDialogWindow() { return gIncludes.dialog; }

} // namespace vantor
