// What a user feels under Wine, measured on the real main window in this process: a keystroke,
// Enter, a caret move and a click in a 60-byte source, in one of 60 lines that fills the window
// and in an 8 MB one showing the same lines, Enter with the properties list shown (fixed-pattern
// outline and outline from the symbol index), an open with and without the list, Replace All, the tab-stop conversion and a full
// repaint; and, in the same run, a keystroke in Wine's own notepad for comparison.
// Prints one line per figure: "name median_ms p10_ms p90_ms".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "app/main_window.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "bench/source_text.h"
#include "documents/documents.h"
#include "code_intelligence/outline_cache_win.h"
#include "code_intelligence/outline_win.h"
#include "code_intelligence/symbol_service_win.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

using namespace vantor;

namespace {

// Answers every question with No and every file dialog with Cancel.
class QuietPrompter : public Prompter {
public:
    int Message(HWND, const std::string &, const std::string &, UINT) override { return IDNO; }
    bool OpenFile(OPENFILENAMEA &) override { return false; }
    bool SaveFile(OPENFILENAMEA &) override { return false; }
    bool ChooseFontDialog(CHOOSEFONTA &) override { return false; }
    bool ChooseColorDialog(CHOOSECOLORA &) override { return false; }
    bool PageSetup(PAGESETUPDLGA &) override { return false; }
    bool Print(PRINTDLGA &) override { return false; }
    bool ChooseFolder(HWND, const std::string &, std::string *) override { return false; }
};

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Report(const char *name, std::vector<double> ms) {
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))]; };
    std::printf("%s %.4f %.4f %.4f\n", name, at(0.5), at(0.1), at(0.9));
    std::fflush(stdout);
}

std::vector<double> Repeat(int times, const std::function<void()> &action, const std::function<void()> &after = {}) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        double t0 = Now();
        action();
        ms.push_back(Now() - t0);
        if (after)
            after();
        Pump();
    }
    return ms;
}

std::string gFolder;

std::string WriteFile(const std::string &name, const std::string &bytes) {
    std::string path = gFolder + name;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD wrote = 0;
    if (h != INVALID_HANDLE_VALUE) {
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
        CloseHandle(h);
    }
    return path;
}

HWND gMain = nullptr;

