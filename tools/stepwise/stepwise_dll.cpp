// Stepwise.dll: the step-by-step wizard that the editor starts after it made a new project
// and opened its empty main source. Three steps (kind of program, details, summary), then
// the source goes into that document and the resource script beside it.
#include <windows.h>

#include <string>

#include "core/safe_write.h"
#include "tools/stepwise/step_program.h"
#include "tools/stepwise/stepwise_ids.h"
#include "core/exception_barrier.h"

using vantor::SafeWriteFile;
using vantor::stepwise::ComposeProgram;
using vantor::stepwise::MasmFolderOr;
using vantor::stepwise::ProgramKind;
using vantor::stepwise::ProjectNameOf;
using vantor::stepwise::StepChoices;
using vantor::stepwise::StepFiles;
using vantor::stepwise::StepSummary;

namespace {

// Runs a modal wizard over one Wizard record that the exported Stepwise function keeps on its
// stack. WizardProc gets the record's address at WM_INITDIALOG and keeps it in the dialog's user
// data. Next and Back first copy the controls into the record, then change the step, then redraw
// from the record. Files and the editor's text are touched only in Finish, so cancelling leaves
// both as they were.
constexpr char kMasmValue[] = "[Default Bin Dir.]";
constexpr int kRefreshProjectList = 7077;
// Steps count from 0, so the last is 2. Another step also needs a title, rows in the ShowStep
// table and new "of 3" texts.
constexpr int kSteps = 3;

// The window handles belong to the caller. The folder is joined to the name without a separator,
// so it must end with one: "C:\work\" and "demo" give "C:\work\demo.rc".
struct Wizard {
    HWND editor = nullptr;
    HWND edit = nullptr;
    std::string name;
    std::string folder;
    std::string keyPath;
    StepChoices choices;
    int step = 0;
};

HINSTANCE gModule = nullptr;

// Returns an empty string when the key or value is missing, is not text or does not fit the
// buffer; MasmFolderOr then supplies the default folder.
std::string ReadSetting(const std::string& keyPath, const char* value) {
    HKEY key = nullptr;
    if (keyPath.empty() || RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char data[260] = {};
    DWORD size = sizeof data - 1, type = 0;
    std::string text;
    if (RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        text.assign(data, size); // stored without its terminating zero
        // The size counts a stored terminating zero, so the text is cut at the first one:
        // "C:\masm32\" stored with its zero is 11 bytes and becomes 10 characters.
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    }
    RegCloseKey(key);
    return text;
}

// A folder of that name counts as existing too.
bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Only new files: the generated program never goes over one the user has.
bool WriteText(const std::string& path, const std::string& text) {
    return !FileExists(path) && SafeWriteFile(path, text).ok();
}

std::string ItemText(HWND dialog, int id) {
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// An empty or non-numeric box gives the fallback, other input is clamped: for the width, 50
// becomes 100 and 9000 becomes 4000. The box itself keeps what was typed.
int ItemNumber(HWND dialog, int id, int fallback, int low, int high) {
    BOOL ok = FALSE;
    UINT n = GetDlgItemInt(dialog, id, &ok, FALSE);
    if (!ok)
        return fallback;
    return static_cast<int>(n) < low ? low : static_cast<int>(n) > high ? high : static_cast<int>(n);
}

// Reads every step's controls whichever step is showing, because hidden and disabled controls keep
// their values.
void ReadChoices(HWND dialog, Wizard& w) {
    StepChoices& c = w.choices;
    if (IsDlgButtonChecked(dialog, IDC_KIND_DIALOG) == BST_CHECKED)
        c.kind = ProgramKind::Dialog;
    else if (IsDlgButtonChecked(dialog, IDC_KIND_MESSAGE) == BST_CHECKED)
        c.kind = ProgramKind::MessageBox;
    else
        c.kind = ProgramKind::Window;
    c.caption = ItemText(dialog, IDC_CAPTION);
    c.menu = IsDlgButtonChecked(dialog, IDC_WITH_MENU) == BST_CHECKED;
    c.about = IsDlgButtonChecked(dialog, IDC_WITH_ABOUT) == BST_CHECKED;
    // The current value is the fallback, so clearing the box after 640 was accepted keeps 640.
    c.width = ItemNumber(dialog, IDC_WIDTH, c.width, 100, 4000);
    c.height = ItemNumber(dialog, IDC_HEIGHT, c.height, 80, 4000);
}

// Depends only on the record, so ReadChoices must have run before it for the enabled controls and
// the summary to match the user's input.
void ShowStep(HWND dialog, Wizard& w) {
    static const char* const kTitles[kSteps] = {"Step 1 of 3: what kind of program?", "Step 2 of 3: the details",
                                                "Step 3 of 3: ready to write"};
    // Controls missing from this table, such as the title and the buttons, are never hidden here.
    const struct {
        int id, step;
    } items[] = {
        {IDC_KIND_WINDOW, 0}, {IDC_KIND_DIALOG, 0},  {IDC_KIND_MESSAGE, 0}, {IDC_CAPTION_LABEL, 1},
        {IDC_CAPTION, 1},     {IDC_WITH_MENU, 1},    {IDC_WITH_ABOUT, 1},   {IDC_SIZE_LABEL, 1},
        {IDC_WIDTH, 1},       {IDC_HEIGHT, 1},       {IDC_SUMMARY, 2},
    };
    for (const auto& item : items)
        ShowWindow(GetDlgItem(dialog, item.id), item.step == w.step ? SW_SHOW : SW_HIDE);
    // The window size and the menu mean something only for a window program.
    bool window = w.choices.kind == ProgramKind::Window;
    for (int id : {IDC_WITH_MENU, IDC_SIZE_LABEL, IDC_WIDTH, IDC_HEIGHT})
        EnableWindow(GetDlgItem(dialog, id), window);
    EnableWindow(GetDlgItem(dialog, IDC_WITH_ABOUT), w.choices.kind != ProgramKind::MessageBox);
    SetDlgItemTextA(dialog, IDC_STEP_TITLE, kTitles[w.step]);
    EnableWindow(GetDlgItem(dialog, IDC_BACK), w.step > 0);
    SetDlgItemTextA(dialog, IDC_NEXT, w.step == kSteps - 1 ? "&Finish" : "&Next >");
    if (w.step == kSteps - 1) {
        std::string summary = StepSummary(w.choices, w.name, w.folder);
        // This composition only tells whether a script is needed; its source text is dropped, so
        // the MASM folder can stay empty.
        if (!ComposeProgram(w.choices, w.name, "").rcText.empty() && FileExists(w.folder + w.name + ".rc"))
            summary += "(" + w.name + ".rc exists already and is kept as it is.)\r\n";
        SetDlgItemTextA(dialog, IDC_SUMMARY, summary.c_str());
    }
}

void Finish(HWND dialog, Wizard& w) {
    StepFiles files = ComposeProgram(w.choices, w.name, MasmFolderOr(ReadSetting(w.keyPath, kMasmValue)));
    // The edit control may be null or already destroyed.
    if (w.edit && IsWindow(w.edit)) {
        SetWindowTextA(w.edit, files.asmText.c_str());
        // Setting the text clears the modified flag, so it is set afterwards to mark the new
        // source as unsaved.
        SendMessageA(w.edit, EM_SETMODIFY, TRUE, 0);
    }
    if (!files.rcText.empty() && !w.folder.empty()) {
        std::string script = w.folder + w.name + ".rc";
        // The editor is told to refresh only after a new script was really written.
        if (!FileExists(script) && WriteText(script, files.rcText) && w.editor)
            SendMessageA(w.editor, WM_COMMAND, MAKEWPARAM(kRefreshProjectList, 0), 0);
    }
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK WizardProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    Wizard* w = reinterpret_cast<Wizard*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        w = reinterpret_cast<Wizard*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // Works on a range of ids, so the three kind ids must stay consecutive.
        CheckRadioButton(dialog, IDC_KIND_WINDOW, IDC_KIND_MESSAGE, IDC_KIND_WINDOW);
        SetDlgItemTextA(dialog, IDC_CAPTION, w->name.c_str());
        SendDlgItemMessageA(dialog, IDC_CAPTION, EM_LIMITTEXT, 100, 0);
        // ReadChoices overwrites the defaults in StepChoices, so both boxes must start out
        // matching them.
        CheckDlgButton(dialog, IDC_WITH_MENU, BST_CHECKED);
        CheckDlgButton(dialog, IDC_WITH_ABOUT, BST_CHECKED);
        SetDlgItemInt(dialog, IDC_WIDTH, w->choices.width, FALSE);
        SetDlgItemInt(dialog, IDC_HEIGHT, w->choices.height, FALSE);
        SetWindowTextA(dialog, ("Step By Step - " + w->name).c_str());
        ShowStep(dialog, *w);
        return TRUE;
    case WM_COMMAND:
        // Messages can arrive before WM_INITDIALOG has stored the record.
        if (!w)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_NEXT:
        case IDOK: // Enter
            ReadChoices(dialog, *w);
            if (w->step == kSteps - 1) {
                Finish(dialog, *w);
            } else {
                ++w->step;
                ShowStep(dialog, *w);
            }
            return TRUE;
        case IDC_BACK:
            if (w->step > 0) {
                ReadChoices(dialog, *w);
                --w->step;
                ShowStep(dialog, *w);
            }
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

// Blocks until the dialog closes. Returns 1 after Finish and 0 when the user cancels or the dialog
// cannot be created. Null strings are taken as empty.
extern "C" __declspec(dllexport) DWORD WINAPI Stepwise(HWND editor, HINSTANCE instance, HWND edit, const char* title,
                                                       const char* folder, const char* keyPath, const char* blank) {
    // Nothing may unwind into the editor that called us.
    return vantor::Guarded<DWORD>(0, [&]() -> DWORD {
        Wizard w;
        w.editor = editor;
        w.edit = edit;
        w.name = ProjectNameOf(title ? title : "");
        // A title such as ".asm" has nothing before its first dot.
        if (w.name.empty())
            w.name = "Program";
        w.folder = folder ? folder : "";
        w.keyPath = keyPath ? keyPath : "";
        INT_PTR result =
            DialogBoxParamA(gModule, MAKEINTRESOURCEA(IDD_STEPWISE), editor, vantor::GuardedDialogProc<WizardProc>, reinterpret_cast<LPARAM>(&w));
        if (editor)
            SetFocus(edit);
        return result == IDOK ? 1 : 0;
});
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // The dialog template is a resource of this library, so its own handle is needed to find
        // it.
        gModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
