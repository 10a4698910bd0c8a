// The MDI samples: what the MDI templates build, ready to run. Built twice: with
// MDI_SAMPLE_EDIT each child holds an edit control (MdiEditSample), without it the
// children paint their own text (MdiPlainSample).
#include <windows.h>

#include <string>

#include "tools/programs/mdi_sample_ids.h"
#include "core/exception_barrier.h"

using namespace vantor::programs;

namespace {

#ifdef MDI_SAMPLE_EDIT
// Runs a small MDI application around one frame window, whose menu commands create, close, tile
// and cascade child documents. WinMain registers the frame and child classes, builds the menu,
// creates the frame and then opens a first child before it enters the message loop. FrameProc
// creates the MDI client while the frame itself is being created and stores it in gClient, which
// NewChild, the commands and the loop use afterwards. The menu therefore has to exist before the
// frame, and the frame before the first child.
constexpr const char *kCaption = kMdiEditCaption;
constexpr const char kFrameClass[] = "VantorMdiEditFrame";
constexpr const char kChildClass[] = "VantorMdiEditChild";
#else
constexpr const char *kCaption = kMdiPlainCaption;
constexpr const char kFrameClass[] = "VantorMdiPlainFrame";
constexpr const char kChildClass[] = "VantorMdiPlainChild";
#endif

// Set in the frame's WM_CREATE; NewChild needs it as the parent of the new child.
HWND gClient = nullptr;
HMENU gWindowMenu = nullptr; // where the client lists its children
// Counts the children opened so far, not those still open: after closing "Document 2" the next one
// is still "Document 3", so titles do not repeat within a run.
int gChildCount = 0;

void NewChild() {
    std::string title = "Document " + std::to_string(++gChildCount);
    // Style 0 leaves the child with the standard MDI child styles, and CW_USEDEFAULT lets the
    // client stagger and size it.
    CreateMDIWindowA(kChildClass, title.c_str(), 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                     gClient, GetModuleHandleA(nullptr), 0);
}

// Returns the menu bar and hands the Window popup back through windowMenu. Both popups belong to
// the bar once appended, and the bar goes with the frame it is attached to, so nothing here
// destroys them.
HMENU MakeMenu(HMENU &windowMenu) {
    HMENU file = CreatePopupMenu();
    // The text after the tab is display only; the accelerator table in WinMain makes Ctrl+N work.
    AppendMenuA(file, MF_STRING, kMdiNewChild, "&New\tCtrl+N");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kMdiExit, "E&xit");
    windowMenu = CreatePopupMenu();
    AppendMenuA(windowMenu, MF_STRING, kMdiNewChild, "&New Child");
    AppendMenuA(windowMenu, MF_STRING, kMdiCloseChild, "&Close Child");
    AppendMenuA(windowMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(windowMenu, MF_STRING, kMdiCascade, "&Cascade");
    AppendMenuA(windowMenu, MF_STRING, kMdiTileHorz, "Tile &Horizontally");
    AppendMenuA(windowMenu, MF_STRING, kMdiTileVert, "Tile &Vertically");
    AppendMenuA(windowMenu, MF_STRING, kMdiArrange, "&Arrange Icons");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), "&Window");
    return bar;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        CLIENTCREATESTRUCT ccs{};
        ccs.hWindowMenu = gWindowMenu;
        // The client numbers its entries in the Window menu upwards from this id: 5000, 5001 and
        // so on. The menu commands end at 1007, so the two ranges do not meet.
        ccs.idFirstChild = kMdiFirstChild;
        // Created with no size, because DefFrameProcA fits the client to the frame whenever it
        // handles the frame's WM_SIZE.
        gClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0, 0, 0, 0, hwnd,
                                  nullptr, GetModuleHandleA(nullptr), &ccs);
        // Returning -1 makes the creation of the frame fail, and WinMain then ends with 1.
        return gClient ? 0 : -1;
    }
    case WM_COMMAND: {
        HWND active = reinterpret_cast<HWND>(SendMessageA(gClient, WM_MDIGETACTIVE, 0, 0));
        switch (LOWORD(wParam)) {
        case kMdiNewChild:
            NewChild();
            return 0;
        case kMdiCloseChild:
            // With no child open, active is null and the command does nothing.
            if (active)
                SendMessageA(gClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(active), 0);
            return 0;
        case kMdiCascade:
            SendMessageA(gClient, WM_MDICASCADE, 0, 0);
            return 0;
        case kMdiTileHorz:
            SendMessageA(gClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
            return 0;
        case kMdiTileVert:
            SendMessageA(gClient, WM_MDITILE, MDITILE_VERTICAL, 0);
            return 0;
        case kMdiArrange:
            SendMessageA(gClient, WM_MDIICONARRANGE, 0, 0);
            return 0;
        case kMdiExit:
            // Leads to WM_DESTROY below, which posts the quit message that ends the loop.
            DestroyWindow(hwnd);
            return 0;
        }
        break; // the Window menu's child entries go on to DefFrameProc
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    // An MDI frame must end here and not in DefWindowProcA: this call sizes the client and
    // activates the child picked in the Window menu.
    return DefFrameProcA(hwnd, gClient, msg, wParam, lParam);
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
#ifdef MDI_SAMPLE_EDIT
    case WM_CREATE: {
        // Starts with no size; the WM_SIZE that follows makes it fill the child.
        HWND edit = CreateWindowExA(0, "EDIT", "Type here.\r\n",
                                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                        ES_AUTOHSCROLL | ES_WANTRETURN,
                                    0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMdiChildEdit)),
                                    GetModuleHandleA(nullptr), nullptr);
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        break;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hwnd, kMdiChildEdit), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        break; // DefMDIChildProc must see WM_SIZE too
    case WM_SETFOCUS:
        // Passes the keyboard focus on to the edit control, so that typing goes there when the
        // child is given the focus.
        SetFocus(GetDlgItem(hwnd, kMdiChildEdit));
        return 0;