void Command(int id) { SendMessageA(gMain, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

bool Open(const std::string &path) {
    Editor().docPath = path;
    return OpenDocument(OpenMode::Named, true) == 1;
}

// A key as the keyboard and TranslateMessage deliver it: down, its character, up. Backspace
// works on the key going down in the code-edit control and on the character in notepad's, so
// only the whole sequence takes the character back out in both.
void Press(HWND edit, char c) {
    const WPARAM vk = c == '\b' ? VK_BACK : c == '\r' ? VK_RETURN : static_cast<WPARAM>(VkKeyScanA(c) & 0xFF);
    SendMessageA(edit, WM_KEYDOWN, vk, 1);
    SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    SendMessageA(edit, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

// A keystroke as the user makes it: the key, then the paint it causes, in the whole window.
void Type(HWND edit, char c) {
    Press(edit, c);
    UpdateWindow(GetAncestor(edit, GA_ROOT));
}

// Each figure's keys are taken back out, so the text and the view are the same at every
// repetition; a line that grew with every key would soon scroll sideways.
void ExpectLength(const char *figure, HWND edit, int length) {
    const int now = GetWindowTextLengthA(edit);
    if (now != length)
        std::printf("# %s: the text is %d characters long, not %d: keys were not taken back\n", figure, now, length);
}

void Click(HWND edit, int line) {
    POINT at = editctl::PosFromChar(edit, editctl::LineIndex(edit, line));
    SendMessageA(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x + 30, at.y + 2));
    SendMessageA(edit, WM_LBUTTONUP, 0, MAKELPARAM(at.x + 30, at.y + 2));
    UpdateWindow(edit);
}

// Shows the document from line first, the caret at the start of line caretLine.
void Place(HWND edit, int first, int caretLine) {
    editctl::SetCaret(edit, editctl::LineIndex(edit, caretLine));
    editctl::LineScroll(edit, first - editctl::GetFirstVisibleLine(edit));
    UpdateWindow(gMain);
    Pump();
}

// Keystrokes, caret moves and clicks in the current document, the view from line first and the
// caret on caretLine, in the middle of the view where Enter scrolls nothing. The growing-line
// figure types on without taking back, at the end of a line that becomes the longest one shown.
void UserActions(const char *size, int first, int caretLine) {
    HWND edit = CurrentEdit();
    Place(edit, first, caretLine);
    const int length = GetWindowTextLengthA(edit);
    auto figure = [&](const char *what) { return std::string("wine_") + what + "_" + size; };
    std::string name = figure("keystroke");
    Report(name.c_str(), Repeat(200, [&] { Type(edit, 'x'); }, [&] { Type(edit, '\b'); }));
    ExpectLength(name.c_str(), edit, length);
    // The same without the paint: what the control and the main window do for the key.
    name = figure("keystroke_unpainted");
    Report(name.c_str(), Repeat(200, [&] { Press(edit, 'x'); }, [&] { Type(edit, '\b'); }));
    ExpectLength(name.c_str(), edit, length);
    // Enter splits the line: the lines below move down and the line count changes.
    name = figure("enter");
    Report(name.c_str(), Repeat(100, [&] { Type(edit, '\r'); }, [&] { Type(edit, '\b'); }));
    ExpectLength(name.c_str(), edit, length);
    // Typing leaves the symbol index of the whole text to be made again on its worker thread,
    // which under Wine slows the UI thread's next actions by a fraction of a millisecond: the
    // moves and clicks are timed once it is done, and its time is shown apart.
    const double rest = Now();
    WaitForSymbolIndex(30000);
    std::printf("# %s: the symbol index after the typing took %.0f ms more\n", size, Now() - rest);
    for (int k = 0; k < 20; ++k) { // and the rest timers that the typing started have fired
        Sleep(50);
        Pump();
    }
    bool right = true;
    Report(figure("caret_move").c_str(), Repeat(200, [&] {
               SendMessageA(edit, WM_KEYDOWN, right ? VK_RIGHT : VK_LEFT, 1);
               SendMessageA(edit, WM_KEYUP, right ? VK_RIGHT : VK_LEFT, static_cast<LPARAM>(0xC0000001u));
               UpdateWindow(edit);
               right = !right;
           }));
    int step = 0;
    Report(figure("click").c_str(), Repeat(100, [&] { Click(edit, caretLine + (step++ % 3)); }));
    Place(edit, first, caretLine);
    SendMessageA(edit, WM_KEYDOWN, VK_END, 1);
    SendMessageA(edit, WM_KEYUP, VK_END, static_cast<LPARAM>(0xC0000001u));
    Report(figure("keystroke_growing_line").c_str(), Repeat(200, [&] { Type(edit, 'x'); }));
}

struct FindWindowOf {
    DWORD pid;
    HWND window;
};

BOOL CALLBACK FindVisibleWindow(HWND w, LPARAM p) {
    auto *f = reinterpret_cast<FindWindowOf *>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == f->pid && IsWindowVisible(w)) {
        f->window = w;
        return FALSE;
    }
    return TRUE;
}

// Wine's notepad in its own process: the same keys, sent from here, in the same text as the
// window-filling small file, the caret on the same line.
void NotepadKeystrokes(const std::string &text, int caretLine) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    char command[] = "notepad.exe";
    if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        std::printf("# notepad did not start\n");
        return;
    }
    WaitForInputIdle(pi.hProcess, 10000);
    FindWindowOf find{pi.dwProcessId, nullptr};
    for (int tries = 0; tries < 100 && !find.window; ++tries) {
        EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&find));
        if (!find.window)
            Sleep(100);
    }
    HWND edit = find.window ? FindWindowExA(find.window, nullptr, "Edit", nullptr) : nullptr;
    if (edit) {
        MoveWindow(find.window, 0, 0, 1200, 900, TRUE);
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        const LRESULT at = SendMessageA(edit, EM_LINEINDEX, caretLine, 0);
        SendMessageA(edit, EM_SETSEL, at, at);
        UpdateWindow(edit);
        const int length = GetWindowTextLengthA(edit);
        Report("wine_notepad_round_trip", Repeat(200, [&] { SendMessageA(edit, WM_NULL, 0, 0); }));
        Report("wine_notepad_keystroke", Repeat(200, [&] { Type(edit, 'x'); }, [&] { Type(edit, '\b'); }));
        Report("wine_notepad_enter", Repeat(100, [&] { Type(edit, '\r'); }, [&] { Type(edit, '\b'); }));
        ExpectLength("wine_notepad_enter", edit, length);
    } else {
        std::printf("# notepad's edit window not found\n");
    }
    TerminateProcess(pi.hProcess, 0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// Lines [from, from + count) of text.
std::string LinesOf(const std::string &text, int from, int count) {
    std::size_t at = 0;
    for (int i = 0; i < from && at != std::string::npos; ++i)
        at = text.find('\n', at) + 1;
    std::size_t end = at;
    for (int i = 0; i < count && end < text.size(); ++i)
        end = text.find('\n', end) + 1;
    return text.substr(at, end - at);
}

void FullRepaint() {
    HWND edit = CurrentEdit();
    RECT rc;
    GetClientRect(edit, &rc);
    HDC screen = GetDC(edit);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    Report("wine_full_repaint", Repeat(60, [&] {
               SendMessageA(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
               GdiFlush();
           }));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(edit, screen);
}

void ReplaceAll() {
    HWND edit = CurrentEdit();
    editctl::SetCaret(edit, 0);
    Command(IDM_EDIT_REPLACE);
    HWND dialog = Editor().findDialog;
    if (!dialog)
        return;
    SetDlgItemTextA(dialog, IDC_FIND_WHAT, "mov");
    SetDlgItemTextA(dialog, IDC_REPLACE_WITH, "movzx");
    CheckDlgButton(dialog, IDC_FIND_MATCH_CASE, BST_CHECKED);
    std::vector<double> ms = Repeat(1, [&] {
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_REPLACE_ALL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_REPLACE_ALL)));
        UpdateWindow(gMain);
    });
    char status[64] = {};
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
    std::printf("# replace all: %s\n", status);
    Report("wine_replace_all_100k", ms);
    DestroyWindow(dialog);
}

