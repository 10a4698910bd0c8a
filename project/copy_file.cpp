#include "project/copy_file.h"

#include <string>

#include "host/chrome.h"
#include "core/strings.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/tool_dialog.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "documents/documents.h"
#include "documents/whole_file.h"
#include "project/copy_file_rules.h"
#include "project/project_list.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr int kBoxIds[kCopyTypeCount] = {IDC_CF_DLL, IDC_CF_LIB, IDC_CF_INC, IDC_CF_EXE};

struct CopyState {
    HWND dialog = nullptr;
    std::string folder;   // the document's folder
    std::string basePath; // folder + project name
};

CopyState gCopy;

BOOL OnInit(HWND dialog) {
    gCopy.dialog = dialog;
    std::string folder = gCopy.folder;
    OutputCounts counts = ScanProjectFolder(folder, ScanMode::CountOutputs);
    const std::string &project = AppSettings().projectName;
    gCopy.basePath = CopyBasePath(gCopy.folder, project);
    SetDlgItemTextA(dialog, IDC_CF_NAME, project.c_str());
    auto offered = OfferedCopyTypes(counts);
    for (int i = 0; i < kCopyTypeCount; ++i) {
        if (offered[static_cast<std::size_t>(i)])
            CheckDlgButton(dialog, kBoxIds[i], BST_CHECKED);
        else
            EnableWindow(GetDlgItem(dialog, kBoxIds[i]), FALSE);
    }
    MakeColoredButton(dialog, IDC_CF_COPY, ButtonScheme::Accept);
    MakeColoredButton(dialog, IDCANCEL, ButtonScheme::Close);
    SetFocus(GetDlgItem(dialog, IDC_CF_COPY)); // not the read-only name
    return FALSE;
}

void OnCopy(HWND dialog) {
    std::array<bool, kCopyTypeCount> checked{};
    for (int i = 0; i < kCopyTypeCount; ++i)
        checked[static_cast<std::size_t>(i)] = IsDlgButtonChecked(dialog, kBoxIds[i]) == BST_CHECKED;
    CopyChoice choice = ChooseCopyType(checked);
    if (choice.pick != CopyPick::One) {
        Prompts().Message(nullptr, choice.pick == CopyPick::None ? kNoItemSelected : kSelectOnlyOne, kCaption, MB_OK);
        return;
    }
    EditorState &ed = Editor();
    const std::string remembered = ed.docPath;
    const std::string source = CopySourcePath(gCopy.basePath, choice.index);
    ed.docPath = source;
    RawFile().path = source;
    if (ReadWholeFile())
        SaveDocument(SaveMode::RawSaveAs, true);
    FreeRawFile();
    ed.docPath = remembered;
}

void CloseCopyFile() {
    if (!gCopy.dialog)
        return;
    DestroyWindow(gCopy.dialog);
    if (HWND edit = CurrentEdit())
        SetFocus(edit);
}

INT_PTR CALLBACK CopyFileProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog);
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        if (LOWORD(wParam) == IDC_CF_COPY)
            OnCopy(dialog);
        else if (LOWORD(wParam) == IDCANCEL)
            CloseCopyFile();
        return TRUE;
    case WM_CLOSE:
        CloseCopyFile();
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // The read-only name edit asks here too: it is drawn like the other edits.
        if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_CF_NAME && msg == WM_CTLCOLORSTATIC) {
            return reinterpret_cast<INT_PTR>(PaintField(dc));
        }
        return reinterpret_cast<INT_PTR>(PaintOnDialog(dc));
    }
    case WM_CTLCOLOREDIT: {
        return reinterpret_cast<INT_PTR>(PaintField(reinterpret_cast<HDC>(wParam)));
    }
    case WM_DESTROY:
        if (Editor().modelessTool == dialog)
            Editor().modelessTool = nullptr;
        gCopy.dialog = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void ShowCopyFile() {
    if (gCopy.dialog)
        return;
    EditorState &ed = Editor();
    std::string label = TabText(CurrentTab());
    if (label.empty() || label[0] == '(') {
        Prompts().Message(nullptr, kNoProjectNotice, kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string path = ed.docPath;
    std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos)
        return; // a tool tab: no file behind it
    gCopy.folder = path.substr(0, slash + 1);
    HWND owner = CurrentEdit() ? CurrentEdit() : ed.mainWindow;
    HWND dialog =
        CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_COPY_FILE), owner, vantor::GuardedDialogProc<CopyFileProc>, 0);
    if (!dialog)
        return;
    ed.modelessTool = dialog;
    ShowWindow(dialog, SW_SHOW);
}

HWND CopyFileDialog() { return gCopy.dialog; }

} // namespace vantor
