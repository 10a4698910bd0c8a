// The main window's chrome in a real window: child windows, status fields, layout, splitters,
// tooltips, owner drawing and the coloured push buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "app/layout.h"
#include "app/chrome.h"
#include "host/editor_state.h"
#include "app/main_window.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "resources/command_ids.h"

using namespace vantor;

namespace {

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Removes a key with its subkeys (one level is all the tests create).
void DeleteKey(const char *path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        char name[256];
        while (RegEnumKeyA(key, 0, name, sizeof name) == ERROR_SUCCESS)
            if (RegDeleteKeyA(key, name) != ERROR_SUCCESS)
                break;
        RegCloseKey(key);
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, path);
}
constexpr char kKey[] = "Software\\Brenk Software\\Vantor V5";

class ChromeTest : public testing::Test {
protected:
    void SetUp() override {
        DeleteKey(kKey);
        lib_ = LoadLibraryA("CodeEdit44.dll");
        ASSERT_NE(lib_, nullptr);
        instance_ = GetModuleHandleA(nullptr);
        Editor().instance = instance_;
        ASSERT_TRUE(RegisterEditorClasses(instance_));
        hwnd_ = CreateMainWindow(instance_);
        ASSERT_NE(hwnd_, nullptr);
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        Pump();
    }
    void TearDown() override {
        if (hwnd_)
            DestroyWindow(hwnd_);
        Pump();
        if (lib_)
            FreeLibrary(lib_);
        DeleteKey(kKey);
    }
    // Gives the window exactly this client size and lays it out.
    void SetClientSize(int width, int height) {
        RECT r = {0, 0, width, height};
        AdjustWindowRectEx(&r, GetWindowLongA(hwnd_, GWL_STYLE), TRUE, GetWindowLongA(hwnd_, GWL_EXSTYLE));
        SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOMOVE);
        RECT client = {};
        GetClientRect(hwnd_, &client);
        // A menu that wraps changes the client height; the width is what the tests rely on.
        ASSERT_EQ(client.right, width);
        LayoutMainWindow(hwnd_);
        Pump();
    }
    RECT ClientRectOf(HWND child) {
        RECT r = {};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT *>(&r), 2);
        return r;
    }

    HMODULE lib_ = nullptr;
    HINSTANCE instance_ = nullptr;
    HWND hwnd_ = nullptr;
};

std::string ClassOf(HWND w) {
    char name[64] = {};
    GetClassNameA(w, name, sizeof name);
    return name;
}