void TabConversion() {
    HWND edit = CurrentEdit();
    Command(IDM_FORMAT_TABS_TO_SPACES);
    HWND dialog = Editor().modelessTool;
    if (!dialog)
        return;
    Report("wine_tab_stops_1mb", Repeat(1, [&] {
               SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABS_CONVERT, BN_CLICKED),
                            reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_TABS_CONVERT)));
               UpdateWindow(gMain);
           }));
    char count[32] = {};
    GetDlgItemTextA(dialog, IDC_TABS_COUNT, count, sizeof count);
    std::printf("# tabs converted: %s\n", count);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_TABS_CLOSE, BN_CLICKED), 0);
    (void)edit;
}

} // namespace

int main() {
    static QuietPrompter quiet;
    SetPrompter(&quiet);
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    gFolder = std::string(temp) + "vantor_bench_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(gFolder.c_str(), nullptr);
    if (!LoadLibraryA("CodeEdit44.dll")) {
        std::printf("# CodeEdit44.dll not found\n");
        return 1;
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterEditorClasses(instance) || !(gMain = CreateMainWindow(instance)))
        return 1;
    // The fixed-pattern outline and the procedure map; the symbol index's figures are taken apart.
    AppSettings().outlineIndexOn = 0;
    MoveWindow(gMain, 0, 0, 1200, 900, TRUE);
    ShowWindow(gMain, SW_SHOW);
    Pump();

    // The 3-line file, a file of 60 lines that fills the window, and the 8 MB file: the last two
    // show the same lines, those of the 8 MB file around its middle, the caret on the same row.
    const std::string &program = bench::ProgramText();
    const int middle = static_cast<int>(std::count(program.begin(), program.end(), '\n') / 2);
    const int above = 30;
    const std::string pageText = LinesOf(program, middle - above, 60);
    const std::string small = WriteFile("small.asm", "start:\r\nMain PROC\r\n    mov eax, 1\r\n    ret\r\nMain ENDP\r\n");
    const std::string page = WriteFile("page.asm", pageText);
    const std::string large = WriteFile("large.asm", program);
    const std::string tabs = WriteFile("tabs.asm", bench::TabbedText());

    if (Open(small))
        UserActions("60_bytes", 0, 2);
    Command(IDM_FILE_CLOSE_TAB);
    if (Open(page))
        UserActions("60_lines", 0, above);
    Command(IDM_FILE_CLOSE_TAB);
    if (Open(large)) {
        const int lines = editctl::GetLineCount(CurrentEdit());
        UserActions("8_mb", middle - above, middle);
        FullRepaint();
        // Enter with the properties list shown where wine_enter_8_mb went without it, then
        // Backspace to take it back.
        Command(IDM_VIEW_PROPERTIES);
        HWND edit = CurrentEdit();
        Place(edit, middle - above, middle);
        Report("wine_enter_with_list_8_mb", Repeat(20, [&] { Type(edit, '\r'); }, [&] { Type(edit, '\b'); }));
        // Its parts: the refresh when nothing changed, from the outline kept since the last one,
        // and (as on a switch of category) the scan of the whole text into a new one.
        Report("wine_properties_refill_8_mb", Repeat(10, [&] { RefillPropertiesList(); }));
        Report("wine_properties_rescan_8_mb", Repeat(10, [&] { ForgetOutlineCache(edit); RefillPropertiesList(); }));
        // The same two and a click with the outline and the caret procedure from the symbol index.
        AppSettings().outlineIndexOn = 1;
        Report("wine_enter_with_list_8_mb_index", Repeat(10, [&] { Type(edit, '\r'); }, [&] { Type(edit, '\b'); }));
        Report("wine_properties_rescan_8_mb_index", Repeat(10, [&] { RefillPropertiesList(); }));
        Report("wine_click_8_mb_index", Repeat(20, [&] { Click(edit, lines / 2 + 1); }, [&] { Type(edit, 'x'); Type(edit, '\b'); }));
        AppSettings().outlineIndexOn = 0;
        Command(IDM_VIEW_PROPERTIES);
    }
    Command(IDM_FILE_CLOSE_TAB);
    // Opens of the 8 MB file without and with the list shown.
    for (int shown = 0; shown < 2; ++shown) {
        if (shown)
            Command(IDM_VIEW_PROPERTIES);
        Report(shown ? "wine_open_8_mb_list_shown" : "wine_open_8_mb",
               Repeat(5, [&] { Open(large); UpdateWindow(gMain); }, [&] { Command(IDM_FILE_CLOSE_TAB); }));
        if (shown)
            Command(IDM_VIEW_PROPERTIES);
    }
    if (Open(large))
        ReplaceAll();
    editctl::SetModify(CurrentEdit(), false);
    Command(IDM_FILE_CLOSE_TAB);
    if (Open(tabs))
        TabConversion();
    editctl::SetModify(CurrentEdit(), false);
    Command(IDM_FILE_CLOSE_TAB);

    NotepadKeystrokes(pageText, above);
    DestroyWindow(gMain);
    return 0;
}
