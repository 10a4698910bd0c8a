// Creation and release of the chrome's windows, fonts, bitmaps and brushes.
#include <windows.h>

#include <commctrl.h>

#include <cstring>

#include "app/chrome.h"
#include "host/dpi_win.h"
#include "app/chrome_state.h"
#include "app/frame_events.h"
#include "host/editor_state.h"
#include "host/feature_hooks.h"
#include "core/settings.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr char kSansSerif[] = "MS Sans Serif";
constexpr char kTahoma[] = "Tahoma";
constexpr int kListExtent = 150;

HFONT MakeFont(const char *face, int height, int weight) {
    LOGFONTA lf = {};
    lf.lfHeight = FontHeightForDpi(height);
    lf.lfWeight = weight;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&lf);
}

LOGFONTA ToLogFont(const FontImage &image) {
    static_assert(sizeof(LOGFONTA) == sizeof(FontImage), "stored fonts are LOGFONTA images");
    LOGFONTA lf;
    std::memcpy(&lf, &image, sizeof lf);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return lf;
}

void SetFont(HWND window, HFONT font) {
    if (window && font)
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void DeleteFont(HFONT &font) {
    if (font)
        DeleteObject(font);
    font = nullptr;
}

} // namespace

ChromeState &ChromeData() {
    static ChromeState state;
    return state;
}

bool CreateChromeWindows(HWND hwnd) {
    EditorState &ed = Editor();
    ChromeState &cs = ChromeData();
    cs = ChromeState();
    cs.instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE));

    ed.statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 0,
                                   0, 0, 0, hwnd, nullptr, cs.instance, nullptr);
    if (!ed.statusBar)
        return false;
    Raise(Hooks().statusBarCreated, ed.statusBar);
    if (!CreateMainToolbar(hwnd))
        return false;
    CreateOtherToolbars(hwnd);

    ed.propSelector =
        CreateWindowExA(WS_EX_CLIENTEDGE, "combobox", nullptr,
                        WS_CHILD | WS_VSCROLL | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | CBS_DROPDOWN, 522, 24, 194, 210,
                        hwnd, reinterpret_cast<HMENU>(IDC_PROPERTIES_SELECTOR), cs.instance, nullptr);
    ed.propList =
        CreateWindowExA(WS_EX_STATICEDGE, "LISTBOX", nullptr,
                        WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                            LBS_OWNERDRAWFIXED | LBS_SORT | LBS_NOTIFY,
                        522, 24, 194, 429, hwnd, reinterpret_cast<HMENU>(IDC_PROPERTIES_LIST), cs.instance, nullptr);
    if (ed.propList)
        SendMessageA(ed.propList, LB_SETHORIZONTALEXTENT, kListExtent, 0);
    Raise(Hooks().propertiesCreated, ed.propSelector, ed.propList);

    ed.picture9Bitmap =
        static_cast<HBITMAP>(LoadImageA(cs.instance, MAKEINTRESOURCEA(IDB_PICTURE9), IMAGE_BITMAP, 9, 9, 0));
    return true;
}

void CreateChromeFonts(HWND hwnd) {
    EditorState &ed = Editor();
    const Settings &s = AppSettings();
    ed.buttonFont = MakeFont(kSansSerif, 14, 600);
    ed.listFont = MakeFont(kSansSerif, -12, 500);
    ed.toolbarFont = MakeFont(kSansSerif, -12, 600);
    ed.smallFont = MakeFont(kSansSerif, -8, 400);
    ed.buildFont = MakeFont(kTahoma, -13, 500);
    LOGFONTA tree = ToLogFont(s.fontTree);
    tree.lfHeight = FontHeightForDpi(tree.lfHeight);
    ed.treeFont = CreateFontIndirectA(&tree);

    SetFont(ed.gotoToolbar, ed.toolbarFont);
    SetFont(ed.projectsToolbar, ed.toolbarFont);
    SetFont(ed.filterToolbar, ed.smallFont);
    SetFont(ed.propSelector, ed.listFont);
    SetFont(ed.propList, ed.listFont);
}

void RecreateChromeFonts(HWND hwnd) {
    EditorState &ed = Editor();
    HFONT old[] = {ed.buttonFont, ed.listFont, ed.toolbarFont, ed.smallFont, ed.buildFont, ed.treeFont};
    CreateChromeFonts(hwnd);
    SetFont(ed.tabControl, ed.smallFont);
    Raise(Hooks().chromeFontsRecreated, hwnd);
    // Every holder has the new handles now.
    for (HFONT f : old)
        if (f)
            DeleteObject(f);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void InitLayoutConstants(HWND hwnd) {
    EditorState &ed = Editor();
    RECT bar = {};
    if (ed.mainToolbar)
        GetWindowRect(ed.mainToolbar, &bar);
    ChromeData().trackerOffset = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) +
                                 GetSystemMetrics(SM_CYFRAME) + (bar.bottom - bar.top) + 4;
    if (ed.listBrush)
        DeleteObject(ed.listBrush);
    ed.listBrush = CreateSolidBrush(AppSettings().colorsMisc[5] & 0xFFFFFF);
}

void DestroyChrome(HWND hwnd) {
    EditorState &ed = Editor();
    ChromeState &cs = ChromeData();
    if (cs.tracker)
        DestroyWindow(cs.tracker);
    cs.tracker = nullptr;
    ReleaseSplitter();
    for (HFONT *f : {&ed.buttonFont, &ed.listFont, &ed.toolbarFont, &ed.smallFont, &ed.buildFont, &ed.treeFont})
        DeleteFont(*f);
    for (HBITMAP *b : {&cs.mainBitmap, &cs.quickBitmap, &cs.userBitmap, &ed.picture9Bitmap}) {
        if (*b)
            DeleteObject(*b);
        *b = nullptr;
    }
    if (ed.listBrush)
        DeleteObject(ed.listBrush);
    ed.listBrush = nullptr;
    ed.statusBar = ed.mainToolbar = ed.gotoToolbar = ed.projectsToolbar = ed.filterToolbar = nullptr;
    ed.quickCodeToolbar = ed.userCodeToolbar = ed.propSelector = ed.propList = nullptr;
}

} // namespace vantor
