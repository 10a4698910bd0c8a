/*
 * Runs the Build menu commands and keeps the tool window that shows what the tools print.
 * HandleBuildCommand saves the documents, shows the window and calls RunBuild, which prepares the
 * commands, starts a worker and returns while the build goes on. A timer on the frame moves the
 * worker's output into the window, and kBuildDoneMessage leads to FinishBuild, which joins the
 * worker, keeps the result and then marks the errors or records the project. The steps share
 * gBuild, whose running flag is true from a successful start until the worker has been joined and
 * keeps a second build out.
 */
#include "building/build_window.h"

#include <richedit.h>
#include <shellapi.h>

#include <array>
#include <vector>

#include "host/command_states_win.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/settings_key_win.h"
#include "host/dpi_win.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "core/text_helpers.h"
#include "codeedit/codeedit_messages.h"
#include "documents/document_rules.h"
#include "building/build_commands.h"
#include "building/build_jumps_win.h"
#include "building/build_output.h"
#include "building/build_runner_win.h"
#include "building/build_steps.h"
#include "project/project_links.h"
#include "project/project_tree.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

using namespace codeedit;

constexpr const char kBuildTitle[] = "Build";
constexpr const char kSetupQuestion[] =
    "You need to run the Setup.exe program\r\nto do anything meaningful.\r\n\r\nWould you like to run it now?";
constexpr const char kCloseDuringBuildQuestion[] = "A build is running.\r\nStop it and close the editor?";
constexpr std::uint32_t kErrorOnLightText = 0x000080; // dark red
constexpr std::uint32_t kErrorOnDarkText = 0xC0C0FF;  // pale red

// Weighs the channels by perceived brightness, with red in the low byte as in a COLORREF. The
// weights add up to 1000, so the limit is a mean of 128: white gives 255000 and is light, while
// 0x000080 gives 128 * 299 = 38272 and is dark.
bool IsLight(std::uint32_t colour) {
    unsigned r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return r * 299 + g * 587 + b * 114 >= 128 * 1000;
}
constexpr UINT_PTR kFlushTimer = 1;
constexpr UINT kFlushMilliseconds = 50; // tool output reaches the window in batches at most this often
// The shown text's own limit, with room for the message lines and captions past it.
constexpr LPARAM kOutputTextLimit = static_cast<LPARAM>(kBuildShownLimit) * 3;

// State of the one build window and of the running or last build. The default values mean that
// there is no window and no build, and DestroyBuildWindow returns to them.
struct BuildState {
    HWND frame = nullptr;
    HWND output = nullptr;
    WNDPROC outputProc = nullptr; // the control's procedure behind the hook
    // The command ID RunBuild was last started with; FinishBuild treats IDM_BUILD_COMPLETE
    // differently from the single steps.
    int command = 0;
    int failed = 0; // 0, or -1 once the last build failed
    bool running = false;
    bool stopped = false;
    std::string header;
    // Set only when CreateBuildWindowAtLayout had to make a font itself, so whatever is here must
    // be deleted here.
    HFONT font = nullptr;
    // What the running build needs when it ends.
    BuildCommandSet set;
    // Taken from the document's path when the build starts, so switching tabs during the build
    // does not change which project is recorded.
    std::string folder;
    std::string rootFolder;
};

BuildState gBuild;

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageA(hwnd, msg, wParam, lParam); }