TEST_F(ChromeTest, ChildWindowsHaveTheirClassesIdsAndStyles) {
    EditorState &ed = Editor();
    struct Case {
        const char *what;
        HWND window;
        const char *cls;
        int id;
        DWORD style, exStyle;
    };
    const DWORD topBar = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_ADJUSTABLE | CCS_NOPARENTALIGN | CCS_NORESIZE;
    const Case cases[] = {
        // Styles that the controls drop themselves (a status bar's border, scroll bars shown only
        // when needed, the combobox's edges) are not checked.
        {"status bar", ed.statusBar, STATUSCLASSNAMEA, 0, WS_CHILD | WS_CLIPSIBLINGS, 0},
        {"main toolbar", ed.mainToolbar, TOOLBARCLASSNAMEA, 0, topBar, 0},
        {"goto toolbar", ed.gotoToolbar, TOOLBARCLASSNAMEA, 0, topBar | TBSTYLE_LIST, 0},
        {"projects toolbar", ed.projectsToolbar, TOOLBARCLASSNAMEA, 0, topBar | TBSTYLE_LIST, 0},
        {"filter toolbar", ed.filterToolbar, TOOLBARCLASSNAMEA, 0,
         WS_BORDER | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_ADJUSTABLE, WS_EX_STATICEDGE},
        {"quick code", ed.quickCodeToolbar, TOOLBARCLASSNAMEA, 48,
         WS_BORDER | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS | CCS_VERT | CCS_TOP, 0},
        {"user code", ed.userCodeToolbar, TOOLBARCLASSNAMEA, 0,
         WS_BORDER | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS | CCS_VERT | CCS_TOP, 0},
        {"selector", ed.propSelector, "ComboBox", IDC_PROPERTIES_SELECTOR,
         CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWN, 0},
        {"list", ed.propList, "ListBox", IDC_PROPERTIES_LIST,
         WS_BORDER | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY,
         WS_EX_STATICEDGE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.window, nullptr);
        EXPECT_EQ(GetParent(c.window), hwnd_);
        EXPECT_EQ(lstrcmpiA(ClassOf(c.window).c_str(), c.cls), 0) << ClassOf(c.window);
        EXPECT_EQ(GetDlgCtrlID(c.window), c.id);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(c.window, GWL_STYLE)) & c.style, c.style);
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(c.window, GWL_EXSTYLE)) & c.exStyle, c.exStyle);
    }
    // The outline panes start hidden, with 15-pixel items.
    EXPECT_FALSE(IsWindowVisible(ed.propSelector));
    EXPECT_FALSE(IsWindowVisible(ed.propList));
    EXPECT_EQ(SendMessageA(ed.propList, LB_GETITEMHEIGHT, 0, 0), 15);
    EXPECT_EQ(SendMessageA(ed.propList, LB_GETHORIZONTALEXTENT, 0, 0), 150);
    EXPECT_NE(ed.picture9Bitmap, nullptr);
    BITMAP bm = {};
    GetObjectA(ed.picture9Bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 9);
    EXPECT_EQ(bm.bmHeight, 9);
}

