// The toolbars along the top and the filter and code bars, with their pictures and tooltips.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include <algorithm>

#include "app/dpi.h"
#include "host/dpi_win.h"
#include "app/chrome.h"
#include "app/chrome_state.h"
#include "host/editor_state.h"
#include "core/strings.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"

namespace vantor {
namespace {

constexpr COLORREF kToolbarGrey = 0xC0C0C0;
constexpr int kSeparator = -1;
constexpr int kQuickCodeCount = 13, kUserCodeCount = 40;
constexpr int kQuickCodeRows = 17, kUserCodeRows = 40;
constexpr int kUserCodeFirst = 8501;
constexpr int kToolTipMax = 64;
constexpr char kUserNamesKey[] = "User Defined Names";
constexpr char kGotoText[] = "Goto";
constexpr char kBuildText[] = "Build";
constexpr char kProjectsText[] = "Projects";
constexpr char kFilterOnText[] = "Filter On    ";
constexpr char kFilterOffText[] = "Filter Off";

constexpr DWORD kTopBarStyle =
    WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_ADJUSTABLE | CCS_NOPARENTALIGN | CCS_NORESIZE;
// The layout places the code bars itself; left to align, a toolbar would move back to its parent's edge
// on every resize.
constexpr DWORD kCodeBarStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | TBSTYLE_TOOLTIPS |
                                CCS_VERT | CCS_TOP | CCS_NORESIZE | CCS_NOPARENTALIGN;

struct ImageButton {
    int image, command;
};
// Image index and command of each main toolbar button; kSeparator marks a gap.
const ImageButton kMainButtons[] = {
    {0, IDM_FILE_NEW},        {1, IDM_FILE_OPEN},       {2, IDM_FILE_SAVE},          {3, IDM_FILE_SAVE_ALL},
    {kSeparator, 0},          {4, IDM_EDIT_CUT},        {5, IDM_EDIT_COPY},          {6, IDM_EDIT_PASTE},
    {7, IDM_EDIT_DELETE},     {8, IDM_EDIT_UNDO},       {9, IDM_EDIT_REDO},          {kSeparator, 0},
    {10, IDM_EDIT_FIND},      {11, IDM_EDIT_FIND_NEXT}, {12, IDM_EDIT_FIND_PREV},    {13, IDM_EDIT_REPLACE},
    {kSeparator, 0},          {14, IDM_TB_TYPE_AHEAD},  {15, IDM_VIEW_QUICK_CODE},   {16, IDM_VIEW_USER_CODE},
    {kSeparator, 0},          {17, IDM_TB_WORK_AREA},   {18, IDM_TB_MULTI_INSTANCE}, {19, IDM_TB_RUN_APP},
    {20, IDM_TB_DOS_CONSOLE}, {kSeparator, 0},          {21, IDM_TB_SYNTAX},         {22, IDM_FILE_EXIT},
};
constexpr int kMainImageCount = 28; // 23-27 are the alternative pictures of the toggles

HWND MakeToolbar(HWND parent, DWORD exStyle, DWORD style, int x, int y, int w, int h, int id) {
    HWND bar = CreateWindowExA(exStyle, TOOLBARCLASSNAMEA, nullptr, style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ChromeData().instance, nullptr);
    if (!bar)
        return nullptr;
    SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // Texts such as "Insert include's & includelib's" keep their ampersand.
    if (HWND tips = reinterpret_cast<HWND>(SendMessageA(bar, TB_GETTOOLTIPS, 0, 0)))
        SetWindowLongA(tips, GWL_STYLE, GetWindowLongA(tips, GWL_STYLE) | TTS_NOPREFIX);
    return bar;
}

TBBUTTON Button(int image, int command, INT_PTR text = -1) {
    TBBUTTON b = {};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = BTNS_BUTTON;
    b.iString = text;
    return b;
}

TBBUTTON Separator() {
    TBBUTTON b = {};
    b.fsStyle = BTNS_SEP;
    return b;
}

HBITMAP LoadMappedBitmap(int id) {
    COLORMAP map = {kToolbarGrey, GetSysColor(COLOR_BTNFACE)};
    return CreateMappedBitmap(ChromeData().instance, id, 0, &map, 1);
}

// The grey around the first cell's corners becomes the button face; the strip's grey is one area.
HBITMAP LoadFloodFilledBitmap(int id, int cell) {
    // A device bitmap, so the fill colour is exact rather than the nearest palette entry.
    HBITMAP bitmap = LoadBitmapA(ChromeData().instance, MAKEINTRESOURCEA(id));
    if (!bitmap)
        return nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    HGDIOBJ oldBrush = SelectObject(dc, face);
    const POINT corners[] = {{0, 0}, {cell - 1, 0}, {0, cell - 1}, {cell - 1, cell - 1}};
    for (const POINT &p : corners)
        if (GetPixel(dc, p.x, p.y) == kToolbarGrey)
            ExtFloodFill(dc, p.x, p.y, kToolbarGrey, FLOODFILLSURFACE);
    SelectObject(dc, oldBrush);
    DeleteObject(face);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    return bitmap;
}

// Whole multiples of the 96-DPI pictures, so every pixel stays sharp (no smoothing).
int ImageFactor() { return std::max(1, (EditorDpi() + kBaseDpi / 2) / kBaseDpi); }

// The picture strip at that multiple; the original is freed.
HBITMAP ScaledBitmap(HBITMAP bitmap, int factor) {
    BITMAP bm = {};
    if (!bitmap || factor <= 1 || !GetObjectA(bitmap, sizeof bm, &bm))
        return bitmap;
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen), to = CreateCompatibleDC(screen);
    HBITMAP big = CreateCompatibleBitmap(screen, bm.bmWidth * factor, bm.bmHeight * factor);
    if (big) {
        HGDIOBJ oldFrom = SelectObject(from, bitmap), oldTo = SelectObject(to, big);
        SetStretchBltMode(to, COLORONCOLOR);
        StretchBlt(to, 0, 0, bm.bmWidth * factor, bm.bmHeight * factor, from, 0, 0, bm.bmWidth, bm.bmHeight,
                   SRCCOPY);
        SelectObject(from, oldFrom);
        SelectObject(to, oldTo);
    }
    DeleteDC(from);
    DeleteDC(to);
    ReleaseDC(nullptr, screen);
    if (!big)
        return bitmap;
    DeleteObject(bitmap);
    return big;
}

void AddBitmap(HWND bar, HBITMAP bitmap, int count) {
    TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
    SendMessageA(bar, TB_ADDBITMAP, count, reinterpret_cast<LPARAM>(&add));
}

// A bar of text buttons; strings is a double-zero-terminated list in button order.
HWND MakeTextBar(HWND parent, DWORD exStyle, DWORD style, int x, int y, int w, int h, const std::string &strings,
                 const int *commands, int count) {
    HWND bar = MakeToolbar(parent, exStyle, style, x, y, w, h, 0);
    if (!bar)
        return nullptr;
    SendMessageA(bar, TB_SETBITMAPSIZE, 0, MAKELONG(0, 0));
    INT_PTR first = SendMessageA(bar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>(strings.c_str()));
    for (int i = 0; i < count; ++i) {
        if (commands[i] == kSeparator) {
            TBBUTTON sep = Separator();
            SendMessageA(bar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&sep));
            continue;
        }
        TBBUTTON b = Button(I_IMAGENONE, commands[i], first++);
        SendMessageA(bar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
    }
    return bar;
}

std::string DoubleZero(std::initializer_list<const char *> texts) {
    std::string s;
    for (const char *t : texts) {
        s += t;
        s += '\0';
    }
    s += '\0';
    return s;
}

void AddCodeButtons(HWND bar, int first, int count, int rows) {
    for (int i = 0; i < count; ++i) {
        TBBUTTON b = Button(i, first + i);
        SendMessageA(bar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
    }
    RECT r = {};
    SendMessageA(bar, TB_SETROWS, MAKEWPARAM(rows, TRUE), reinterpret_cast<LPARAM>(&r));
}

std::string UserCodeName(int number) {
    char valueName[8];
    wsprintfA(valueName, "1c%02d", number);
    std::string key = std::string(kRegistryKey) + kUserNamesKey;
    HKEY hkey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS)
        return {};
    char text[251] = {};
    DWORD size = 250, type = 0;
    LONG status = RegQueryValueExA(hkey, valueName, nullptr, &type, reinterpret_cast<BYTE *>(text), &size);
    RegCloseKey(hkey);
    if (status != ERROR_SUCCESS || type != REG_SZ)
        return {};
    return std::string(text, strnlen(text, size));
}

} // namespace