// Equal start and end place the caret without selecting anything.
void SetSel(HWND edit, LONG start, LONG end) {
    CHARRANGE range{start, end};
    Send(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

CHARRANGE GetSel(HWND edit) {
    CHARRANGE range{0, 0};
    Send(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

// A released click (or the second release of a double click) on a message line
// jumps to what it names. A selection over several lines is the user copying text.
void OnOutputClickReleased(HWND output) {
    CHARRANGE sel = GetSel(output);
    LONG first = static_cast<LONG>(Send(output, EM_EXLINEFROMCHAR, 0, sel.cpMin));
    LONG last = static_cast<LONG>(Send(output, EM_EXLINEFROMCHAR, 0, sel.cpMax));
    if (first != last)
        return;
    // The selection is reduced to the start of the clicked line before the jump, so the caret
    // stays on the message that was followed.
    LONG lineStart = static_cast<LONG>(Send(output, EM_LINEINDEX, first));
    if (lineStart >= 0)
        SetSel(output, lineStart, lineStart);
    JumpFromOutputLine(first);
}

// Sits in front of the control's own procedure. Esc is taken while a build runs, to stop it; at
// other times it goes on to the control like the other keys.
LRESULT CALLBACK BuildOutputHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        if (msg == WM_KEYDOWN && wParam == VK_ESCAPE && gBuild.running) {
            StopBuild();
            return 0;
        }
        // outputProc is filled in only when CEM_SETHOOKPROC has returned and is null again after
        // DestroyBuildWindow; messages that arrive outside that span take the default path.
        LRESULT result = gBuild.outputProc ? CallWindowProcA(gBuild.outputProc, hwnd, msg, wParam, lParam)
                                           : DefWindowProcA(hwnd, msg, wParam, lParam);
        // The control handles the release first, so the selection read for the jump is the final
        // one.
        if (msg == WM_LBUTTONUP)
            OnOutputClickReleased(hwnd);
        return result;
    } catch (...) {
        return 0; // a failed jump must not take the control's own handling with it
    }
}

void ClearOutput() {
    gBuild.header.clear();
    if (gBuild.output)
        SetWindowTextA(gBuild.output, "");
}

// Focus goes to the output control and not to the frame, because Esc reaches BuildOutputHook only
// through the control.
void ShowAndFocusOutput() {
    if (!gBuild.frame)
        return;
    ShowWindow(gBuild.frame, SW_SHOW);
    SetFocus(gBuild.output);
}

// SetScrollPos moves the thumb but sends no notification, so the control is also sent the
// WM_HSCROLL that a drag to position 0 would produce.
void ScrollOutputLeft() {
    HWND bar = reinterpret_cast<HWND>(Send(gBuild.output, CEM_GETHSCROLLBAR));
    if (bar)
        SetScrollPos(bar, SB_CTL, 0, TRUE);
    Send(gBuild.output, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(bar));
}

// After a failed build: the marks in every open document, the build window's
// caret at its end, the current document's caret on its first error.
void MarkErrors() {
    if (!gBuild.output)
        return;
    ScrollOutputLeft();
    MarkErrorsInOpenDocuments();
    AppendBuildOutput(kLineEnd);
    // AppendBuildOutput has just left the caret behind the appended line end, so the selection
    // read here is the end of the text.
    CHARRANGE end = GetSel(gBuild.output);
    // One character back from the end; the test keeps an empty output from giving the position -1.
    if (end.cpMax > 0)
        SetSel(gBuild.output, end.cpMax - 1, end.cpMax - 1);
    Send(gBuild.output, EM_SCROLLCARET);
    HWND doc = CurrentEdit();
    // A negative line means there is no error to go to in the current document, whose caret then
    // stays where it is.
    int line = FirstErrorLineOfCurrentDocument();
    if (doc && line >= 0) {
        LONG start = static_cast<LONG>(Send(doc, EM_LINEINDEX, line));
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
    // Four bytes are enough: a longer text is cut to three characters, which can equal neither
    // "\r" nor "\r\n". A document starting with "\r\na" is therefore not empty.
    char text[4] = {};
    int length = GetWindowTextA(doc, text, sizeof text);
    return length == 0 || std::string(text) == "\r" || std::string(text) == "\r\n";
}

// Records a project after its first complete build and selects it in the tree.
void RecordBuiltProject(const BuildCommandSet& set, const std::string& folder, const std::string& rootFolder) {
    std::string path = PointerFilePath(rootFolder, set.projectName);
    WriteOutcome why;
    bool written = RecordBuildInPointerFile(path, set.projectName, folder, set, &why);
    // A failed write is reported, but does not by itself end the work here: if the pointer file
    // exists from before, the project is still selected in the tree.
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
    // The item has to be made current first, since SelectCurrentProject takes no argument and
    // works on the current one.
    SetCurrentProjectItem(item);
    SelectCurrentProject();
}

void RunSetupFromRoot() {
    std::string root = AppSettings().rootFolder;
    // The name is appended without a separator, so rootFolder must end in a backslash: "C:\root\"
    // gives "C:\root\Setup.exe".
    ShellExecuteA(nullptr, "open", (root + "Setup.exe").c_str(), nullptr, root.c_str(), SW_SHOWNORMAL);
}

// A prefix test that ignores case and also accepts files in subfolders. The folder must end in its
// separator, or "C:\app" would match "C:\apple\a.asm". An empty folder contains nothing.
bool LiesIn(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() > folder.size() && EqualsNoCase(path.substr(0, folder.size()), folder);
}

// The tools read the files from disk: the current document is saved when it has
// changes (an untitled one asks for a name), and every other modified tab of the
// project's folder is offered for saving as closing the editor offers it. An
// unchanged document is not written: that would overwrite what another program
// may have written to the file since. False stops the build.
bool SaveBeforeBuild() {
    HWND doc = CurrentEdit();
    if (!doc)
        return false;
    // Remembered because the loop below selects other tabs, and the build must start from the
    // document the user was in.
    const int current = CurrentTab();
    const bool titled = IsFullPath(Editor().docPath);
    if (!titled || Send(doc, EM_GETMODIFY)) {
        if (!SaveCurrentDocument())
            return false;
        // The path is tested again after the save, since the project folder and the build commands
        // depend on a document with a full path.
        if (!IsFullPath(Editor().docPath))
            return false;
    }
    // Read after the save, which may have given an untitled document its path.
    const std::string folder = FolderOf(Editor().docPath);
    for (int tab = 1; tab < TabCount(); ++tab) {
        if (tab == current || IsToolTab(tab) || !IsTabModified(tab) || !LiesIn(TabPath(tab), folder))
            continue;
        // SaveCurrentDocument works on the selected tab, so the tab is brought forward before the
        // question; the user also sees which document is meant.
        SelectTabAt(tab);
        int answer = Ask(Editor().mainWindow, kModifiedQuestion, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
        // No goes on with the version on disk, Yes goes on only if the save succeeded, and Cancel
        // or a failed save stops the build and returns to the first tab.
        bool keepGoing = answer == IDNO || (answer == IDYES && SaveCurrentDocument());
        if (!keepGoing) {
            SelectTabAt(current);
            return false;
        }
    }
    if (CurrentTab() != current)
        SelectTabAt(current);
    return true;
}

// Folders of the assembler command come before those of the resource command, and repeated ones
// are kept.
std::vector<std::string> IncludeFoldersOfSet(const BuildCommandSet& set) {
    std::vector<std::string> folders = IncludeFoldersOf(set.assembleCommand);
    for (const std::string& f : IncludeFoldersOf(set.resourceCommand))
        folders.push_back(f);
    return folders;
}

// The text goes in before the messages, because a message refers to its line by number and that
// line should already be in the window.
void ShowProgress(const std::string& shown, std::vector<LoggedMessage> messages) {
    if (!shown.empty())
        AppendBuildOutput(shown);
    if (!messages.empty())
        AddBuildMessages(std::move(messages));
}

// Moves what the worker read into the build window.
void FlushProgress() {
    std::string shown;
    std::vector<LoggedMessage> messages;
    TakeBuildProgress(shown, messages);
    ShowProgress(shown, std::move(messages));
}

// Reached from kBuildDoneMessage and directly from MayCloseDuringBuild. Whichever comes first
// clears running, so a done message still in the queue after that finds nothing to do.
void FinishBuild() {
    if (!gBuild.running)
        return;
    if (gBuild.frame)
        KillTimer(gBuild.frame, kFlushTimer);
    std::string shown;
    std::vector<LoggedMessage> messages;
    // The join also returns output the timer had not fetched yet. It is shown before MarkErrors
    // runs, which needs the complete text and messages.
    BuildResult result = JoinBuildWorker(shown, messages);
    ShowProgress(shown, std::move(messages));
    // Cleared before UpdateCommandStates, as the command snapshot reads this flag through
    // BuildRunning.
    gBuild.running = false;
    gBuild.stopped = result.stopped;
    gBuild.failed = result.failed ? -1 : 0;
    // Only a complete build that succeeded and was not recorded before leads to a project entry.
    // The values are the copies made at the start, not those of the document that is current by
    // now.
    if (gBuild.failed)
        MarkErrors();
    else if (gBuild.command == IDM_BUILD_COMPLETE && !gBuild.set.savedBuild)
        RecordBuiltProject(gBuild.set, gBuild.folder, gBuild.rootFolder);
    // Success hides the window when the user asked for that and gives the focus back to the
    // document; failure brings the window forward. After a single step the window stays as it is.
    if (gBuild.command == IDM_BUILD_COMPLETE && !gBuild.failed && AppSettings().closeOn) {
        HideBuildWindow();
        if (HWND doc = CurrentEdit())
            SetFocus(doc);
    } else if (gBuild.command == IDM_BUILD_COMPLETE && gBuild.failed) {
        ShowAndFocusOutput();
    }
    UpdateCommandStates();
}

} // namespace

LRESULT CALLBACK BuildFrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        switch (msg) {
        // The output fills the client area. While the frame itself is being created there is no
        // child yet, and GetDlgItem returns null.
        case WM_SIZE:
            if (HWND output = GetDlgItem(hwnd, kBuildOutputId))
                MoveWindow(output, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_COMMAND:
            return 0;
        // Closing only hides the frame, so the text is kept and a running build goes on with its
        // timer and done message intact.
        case WM_CLOSE:
            ShowWindow(hwnd, SW_HIDE);
            return 0;
        case WM_TIMER:
            if (wParam == kFlushTimer)
                FlushProgress();
            return 0;
        case kBuildDoneMessage:
            FinishBuild();
            return 0;
        default:
            return DefWindowProcA(hwnd, msg, wParam, lParam);
        }
    } catch (...) {
        // An exception must not leave a window procedure and pass through the system's message
        // dispatch.
        return 0;
    }
}

// The output takes the editor's block with the build window's own background, text and selection.
static void ColourBuildOutput(HWND output, const std::uint32_t* colorsMisc) {
    // Works on a copy, so the documents' colour block is not changed by the build window's
    // colours. Without a block the remaining entries are 0.
    std::array<std::uint32_t, kColorCount> colors{};
    if (colorsMisc)
        std::copy(colorsMisc, colorsMisc + kColorCount, colors.begin());
    const ChromeColors& chrome = AppSettings().colorsChrome;
    // The masks keep the three colour bytes and drop the top byte.
    colors[kColEditBack] = chrome[kChromeBuildBack] & 0xFFFFFF;
    colors[kColSelBack] = chrome[kChromeBuildSelBack] & 0xFFFFFF;
    colors[kColSelBar] = chrome[kChromeBuildSelBar] & 0xFFFFFF;
    colors[kColEditText] = chrome[kChromeBuildText] & 0xFFFFFF;
    colors[kColSelText] = chrome[kChromeBuildSelText] & 0xFFFFFF;
    // Error lines: the documents' light marking would hide light build text, a dark one dark text.
    colors[kColErrorLine] = IsLight(colors[kColEditText]) ? kErrorOnLightText : kErrorOnDarkText;
    // The array ends with this function, so the control has to take the values during the call.
    Send(output, CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(colors.data()));
}

void RecolourBuildWindow() {
    if (gBuild.output) {
        ColourBuildOutput(gBuild.output, AppSettings().colorsMisc.data());
        InvalidateRect(gBuild.output, nullptr, TRUE);
    }
}

HWND CreateBuildWindow(HWND main, int x, int y, HFONT font, const std::uint32_t* colorsMisc) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(main, GWLP_HINSTANCE));
    // WS_VISIBLE is left out, so the frame starts hidden; being owned by main, it stays above it
    // and is destroyed with it.
    HWND frame = CreateWindowExA(WS_EX_TOOLWINDOW, kBuildClass, kBuildTitle, WS_POPUPWINDOW | WS_DLGFRAME | WS_THICKFRAME,
                                 x, y, kBuildWidth, kBuildHeight, main, nullptr, instance, nullptr);
    if (!frame)
        return nullptr;
    // ES_NOHIDESEL keeps the selection visible while a document has the focus. The size given here
    // is provisional, since WM_SIZE fits the control to the frame.
    HWND output = CreateWindowExA(0, "CodeEdit44", "",
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | ES_MULTILINE | ES_NOHIDESEL |
                                      ES_SAVESEL,
                                  0, 0, 324, 258, frame, reinterpret_cast<HMENU>(kBuildOutputId), instance, nullptr);
    // Stored before the test below: a frame can exist without an output control, which is why the
    // functions here check gBuild.output separately.
    gBuild.frame = frame;
    gBuild.output = output;
    if (!output)
        return frame;
    if (font)
        Send(output, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    ColourBuildOutput(output, colorsMisc);
    Send(output, CEM_TOGGLESYNTAX, 32);
    Send(output, EM_EXLIMITTEXT, 0, kOutputTextLimit);
    // The message returns the procedure that was in place, and BuildOutputHook passes messages on
    // to it.
    gBuild.outputProc = reinterpret_cast<WNDPROC>(
        Send(output, CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(&BuildOutputHook)));
    return frame;
}

HWND CreateBuildWindowAtLayout(HWND main) {
    RECT client{};
    GetClientRect(main, &client);
    POINT corner{client.right, client.top};
    // A popup is placed in screen coordinates. With the client area's top right corner at (1100,
    // 50) the frame goes to (751, 75); at 332 wide it ends 17 pixels short of the right edge.
    ClientToScreen(main, &corner);
    // The chrome's build font when it made one (step 4), else one of our own.
    if (!gBuild.font && Editor().buildFont)
        return CreateBuildWindow(main, corner.x - 349, corner.y + 25, Editor().buildFont,
                                 AppSettings().colorsMisc.data());
    // The chrome's font is not stored in gBuild.font, so DestroyBuildWindow deletes only a font
    // created here.
    if (!gBuild.font)
        gBuild.font = CreateFontA(FontHeightForDpi(-13), 0, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma");
    return CreateBuildWindow(main, corner.x - 349, corner.y + 25, gBuild.font, AppSettings().colorsMisc.data());
}

// A running worker is stopped and joined before the state is reset, and its last output is
// dropped. The windows are not destroyed here.
void DestroyBuildWindow() {
    if (gBuild.running) {
        StopBuildWorker();
        std::string shown;
        std::vector<LoggedMessage> messages;
        JoinBuildWorker(shown, messages);
    }
    if (gBuild.font)
        DeleteObject(gBuild.font);
    // With the handles back at null, later calls such as AppendBuildOutput and HideBuildWindow
    // return without doing anything.
    gBuild = BuildState{};
    ResetBuildMessages("", {});
}

HWND BuildWindow() { return gBuild.frame; }
HWND BuildOutput() { return gBuild.output; }

// Also registered for tab selection, so choosing another tab puts the window away. The text is
// kept.
void HideBuildWindow() {
    if (gBuild.frame && IsWindowVisible(gBuild.frame))
        ShowWindow(gBuild.frame, SW_HIDE);
}

void AppendBuildOutput(const std::string& text) {
    if (!gBuild.output)
        return;
    LONG end = GetWindowTextLengthA(gBuild.output); // at least the end; the control clamps it
    // Moving the caret to the end first makes the replacement an insertion there and leaves the
    // caret behind the new text, which MarkErrors relies on.
    SetSel(gBuild.output, end, end);
    Send(gBuild.output, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string BuildOutputText() {
    if (!gBuild.output)
        return {};
    // The reported length may be more than the real one, so the string is cut to the count
    // actually copied. One more byte holds the terminator.
    int length = GetWindowTextLengthA(gBuild.output);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int got = GetWindowTextA(gBuild.output, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

bool BuildRunning() { return gBuild.running; }
int LastBuildResult() { return gBuild.failed; }
bool LastBuildStopped() { return gBuild.stopped; }

// Only asks the worker to end. BuildRunning stays true until FinishBuild has joined it.
void StopBuild() {
    if (gBuild.running)
        StopBuildWorker();
}

bool MayCloseDuringBuild(HWND main) {
    if (!gBuild.running)
        return true;
    if (Ask(main, kCloseDuringBuildQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    StopBuildWorker();
    // Called directly instead of waiting for the done message, so the worker is joined before the
    // editor closes. If the build ended while the question was open, this returns at once.
    FinishBuild();
    return true;
}

// Returns before the tools have finished. The result is -1 only when the module chooser takes
// over; the other early exits return 0 like a started build, so BuildRunning tells whether one is
// under way.
int RunBuild(int command) {
    if (gBuild.running || DocumentIsEmpty())
        return 0;
    std::string binFolder = ReadFolderSetting(kBinDir);
    if (!FolderIsSet(binFolder)) {
        if (Prompts().Message(nullptr, kSetupQuestion, kCaption, MB_YESNO | MB_ICONEXCLAMATION | MB_SYSTEMMODAL) == IDYES)
            RunSetupFromRoot();
        return 0;
    }
    // A document without a file has no project folder to build.
    if (!IsFullPath(Editor().docPath))
        return 0;
    std::string rootFolder = ReadFolderSetting(kRootDir);
    gBuild.command = command;
    gBuild.failed = 0;
    gBuild.stopped = false;
    if (gBuild.output)
        SetFocus(gBuild.output);
    // Removes the error marks of the previous build from the open documents.
    BroadcastToControls(CEM_CLEARLINEHILITES, kHiliteError, 0);
    BuildCommandSet& set = CurrentBuildCommands();
    // Already prepared commands are used as they are. This is how a build resumes after the module
    // chooser posts its command again; composing anew would lose the choice.
    if (!set.commandsPrepared) {
        // Emptied before composing, so nothing from an earlier build gets into the new commands.
        set.resourceCommand.clear();
        set.assembleCommand.clear();
        set.linkCommand.clear();
        set.objectList.clear();
        set.scriptFound = false;
        set.moduleCount = 0;
        set.definitionFound = false;
        ComposeForBuild(command);
    }
    if (!set.commandsPrepared && NeedsModuleChooser(set, command)) {
        gBuild.failed = -1; // the chooser has the build now
        if (gBuild.output)
            AppendBuildOutput(kLineEnd);
        return gBuild.failed;
    }
    // The prepared commands serve one build; the next one composes them again from the files as
    // they are then.
    set.commandsPrepared = false;
    gBuild.folder = FolderOf(Editor().docPath);
    gBuild.rootFolder = rootFolder;
    gBuild.set = set;
    // Applies to the whole process, so relative names resolve against the project folder from here
    // on.
    SetCurrentDirectoryA(gBuild.folder.c_str());
    gBuild.header = BuildHeader(set.projectName);
    if (gBuild.output) {
        SetWindowTextA(gBuild.output, "");
        Send(gBuild.output, CEM_CLEARLINEHILITES, kClearAllHilites); // the last build's marks
    }
    // Clears the old messages before the worker starts, and supplies the folders in which file
    // names from the new ones are looked up.
    ResetBuildMessages(gBuild.folder, IncludeFoldersOfSet(set));

    BuildRequest request;
    request.header = gBuild.header; // through the log, so its lines are the window's
    request.steps = PlanBuild(command, set);
    request.folder = gBuild.folder;
    request.notify = gBuild.frame;
    // Without a frame there is no window to receive the done message, so no worker is started.
    if (!gBuild.frame || !StartBuildWorker(std::move(request)))
        return 0;
    // Even a build that ends at once is handled correctly: its done message is dispatched on this
    // thread, after the flag has been set.
    gBuild.running = true;
    SetTimer(gBuild.frame, kFlushTimer, kFlushMilliseconds, nullptr);
    UpdateCommandStates();
    return 0;
}

void HandleBuildCommand(HWND, int command) {
    switch (command) {
    case IDM_BUILD_RC:
    case IDM_BUILD_ASSEMBLE:
    case IDM_BUILD_LINK:
    case IDM_BUILD_COMPLETE:
        if (gBuild.running)
            break;
        // Tested here so that a complete build of an empty document neither saves nor opens the
        // window. For the single steps RunBuild makes the same test later.
        if (command == IDM_BUILD_COMPLETE && DocumentIsEmpty())
            break;
        if (!SaveBeforeBuild())
            break;
        UpdateCommandStates();
        ClearOutput();
        // Must follow SaveBeforeBuild, because selecting a tab there hides the build window.
        ShowAndFocusOutput();
        RunBuild(command);
        break;
    case IDM_BUILD_NEXT_ERROR:
    case IDM_BUILD_PREVIOUS_ERROR:
        StepThroughMessages(command == IDM_BUILD_NEXT_ERROR);
        break;
    case IDM_BUILD_STOP:
        StopBuild();
        break;
    case IDM_BUILD_CLOSE_ON_SUCCESS:
        AppSettings().closeOn = AppSettings().closeOn ? 0 : 1;
        UpdateCommandStates();
        break;
    default:
        break;
    }
}

} // namespace vantor
