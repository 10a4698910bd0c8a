#include "app/startup.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <string>

#include "app/command_line.h"
#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"
#include "app/leftover_files_win.h"
#include "app/recovery_win.h"
#include "app/main_window.h"
#include "core/prompt.h"
#include "app/settings_win.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr const char kCodeEditDll[] = "CodeEdit44.dll";
constexpr const char kRichEditDll[] = "RICHED20.DLL";
constexpr const char kCodeEditMissing[] = "The CodeEdit44.DLL was not found!";
constexpr const char kRichEditMissing[] = "The RICHED20.DLL was not found!";
constexpr const char kSetupQuestion[] =
    "You need to run the Setup.exe program\r\nto do anything meaningful.\r\n\r\nWould you like to run it now?";
constexpr const char kSetupProgram[] = "Setup.exe";
constexpr const char kIndentText[] = "Ind";
constexpr const char kRefreshText[] = "Ref";
constexpr int kIndentField = 4;
constexpr int kRefreshField = 6;

void OfferSetup(HWND hwnd) {
    const std::string& root = AppSettings().rootFolder;
    int answer = Ask(hwnd, kSetupQuestion, MB_YESNO | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    if (answer != IDYES)
        return;
    // A missing Setup.exe is not reported: the editor simply goes on.
    ShellExecuteA(hwnd, "open", (root + kSetupProgram).c_str(), nullptr, root.c_str(), SW_SHOWNORMAL);
}

// The file named on the command line goes into the first tab. The open reads the document
// path; when it fails the previous document (the first tab's own label) is put back, so a
// later save never writes the first tab's text over a file it does not hold.
void LoadCommandLineFile() {
    EditorState& ed = Editor();
    if (ed.commandLinePath.empty())
        return;
    const std::string path = ed.docPath, title = ed.docTitle, ext = ed.docExt;
    ed.docPath = ed.commandLinePath;
    ed.docTitle = ed.commandLineTitle;
    ed.docExt = ed.commandLineExt;
    const std::function<bool()>& openNamed = Hooks().openNamedDocument;
    if (!(openNamed && openNamed())) {
        ed.docPath = path;
        ed.docTitle = title;
        ed.docExt = ext;
    }
}

} // namespace

bool SetStatusField(HWND mainWindow, int field, const char* text) {
    HWND status = mainWindow ? FindWindowExA(mainWindow, nullptr, STATUSCLASSNAMEA, nullptr) : nullptr;
    if (!status)
        return false;
    SendMessageA(status, SB_SETTEXTA, static_cast<WPARAM>(field), reinterpret_cast<LPARAM>(text));
    return true;
}

void ApplyCommandLine(const char* commandLine) {
    CommandLine parsed = ParseCommandLine(commandLine ? commandLine : "");
    EditorState& ed = Editor();
    ed.programFolder = parsed.programFolder;
    ed.commandLinePath = parsed.docPath;
    ed.commandLineTitle = parsed.docTitle;
    ed.commandLineExt = parsed.docExt;
}

bool PreTranslateEditorMessage(MSG& msg) {
    EditorState& ed = Editor();
    if (ed.modelessTool && IsDialogMessageA(ed.modelessTool, &msg))
        return true;
    if (ed.findDialog && IsDialogMessageA(ed.findDialog, &msg))
        return true;
    const FeatureHooks& hooks = Hooks();
    if (Taken(hooks.dialogMessage, msg))
        return true;
    if (Taken(hooks.editorTakesKey, msg) || Taken(hooks.listTakesKey, msg))
        return false;
    if (ed.accelerators && ed.mainWindow && TranslateAcceleratorA(ed.mainWindow, ed.accelerators, &msg))
        return true;
    return false;
}

HWND StartEditorWindow(HINSTANCE instance) {
    EditorState& ed = Editor();
    ed.instance = instance;
    InstallLastChanceHandler();
    // steps 7-9: classes, "Pos Window", the window (its creation loads the settings)
    if (!RegisterEditorClasses(instance))
        return nullptr;
    HWND hwnd = CreateMainWindow(instance);
    if (!hwnd)
        return nullptr;
    const Settings& s = AppSettings();
    // step 10
    ShowWindow(hwnd, s.maxWinOn ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    // step 11
    if (s.indentOn)
        SetStatusField(hwnd, kIndentField, kIndentText);
    if (s.autoRefOn)
        SetStatusField(hwnd, kRefreshField, kRefreshText);
    // step 12
    if (s.setupNeeded)
        OfferSetup(hwnd);
    // step 13: user menus and their accelerator table
    Raise(Hooks().mainWindowShown, hwnd);
    if (!ed.accelerators)
        ed.accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_MAIN));
    // step 14: window title (tabs module) and menu and toolbar states (UpdateCommandStates)
    SetTitle();
    UpdateCommandStates();
    LoadCommandLineFile();
    // The last session opens beside the command-line file, which stays the current tab.
    Raise(Hooks().commandLineFileOpened, ed.commandLinePath);
    OfferRecovery(hwnd);
    StartRecoveryWrites(hwnd);
    StartLeftoverCleanup();
    return hwnd;
}

int RunEditor(HINSTANCE instance, const char* commandLine) {
    EditorState& ed = Editor();
    ed.instance = instance;
    ApplyCommandLine(commandLine);
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    ed.codeEditLib = LoadLibraryA(kCodeEditDll);
    if (!ed.codeEditLib) {
        Prompts().Message(nullptr, kCodeEditMissing, kCaption, MB_ICONERROR);
        return 0;
    }
    ed.richEditLib = LoadLibraryA(kRichEditDll);
    if (!ed.richEditLib) {
        Prompts().Message(nullptr, kRichEditMissing, kCaption, MB_ICONERROR);
        FreeLibrary(ed.codeEditLib);
        ed.codeEditLib = nullptr;
        return 0;
    }
    // Allocations use the C++ heap (the process heap underneath); nothing to take here.
    int exitCode = 0;
    if (StartEditorWindow(instance)) {
        MSG msg;
        BOOL got;
        while ((got = GetMessageA(&msg, nullptr, 0, 0)) != 0) {
            if (got == -1)
                break;
            if (PreTranslateEditorMessage(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        exitCode = got == 0 ? static_cast<int>(msg.wParam) : 0;
    }
    FreeLibrary(ed.codeEditLib);
    FreeLibrary(ed.richEditLib);
    ed.codeEditLib = ed.richEditLib = nullptr;
    Raise(Hooks().editorEnded);
    return exitCode;
}

} // namespace vantor
