#include "project/build/build_window.h"

#include <richedit.h>
#include <shellapi.h>

#include <array>
#include <vector>

#include "app/editor_state.h"
#include "app/prompt.h"
#include "app/command_states_win.h"
#include "app/settings.h"
#include "app/tabs.h"
#include "app/settings_win.h"
#include "app/strings.h"
#include "codeedit/codeedit_messages.h"
#include "project/build/build_commands.h"
#include "project/build/build_output.h"
#include "project/project_links.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

using namespace codeedit;

constexpr const char kBuildTitle[] = "Build";
constexpr const char kSetupQuestion[] =
    "You need to run the Setup.exe program\r\nto do anything meaningful.\r\n\r\nWould you like to run it now?";
constexpr const char kPipeError[] = "Error creating pipe";
constexpr const char kProcessError[] = "Error creating process\r\n";
constexpr const char kOutputHead[] = " Output: ";

struct BuildState {
    HWND frame = nullptr;
    HWND output = nullptr;
    WNDPROC outputProc = nullptr; // the control's procedure behind the hook
    int command = 0;
    int failed = 0; // 0, or -1 once a tool's output held "error"
    std::string header;
    HFONT font = nullptr;
};

BuildState gBuild;

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageA(hwnd, msg, wParam, lParam); }