bool CreateMainToolbar(HWND hwnd) {
    EditorState &ed = Editor();
    ed.mainToolbar = MakeToolbar(hwnd, 0, kTopBarStyle, 0, -1, 569, 24, 0);
    if (!ed.mainToolbar)
        return false;
    ChromeState &cs = ChromeData();
    const int f = ImageFactor();
    SendMessageA(ed.mainToolbar, TB_SETBITMAPSIZE, 0, MAKELONG(16 * f, 16 * f));
    cs.mainBitmap = ScaledBitmap(LoadMappedBitmap(IDB_MAIN_TOOLBAR), f);
    AddBitmap(ed.mainToolbar, cs.mainBitmap, kMainImageCount);
    for (const ImageButton &ib : kMainButtons) {
        TBBUTTON b = ib.image == kSeparator ? Separator() : Button(ib.image, ib.command);
        SendMessageA(ed.mainToolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&b));
    }
    return true;
}

void CreateOtherToolbars(HWND hwnd) {
    EditorState &ed = Editor();
    const int gotoCommands[] = {IDM_EDIT_GOTO, IDM_BUILD_COMPLETE};
    ed.gotoToolbar = MakeTextBar(hwnd, 0, kTopBarStyle | TBSTYLE_LIST, 570, -1, 82, 24,
                                 DoubleZero({kGotoText, kBuildText}), gotoCommands, 2);
    const int projectCommands[] = {IDM_VIEW_PROJECT_TREE};
    ed.projectsToolbar = MakeTextBar(hwnd, 0, kTopBarStyle | TBSTYLE_LIST, 653, -1, 1200, 24,
                                     DoubleZero({kProjectsText}), projectCommands, 1);
    const int filterCommands[] = {IDC_FILTER_ON, kSeparator, IDC_FILTER_OFF};
    ed.filterToolbar = MakeTextBar(hwnd, WS_EX_STATICEDGE,
                                   WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS |
                                       CCS_NODIVIDER | CCS_ADJUSTABLE | CCS_NOPARENTALIGN | CCS_NORESIZE,
                                   0, 391, 132, 20, DoubleZero({kFilterOnText, kFilterOffText}), filterCommands, 3);

    CreateCodeBars(hwnd);
}

