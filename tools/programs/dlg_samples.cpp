// DlgSamples: each common dialog that the Quick Code templates insert, from one menu,
// with what the user chose written into the window.
#include <windows.h>
#include <commdlg.h>

#include <string>

#include "core/prompt.h"
#include "tools/programs/dlg_samples_ids.h"
#include "tools/programs/program_win.h"
#include "core/exception_barrier.h"

using namespace vantor;
using namespace vantor::programs;

namespace {

// State shared by the window procedure and the prompts. Zero handles mean "not there yet": no font
// chosen, no find dialog open.
struct SampleState {
    HWND main = nullptr;
    HWND result = nullptr;
    HFONT font = nullptr;
    COLORREF color = 0;
    // ChooseColor requires room for 16 custom colours; keeping them here preserves them from one
    // opening to the next.
    COLORREF custom[16] = {};
    LOGFONTA logFont{};
    // The find and replace dialogs are modeless: their record and buffers must outlive them.
    FINDREPLACEA fr{};
    char findText[256] = {};
    char replaceText[256] = {};
    HWND findDialog = nullptr;
    UINT findMessage = 0;
};
SampleState gS;

void Report(const std::string &text) { SetWindowTextA(gS.result, (text + "\r\n").c_str()); }

// Asks for a name and returns the line to report; no file is opened or written here.
std::string FilePrompt(bool save) {
    // Must start as an empty string, because the dialog takes the buffer's contents as the initial
    // file name.
    char file[MAX_PATH] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = gS.main;
    // Pairs of label and pattern, each ended by a null. The list needs a second null at its end,
    // which the literal's own terminator supplies.
    ofn.lpstrFilter = "Assembly Files (*.asm)\0*.asm\0Include Files (*.inc)\0*.inc\0All Files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrDefExt = "asm";
    ofn.Flags = save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY
                     : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    bool ok = save ? Prompts().SaveFile(ofn) : Prompts().OpenFile(ofn);
    return std::string(save ? "Save File: " : "Open File: ") + (ok ? file : "cancelled");
}

void FontPrompt() {
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = gS.main;
    cf.lpLogFont = &gS.logFont;
    cf.rgbColors = gS.color;
    // The record is used as the starting choice only once a font has been set; before the first
    // choice it holds just zeros.
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | (gS.font ? CF_INITTOLOGFONTSTRUCT : 0);
    if (!Prompts().ChooseFontDialog(cf))
        return Report("Font: cancelled");
    HFONT font = CreateFontIndirectA(&gS.logFont);
    if (font) {
        // The control gets the new font before the old one is deleted, since it must not be left
        // drawing with a deleted handle. If creation fails, the old font stays in use.
        SendMessageA(gS.result, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (gS.font)
            DeleteObject(gS.font);
        gS.font = font;
    }
    // The font dialog's effects include a colour, so it shares this value with ColorPrompt;
    // WM_CTLCOLORSTATIC applies it when the box is painted.
    gS.color = cf.rgbColors;
    // iPointSize is in tenths of a point: 120 is reported as 12.
    Report(std::string("Font: ") + gS.logFont.lfFaceName + ", " + std::to_string(cf.iPointSize / 10) + " points");
}

void ColorPrompt() {
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = gS.main;
    cc.rgbResult = gS.color;
    cc.lpCustColors = gS.custom;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!Prompts().ChooseColorDialog(cc))
        return Report("Color: cancelled");
    gS.color = cc.rgbResult;
    // The longest text, with three values of 255, takes 35 characters and the terminator.
    char text[64];
    wsprintfA(text, "Color: red %u, green %u, blue %u", GetRValue(gS.color), GetGValue(gS.color), GetBValue(gS.color));
    Report(text);
}

void FindPrompt(bool replace) {
    // Find and Replace share one record, so only one of them can be open. A second request brings
    // the focus to the open dialog, even when the other kind was asked for.
    if (gS.findDialog) {
        SetFocus(gS.findDialog);
        return;
    }
    // Resets the record but not the text buffers, so the last search and replacement texts appear
    // again.
    gS.fr = FINDREPLACEA{};
    gS.fr.lStructSize = sizeof gS.fr;
    gS.fr.hwndOwner = gS.main;
    gS.fr.lpstrFindWhat = gS.findText;
    gS.fr.wFindWhatLen = sizeof gS.findText;
    gS.fr.lpstrReplaceWith = gS.replaceText;
    gS.fr.wReplaceWithLen = sizeof gS.replaceText;
    gS.fr.Flags = FR_DOWN;
    // Returns at once with the dialog still open. Its answers arrive later as the registered
    // message, handled in OnFindMessage; a null result leaves the way free for another try.
    gS.findDialog = replace ? ReplaceTextA(&gS.fr) : FindTextA(&gS.fr);
}

void OnFindMessage(const FINDREPLACEA &fr) {
    // Sent when the dialog is closing. Forgetting the handle lets FindPrompt open a new one and
    // stops the message loop from using a dead window.
    if (fr.Flags & FR_DIALOGTERM) {
        gS.findDialog = nullptr;
        return;
    }
    std::string what = std::string("\"") + fr.lpstrFindWhat + "\"";
    std::string how = std::string(fr.Flags & FR_DOWN ? ", down" : ", up") + (fr.Flags & FR_MATCHCASE ? ", match case" : "") +
                      (fr.Flags & FR_WHOLEWORD ? ", whole word" : "");
    if (fr.Flags & FR_REPLACEALL)
        Report("Replace All: " + what + " with \"" + fr.lpstrReplaceWith + "\"" + how);
    else if (fr.Flags & FR_REPLACE)
        Report("Replace: " + what + " with \"" + fr.lpstrReplaceWith + "\"" + how);
    else
        Report("Find Next: " + what + how);
}

void PageSetupPrompt() {
    PAGESETUPDLGA psd{};
    psd.lStructSize = sizeof psd;
    psd.hwndOwner = gS.main;
    psd.Flags = PSD_INTHOUSANDTHSOFINCHES | PSD_MARGINS;
    // In thousandths of an inch, as the flags say, so each margin starts at one inch.
    psd.rtMargin = {1000, 1000, 1000, 1000};
    bool ok = Prompts().PageSetup(psd);
    // Both handles belong to the caller once the dialog returns. They are released before the
    // result is tested, so the early return leaks nothing.
    if (psd.hDevMode)
        GlobalFree(psd.hDevMode);
    if (psd.hDevNames)
        GlobalFree(psd.hDevNames);
    if (!ok)
        return Report("Page Setup: cancelled (or no printer)");
    Report("Page Setup: margins left " + std::to_string(psd.rtMargin.left) + ", top " +
           std::to_string(psd.rtMargin.top) + ", right " + std::to_string(psd.rtMargin.right) + ", bottom " +
           std::to_string(psd.rtMargin.bottom) + " (1/1000 inch)");
}

void PrintPrompt() {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = gS.main;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
    pd.nCopies = 1;
    bool ok = Prompts().Print(pd);
    // PD_RETURNDC asks for a printer device context, which the caller has to delete.
    if (pd.hDC)
        DeleteDC(pd.hDC); // the sample prints nothing
    if (pd.hDevMode)
        GlobalFree(pd.hDevMode);
    if (pd.hDevNames)
        GlobalFree(pd.hDevNames);
    Report(ok ? "Print: " + std::to_string(pd.nCopies) + " copy(ies) asked for" : "Print: cancelled (or no printer)");
}

HMENU MakeMenu() {
    HMENU dialogs = CreatePopupMenu();
    AppendMenuA(dialogs, MF_STRING, kDlgOpen, "&Open File...");
    AppendMenuA(dialogs, MF_STRING, kDlgSave, "&Save File...");
    AppendMenuA(dialogs, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(dialogs, MF_STRING, kDlgFont, "&Font...");
    AppendMenuA(dialogs, MF_STRING, kDlgColor, "&Color...");
    AppendMenuA(dialogs, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(dialogs, MF_STRING, kDlgFind, "F&ind...");
    AppendMenuA(dialogs, MF_STRING, kDlgReplace, "&Replace...");
    AppendMenuA(dialogs, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(dialogs, MF_STRING, kDlgPageSetup, "Page Set&up...");
    AppendMenuA(dialogs, MF_STRING, kDlgPrint, "&Print...");
    AppendMenuA(dialogs, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(dialogs, MF_STRING, kDlgExit, "E&xit");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(dialogs), "&Dialogs");
    return bar;
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The number is known only at run time, so it cannot be a case label. The second test keeps a
    // failed registration, which gives 0, from matching message 0.
    if (msg == gS.findMessage && gS.findMessage) {
        // lParam points to the record handed to the dialog, which is gS.fr.
        OnFindMessage(*reinterpret_cast<FINDREPLACEA *>(lParam));
        return 0;
    }
    switch (msg) {
    case WM_CREATE:
        gS.main = hwnd;
        // Created with no size; WM_SIZE gives it its place.
        gS.result = MakeControl(hwnd, "EDIT", kDlgSamplesHint, ES_MULTILINE | ES_READONLY, 0, 0, 0, 0, kDlgResult);
        return 0;
    case WM_SIZE:
        // Leaves a border of 10 on each side, so a width of 500 gives 480. At 20 or less the size
        // is held at 1 instead of going to zero or below.
        MoveWindow(gS.result, 10, 10, LOWORD(lParam) > 20 ? LOWORD(lParam) - 20 : 1,
                   HIWORD(lParam) > 20 ? HIWORD(lParam) - 20 : 1, TRUE);
        return 0;
    case WM_CTLCOLORSTATIC: // a read-only edit asks for this: the colour chosen
        SetTextColor(reinterpret_cast<HDC>(wParam), gS.color);
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        // A system brush, owned by Windows, so it is not deleted.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kDlgOpen:
            Report(FilePrompt(false));
            return 0;
        case kDlgSave:
            Report(FilePrompt(true));
            return 0;
        case kDlgFont:
            FontPrompt();
            // Setting the text alone need not repaint the whole box, and a new colour has to reach
            // all of it.
            InvalidateRect(gS.result, nullptr, TRUE);
            return 0;
        case kDlgColor:
            ColorPrompt();
            InvalidateRect(gS.result, nullptr, TRUE);
            return 0;
        case kDlgFind:
        case kDlgReplace:
            FindPrompt(LOWORD(wParam) == kDlgReplace);
            return 0;
        case kDlgPageSetup:
            PageSetupPrompt();
            return 0;
        case kDlgPrint:
            PrintPrompt();
            return 0;
        case kDlgExit:
            DestroyWindow(hwnd);
            return 0;
        }
        break;
    case WM_DESTROY:
        if (gS.font)
            DeleteObject(gS.font);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    // Has to come before the window is created, because MainProc compares each message with it.
    // The common dialogs register the same string and so get the same number.
    gS.findMessage = RegisterWindowMessageA(FINDMSGSTRINGA);
    WNDCLASSA wc{};
    wc.lpfnWndProc = vantor::GuardedWindowProc<MainProc>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "VantorDlgSamples";
    if (!RegisterClassA(&wc))
        return 1;
    // A menu attached to a window is destroyed with it, so MakeMenu's result needs no cleanup
    // after this succeeds.
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, kDlgSamplesCaption, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 520, 300, nullptr, MakeMenu(), instance, nullptr);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A modeless dialog gets its Tab, Enter and Esc handling only through this call. A message
        // it has handled must not be dispatched a second time.
        if (gS.findDialog && IsDialogMessageA(gS.findDialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
