// Main window chrome messages: layout, splitters, owner drawing, colours, activation.
#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include "app/chrome.h"
#include "app/chrome_state.h"
#include "host/command_states.h"
#include "host/command_states_win.h"
#include "host/dpi_win.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "app/frame_events.h"
#include "app/layout.h"
#include "app/main_window_parts.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

constexpr int kTabControlId = 702;
constexpr UINT kItemHeight = 15;
constexpr int kTextInset = 3;
constexpr int kFrameLeft = -1, kFrameRight = 150;
constexpr int kColorChangerRefresh = 200;
constexpr int kTextMax = 256;
enum MiscEntry { kSelectionBar = 2, kLineNumberBack = 3, kTreeBack = 5, kTreeText = 10 };

COLORREF Misc(int entry) {
    return AppSettings().colorsMisc[entry] & 0xFFFFFF;
}

COLORREF ChromeEntry(int entry) { return AppSettings().colorsChrome[entry] & 0xFFFFFF; }

void Fill(HDC dc, const RECT &r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// Properties selector and list: blue selection, red selector texts, a black grid.
void DrawOutlineItem(const DRAWITEMSTRUCT &di) {
    if (di.itemID == static_cast<UINT>(-1))
        return;
    bool selector = di.CtlID == IDC_PROPERTIES_SELECTOR;
    char text[kTextMax] = {};
    UINT lengthMessage = selector ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    UINT textMessage = selector ? CB_GETLBTEXT : LB_GETTEXT;
    LRESULT length = SendMessageA(di.hwndItem, lengthMessage, di.itemID, 0);
    if (length >= 0 && length < kTextMax)
        SendMessageA(di.hwndItem, textMessage, di.itemID, reinterpret_cast<LPARAM>(text));

    bool selected = (di.itemState & ODS_SELECTED) != 0;
    COLORREF back = selected ? ChromeEntry(kChromePropSelBack) : Misc(kTreeBack);
    COLORREF fore = selected ? ChromeEntry(kChromePropSelText)
                             : (selector ? ChromeEntry(kChromePropSelector) : Misc(kTreeText));
    HDC dc = di.hDC;
    Fill(dc, di.rcItem, back);
    SetBkColor(dc, back);
    SetTextColor(dc, fore);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    int y = di.rcItem.top + (di.rcItem.bottom - di.rcItem.top - tm.tmHeight) / 2;
    TextOutA(dc, di.rcItem.left + kTextInset, y, text, lstrlenA(text));
    RECT frame = {kFrameLeft, di.rcItem.top, kFrameRight, di.rcItem.bottom + 1};
    HBRUSH grid = CreateSolidBrush(Misc(kTreeText));
    FrameRect(dc, &frame, grid);
    DeleteObject(grid);
}

// Document tabs: red text for modified documents; "Lines" shows the line-number state.
void DrawTab(HWND mainWindow, const DRAWITEMSTRUCT &di) {
    int index = static_cast<int>(di.itemID);
    char text[kTextMax] = {};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = kTextMax;
    SendMessageA(di.hwndItem, TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));

    bool selected = (di.itemState & ODS_SELECTED) != 0;
    COLORREF back = ChromeEntry(kChromeTabOther);
    if (selected)
        back = ChromeEntry(kChromeTabCurrent);
    else if (index == 0)
        back = Editor().lineNumbersShown ? Misc(kLineNumberBack) : Misc(kSelectionBar);
    HDC dc = di.hDC;
    RECT r = di.rcItem;
    Fill(dc, r, back);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ChromeEntry(index > 0 && IsTabModified(index) ? kChromeTabModified : kChromeTabText));
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool OnDrawItem(HWND hwnd, const DRAWITEMSTRUCT &di) {
    switch (di.CtlID) {
    case IDC_PROPERTIES_SELECTOR:
    case IDC_PROPERTIES_LIST:
        DrawOutlineItem(di);
        return true;
    case kTabControlId:
        DrawTab(hwnd, di);
        return true;
    default:
        return false;
    }
}

bool OnMeasureItem(MEASUREITEMSTRUCT &mi) {
    if (mi.CtlID != IDC_PROPERTIES_SELECTOR && mi.CtlID != IDC_PROPERTIES_LIST)
        return false;
    mi.itemHeight = kItemHeight;
    return true;
}