void SetSel(HWND edit, LONG start, LONG end) {
    CHARRANGE range{start, end};
    Send(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

CHARRANGE GetSel(HWND edit) {
    CHARRANGE range{0, 0};
    Send(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

void Repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

void ArrowCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

// The jump from a released click on an error line of the build output.
void OnOutputClickReleased(HWND output) {
    CHARRANGE sel = GetSel(output);
    if (sel.cpMax - sel.cpMin > static_cast<LONG>(kClickSelectionLimit))
        return;
    std::vector<char> buffer(kClickSelectionLimit + 2, '\0');
    if (sel.cpMax > sel.cpMin)
        Send(output, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    std::string selected(buffer.data());
    LONG line = static_cast<LONG>(Send(output, EM_EXLINEFROMCHAR, 0, sel.cpMin));
    LONG lineStart = static_cast<LONG>(Send(output, EM_LINEINDEX, line));
    SetSel(output, lineStart, lineStart);
    auto ref = SplitErrorLine(selected);
    if (!ref)
        return;
    Send(output, CEM_SETLINEHILITE, line, kHiliteBuild);
    HWND doc = CurrentEdit();
    if (!doc)
        return;
    BOOL modified = static_cast<BOOL>(Send(doc, EM_GETMODIFY));
    int target = ref->line - 1;
    LONG start = static_cast<LONG>(Send(doc, EM_LINEINDEX, target));
    if (start >= 0)
        SetSel(doc, start, start);
    Send(doc, CEM_SETLINEHILITE, target, kHiliteError);
    Send(doc, EM_SCROLLCARET);
    CenterCaretOf(doc);
    Send(doc, EM_SETMODIFY, modified);
}

LRESULT CALLBACK BuildOutputHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONUP) {
        try {
            OnOutputClickReleased(hwnd);
        } catch (...) {
            // a failed jump must not take the control's own handling with it
        }
    }
    if (gBuild.outputProc)
        return CallWindowProcA(gBuild.outputProc, hwnd, msg, wParam, lParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ClearOutput() {
    gBuild.header.clear();
    if (gBuild.output)
        SetWindowTextA(gBuild.output, "");
}

void ShowAndFocusOutput() {
    if (!gBuild.frame)
        return;
    ShowWindow(gBuild.frame, SW_SHOW);
    SetFocus(gBuild.output);
}

void ScrollOutputLeft() {
    HWND bar = reinterpret_cast<HWND>(Send(gBuild.output, CEM_GETHSCROLLBAR));
    if (bar)
        SetScrollPos(bar, SB_CTL, 0, TRUE);
    Send(gBuild.output, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(bar));
}

void MarkErrors() {
    ScrollOutputLeft();
    HWND doc = CurrentEdit();
    std::vector<int> lines = FindErrorLines(BuildOutputText(), Editor().docTitle);
    if (doc)
        for (int line : lines)
            Send(doc, CEM_SETLINEHILITE, line, kHiliteError);
    AppendBuildOutput(kLineEnd);
    CHARRANGE end = GetSel(gBuild.output);
    if (end.cpMax > 0)
        SetSel(gBuild.output, end.cpMax - 1, end.cpMax - 1);
    Send(gBuild.output, EM_SCROLLCARET);
    if (doc && !lines.empty()) {
        LONG start = static_cast<LONG>(Send(doc, EM_LINEINDEX, lines.front()));
        if (start >= 0)
            SetSel(doc, start, start);
        CenterCaretOf(doc);
    }
}

// A cleared document holds a single carriage return.
bool DocumentIsEmpty() {
    HWND doc = CurrentEdit();
    if (!doc)
        return true;
    char text[4] = {};
    int length = GetWindowTextA(doc, text, sizeof text);
    return length == 0 || std::string(text) == "\r" || std::string(text) == "\r\n";
}

// Records a project after its first complete build and selects it in the tree.
void RecordBuiltProject(const BuildCommandSet& set, const std::string& folder, const std::string& rootFolder) {
    std::string path = PointerFilePath(rootFolder, set.projectName);
    WriteOutcome why;
    bool written = RecordBuildInPointerFile(path, set.projectName, folder, set, &why);
    if (!why.ok())
        Prompts().Message(Editor().mainWindow, WriteFailureMessage(path, why), kCaption, MB_OK | MB_ICONERROR);
    if (!written && !PathExists(path))
        return; // could not be created: the tree stays as it is
    AppSettings().projectName = set.projectName;
    // Later builds of a recorded project find its item instead of adding another.
    HTREEITEM item = FindProjectItem(set.projectName);
    if (!item)
        item = AddProjectItem(set.projectName);
    if (!item)
        return;
    SetCurrentProjectItem(item);
    SelectCurrentProject();
}

// A tool may only run once the text it reads is on disk; the link reads no
// source but a linker that never ends would hold unsaved text hostage too.
void SaveBeforeLink() {
    HWND doc = CurrentEdit();
    if (doc && Send(doc, EM_GETMODIFY) && Editor().docPath.find('\\') != std::string::npos)
        SaveCurrentDocument();
}

void RunSetupFromRoot() {
    std::string root = AppSettings().rootFolder;
    ShellExecuteA(nullptr, "open", (root + "Setup.exe").c_str(), nullptr, root.c_str(), SW_SHOWNORMAL);
}

void RunCompleteBuildSteps(BuildCommandSet& set, const std::string& rootFolder) {
    if (set.scriptFound) {
        AppendBuildOutput(set.compileCaption);
        RunTool(set.resourceCommand);
        if (gBuild.failed)
            return;
    }
    if (set.moduleCount == 0)
        return;
    RunTool(set.assembleCommand);
    if (gBuild.failed)
        return;
    AppendBuildOutput(kLineEnd);
    AppendBuildOutput(set.linkCaption);
    RunTool(set.linkCommand);
    if (gBuild.failed) {
        AppendBuildOutput(kLineEnd);
        return;
    }
    AppendBuildOutput(set.outputCaption);
    Repaint(gBuild.output);
    if (!set.savedBuild)
        RecordBuiltProject(set, FolderOf(Editor().docPath), rootFolder);
}

} // namespace

LRESULT CALLBACK BuildFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        if (HWND output = GetDlgItem(hwnd, kBuildOutputId))
            MoveWindow(output, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_COMMAND:
        return 0;
    case WM_CLOSE:
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

HWND CreateBuildWindow(HWND main, int x, int y, HFONT font, const std::uint32_t* colorsMisc) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main, GWLP_HINSTANCE));
    HWND frame = CreateWindowExA(WS_EX_TOOLWINDOW, kBuildClass, kBuildTitle, WS_POPUPWINDOW | WS_DLGFRAME | WS_THICKFRAME,
                                 x, y, kBuildWidth, kBuildHeight, main, nullptr, instance, nullptr);
    if (!frame)
        return nullptr;
    HWND output = CreateWindowExA(0, "CodeEdit44", "",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_NOHIDESEL |
                                      ES_SAVESEL,
                                  0, 0, 324, 258, frame, reinterpret_cast<HMENU>(kBuildOutputId), instance, nullptr);
    gBuild.frame = frame;
    gBuild.output = output;
    if (!output)
        return frame;
    if (font)
        Send(output, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    std::array<std::uint32_t, kColorCount> colors{};
    if (colorsMisc)
        std::copy(colorsMisc, colorsMisc + kColorCount, colors.begin());
    colors[kColEditBack] = 0x000000;
    colors[kColSelBack] = 0x0000FF;
    colors[kColSelBar] = 0xA0A0A0;
    colors[kColEditText] = 0xFFFF00;
    colors[kColSelText] = 0xFFFFFF;
    Send(output, CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(colors.data()));
    Send(output, CEM_TOGGLESYNTAX, 32);
    Send(output, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(kBuildOutputLimit));
    gBuild.outputProc = reinterpret_cast<WNDPROC>(
        Send(output, CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(&BuildOutputHook)));
    return frame;
}

HWND CreateBuildWindowAtLayout(HWND main) {
    RECT client{};
    GetClientRect(main, &client);
    POINT corner{client.right, client.top};
    ClientToScreen(main, &corner);
    // The chrome's build font when it made one (step 4), else one of our own.
    if (!gBuild.font && Editor().buildFont)
        return CreateBuildWindow(main, corner.x - 349, corner.y + 25, Editor().buildFont,
                                 AppSettings().colorsMisc.data());
    if (!gBuild.font)
        gBuild.font = CreateFontA(-13, 0, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    return CreateBuildWindow(main, corner.x - 349, corner.y + 25, gBuild.font, AppSettings().colorsMisc.data());
}

void DestroyBuildWindow() {
    if (gBuild.font)
        DeleteObject(gBuild.font);
    gBuild = BuildState{};
}

HWND BuildWindow() { return gBuild.frame; }
HWND BuildOutput() { return gBuild.output; }

void HideBuildWindow() {
    if (gBuild.frame && IsWindowVisible(gBuild.frame))
        ShowWindow(gBuild.frame, SW_HIDE);
}

void AppendBuildOutput(const std::string& text) {
    if (!gBuild.output)
        return;
    LONG end = GetWindowTextLengthA(gBuild.output); // at least the end; the control clamps it
    SetSel(gBuild.output, end, end);
    Send(gBuild.output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string BuildOutputText() {
    if (!gBuild.output)
        return {};
    int length = GetWindowTextLengthA(gBuild.output);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int got = GetWindowTextA(gBuild.output, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

void RunTool(const std::string& commandLine) {
    HWND main = Editor().mainWindow;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) {
        ArrowCursor();
        Ask(main, kPipeError, MB_ICONERROR);
        return;
    }
    // Only the tool gets the write end; the read end stays with the editor.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    GetStartupInfoA(&si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    PROCESS_INFORMATION pi{};
    std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back('\0');
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        CloseHandle(readEnd);
        CloseHandle(writeEnd);
        ArrowCursor();
        Ask(main, kProcessError + commandLine, MB_ICONERROR);
    } else {
        CloseHandle(writeEnd);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        char buffer[kToolChunkSize + 1];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(readEnd, buffer, kToolChunkSize, &got, nullptr))
                break; // every writer has closed the pipe: the tool has ended
            if (got == 0)
                continue;
            std::string chunk(buffer, got);
            if (IsImportLibraryChunk(chunk))
                chunk += '\r';
            AppendBuildOutput(chunk);
            Repaint(gBuild.output);
        }
        CloseHandle(readEnd);
    }
    if (BuildOutputFailed(BuildOutputText()))
        gBuild.failed = -1;
}

int RunBuild(int command) {
    if (DocumentIsEmpty())
        return 0;
    std::string binFolder = ReadStringSetting("[Default Bin Dir.]", 64);
    if (!FolderIsSet(binFolder)) {
        if (Prompts().Message(nullptr, kSetupQuestion, kCaption, MB_YESNO | MB_ICONEXCLAMATION | MB_SYSTEMMODAL) == IDYES)
            RunSetupFromRoot();
        return 0;
    }
    std::string rootFolder = ReadStringSetting("[Default Root Dir]", 250);
    gBuild.command = command;
    gBuild.failed = 0;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (gBuild.output)
        SetFocus(gBuild.output);
    HWND doc = CurrentEdit();
    if (doc)
        Send(doc, CEM_CLEARLINEHILITES, kHiliteError);
    BuildCommandSet& set = CurrentBuildCommands();
    if (gBuild.header.empty()) {
        if (!set.commandsPrepared) {
            set.resourceCommand.clear();
            set.assembleCommand.clear();
            set.linkCommand.clear();
            set.objectList.clear();
            set.scriptFound = false;
            set.moduleCount = 0;
            set.definitionFound = false;
            ComposeForBuild(command);
        }
        bool chooserWaits = (command == IDM_BUILD_ASSEMBLE || command == IDM_BUILD_COMPLETE) && !set.savedBuild &&
                            set.moduleCount >= 2 && !set.commandsPrepared;
        if (chooserWaits) {
            gBuild.failed = -1;
            MarkErrors();
            ArrowCursor();
            return gBuild.failed;
        }
        set.commandsPrepared = false;
        SetCurrentDirectoryA(FolderOf(Editor().docPath).c_str());
        gBuild.header = BuildHeader(set.projectName);
        if (gBuild.output)
            SetWindowTextA(gBuild.output, gBuild.header.c_str());
        Repaint(gBuild.output);
    }
    switch (command) {
    case IDM_BUILD_RC:
        if (!set.scriptFound)
            break;
        AppendBuildOutput(set.compileCaption);
        Repaint(gBuild.output);
        RunTool(set.resourceCommand);
        if (!gBuild.failed)
            AppendBuildOutput(kOutputHead + set.projectName + ".res\r\n\r\n");
        break;
    case IDM_BUILD_ASSEMBLE:
        if (set.moduleCount == 0)
            break;
        RunTool(set.assembleCommand);
        if (!gBuild.failed)
            AppendBuildOutput(std::string(kLineEnd) + kOutputHead + set.projectName + ".obj\r\n\r\n");
        break;
    case IDM_BUILD_LINK:
        if (set.moduleCount == 0)
            break;
        AppendBuildOutput(set.linkCaption);
        RunTool(set.linkCommand);
        AppendBuildOutput(gBuild.failed ? std::string(kLineEnd) : set.outputCaption);
        break;
    case IDM_BUILD_COMPLETE:
        RunCompleteBuildSteps(set, rootFolder);
        break;
    default:
        break;
    }
    if (gBuild.failed)
        MarkErrors();
    ArrowCursor();
    return gBuild.failed;
}

void HandleBuildCommand(HWND main, int command) {
    switch (command) {
    case IDM_BUILD_RC:
    case IDM_BUILD_ASSEMBLE:
        SaveCurrentDocument();
        UpdateCommandStates();
        ClearOutput();
        RunBuild(command);
        ShowAndFocusOutput();
        break;
    case IDM_BUILD_LINK:
        SaveBeforeLink();
        ClearOutput();
        RunBuild(command);
        ShowAndFocusOutput();
        break;
    case IDM_BUILD_COMPLETE: {
        if (DocumentIsEmpty())
            break;
        if (gBuild.frame)
            ShowWindow(gBuild.frame, SW_SHOW);
        SaveCurrentDocument();
        UpdateCommandStates();
        ClearOutput();
        int result = RunBuild(command);
        if (result == -1 || !AppSettings().closeOn) {
            ShowAndFocusOutput();
        } else {
            HideBuildWindow();
            if (HWND doc = CurrentEdit())
                SetFocus(doc);
        }
        break;
    }
    case IDM_BUILD_CLOSE_ON_SUCCESS:
        AppSettings().closeOn = AppSettings().closeOn ? 0 : 1;
        UpdateCommandStates();
        break;
    default:
        break;
    }
}

} // namespace vantor
