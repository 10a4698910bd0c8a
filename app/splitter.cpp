// Dragging the splitters between the project tree, its file list and the documents.
#include "app/chrome_state.h"
#include "host/editor_state.h"
#include "app/main_window.h"
#include "core/settings.h"
#include "app/chrome.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr COLORREF kTrackerGreen = 0x00FF00;
HBRUSH gTrackerBrush = nullptr;

Edges ToEdges(const Rect32 &r) {
    return {r.left, r.top, r.right, r.bottom};
}
Rect32 ToRect(const Edges &e) {
    return {e.left, e.top, e.right, e.bottom};
}

INT_PTR CALLBACK TrackerProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_CTLCOLORDLG:
        if (!gTrackerBrush)
            gTrackerBrush = CreateSolidBrush(kTrackerGreen);
        return reinterpret_cast<INT_PTR>(gTrackerBrush);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(dlg);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        ChromeData().tracker = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void SetSplitCursor(DragCursor cursor) {
    HINSTANCE instance = ChromeData().instance;
    switch (cursor) {
    case DragCursor::Rows:
        SetCursor(LoadCursorA(instance, MAKEINTRESOURCEA(IDC_CURSOR_ROWS)));
        break;
    case DragCursor::Columns:
        SetCursor(LoadCursorA(instance, MAKEINTRESOURCEA(IDC_CURSOR_COLUMNS)));
        break;
    case DragCursor::Arrow:
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        break;
    }
}

} // namespace

void OnSplitterMouseMove(HWND hwnd, int x, int y, WPARAM keys) {
    ChromeState &cs = ChromeData();
    Settings &s = AppSettings();
    RECT client = {}, window = {};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    DragInput in;
    in.x = x;
    in.y = y;
    in.leftDown = (keys & MK_LBUTTON) != 0;
    in.clientWidth = client.right;
    in.clientHeight = client.bottom;
    in.windowLeft = window.left;
    in.windowTop = window.top;
    in.trackerOffset = cs.trackerOffset;
    if (HWND edit = CurrentEditControl(hwnd)) {
        RECT ec = {};
        GetClientRect(edit, &ec);
        in.editClientHeight = ec.bottom;
    }
    Edges splitH = ToEdges(s.splitH), splitV = ToEdges(s.splitV);
    DragOutcome out = SplitterMouseMove(in, cs.split, splitH, splitV);
    s.splitH = ToRect(splitH);
    s.splitV = ToRect(splitV);

    SetSplitCursor(out.cursor);
    if (out.capture && GetCapture() != hwnd)
        SetCapture(hwnd);
    if (out.release && GetCapture() == hwnd)
        ReleaseCapture();
    if (out.moveTracker) {
        if (!cs.tracker)
            cs.tracker = CreateDialogParamA(cs.instance, MAKEINTRESOURCEA(IDD_SPLIT_TRACKER), hwnd, vantor::GuardedDialogProc<TrackerProc>, 0);
        if (cs.tracker)
            SetWindowPos(cs.tracker, HWND_TOP, out.trackerScreen.x, out.trackerScreen.y, out.trackerScreen.width,
                         out.trackerScreen.height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

void OnSplitterButtonUp(HWND hwnd) {
    ChromeState &cs = ChromeData();
    SetSplitCursor(DragCursor::Arrow);
    cs.split = SplitState::None;
    if (!cs.tracker)
        return;
    ReleaseCapture();
    SendMessageA(cs.tracker, WM_COMMAND, IDCANCEL, 0);
    cs.tracker = nullptr;
    LayoutMainWindow(hwnd);
}

void ReleaseSplitter() {
    if (gTrackerBrush)
        DeleteObject(gTrackerBrush);
    gTrackerBrush = nullptr;
}

} // namespace vantor
