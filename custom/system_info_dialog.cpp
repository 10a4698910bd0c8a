// Shows the version, language and code pages recorded at start-up, described from
// "HelpFiles\LangCode.txt" under the root folder.
#include "custom/system_info_dialog.h"

#include <string>

#include "host/chrome.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "host/tool_dialog.h"
#include "custom/system_info.h"
#include "documents/whole_file.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr const char kLangCodeFile[] = "HelpFiles\\LangCode.txt";
// The lookups search at most this much of the file.
constexpr std::size_t kLangCodeLimit = 50000;

// State of the one dialog that can be open; a non-null dialog makes ShowSystemInfo bring it
// forward instead of creating another.
struct SystemInfoState {
    HWND dialog = nullptr;
    HWND previousTool = nullptr; // a tool dialog that was current before this one opened
    // Owned here: created in OnInit, lent to the colour messages, and deleted in CloseSystemInfo.
    HBRUSH brush = nullptr;
};
SystemInfoState gInfo;

// Copies the values out of the editor state; the system itself is not asked again.
SystemFacts CurrentFacts() {
    const EditorState& ed = Editor();
    SystemFacts f;
    f.major = ed.osMajor;
    f.minor = ed.osMinor;
    f.build = ed.osBuild;
    f.platformId = ed.platformId;
    f.servicePack = ed.servicePack;
    f.languageId = ed.languageId;
    f.oemCodePage = ed.oemCodePage;
    f.ansiCodePage = ed.ansiCodePage;
    f.charSet = 0; // the editor's font records all use the ANSI character set
    return f;
}

BOOL OnInit(HWND dialog) {
    gInfo.dialog = dialog;
    // WM_INITDIALOG comes before the dialog is painted, so the brush exists when the first colour
    // message asks for it.
    gInfo.brush = CreateSolidBrush(DialogBackground());
    MakeColoredButton(dialog, IDOK, ButtonScheme::Close);
    RawFileBuffer& raw = RawFile();
    // The path must be set before ReadWholeFile, which loads into the shared buffer. The part
    // needed is copied to text before FreeRawFile releases that buffer, and the release also
    // happens after a failed read.
    raw.path = AppSettings().rootFolder + kLangCodeFile;
    std::string text;
    bool read = ReadWholeFile(); // tells the user when it cannot
    if (read)
        text = raw.bytes.substr(0, kLangCodeLimit);
    FreeRawFile();
    SystemInfoTexts t = ComposeSystemInfo(CurrentFacts(), read ? &text : nullptr);
    // The order is that of the control ids: entry 0 goes to IDC_SYSINFO_FIRST and entry 8 to
    // IDC_SYSINFO_FIRST + 8. A new field needs an entry here, a control with the next id, and a
    // higher loop limit.
    const std::string* fields[] = {&t.os,       &t.platform,    &t.build,        &t.servicePack, &t.language,
                                   &t.country, &t.oemCodePage, &t.ansiCodePage, &t.charSet};
    for (int i = 0; i < 9; ++i)
        SetDlgItemTextA(dialog, IDC_SYSINFO_FIRST + i, fields[i]->c_str());
    SetFocus(GetDlgItem(dialog, IDC_SYSINFO_OS_LABEL));
    // FALSE tells the dialog manager to leave the focus where the line above put it; TRUE would
    // move it to the default control.
    return FALSE;
}

// Takes the earlier tool out of the state first, then releases the brush and closes the dialog.
// The earlier tool gets the slot back only if its window still exists and the slot is empty by
// then.
void CloseSystemInfo(HWND dialog) {
    HWND previous = gInfo.previousTool;
    gInfo.previousTool = nullptr;
    if (gInfo.brush)
        DeleteObject(gInfo.brush);
    gInfo.brush = nullptr;
    CloseToolDialog(dialog);
    // The tool dialog that was open underneath gets its keys again.
    if (previous && IsWindow(previous) && !Editor().modelessTool)
        Editor().modelessTool = previous;
}

INT_PTR CALLBACK SystemInfoProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        return OnInit(dialog);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            CloseSystemInfo(dialog);
        // Other commands are reported as handled too, without any effect.
        return TRUE;
    case WM_CLOSE:
        CloseSystemInfo(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(PaintOnDialog(reinterpret_cast<HDC>(wParam), gInfo.brush));
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        // Read-only and disabled edit controls send WM_CTLCOLORSTATIC, as labels do, so the
        // control's kind decides between field and dialog colours.
        if (IsEditControl(reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<INT_PTR>(PaintField(dc));
        return reinterpret_cast<INT_PTR>(PaintOnDialog(dc, gInfo.brush));
    }
    case WM_CTLCOLOREDIT:
        return reinterpret_cast<INT_PTR>(PaintField(reinterpret_cast<HDC>(wParam)));
    case WM_DESTROY:
        // Clearing the handle here lets ShowSystemInfo open a new dialog however the window came
        // to be destroyed.
        if (gInfo.dialog == dialog)
            gInfo.dialog = nullptr;
        return TRUE;
    }
    return FALSE;
}

} // namespace

void ShowSystemInfo() {
    EditorState& ed = Editor();
    if (gInfo.dialog) {
        SetForegroundWindow(gInfo.dialog);
        return;
    }
    // Read before the new dialog takes the slot. Both the state and the slot change only after
    // creation has succeeded, so a failure leaves the earlier tool current.
    HWND previous = ed.modelessTool;
    HWND dialog = CreateDialogParamA(ed.instance ? ed.instance : GetModuleHandleA(nullptr),
                                     MAKEINTRESOURCEA(IDD_SYSTEM_INFO), CurrentEdit(), vantor::GuardedDialogProc<SystemInfoProc>, 0);
    if (!dialog)
        return;
    gInfo.previousTool = previous;
    ed.modelessTool = dialog;
}

HWND SystemInfoWindow() { return gInfo.dialog; }

} // namespace vantor