void CreateCodeBars(HWND hwnd) {
    EditorState &ed = Editor();
    ChromeState &cs = ChromeData();
    const int f = ImageFactor();
    ed.quickCodeToolbar = MakeToolbar(hwnd, 0, kCodeBarStyle, 115, 24, 250, 26, IDC_QUICK_CODE_BAR);
    if (ed.quickCodeToolbar) {
        SendMessageA(ed.quickCodeToolbar, TB_SETBITMAPSIZE, 0, MAKELONG(20 * f, 20 * f));
        SendMessageA(ed.quickCodeToolbar, TB_SETBUTTONSIZE, 0, MAKELONG(20 * f, 20 * f));
        cs.quickBitmap = ScaledBitmap(LoadMappedBitmap(IDB_QUICK_CODE), f);
        AddBitmap(ed.quickCodeToolbar, cs.quickBitmap, kQuickCodeCount);
        AddCodeButtons(ed.quickCodeToolbar, IDM_QUICK_CODE_FIRST, kQuickCodeCount, kQuickCodeRows);
    }
    ed.userCodeToolbar = MakeToolbar(hwnd, 0, kCodeBarStyle, 135, 25, 250, 26, 0);
    if (ed.userCodeToolbar) {
        SendMessageA(ed.userCodeToolbar, TB_SETBITMAPSIZE, 0, MAKELONG(16 * f, 16 * f));
        SendMessageA(ed.userCodeToolbar, TB_SETBUTTONSIZE, 0, MAKELONG(16 * f, 16 * f));
        cs.userBitmap = ScaledBitmap(LoadFloodFilledBitmap(IDB_USER_CODE, 16), f);
        AddBitmap(ed.userCodeToolbar, cs.userBitmap, kUserCodeCount);
        AddCodeButtons(ed.userCodeToolbar, kUserCodeFirst, kUserCodeCount, kUserCodeRows);
    }
}

void RescaleToolbarPictures(HWND hwnd) {
    // A toolbar takes its picture size only before its first picture, so the three picture
    // bars are made again at the new multiple; layout and command states then place and set them.
    EditorState &ed = Editor();
    ChromeState &cs = ChromeData();
    for (HWND *bar : {&ed.mainToolbar, &ed.quickCodeToolbar, &ed.userCodeToolbar}) {
        if (*bar)
            DestroyWindow(*bar);
        *bar = nullptr;
    }
    for (HBITMAP *bitmap : {&cs.mainBitmap, &cs.quickBitmap, &cs.userBitmap}) {
        if (*bitmap)
            DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
    CreateMainToolbar(hwnd);
    CreateCodeBars(hwnd);
}

std::string ToolTipTextFor(int command) {
    if (command >= kUserCodeFirst && command < kUserCodeFirst + kUserCodeCount)
        return UserCodeName(command - kUserCodeFirst + 1).substr(0, kToolTipMax);
    char text[kToolTipMax + 1] = {};
    LoadStringA(ChromeData().instance, command, text, sizeof text);
    return text;
}

LRESULT OnToolTipText(HWND hwnd, NMHDR *header) {
    ReleaseCapture();
    std::string text = ToolTipTextFor(static_cast<int>(header->idFrom));
    if (header->code == TTN_GETDISPINFOW) {
        auto *info = reinterpret_cast<NMTTDISPINFOW *>(header);
        info->hinst = nullptr;
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, info->szText, ARRAYSIZE(info->szText));
        info->lpszText = info->szText;
    } else {
        auto *info = reinterpret_cast<NMTTDISPINFOA *>(header);
        info->hinst = nullptr;
        lstrcpynA(info->szText, text.c_str(), sizeof info->szText);
        info->lpszText = info->szText;
    }
    return 0;
}

} // namespace vantor