#else
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        char title[64] = {};
        GetWindowTextA(hwnd, title, sizeof title);
        std::string text = std::string(title) + "\nPainted by its own window procedure.";
        SetBkMode(dc, TRANSPARENT);
        DrawTextA(dc, text.c_str(), -1, &r, DT_CENTER | DT_WORDBREAK);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        // The text is centred, so a new width moves all of it. The class has no redraw style, and
        // without this call just the newly uncovered part would be repainted.
        InvalidateRect(hwnd, nullptr, TRUE);
        break;
#endif
    }
    return DefMDIChildProcA(hwnd, msg, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = vantor::GuardedWindowProc<FrameProc>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = kFrameClass;
    if (!RegisterClassA(&wc))
        return 1;
    // The same structure serves for the child class: instance, cursor and icon carry over, and the
    // three fields that differ are replaced.
    wc.lpfnWndProc = vantor::GuardedWindowProc<ChildProc>;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kChildClass;
    if (!RegisterClassA(&wc))
        return 1;
    // Has to come before CreateWindowExA, since the frame's WM_CREATE reads gWindowMenu.
    HMENU bar = MakeMenu(gWindowMenu);
    HWND frame = CreateWindowExA(0, kFrameClass, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 640, 480, nullptr, bar, instance, nullptr);
    if (!frame)
        return 1;
    ShowWindow(frame, show);
    UpdateWindow(frame);
    NewChild();
    ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', kMdiNewChild}};
    HACCEL accel = CreateAcceleratorTableA(keys, 1);
    MSG msg;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // The MDI keys such as Ctrl+F4 are tried first, then Ctrl+N. A message that either call
        // handles must not be dispatched as well, or the key would also reach the focused window.
        if (TranslateMDISysAccel(gClient, &msg) || TranslateAcceleratorA(frame, accel, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DestroyAcceleratorTable(accel);
    return static_cast<int>(msg.wParam);
}
