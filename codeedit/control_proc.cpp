// The window procedure of the CodeEdit44 class: the hook chain in front, then a
// switch handing each message to a small function.
#include <algorithm>

#include "codeedit/control.h"

namespace codeedit {

namespace {

constexpr char kClassName[] = "CodeEdit44";
std::vector<HWND> gControls; // every live control, so process-wide keyword changes repaint all

// The default colour block, used until the editor sends one.
constexpr COLORREF kDefaultColours[kColorCount] = {
    0xFFFFF4, 0x5000,   0xEAFFEA, 0xEFFFFF, 0x0,      0xFFFFF4, 0xFFFFEB,  0x8000,   0xFFFFFF, 0x4080,
    0x808000, 0xFFFFCE, 0xC0F0C0, 0xC4FFFF, 0xEDC7F8, 0xFFFF,   0x20000FF, 0xFF8000, 0xFF0080, 0x0,
    0xFF0080, 0xFF00FF, 0xA0,     0x808000, 0x0,      0x80FF,   0xFF,      0xFFFFFF};

LRESULT OnNcCreate(HWND hwnd, const CREATESTRUCTA *cs) {
    auto *c = new (std::nothrow) Control;
    if (!c)
        return FALSE;
    c->hwnd = hwnd;
    c->parent = cs->hwndParent;
    c->doc.AddListener(&c->lineChanges);
    std::copy(std::begin(kDefaultColours), std::end(kDefaultColours), c->colours);
    std::copy(std::begin(kDefaultMarkColours), std::end(kDefaultMarkColours), c->colours + kColCurrentLine);
    c->readOnly = (cs->style & ES_READONLY) != 0;
    c->noHideSel = (cs->style & ES_NOHIDESEL) != 0;
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(c));
    gControls.push_back(hwnd);
    return TRUE;
}

LRESULT OnCreate(Control &c, const CREATESTRUCTA *cs) {
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(c.hwnd, GWLP_HINSTANCE));
    c.hscroll = CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, c.hwnd, nullptr,
                                instance, nullptr);
    for (int i = 0; i < kMaxViews; ++i)
        c.views[i].vscroll = CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | SBS_VERT, 0, 0, 0, 0, c.hwnd, nullptr,
                                             instance, nullptr);
    c.defaultFont = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
    ApplyFonts(c);
    Layout(c);
    if (cs->lpszName && *cs->lpszName && static_cast<unsigned char>(*cs->lpszName) != 0xFF)
        LoadText(c, cs->lpszName); // as rich edit takes the window name for its text
    return 0;
}

void OnNcDestroy(HWND hwnd, Control *c) {
    gControls.erase(std::remove(gControls.begin(), gControls.end(), hwnd), gControls.end());
    SetWindowLongPtrA(hwnd, 0, 0);
    if (!c)
        return;
    if (c->cursorClipped)
        ClipCursor(nullptr);
    if (gControls.empty()) {
        ReleasePaintBuffer();
        ReleaseGlyphs();
    }
    for (HFONT f : c->ownFonts)
        if (f)
            DeleteObject(f);
    ReleaseFolding(*c);
    c->doc.RemoveListener(&c->lineChanges);
    delete c;
}

void OnPaint(Control &c) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(c.hwnd, &ps);
    c.allDirty = false;
    Pos longest = c.longestLine;
    Paint(c, dc, ps.rcPaint);
    EndPaint(c.hwnd, &ps);
    if (c.longestLine != longest)
        UpdateScrollBars(c); // a painted line was longer than any seen before
}

void OnPrintClient(Control &c, HDC dc) {
    RECT rc;
    GetClientRect(c.hwnd, &rc);
    Paint(c, dc, rc);
}

void OnSetFocus(Control &c) {
    c.focused = true;
    CreateCaret(c.hwnd, nullptr, c.overwrite ? c.aveWidth : 2, c.lineHeight);
    c.caretAt = POINT{-1, -1};
    c.caretShown = false;
    UpdateCaret(c);
    InvalidateAll(c); // a hidden selection shows again
    NotifyCommand(c, EN_SETFOCUS);
}

void OnKillFocus(Control &c) {
    c.focused = false;
    c.caretShown = false;
    DestroyCaret();
    if (!c.noHideSel && SelMin(c) != SelMax(c))
        InvalidateAll(c);
    NotifyCommand(c, EN_KILLFOCUS);
}