// Lists and fields other than the document take the tree colours while the outline is shown.
bool OnControlColour(HWND hwnd, HDC dc, HWND control, LRESULT *result) {
    EditorState &ed = Editor();
    if (!ed.propertiesShown || !ed.listBrush || control == CurrentEditControl(hwnd))
        return false;
    SetBkColor(dc, Misc(kTreeBack));
    SetTextColor(dc, Misc(kTreeText));
    *result = reinterpret_cast<LRESULT>(ed.listBrush);
    return true;
}

constexpr UINT WM_DPICHANGED_MESSAGE = 0x02E0; // WM_DPICHANGED, newer than the headers XP builds use

// The window moved to a monitor of another DPI (or the user changed it): fonts, splitters
// and layout follow, and the window takes the size the system suggests.
void OnDpiChanged(HWND hwnd, int dpi, const RECT *suggested) {
    const int old = EditorDpi();
    if (dpi <= 0 || dpi == old)
        return;
    SetEditorDpi(dpi);
    Settings &s = AppSettings();
    for (Rect32 *bar : {&s.splitH, &s.splitV}) {
        bar->left = MulDiv(bar->left, dpi, old);
        bar->top = MulDiv(bar->top, dpi, old);
        bar->right = MulDiv(bar->right, dpi, old);
        bar->bottom = MulDiv(bar->bottom, dpi, old);
    }
    RescaleToolbarPictures(hwnd);
    BroadcastToControls(codeedit::CEM_SETDPI, static_cast<WPARAM>(dpi), 0);
    RecreateChromeFonts(hwnd);
    Raise(Hooks().dpiChanged, hwnd, dpi);
    if (suggested)
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutMainWindow(hwnd);
    ApplyCommandStates(ComputeCommandStates(TakeCommandSnapshot())); // the new bars start from nothing
}

void OnMove() {
    EditorState &ed = Editor();
    if (ed.propertiesShown && ed.propList) {
        ShowWindow(ed.propList, SW_HIDE);
        ShowWindow(ed.propList, SW_SHOW);
    }
}

void OnPaint() {
    if (!Chrome().colourChanger)
        return;
    if (HWND changer = Chrome().colourChanger())
        SendMessageA(changer, WM_COMMAND, kColorChangerRefresh, 0);
}

} // namespace

ChromeHooks &Chrome() {
    static ChromeHooks hooks;
    return hooks;
}

bool ChromeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT *result) {
    *result = 0;
    switch (msg) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            LayoutMainWindow(hwnd);
        return true;
    case WM_GETMINMAXINFO: {
        auto *info = reinterpret_cast<MINMAXINFO *>(lParam);
        info->ptMinTrackSize.x = kMinWindowWidth;
        info->ptMinTrackSize.y = kMinWindowHeight;
        return true;
    }
    case WM_MOUSEMOVE:
        OnSplitterMouseMove(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), wParam);
        return true;
    case WM_LBUTTONUP:
        OnSplitterButtonUp(hwnd);
        return true;
    case WM_DRAWITEM:
        *result = TRUE;
        return OnDrawItem(hwnd, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
    case WM_MEASUREITEM:
        *result = TRUE;
        return OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT *>(lParam));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return OnControlColour(hwnd, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), result);
    case WM_NCACTIVATE:
        // The caption follows the application's activation (WM_ACTIVATEAPP), not this window's.
        *result = TRUE;
        return true;
    case WM_ACTIVATEAPP:
        DefWindowProcA(hwnd, WM_NCACTIVATE, wParam, 0);
        // Coming back from another program.
        if (wParam)
            Raise(Hooks().appActivated, hwnd);
        return true;
    case WM_MOVE:
        OnMove();
        return false;
    case WM_DPICHANGED_MESSAGE:
        OnDpiChanged(hwnd, HIWORD(wParam), reinterpret_cast<const RECT *>(lParam));
        *result = 0;
        return true;
    case WM_INITMENUPOPUP:
        Raise(Hooks().menuPopup, reinterpret_cast<HMENU>(wParam));
        return false;
    case WM_PAINT:
        OnPaint();
        return false;
    default:
        return false;
    }
}

} // namespace vantor
