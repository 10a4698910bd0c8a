/*
 * Runs the dialog that interrupts a build until the user has picked modules. The caller uses
 * PrepareModuleChooser, then AddChooserModule for the names, then ShowModuleChooser, which stores
 * the waiting command in gChooser. Extract applies the choice to the current build commands and
 * posts the command to the owner, so the build starts over with them. There is one chooser at a
 * time, and gChooser.dialog is non-null exactly while its window exists.
 */
#include "building/module_chooser.h"

#include <vector>

#include "host/tool_dialog.h"
#include "building/build_commands.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

// Project names are at most this long (pointer file names).
// Any name a pointer file can carry: a file name of 255 characters less ".ptr".
constexpr std::size_t kNameLimit = 251;

struct ChooserState {
    HWND dialog = nullptr;
    HWND owner = nullptr;
    HWND buildWindow = nullptr;
    int command = 0;
    std::string masmFolder;
};

ChooserState gChooser;

// Aligns the top edges and puts the dialog's right edge at the build window's left one: a build
// window at 751 and a dialog 200 wide give 551. If a rectangle is not available the dialog stays
// where it is.
void PlaceLeftOfBuildWindow(HWND dialog, HWND buildWindow) {
    RECT build, own;
    if (!buildWindow || !GetWindowRect(buildWindow, &build) || !GetWindowRect(dialog, &own))
        return;
    int width = own.right - own.left;
    SetWindowPos(dialog, nullptr, build.left - width, build.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string WindowText(HWND hwnd) {
    int n = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    n = GetWindowTextA(hwnd, &text[0], n + 1);
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return text;
}

std::vector<std::string> SelectedModules(HWND list) {
    std::vector<std::string> names;
    int count = static_cast<int>(SendMessageA(list, LB_GETSELCOUNT, 0, 0));
    // LB_GETSELCOUNT gives a negative value on error, so this covers both failure and an empty
    // selection.
    if (count <= 0)
        return names;
    std::vector<int> indexes(static_cast<std::size_t>(count));
    count = static_cast<int>(SendMessageA(list, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(indexes.data())));
    for (int i = 0; i < count; ++i) {
        int len = static_cast<int>(SendMessageA(list, LB_GETTEXTLEN, indexes[i], 0));
        if (len < 0)
            continue;
        // LB_GETTEXT writes a terminator too, hence the extra byte, which is cut off again
        // afterwards.
        std::string name(static_cast<std::size_t>(len) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, indexes[i], reinterpret_cast<LPARAM>(&name[0]));
        name.resize(static_cast<std::size_t>(len));
        names.push_back(name);
    }
    return names; // LB_GETSELITEMS gives list order
}

void CloseChooser() {
    if (gChooser.dialog)
        DestroyWindow(gChooser.dialog);
}

BOOL OnChooserInit(HWND hwnd) {
    gChooser.dialog = hwnd;
    SendDlgItemMessageA(hwnd, IDC_CHOOSER_NAME, EM_LIMITTEXT, static_cast<WPARAM>(kNameLimit), 0);
    PlaceLeftOfBuildWindow(hwnd, gChooser.buildWindow);
    SetDlgItemTextA(hwnd, IDC_CHOOSER_NAME, CurrentBuildCommands().projectName.c_str());
    return TRUE;
}

void OnExtract(HWND hwnd) {
    std::string name = WindowText(GetDlgItem(hwnd, IDC_CHOOSER_NAME));
    // EM_LIMITTEXT restrains typing but not text set by the program, so the limit is applied
    // again.
    if (name.size() > kNameLimit)
        name.resize(kNameLimit);
    ShowWindow(hwnd, SW_HIDE);
    std::vector<std::string> selected = SelectedModules(GetDlgItem(hwnd, IDC_CHOOSER_LIST));
    if (!ApplyModuleSelection(CurrentBuildCommands(), name, selected, gChooser.masmFolder))
        return; // nothing chosen: nothing is built, the chooser waits hidden
    int command = gChooser.command;
    HWND owner = gChooser.owner;
    // Posted, not sent, so the build runs after the chooser has been closed. Other commands are
    // not repeated.
    if (command == kBuildAssemble || command == kBuildComplete)
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    CloseChooser();
}

HBRUSH OnLightColour(HDC dc) { return PaintOnPanel(dc); }

HBRUSH OnDarkColour(HDC dc) { return PaintField(dc); }

// Runs however the window ends, also when it goes together with its owner.
void OnChooserDestroy() {
    gChooser.dialog = nullptr;
}

INT_PTR CALLBACK ModuleChooserProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnChooserInit(hwnd);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_CHOOSER_EXTRACT && HIWORD(wParam) == BN_CLICKED)
            OnExtract(hwnd);
        else if (LOWORD(wParam) == IDCANCEL)
            CloseChooser();
        return TRUE;
    case WM_CLOSE:
        CloseChooser();
        return TRUE;
    // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself instead of TRUE.
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<INT_PTR>(OnLightColour(reinterpret_cast<HDC>(wParam)));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return reinterpret_cast<INT_PTR>(OnDarkColour(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        OnChooserDestroy();
        return TRUE;
    }
    return FALSE;
}

} // namespace

HWND PrepareModuleChooser(HWND owner, HWND buildWindow) {
    // An existing chooser, perhaps hidden after an Extract that chose nothing, is used again with
    // its first owner and position.
    if (gChooser.dialog) {
        SendDlgItemMessageA(gChooser.dialog, IDC_CHOOSER_LIST, LB_RESETCONTENT, 0, 0);
        return gChooser.dialog;
    }
    // Set before the dialog is created, because WM_INITDIALOG arrives during that call and
    // OnChooserInit reads buildWindow.
    gChooser.owner = owner;
    gChooser.buildWindow = buildWindow;
    return CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MODULE_CHOOSER), owner, vantor::GuardedDialogProc<ModuleChooserProc>,
                              0);
}

void AddChooserModule(const std::string &name) {
    if (gChooser.dialog)
        SendDlgItemMessageA(gChooser.dialog, IDC_CHOOSER_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void ShowModuleChooser(const std::string &projectName, int command, const std::string &masmFolder) {
    if (!gChooser.dialog)
        return;
    gChooser.command = command;
    gChooser.masmFolder = masmFolder;
    SetDlgItemTextA(gChooser.dialog, IDC_CHOOSER_NAME, projectName.c_str());
    HWND list = GetDlgItem(gChooser.dialog, IDC_CHOOSER_LIST);
    // Index -1 addresses the whole list: the selection is cleared first, then the first entry is
    // selected.
    SendMessageA(list, LB_SETSEL, FALSE, -1);
    SendMessageA(list, LB_SETSEL, TRUE, 0);
    ShowWindow(gChooser.dialog, SW_SHOW);
}

HWND ModuleChooserWindow() {
    return gChooser.dialog;
}

} // namespace vantor
