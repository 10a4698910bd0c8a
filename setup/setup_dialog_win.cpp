#include "setup/setup_dialog_win.h"

#include "core/prompt.h"
#include "resources/setup_ids.h"
#include "setup/setup_run_win.h"
#include "setup/setup_texts.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

struct SetupDialogState {
    std::vector<std::string> searchRoots;
    std::string masmFolder; // chosen with Browse
    bool running = false;
    bool cancel = false;
};

SetupDialogState *StateOf(HWND hwnd) {
    return reinterpret_cast<SetupDialogState *>(GetWindowLongPtrA(hwnd, DWLP_USER));
}

class DialogProgress final : public SetupProgress {
public:
    DialogProgress(HWND dialog, SetupDialogState *state) : dialog_(dialog), state_(state) {}
    void Status(const std::string &text) override { Show(IDC_SETUP_STATUS, text); }
    void Detail(const std::string &text) override { Show(IDC_SETUP_DETAIL, text); }

    // The walk runs on the dialog's thread: every few dozen milliseconds it shows where it is
    // and lets the dialog answer, so Cancel (the No button) and the window keep working.
    bool Walking(const std::string &folder) override {
        DWORD now = GetTickCount();
        if (now - lastPump_ >= 30) {
            lastPump_ = now;
            Show(IDC_SETUP_DETAIL, folder);
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    state_->cancel = true;
                    break;
                }
                if (!IsDialogMessageA(dialog_, &msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageA(&msg);
                }
            }
        }
        return !state_->cancel;
    }

private:
    void Show(int id, const std::string &text) {
        SetDlgItemTextA(dialog_, id, text.c_str());
        UpdateWindow(GetDlgItem(dialog_, id));
    }
    HWND dialog_;
    SetupDialogState *state_;
    DWORD lastPump_ = 0;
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

void SetRunning(HWND hwnd, SetupDialogState *state, bool running) {
    state->running = running;
    state->cancel = false;
    EnableWindow(GetDlgItem(hwnd, IDC_SETUP_YES), !running);
    EnableWindow(GetDlgItem(hwnd, IDC_SETUP_BROWSE), !running);
    EnableWindow(GetDlgItem(hwnd, IDC_SETUP_REMOVE), !running);
    EnableWindow(GetDlgItem(hwnd, IDC_SETUP_ADD), !running);
    SetDlgItemTextA(hwnd, IDC_SETUP_NO, running ? "Cancel" : "No");
}

void OnYes(HWND hwnd, SetupDialogState *state) {
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    SetupRequest request;
    request.currentFolder = CurrentFolder();
    request.option = IsDlgButtonChecked(hwnd, IDC_SETUP_ADD) == BST_CHECKED ? PathOption::Add : PathOption::Remove;
    request.searchRoots = state->searchRoots;
    request.masmFolder = state->masmFolder;
    request.owner = hwnd;
    DialogProgress progress(hwnd, state);
    SetRunning(hwnd, state, true);
    SetupOutcome outcome = RunSetup(request, progress);
    SetRunning(hwnd, state, false);
    SetCursor(previous ? previous : LoadCursorA(nullptr, IDC_ARROW));
    if (outcome == SetupOutcome::MasmMissing) {
        // Stay open so the user can choose the package with Browse and try again.
        SetDlgItemTextA(hwnd, IDC_SETUP_STATUS, "MASM32 was not found");
        SetDlgItemTextA(hwnd, IDC_SETUP_DETAIL, "Choose its folder with Browse..., then press Yes");
        return;
    }
    EndDialog(hwnd, static_cast<INT_PTR>(outcome));
}

void OnBrowse(HWND hwnd, SetupDialogState *state) {
    std::string folder = state->masmFolder;
    if (!Prompts().ChooseFolder(hwnd, kChooseMasmTitle, &folder))
        return;
    state->masmFolder = folder;
    SetDlgItemTextA(hwnd, IDC_SETUP_STATUS, "MASM32 folder chosen:");
    SetDlgItemTextA(hwnd, IDC_SETUP_DETAIL, folder.c_str());
}

void OnNo(HWND hwnd, SetupDialogState *state) {
    if (state->running) {
        state->cancel = true; // the walk sees it at its next folder
        return;
    }
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EndDialog(hwnd, -1);
}

INT_PTR DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    SetupDialogState *state = StateOf(hwnd);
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
            if (!state->running)
                OnYes(hwnd, state);
            return TRUE;
        case IDC_SETUP_BROWSE:
            if (!state->running)
                OnBrowse(hwnd, state);
            return TRUE;
        case IDC_SETUP_NO:
        case IDCANCEL:
            OnNo(hwnd, state);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        OnNo(hwnd, state);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK SetupDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return DialogProc(hwnd, msg, wParam, lParam);
    } catch (...) {
        return FALSE; // nothing may leave a dialog procedure
    }
}

} // namespace

INT_PTR ShowSetupDialog(HINSTANCE instance, const std::vector<std::string> *searchRoots) {
    SetupDialogState state;
    if (searchRoots)
        state.searchRoots = *searchRoots;
    return DialogBoxParamA(instance, "SETUP", nullptr, vantor::GuardedDialogProc<SetupDialogProc>, reinterpret_cast<LPARAM>(&state));
}

} // namespace vantor
