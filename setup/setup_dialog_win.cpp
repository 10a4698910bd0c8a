#include "setup/setup_dialog_win.h"

#include "resources/setup_ids.h"
#include "setup/setup_run_win.h"

namespace vantor {
namespace {

struct SetupDialogState {
    std::vector<std::string> searchRoots;
};

class DialogProgress final : public SetupProgress {
public:
    explicit DialogProgress(HWND dialog) : dialog_(dialog) {}
    void Status(const std::string &text) override { Show(IDC_SETUP_STATUS, text); }
    void Detail(const std::string &text) override { Show(IDC_SETUP_DETAIL, text); }

private:
    // The run blocks the loop, so each line is painted at once.
    void Show(int id, const std::string &text) {
        SetDlgItemTextA(dialog_, id, text.c_str());
        UpdateWindow(GetDlgItem(dialog_, id));
    }
    HWND dialog_;
};

std::string CurrentFolder() {
    DWORD size = GetCurrentDirectoryA(0, nullptr);
    std::string folder(size, '\0');
    DWORD n = GetCurrentDirectoryA(size, &folder[0]);
    folder.resize(n < size ? n : 0);
    return folder;
}

BOOL OnInitDialog(HWND hwnd, SetupDialogState *state) {
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    CheckRadioButton(hwnd, IDC_SETUP_REMOVE, IDC_SETUP_ADD, IDC_SETUP_REMOVE);
    if (state->searchRoots.empty())
        state->searchRoots = FixedDriveRoots();
    SetFocus(GetDlgItem(hwnd, IDC_SETUP_INTRO));
    return FALSE; // the focus is set
}

void OnYes(HWND hwnd, SetupDialogState *state) {
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    SetupRequest request;
    request.currentFolder = CurrentFolder();
    request.option = IsDlgButtonChecked(hwnd, IDC_SETUP_ADD) == BST_CHECKED ? PathOption::Add : PathOption::Remove;
    request.searchRoots = state->searchRoots;
    request.owner = hwnd;
    DialogProgress progress(hwnd);
    SetupOutcome outcome = RunSetup(request, progress);
    SetCursor(previous ? previous : LoadCursorA(nullptr, IDC_ARROW));
    EndDialog(hwnd, static_cast<INT_PTR>(outcome));
}

INT_PTR CALLBACK SetupDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto *state = reinterpret_cast<SetupDialogState *>(GetWindowLongPtrA(hwnd, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        return OnInitDialog(hwnd, reinterpret_cast<SetupDialogState *>(lParam));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SETUP_REMOVE:
        case IDC_SETUP_ADD:
            SetFocus(GetDlgItem(hwnd, IDC_SETUP_INTRO));
            return TRUE;
        case IDC_SETUP_YES:
            OnYes(hwnd, state);
            return TRUE;
        case IDC_SETUP_NO:
        case IDCANCEL:
            SetCursor(LoadCursorA(nullptr, IDC_ARROW));
            EndDialog(hwnd, -1);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        EndDialog(hwnd, -1);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR ShowSetupDialog(HINSTANCE instance, const std::vector<std::string> *searchRoots) {
    SetupDialogState state;
    if (searchRoots)
        state.searchRoots = *searchRoots;
    return DialogBoxParamA(instance, "SETUP", nullptr, SetupDialogProc, reinterpret_cast<LPARAM>(&state));
}

} // namespace vantor
