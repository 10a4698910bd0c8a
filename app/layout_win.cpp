// One layout pass over the main window's real windows.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "app/dpi.h"
#include "host/dpi_win.h"
#include "codeedit/editctl.h"
#include "app/chrome.h"
#include "app/chrome_state.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "core/settings.h"

namespace vantor {
namespace {

constexpr int kTabControlId = 702;
constexpr int kTreeId = 44, kFileListId = 45;
constexpr int kDefaultTabItemHeight = 16; // the tab control's fixed item height
constexpr char kEditClass[] = "CodeEdit44";
constexpr char kBuildClass[] = "Build";
constexpr int kTopBarHeight = 24;

void Place(HWND window, const Box &b) {
    if (window)
        MoveWindow(window, b.x, b.y, std::max(0, b.width), std::max(0, b.height), TRUE);
}

void Show(HWND window, bool shown) {
    if (window)
        ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
}

int WindowHeight(HWND window) {
    RECT r = {};
    if (!window || !GetWindowRect(window, &r))
        return 0;
    return r.bottom - r.top;
}

int ButtonRight(HWND bar, int index) {
    RECT r = {};
    if (!bar || !SendMessageA(bar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)))
        return 0;
    return r.right;
}

Edges ToEdges(const Rect32 &r) {
    return {r.left, r.top, r.right, r.bottom};
}
Rect32 ToRect(const Edges &e) {
    return {e.left, e.top, e.right, e.bottom};
}

HWND BuildWindow(HWND mainWindow) {
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, kBuildClass, nullptr)) != nullptr)
        if (GetWindow(w, GW_OWNER) == mainWindow)
            return w;
    return nullptr;
}

// Step 2: the three top bars side by side.
void PlaceTopBars() {
    EditorState &ed = Editor();
    if (!ed.mainToolbar)
        return;
    SendMessageA(ed.mainToolbar, TB_AUTOSIZE, 0, 0);
    int count = static_cast<int>(SendMessageA(ed.mainToolbar, TB_BUTTONCOUNT, 0, 0));
    int x = ButtonRight(ed.mainToolbar, count - 1);
    const int barHeight = ScaleToDpi(kTopBarHeight, EditorDpi());
    MoveWindow(ed.mainToolbar, 0, -1, x, barHeight, TRUE);
    x += 1;
    int gotoWidth = ButtonRight(ed.gotoToolbar, 1);
    if (ed.gotoToolbar)
        MoveWindow(ed.gotoToolbar, x, -1, gotoWidth, barHeight, TRUE);
    x += gotoWidth + 1;
    if (ed.projectsToolbar)
        MoveWindow(ed.projectsToolbar, x, -1, ScaleToDpi(1200, EditorDpi()), barHeight, TRUE);
}

} // namespace

HWND CurrentEditControl(HWND mainWindow) {
    if (Editor().currentEdit)
        return Editor().currentEdit;
    // While the tabs are being made: the visible edit control inside the tab control.
    HWND tabs = GetDlgItem(mainWindow, kTabControlId);
    for (HWND child = tabs ? GetWindow(tabs, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, kEditClass) == 0 && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

void LayoutMainWindow(HWND hwnd) {
    EditorState &ed = Editor();
    const FeatureHooks &hooks = Hooks();
    Settings &s = AppSettings();
    RECT client = {};
    GetClientRect(hwnd, &client);
    HWND edit = CurrentEditControl(hwnd);

    // 1. Status fields and their texts.
    if (ed.statusBar) {
        auto edges = StatusFieldEdges(client.right, EditorDpi());
        SendMessageA(ed.statusBar, SB_SETPARTS, kStatusFields, reinterpret_cast<LPARAM>(edges.data()));
        SendMessageA(ed.statusBar, WM_SIZE, 0, 0);
        if (edit)
            ShowDocumentLength(hwnd, static_cast<std::uint32_t>(editctl::GetDiskLength(edit)));
        SendMessageA(ed.statusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(StatusRowText()));
    }
    // 2. The top bars.
    PlaceTopBars();
    // 3. What is shown.
    LayoutInput in;
    in.dpi = EditorDpi();
    in.treeShown = s.projectOn != 0;
    in.quickCodeShown = s.quickCOn != 0;
    in.userCodeShown = s.userCOn != 0;
    in.propertiesShown = ed.propertiesShown;
    in.resultsShown = hooks.resultsPaneShown && hooks.resultsPaneShown();
    if (HWND frame = BuildWindow(hwnd); frame && IsWindowVisible(frame))
        in.buildWindow = BuildWindowPlace(client.right, 0); // where step 11 puts it, in client coordinates
    HWND tree = GetDlgItem(hwnd, kTreeId), fileList = GetDlgItem(hwnd, kFileListId);
    Show(tree, in.treeShown);
    Show(fileList, in.treeShown);
    Show(ed.filterToolbar, in.treeShown);
    Show(ed.quickCodeToolbar, in.quickCodeShown);
    Show(ed.userCodeToolbar, in.userCodeShown);
    // 4-10. The panes.
    in.clientWidth = client.right;
    in.clientHeight = client.bottom;
    in.statusHeight = WindowHeight(ed.statusBar);
    in.toolbarHeight = WindowHeight(ed.mainToolbar);
    HWND tabs = GetDlgItem(hwnd, kTabControlId);
    RECT item = {};
    in.tabItemHeight = tabs && TabCtrl_GetItemRect(tabs, 1, &item) ? item.bottom - item.top : kDefaultTabItemHeight;
    Edges splitH = ToEdges(s.splitH), splitV = ToEdges(s.splitV);
    LayoutResult r = ComputeLayout(in, splitH, splitV);
    s.splitH = ToRect(splitH);
    s.splitV = ToRect(splitV);

    Place(tree, r.tree);
    Place(fileList, r.fileList);
    if (fileList && ListView_GetColumnWidth(fileList, 0) != r.fileListColumn)
        ListView_SetColumnWidth(fileList, 0, r.fileListColumn);
    Place(tabs, r.tabs);
    if (edit && GetParent(edit) == tabs)
        Place(edit, r.edit);
    Place(ed.filterToolbar, r.filter);
    if (ed.filterToolbar)
        SendMessageA(ed.filterToolbar, TB_SETBUTTONSIZE, 0, MAKELONG(r.filterButtonWidth, r.filterButtonHeight));
    Place(ed.quickCodeToolbar, r.quickCode);
    Place(ed.userCodeToolbar, r.userCode);
    if (in.propertiesShown) {
        Place(ed.propSelector, r.selector);
        Place(ed.propList, r.list);
    }
    Show(ed.propSelector, in.propertiesShown);
    Show(ed.propList, in.propertiesShown);
    if (in.resultsShown)
        Place(hooks.resultsPane ? hooks.resultsPane() : nullptr, r.results);

    // 11. The build window at the top right of the client area.
    if (HWND build = BuildWindow(hwnd)) {
        POINT topRight = {client.right, 0};
        ClientToScreen(hwnd, &topRight);
        Box b = BuildWindowPlace(topRight.x, topRight.y);
        MoveWindow(build, b.x, b.y, b.width, b.height, TRUE);
    }
    // 12. Open tool windows follow the edit control's size.
    if (Chrome().sizeToolWindows && edit) {
        RECT ec = {};
        GetClientRect(edit, &ec);
        Chrome().sizeToolWindows(ec.right, ec.bottom);
    }
}

} // namespace vantor