bool OnSetCursor(Control &c, LPARAM lParam) {
    if (LOWORD(lParam) != HTCLIENT)
        return false;
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(c.hwnd, &pt);
    LPCSTR cursor = IDC_IBEAM;
    if (c.split && pt.y >= c.splitY && pt.y < c.splitY + kSplitterHeight)
        cursor = IDC_SIZENS;
    else if (pt.x < TextLeft(c))
        cursor = IDC_ARROW;
    SetCursor(LoadCursorA(nullptr, cursor));
    return true;
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT ControlMessage(Control &c, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate(c, reinterpret_cast<const CREATESTRUCTA *>(lParam));
    case WM_SIZE:
        Layout(c);
        return 0;
    case WM_PAINT:
        OnPaint(c);
        return 0;
    case WM_PRINTCLIENT:
        OnPrintClient(c, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETREDRAW:
    case WM_SHOWWINDOW: {
        // Hidden or frozen, the window may drop what was invalid: start over afterwards.
        c.allDirty = false;
        LRESULT r = DefWindowProcA(c.hwnd, msg, wParam, lParam);
        if (wParam)
            InvalidateAll(c);
        return r;
    }
    case WM_SETFOCUS:
        OnSetFocus(c);
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(c);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
    case WM_SETCURSOR:
        if (OnSetCursor(c, lParam))
            return TRUE;
        break;
    case WM_KEYDOWN:
        OnKeyDown(c, wParam);
        return 0;
    case WM_CHAR:
        OnChar(c, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnMouseDown(c, PointOf(lParam), wParam, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(c, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnMouseUp(c);
        return 0;
    case WM_CAPTURECHANGED:
        if (c.dragging || c.draggingSplitter)
            OnMouseUp(c);
        return 0;
    case WM_TIMER:
        if (wParam == kAutoScrollTimer)
            OnAutoScrollTimer(c);
        else if (wParam == kFoldTimer && c.foldsNeedScan)
            RefreshFolds(c);
        return 0;
    case WM_MOUSEWHEEL:
        if (OnMouseWheel(c, wParam, lParam))
            return 0;
        break;
    case WM_VSCROLL:
        OnVScroll(c, wParam, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_HSCROLL:
        OnHScroll(c, wParam, reinterpret_cast<HWND>(lParam));
        return 0;
    default: {
        LRESULT result = 0;
        if (HandleEditMessage(c, msg, wParam, lParam, result))
            return result;
        break;
    }
    }
    return DefWindowProcA(c.hwnd, msg, wParam, lParam);
}

// The last procedure of the hook chain: what CEM_SETHOOKPROC first returns.
LRESULT CALLBACK InnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Control *c = ControlOf(hwnd);
    if (msg == WM_NCDESTROY) {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        OnNcDestroy(hwnd, c);
        return r;
    }
    if (!c)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == CEM_SETHOOKPROC) {
        WNDPROC previous = c->hook ? c->hook : InnerProc;
        c->hook = reinterpret_cast<WNDPROC>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    try {
        return ControlMessage(*c, msg, wParam, lParam);
    } catch (...) {
        return 0; // nothing may leave a window procedure; a failed allocation drops the request
    }
}

LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        if (!OnNcCreate(hwnd, reinterpret_cast<const CREATESTRUCTA *>(lParam)))
            return FALSE;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    Control *c = ControlOf(hwnd);
    if (c && c->hook)
        return CallWindowProcA(c->hook, hwnd, msg, wParam, lParam);
    return InnerProc(hwnd, msg, wParam, lParam);
}

} // namespace

SharedSettings &Shared() {
    static SharedSettings settings;
    return settings;
}

Control *ControlOf(HWND hwnd) {
    return reinterpret_cast<Control *>(GetWindowLongPtrA(hwnd, 0));
}

void InvalidateAllControls() {
    for (HWND h : gControls)
        if (Control *c = ControlOf(h))
            InvalidateAll(*c);
}

bool RegisterControlClass(HINSTANCE instance) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ClassProc;
    wc.cbWndExtra = sizeof(Control *);
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = kClassName;
    return RegisterClassExA(&wc) != 0;
}

void UnregisterControlClass(HINSTANCE instance) {
    UnregisterClassA(kClassName, instance);
}

} // namespace codeedit