TEST_F(ChromeTest, ToolbarButtonsCarryTheirCommandsAndImages) {
    struct Case {
        HWND *bar;
        int index, command, image;
    };
    EditorState &ed = Editor();
    const int kSep = -1;
    const Case cases[] = {
        {&ed.mainToolbar, 0, IDM_FILE_NEW, 0},
        {&ed.mainToolbar, 3, IDM_FILE_SAVE_ALL, 3},
        {&ed.mainToolbar, 4, 0, kSep},
        {&ed.mainToolbar, 5, IDM_EDIT_CUT, 4},
        {&ed.mainToolbar, 10, IDM_EDIT_REDO, 9},
        {&ed.mainToolbar, 11, 0, kSep},
        {&ed.mainToolbar, 15, IDM_EDIT_REPLACE, 13},
        {&ed.mainToolbar, 16, 0, kSep},
        {&ed.mainToolbar, 18, IDM_VIEW_QUICK_CODE, 15},
        {&ed.mainToolbar, 20, 0, kSep},
        {&ed.mainToolbar, 24, IDM_TB_DOS_CONSOLE, 20},
        {&ed.mainToolbar, 25, 0, kSep},
        {&ed.mainToolbar, 27, IDM_FILE_EXIT, 22},
        {&ed.quickCodeToolbar, 0, 7501, 0},
        {&ed.quickCodeToolbar, 12, 7513, 12},
        {&ed.userCodeToolbar, 0, 8501, 0},
        {&ed.userCodeToolbar, 39, 8540, 39},
        {&ed.gotoToolbar, 0, IDM_EDIT_GOTO, I_IMAGENONE},
        {&ed.gotoToolbar, 1, IDM_BUILD_COMPLETE, I_IMAGENONE},
        {&ed.projectsToolbar, 0, IDM_VIEW_PROJECT_TREE, I_IMAGENONE},
        {&ed.filterToolbar, 0, IDC_FILTER_ON, I_IMAGENONE},
        {&ed.filterToolbar, 1, 0, kSep},
        {&ed.filterToolbar, 2, IDC_FILTER_OFF, I_IMAGENONE},
    };
    EXPECT_EQ(SendMessageA(ed.mainToolbar, TB_BUTTONCOUNT, 0, 0), 28);
    EXPECT_EQ(SendMessageA(ed.quickCodeToolbar, TB_BUTTONCOUNT, 0, 0), 13);
    EXPECT_EQ(SendMessageA(ed.userCodeToolbar, TB_BUTTONCOUNT, 0, 0), 40);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.index << " command " << c.command);
        TBBUTTON b = {};
        ASSERT_TRUE(SendMessageA(*c.bar, TB_GETBUTTON, c.index, reinterpret_cast<LPARAM>(&b)));
        if (c.image == kSep) {
            EXPECT_TRUE(b.fsStyle & BTNS_SEP);
            continue;
        }
        EXPECT_EQ(b.idCommand, c.command);
        EXPECT_EQ(b.iBitmap, c.image);
        EXPECT_TRUE(b.fsState & TBSTATE_ENABLED);
    }
    // The text buttons show their captions.
    char text[32] = {};
    SendMessageA(ed.filterToolbar, TB_GETBUTTONTEXTA, IDC_FILTER_ON, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Filter On    ");
    SendMessageA(ed.gotoToolbar, TB_GETBUTTONTEXTA, IDM_BUILD_COMPLETE, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Build");
}

TEST_F(ChromeTest, StatusFieldsEndAtTheirEdges) {
    SetClientSize(800, 500);
    int edges[8] = {};
    ASSERT_EQ(SendMessageA(Editor().statusBar, SB_GETPARTS, 8, reinterpret_cast<LPARAM>(edges)), 8);
    const int expected[8] = {160, 420, 545, 710, 734, 758, 782, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(edges[i], expected[i]) << "field " << i;
    char text[64] = {};
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, " Row: 000001  of  000001    Col: 0001  of  0001");
}

TEST_F(ChromeTest, CodeBarsAndOutlineFollowTheShownPanes) {
    Settings &s = AppSettings();
    EditorState &ed = Editor();
    struct Case {
        bool tree, quick, user, props;
        int quickX, userX;
    };
    const Case cases[] = {
        {true, true, true, false, 149, 179},
        {false, true, true, true, 2, 32},
        {false, false, true, false, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tree " << c.tree << " quick " << c.quick << " user " << c.user);
        s.projectOn = c.tree;
        s.quickCOn = c.quick;
        s.userCOn = c.user;
        ed.propertiesShown = c.props;
        s.splitH = {0, 183, 143, 185};
        s.splitV = {142, 0, 144, 400};
        SetClientSize(700, 460);
        EXPECT_EQ(IsWindowVisible(ed.filterToolbar) != FALSE, c.tree);
        EXPECT_EQ(IsWindowVisible(ed.quickCodeToolbar) != FALSE, c.quick);
        EXPECT_EQ(IsWindowVisible(ed.userCodeToolbar) != FALSE, c.user);
        EXPECT_EQ(IsWindowVisible(ed.propList) != FALSE, c.props);
        if (c.quick) {
            EXPECT_EQ(ClientRectOf(ed.quickCodeToolbar).left, c.quickX);
        }
        EXPECT_EQ(ClientRectOf(ed.userCodeToolbar).left, c.userX);
        EXPECT_EQ(ClientRectOf(ed.userCodeToolbar).right - c.userX, 23);
        EXPECT_EQ(s.splitH.right, 142);
        if (c.props) {
            RECT list = ClientRectOf(ed.propList);
            EXPECT_EQ(list.right - list.left, 129);
            // The list sits right of the tab area: client width less its 130 pixels, plus 2.
            EXPECT_EQ(list.left, 700 - 130 + 2);
        }
    }
    // The main toolbar ends at its last button, the goto bar one pixel after it.
    RECT main = ClientRectOf(ed.mainToolbar), go = ClientRectOf(ed.gotoToolbar),
         projects = ClientRectOf(ed.projectsToolbar);
    RECT last = {};
    SendMessageA(ed.mainToolbar, TB_GETITEMRECT, 27, reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(main.right, last.right);
    EXPECT_EQ(main.top, -1);
    EXPECT_EQ(main.bottom - main.top, 24);
    EXPECT_EQ(go.left, main.right + 1);
    EXPECT_EQ(projects.left, go.right + 1);
}

TEST_F(ChromeTest, DraggingTheSplittersMovesThemInMemory) {
    Settings &s = AppSettings();
    s.projectOn = 1;
    s.splitH = {0, 183, 143, 185};
    s.splitV = {142, 0, 144, 400};
    SetClientSize(700, 460);
    // Hovering the horizontal bar takes the mouse; dragging moves the bar and shows the tracker.
    SendMessageA(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(50, 183));
    EXPECT_EQ(GetCapture(), hwnd_);
    SendMessageA(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 250));
    EXPECT_EQ(s.splitH.top, 249);
    EXPECT_EQ(s.splitH.bottom, 251);
    HWND tracker = FindWindowExA(nullptr, nullptr, MAKEINTRESOURCEA(32770), nullptr);
    while (tracker && GetWindow(tracker, GW_OWNER) != hwnd_)
        tracker = FindWindowExA(nullptr, tracker, MAKEINTRESOURCEA(32770), nullptr);
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(IsWindowVisible(tracker));
    RECT tr = {};
    GetWindowRect(tracker, &tr);
    EXPECT_EQ(tr.bottom - tr.top, 2);
    EXPECT_EQ(tr.right - tr.left, 140);
    // Past the vertical bar the horizontal one stays where it was.
    SendMessageA(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(160, 300));
    EXPECT_EQ(s.splitH.top, 249);
    SendMessageA(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(160, 300));
    EXPECT_NE(GetCapture(), hwnd_);
    EXPECT_FALSE(IsWindow(tracker));
    // The file list now starts below the moved bar.
    RECT filter = ClientRectOf(Editor().filterToolbar);
    EXPECT_EQ(filter.right - filter.left, 141);

    // The vertical bar: hover, drag right, release; the layout widens the left pane.
    SendMessageA(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(142, 300));
    EXPECT_EQ(GetCapture(), hwnd_);
    SendMessageA(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(220, 300));
    EXPECT_EQ(s.splitV.left, 219);
    EXPECT_EQ(s.splitV.right, 221);
    SendMessageA(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(220, 300));
    filter = ClientRectOf(Editor().filterToolbar);
    EXPECT_EQ(filter.right - filter.left, 218);
    EXPECT_EQ(s.splitH.right, 219);
    // A drag in the top 24 pixels is ignored.
    SendMessageA(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(219, 300));
    SendMessageA(hwnd_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 10));
    EXPECT_EQ(s.splitV.left, 219);
    SendMessageA(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(300, 10));
}

TEST_F(ChromeTest, TheWindowKeepsAMinimumSizeAndEveryPaneStaysReachable) {
    SetWindowPos(hwnd_, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOMOVE);
    RECT window = {};
    GetWindowRect(hwnd_, &window);
    EXPECT_EQ(window.right - window.left, kMinWindowWidth);
    EXPECT_EQ(window.bottom - window.top, kMinWindowHeight);
    // A bar stored on a wider screen, or dragged far right before the window shrank.
    Settings &s = AppSettings();
    s.projectOn = 1;
    s.splitV = {2000, 0, 2002, 400};
    SetClientSize(700, 460);
    HWND tabs = GetDlgItem(hwnd_, 702);
    RECT tabRect = ClientRectOf(tabs);
    EXPECT_GE(tabRect.right - tabRect.left, kMinDocumentWidth);
    EXPECT_LE(s.splitV.right, 700 - kMinDocumentWidth);
    // The bar is where the mouse finds it again.
    const int x = (s.splitV.left + s.splitV.right) / 2;
    EXPECT_EQ(ChildWindowFromPointEx(hwnd_, POINT{x, 300}, CWP_SKIPINVISIBLE), hwnd_);
    SendMessageA(hwnd_, WM_MOUSEMOVE, 0, MAKELPARAM(x, 300));
    EXPECT_EQ(GetCapture(), hwnd_);
    SendMessageA(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(x, 300));
    ReleaseCapture();
}

std::string ToolTip(HWND hwnd, int command, UINT code) {
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = Editor().mainToolbar;
    info.hdr.idFrom = command;
    info.hdr.code = code;
    OnToolTipText(hwnd, &info.hdr);
    return info.lpszText ? info.lpszText : "";
}

TEST_F(ChromeTest, ToolTipsComeFromTheStringTableAndUserCodeNames) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Brenk Software\\Vantor V5\\User Defined Names", 0, nullptr,
                              0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const char name[] = "Open file";
    RegSetValueExA(key, "1c07", 0, REG_SZ, reinterpret_cast<const BYTE *>(name), sizeof name - 1); // no zero, as stored
    std::string longName(100, 'x');
    RegSetValueExA(key, "1c40", 0, REG_SZ, reinterpret_cast<const BYTE *>(longName.data()), 100);
    RegCloseKey(key);
    struct Case {
        int command;
        const char *text;
    };
    const Case cases[] = {
        {IDM_FILE_NEW, "New"},
        {IDM_FILE_EXIT, "Exit this edit program"},
        {IDM_TB_SYNTAX, "Toggle highlite"},
        {IDM_BUILD_COMPLETE, "Assemble/Link Projects"},
        {7501, "Insert include's & includelib's"},
        {7513, "Sample Pgm For All The Above"},
        {8507, "Open file"},
        {8508, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ToolTip(hwnd_, c.command, TTN_NEEDTEXTA), c.text);
    }
    EXPECT_EQ(ToolTip(hwnd_, 8540, TTN_NEEDTEXTA), std::string(64, 'x'));
    // The request reaches the chrome through the main window's notification routing.
    NMTTDISPINFOA routed = {};
    routed.hdr.hwndFrom = Editor().quickCodeToolbar;
    routed.hdr.idFrom = 7511;
    routed.hdr.code = TTN_NEEDTEXTA;
    SendMessageA(hwnd_, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&routed));
    ASSERT_NE(routed.lpszText, nullptr);
    EXPECT_STREQ(routed.lpszText, "Print");
    // Every tooltip request lets the mouse go.
    SetCapture(hwnd_);
    ToolTip(hwnd_, IDM_FILE_OPEN, TTN_NEEDTEXTA);
    EXPECT_NE(GetCapture(), hwnd_);
}

