// Main window creation, close and destroy, and the clock timer.
// Features that build part of the main window are asked through their frame hooks at the
// numbered step that names them below, in this order.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/clipboard_watch.h"
#include "app/chrome.h"
#include "app/clock_text.h"
#include "host/close_hooks.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"
#include "app/main_window_parts.h"
#include "app/recovery_win.h"
#include "core/prompt.h"
#include "app/settings_win.h"
#include "app/startup.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "app/dpi.h"
#include "host/dpi_win.h"

namespace vantor {
namespace {

constexpr UINT_PTR kClockTimer = 5000;
constexpr UINT kClockInterval = 100;
constexpr int kClockField = 3;

std::string gClockText; // last text shown, so an unchanged second does not repaint the field

void RecordSystemFacts() {
    EditorState& ed = Editor();
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExA(&version)) {
        ed.platformId = version.dwPlatformId;
        ed.osMajor = version.dwMajorVersion;
        ed.osMinor = version.dwMinorVersion;
        ed.osBuild = version.dwBuildNumber;
        ed.servicePack = version.szCSDVersion;
    }
#pragma GCC diagnostic pop
    ed.languageId = GetSystemDefaultLangID();
    ed.oemCodePage = GetOEMCP();
    ed.ansiCodePage = GetACP();
}

} // namespace

CloseHooks& ShutdownHooks() {
    static CloseHooks hooks;
    return hooks;
}

LRESULT OnMainCreate(HWND hwnd) {
    const FeatureHooks& h = Hooks();
    Editor().mainWindow = hwnd;
    SetEditorDpi(WindowDpi(hwnd)); // fonts and layout are made for the monitor the window is on
    // step 1: system facts for the system-information dialog
    RecordSystemFacts();
    // step 2: status bar, main toolbar (stop on failure: return -1), other toolbars, image lists,
    //         properties selector and list, 9 x 9 picture (chrome module)
    if (!CreateChromeWindows(hwnd))
        return -1;
    // step 3: built-in defaults (Settings' initialisers), then the stored settings
    AppSettings() = Settings();
    LoadSettings();
    {
        // Splitters never moved by the user are the 96-DPI design; at other DPIs they scale.
        Settings &s = AppSettings();
        const Settings defaults;
        const int dpi = EditorDpi();
        auto same = [](const Rect32 &a, const Rect32 &b) {
            return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        };
        if (dpi != kBaseDpi && same(s.splitH, defaults.splitH) && same(s.splitV, defaults.splitV)) {
            for (Rect32 *bar : {&s.splitH, &s.splitV})
                *bar = {ScaleToDpi(bar->left, dpi), ScaleToDpi(bar->top, dpi), ScaleToDpi(bar->right, dpi),
                        ScaleToDpi(bar->bottom, dpi)};
        }
    }
    // step 4: interface fonts, edit font set, pop-up menus "PopupMenu" and 7002, control fonts (chrome module)
    CreateChromeFonts(hwnd);
    // step 5: tab control with its first document tab, 9 x 9 picture on the first edit control (tabs module)
    CreateTabControl(hwnd);
    // step 6: work area with its edit control (work-area module); build frame "Build" with its
    //         CodeEdit44 control 4489, colours, syntax off and text limits (build module)
    CallIfSet(h.createWorkArea, hwnd);
    CallIfSet(h.createBuildWindow, hwnd);
    // step 7: first edit control: fonts, colours, tab width, italics, monochrome, scroll, wheel,
    //         linked windows, focus (tabs module: done by CreateTabControl)
    // step 8: recent-file list into the File menu (recent-files module)
    CallIfSet(h.loadRecentFiles, hwnd);
    // step 9: keyword groups 1 to 12 with their colours to the first edit control
    CallIfSet(h.sendStartupKeywords, CurrentEdit());
    // step 10: working buffers: each module owns its own (std containers), nothing to allocate here
    // step 11: project tree and list, tree font (project-tree module)
    CallIfSet(h.createProjectPanes, hwnd);
    // step 12: layout constants and list brush (chrome module); CEM_SETAUTOINDENT when indent is on (tabs module)
    InitLayoutConstants(hwnd);
    ApplyStartupIndent();
    // step 13: page-setup defaults and the print keyword table (printing module)
    CallIfSet(h.initPrinting, hwnd);
    // step 14: the clock, then the features' own timers
    SetTimer(hwnd, kClockTimer, kClockInterval, nullptr);
    Raise(h.startTimers, hwnd);
    StartClipboardWatch(hwnd);
    return 0;
}

bool OfferToSaveTabs(HWND hwnd) {
    const CloseHooks& hooks = ShutdownHooks();
    if (!hooks.tabCount || !hooks.makeTabCurrent || !hooks.isCurrentModified)
        return true;
    int count = hooks.tabCount(hwnd);
    for (int i = 0; i < count; ++i) {
        hooks.makeTabCurrent(hwnd, i);
        if (!hooks.isCurrentModified(hwnd))
            continue;
        if (hooks.bringCurrentToFront)
            hooks.bringCurrentToFront(hwnd);
        int answer = Ask(hwnd, kModifiedQuestion, MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
        if (answer == IDCANCEL)
            return false;
        // A Yes that could not be saved keeps the editor open rather than losing the text.
        if (answer == IDYES && !(hooks.saveCurrentDocument && hooks.saveCurrentDocument(hwnd)))
            return false;
    }
    return true;
}

void OnMainClose(HWND hwnd) {
    // A running build the user keeps going keeps the editor open.
    for (const auto& mayClose : Hooks().mayClose)
        if (!mayClose(hwnd))
            return;
    HWND current = CurrentEdit();
    if (!OfferToSaveTabs(hwnd))
        return;
    if (ShutdownHooks().closeToolLibraries && !ShutdownHooks().closeToolLibraries(hwnd))
        return;
    Raise(Hooks().tabsOfferedAtClose, current);
    SaveSettings(hwnd);
    DestroyWindow(hwnd);
}

void OnMainDestroy(HWND hwnd) {
    const FeatureHooks& h = Hooks();
    // Closed on purpose: every document was saved or given up by the user.
    StopRecoveryWrites(hwnd);
    ClearRecovery();
    // Fonts, brushes, bitmaps, image lists and tables are released here by the modules that made them:
    // chrome module (fonts, brushes, toolbar and picture bitmaps, image list, icon)
    StopClipboardWatch(hwnd);
    DestroyChrome(hwnd);
    // tabs module (tab-name table); printing module (print keyword table)
    CallIfSet(h.destroyProjectPanes);
    CallIfSet(h.destroyBuildWindow);
    DestroyTabs();
    CallIfSet(h.forgetToolWindows);
    CallIfSet(h.releasePrinting);
    CallIfSet(h.destroyUserAccelerators);
    KillTimer(hwnd, kClockTimer);
    Raise(h.stopTimers, hwnd);
    gClockText.clear();
    Editor().mainWindow = nullptr;
    PostQuitMessage(0);
}

void OnMainTimer(HWND hwnd, UINT_PTR id) {
    if (Taken(Hooks().timer, hwnd, id))
        return;
    if (id != kClockTimer)
        return;
    char time[64] = {}, date[64] = {};
    GetTimeFormatA(0, 0, nullptr, kClockTimeFormat, time, sizeof time);
    GetDateFormatA(0, 0, nullptr, kClockDateFormat, date, sizeof date);
    std::string text = ComposeClockText(time, date);
    if (text == gClockText)
        return;
    if (SetStatusField(hwnd, kClockField, text.c_str()))
        gClockText = text;
}

} // namespace vantor