COLORREF PixelOf(HWND w, int x, int y) {
    HDC dc = GetDC(w);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
}

TEST_F(ChromeTest, OutlineListDrawsSelectionBlueAndOthersInTreeColours) {
    EditorState &ed = Editor();
    ed.propertiesShown = true;
    SetClientSize(700, 460);
    SendMessageA(ed.propList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Alpha PROC"));
    SendMessageA(ed.propList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Beta PROC"));
    SendMessageA(ed.propList, LB_SETCURSEL, 1, 0);
    RedrawWindow(ed.propList, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Pump();
    // Sample the right part of each item, away from the text and the frame.
    EXPECT_EQ(PixelOf(ed.propList, 120, 7), AppSettings().colorsMisc[5] & 0xFFFFFF);
    EXPECT_EQ(PixelOf(ed.propList, 120, 15 + 7), 0x800000u);
}

// A dialog stand-in that records the commands its coloured button sends.
int gLastCommand = 0;
LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND)
        gLastCommand = LOWORD(wParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(ChromeTest, ColouredButtonsPaintTheirSchemeAndReportClicks) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecorderProc;
    wc.hInstance = instance_;
    wc.lpszClassName = "ChromeTestRecorder";
    RegisterClassA(&wc);
    HWND owner = CreateWindowA("ChromeTestRecorder", "", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                               instance_, nullptr);
    ASSERT_NE(owner, nullptr);
    struct Case {
        ButtonScheme scheme;
        COLORREF face;
    };
    const Case cases[] = {
        {ButtonScheme::Accept, 0xB0B000}, {ButtonScheme::Close, 0x6464FF},  {ButtonScheme::Green, 0xC1FFC1},
        {ButtonScheme::Dark, 0x000000},   {ButtonScheme::Orange, 0x95CAFF},
    };
    int id = 700;
    for (const Case &c : cases) {
        SCOPED_TRACE(id);
        HWND button = CreateWindowA("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30, owner,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        MakeColoredButton(button, c.scheme);
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(PixelOf(button, 6, 6), c.face);
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        EXPECT_EQ(PixelOf(button, 6, 6), kPressedFace);
        gLastCommand = 0;
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(gLastCommand, id);
        EXPECT_EQ(PixelOf(button, 6, 6), c.face);
        EXPECT_EQ(SendMessageA(button, WM_GETDLGCODE, 0, 0), 1);
        DestroyWindow(button);
        ++id;
    }
    // A disabled accept button turns light grey.
    HWND undo = CreateWindowA("BUTTON", "Undo Chg", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 10, 80, 30, owner, nullptr,
                              instance_, nullptr);
    MakeColoredButton(undo, ButtonScheme::Accept);
    RedrawWindow(undo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(PixelOf(undo, 6, 6), 0xC9C9C9u);
    DestroyWindow(owner);
}

// Counts pixels of one colour inside a rectangle of a window.
int CountPixels(HWND w, const RECT &r, COLORREF colour) {
    HDC dc = GetDC(w);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += GetPixel(dc, x, y) == colour;
    ReleaseDC(w, dc);
    return n;
}

TEST_F(ChromeTest, ModifiedTabTextTurnsRedAndBack) {
    HWND tabs = TabControl();
    ASSERT_NE(tabs, nullptr);
    HWND edit = CurrentEdit();
    ASSERT_NE(edit, nullptr);
    RECT item = {};
    ASSERT_TRUE(TabCtrl_GetItemRect(tabs, CurrentTab(), &item));
    auto redraw = [&] {
        RedrawWindow(tabs, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        Pump();
    };
    redraw();
    EXPECT_EQ(CountPixels(tabs, item, 0x0000FF), 0);
    EXPECT_GT(CountPixels(tabs, item, 0x000000), 0); // black text on white
    EXPECT_GT(CountPixels(tabs, item, 0xFFFFFF), 0);
    // "Lines" shows the line-number state in its background.
    RECT lines = {};
    ASSERT_TRUE(TabCtrl_GetItemRect(tabs, 0, &lines));
    const auto &misc = AppSettings().colorsMisc;
    struct Case {
        bool shown;
        COLORREF back;
    };
    for (const Case &c : {Case{true, misc[3] & 0xFFFFFF}, Case{false, misc[2] & 0xFFFFFF}}) {
        Editor().lineNumbersShown = c.shown;
        redraw();
        int area = (lines.right - lines.left) * (lines.bottom - lines.top);
        EXPECT_GT(CountPixels(tabs, lines, c.back), area / 3) << "shown " << c.shown;
    }

    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    if (!SendMessageA(edit, EM_GETMODIFY, 0, 0))
        GTEST_SKIP() << "this edit control build keeps no modified flag";
    redraw();
    EXPECT_GT(CountPixels(tabs, item, 0x0000FF), 0);
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    redraw();
    EXPECT_EQ(CountPixels(tabs, item, 0x0000FF), 0);
}

TEST_F(ChromeTest, TabControlAndEditFillTheDocumentArea) {
    Settings &s = AppSettings();
    EditorState &ed = Editor();
    struct Case {
        bool tree, quick, user, props;
        int tabX, tabWidth, editX, editWidth;
    };
    const Case cases[] = {
        {true, false, true, false, 172, 528, 2, 527},
        {false, false, false, false, 0, 700, 1, 700},
        {true, true, true, true, 202, 368, 2, 367},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "tree " << c.tree << " quick " << c.quick << " user " << c.user);
        s.projectOn = c.tree;
        s.quickCOn = c.quick;
        s.userCOn = c.user;
        ed.propertiesShown = c.props;
        s.splitH = {0, 183, 143, 185};
        s.splitV = {142, 0, 144, 400};
        SetClientSize(700, 460);
        RECT tab = ClientRectOf(TabControl());
        EXPECT_EQ(tab.left, c.tabX);
        EXPECT_EQ(tab.right - tab.left, c.tabWidth);
        RECT edit = {};
        GetWindowRect(CurrentEdit(), &edit);
        MapWindowPoints(nullptr, TabControl(), reinterpret_cast<POINT *>(&edit), 2);
        EXPECT_EQ(edit.left, c.editX);
        EXPECT_EQ(edit.top, 0);
        EXPECT_EQ(edit.right - edit.left, c.editWidth);
        // The tab row lies below the edit control, inside the tab control.
        RECT row = {};
        TabCtrl_GetItemRect(TabControl(), 1, &row);
        EXPECT_GE(row.top, edit.bottom);
        EXPECT_LE(row.bottom, tab.bottom - tab.top);
    }
}

TEST_F(ChromeTest, CaretMovesUpdateTheRowAndRememberTheSelection) {
    codeedit::SelChangeInfo info = {};
    info.sel.nmhdr.hwndFrom = CurrentEdit();
    info.sel.nmhdr.code = EN_SELCHANGE;
    info.sel.chrg.cpMin = 104;
    info.sel.chrg.cpMax = 110;
    info.currentLine = 11;
    info.lineLength = 21;
    info.lineStart = 100;
    info.lineCount = 250;
    OnEditSelChange(hwnd_, info);
    char text[64] = {};
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, " Row: 000012  of  000250    Col: 0005  of  0020");
    EXPECT_EQ(Editor().caretColumn, 5);
    EXPECT_EQ(Editor().selectionLength, 6);
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "File size: = 0");
}

TEST_F(ChromeTest, RowCountsTheLineAndANewDocumentShowsItsOwn) {
    HWND edit = CurrentEdit();
    SetWindowTextA(edit, "one\r\ntwo\r\nthree");
    char text[64] = {};
    // The last line has no line break but still counts all its characters.
    SendMessageA(edit, EM_SETSEL, 6, 6);
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, " Row: 000002  of  000003    Col: 0003  of  0003");
    SendMessageA(edit, EM_SETSEL, 13, 13);
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    ASSERT_STREQ(text, " Row: 000003  of  000003    Col: 0006  of  0005");

    SendMessageA(hwnd_, WM_COMMAND, IDM_FILE_NEW, 0);
    ASSERT_NE(CurrentEdit(), edit);
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, " Row: 000001  of  000001    Col: 0001  of  0000");
    SendMessageA(Editor().statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "File size: = 0");
}

TEST_F(ChromeTest, ListsTakeTheTreeColoursWhileTheOutlineIsShown) {
    EditorState &ed = Editor();
    HDC dc = GetDC(ed.propList);
    ed.propertiesShown = false;
    EXPECT_NE(
        SendMessageA(hwnd_, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(ed.propList)),
        reinterpret_cast<LRESULT>(ed.listBrush));
    ed.propertiesShown = true;
    EXPECT_EQ(
        SendMessageA(hwnd_, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(ed.propList)),
        reinterpret_cast<LRESULT>(ed.listBrush));
    EXPECT_EQ(GetTextColor(dc), AppSettings().colorsMisc[10] & 0xFFFFFF);
    EXPECT_EQ(GetBkColor(dc), AppSettings().colorsMisc[5] & 0xFFFFFF);
    ReleaseDC(ed.propList, dc);
    ed.propertiesShown = false;
}

TEST_F(ChromeTest, CaptionActivationIsLeftToTheApplication) {
    EXPECT_EQ(SendMessageA(hwnd_, WM_NCACTIVATE, FALSE, 0), 1);
    EXPECT_EQ(SendMessageA(hwnd_, WM_NCACTIVATE, TRUE, 0), 1);
}

} // namespace
