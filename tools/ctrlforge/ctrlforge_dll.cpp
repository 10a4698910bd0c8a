// CtrlForge.dll: the control builder of the editor's tool tab. Its main window is a dialog
// surface on which the user places, moves and deletes controls; the companion palette arms a
// control kind, edits the selected control's text and copies the dialog template or the code.
#include <windows.h>

#include <string>

#include "app/exception_barrier.h"

#include "tools/tool_tab_window.h"
#include "tools/ctrlforge/dialog_design.h"

using vantor::ctrlforge::AddControl;
using vantor::ctrlforge::ControlKind;
using vantor::ctrlforge::DesignControl;
using vantor::ctrlforge::DialogDesign;
using vantor::ctrlforge::EmitAsmCode;
using vantor::ctrlforge::EmitRcTemplate;
using vantor::ctrlforge::HitTest;
using vantor::ctrlforge::kControlKinds;
using vantor::ctrlforge::KindLabel;
using vantor::ctrlforge::MoveControl;
using vantor::ctrlforge::RemoveControl;

namespace {

constexpr char kMainClass[] = "CtrlForgeMain";
constexpr char kPaletteClass[] = "CtrlForgePalette";
constexpr char kTitle[] = "CtrlForge";
// The surface: dialog units are drawn two pixels wide and high, below a caption bar.
constexpr int kScale = 2, kLeft = 24, kTop = 24, kCaption = 18;
constexpr int kPaletteWidth = 150, kPaletteHeight = 420;

enum ControlId {
    kKindFirstId = 300, // one button per kind
    kTextLabelId = 320,
    kTextId,
    kDeleteId,
    kCopyRcId,
    kCopyAsmId,
    kClearId,
    kHintId,
};

struct State {
    HWND editor = nullptr;
    HWND *mainVar = nullptr;
    HWND *companionVar = nullptr;
    HWND main = nullptr, palette = nullptr, textEdit = nullptr, hint = nullptr;
    DialogDesign design;
    int armed = -1;    // kind waiting for a click on the surface
    int selected = -1; // control index
    bool dragging = false;
    POINT grab = {}; // dialog units from the control's corner to the mouse
    bool syncing = false;
};

HINSTANCE gModule = nullptr;
State g;

HFONT GuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

RECT SurfaceRect() {
    return {kLeft, kTop, kLeft + g.design.width * kScale, kTop + kCaption + g.design.height * kScale};
}

RECT ControlRect(const DesignControl &c) {
    int x = kLeft + c.x * kScale, y = kTop + kCaption + c.y * kScale;
    int height = c.kind == ControlKind::ComboBox ? 12 * kScale : c.height * kScale; // the closed field
    return {x, y, x + c.width * kScale, y + height};
}

POINT ToDialogUnits(LPARAM lParam) {
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    return {(x - kLeft) / kScale, (y - kTop - kCaption) / kScale};
}

void ShowHint(const char *text) {
    if (g.hint)
        SetWindowTextA(g.hint, text);
}

// The palette's text field shows the selected control's text, or the dialog's caption.
void SyncTextField() {
    if (!g.textEdit)
        return;
    g.syncing = true;
    bool control = g.selected >= 0 && g.selected < static_cast<int>(g.design.controls.size());
    SetWindowTextA(g.textEdit, control ? g.design.controls[g.selected].text.c_str() : g.design.caption.c_str());
    SetWindowTextA(GetDlgItem(g.palette, kTextLabelId),
                   control ? g.design.controls[g.selected].name.c_str() : "Caption:");
    g.syncing = false;
}

void Redraw() {
    if (g.main)
        InvalidateRect(g.main, nullptr, TRUE);
}

void Select(int index) {
    g.selected = index;
    SyncTextField();
    Redraw();
}

void CopyToClipboard(const std::string &text) {
    if (!OpenClipboard(g.main))
        return;
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void *at = GlobalLock(block)) {
            memcpy(at, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            if (!SetClipboardData(CF_TEXT, block))
                GlobalFree(block);
        } else {
            GlobalFree(block);
        }
    }
    CloseClipboard();
}

void DrawControl(HDC dc, const DesignControl &c) {
    RECT r = ControlRect(c);
    const char *text = c.text.c_str();
    SetBkMode(dc, TRANSPARENT);
    switch (c.kind) {
    case ControlKind::Button:
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    case ControlKind::Edit:
    case ControlKind::ListBox:
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        break;
    case ControlKind::ComboBox: {
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        RECT arrow = {r.right - (r.bottom - r.top) + 2, r.top + 2, r.right - 2, r.bottom - 2};
        DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        break;
    }
    case ControlKind::Static:
        DrawTextA(dc, text, -1, &r, DT_LEFT | DT_TOP | DT_WORDBREAK);
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        int box = r.bottom - r.top < 13 ? r.bottom - r.top : 13;
        RECT mark = {r.left, r.top + (r.bottom - r.top - box) / 2, r.left + box, 0};
        mark.bottom = mark.top + box;
        DrawFrameControl(dc, &mark, DFC_BUTTON, c.kind == ControlKind::CheckBox ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO);
        RECT label = {r.left + box + 4, r.top, r.right, r.bottom};
        DrawTextA(dc, text, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        break;
    }
    case ControlKind::GroupBox: {
        RECT frame = {r.left, r.top + 6, r.right, r.bottom};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        TextOutA(dc, r.left + 8, r.top, text, static_cast<int>(c.text.size()));
        break;
    }
    }
}

void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client = {};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
    HGDIOBJ oldFont = SelectObject(dc, GuiFont());
    RECT surface = SurfaceRect();
    FillRect(dc, &surface, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &surface, EDGE_RAISED, BF_RECT);
    RECT caption = {surface.left + 2, surface.top + 2, surface.right - 2, surface.top + kCaption};
    FillRect(dc, &caption, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT captionText = {caption.left + 4, caption.top, caption.right, caption.bottom};
    DrawTextA(dc, g.design.caption.c_str(), -1, &captionText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const DesignControl &c : g.design.controls)
        DrawControl(dc, c);
    if (g.selected >= 0 && g.selected < static_cast<int>(g.design.controls.size())) {
        RECT r = ControlRect(g.design.controls[g.selected]);
        InflateRect(&r, 2, 2);
        DrawFocusRect(dc, &r);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

void OnButtonDown(HWND hwnd, LPARAM lParam) {
    SetFocus(hwnd);
    POINT at = ToDialogUnits(lParam);
    if (g.armed >= 0) {
        Select(AddControl(g.design, static_cast<ControlKind>(g.armed), at.x, at.y));
        g.armed = -1;
        ShowHint("Drag a control to move it, Delete removes it.");
        return;
    }
    int hit = HitTest(g.design, at.x, at.y);
    Select(hit);
    if (hit < 0)
        return;
    g.dragging = true;
    g.grab = {at.x - g.design.controls[hit].x, at.y - g.design.controls[hit].y};
    SetCapture(hwnd);
}

void OnMouseMove(LPARAM lParam) {
    if (!g.dragging || g.selected < 0)
        return;
    POINT at = ToDialogUnits(lParam);
    const DesignControl &c = g.design.controls[g.selected];
    if (c.x == at.x - g.grab.x && c.y == at.y - g.grab.y)
        return;
    MoveControl(g.design, g.selected, at.x - g.grab.x, at.y - g.grab.y);
    Redraw();
}

void DeleteSelected() {
    if (g.selected < 0)
        return;
    RemoveControl(g.design, g.selected);
    Select(-1);
}

void OnKey(WPARAM key) {
    if (key == VK_DELETE) {
        DeleteSelected();
        return;
    }
    if (g.selected < 0)
        return;
    const DesignControl &c = g.design.controls[g.selected];
    int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    if (dx || dy) {
        MoveControl(g.design, g.selected, c.x + dx, c.y + dy);
        Redraw();
    }
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // painted whole in WM_PAINT
    case WM_SIZE: {
        // The editor sends its edit control's size: the surface window follows it.
        RECT own = {};
        GetClientRect(hwnd, &own);
        if (own.right != LOWORD(lParam) || own.bottom != HIWORD(lParam))
            MoveWindow(hwnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    }
    case WM_LBUTTONDOWN:
        OnButtonDown(hwnd, lParam);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(lParam);
        return 0;
    case WM_LBUTTONUP:
        if (g.dragging)
            ReleaseCapture();
        g.dragging = false;
        return 0;
    case WM_CAPTURECHANGED:
        g.dragging = false;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKey(wParam);
        return 0;
    case WM_DESTROY:
        if (g.mainVar)
            *g.mainVar = nullptr;
        g.main = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

HWND AddChild(HWND parent, const char *cls, const char *text, DWORD style, int id, int y, int height) {
    HWND child = CreateWindowExA(std::string(cls) == "EDIT" ? WS_EX_CLIENTEDGE : 0, cls, text,
                                 WS_CHILD | WS_VISIBLE | style, 8, y, kPaletteWidth - 22, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gModule, nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
    return child;
}

void OnPaletteCommand(int id, int code) {
    if (id >= kKindFirstId && id < kKindFirstId + kControlKinds) {
        g.armed = id - kKindFirstId;
        ShowHint("Click the dialog where the control goes.");
        return;
    }
    switch (id) {
    case kTextId:
        if (code == EN_CHANGE && !g.syncing) {
            char text[256] = {};
            GetWindowTextA(g.textEdit, text, sizeof text);
            if (g.selected >= 0 && g.selected < static_cast<int>(g.design.controls.size()))
                g.design.controls[g.selected].text = text;
            else
                g.design.caption = text;
            Redraw();
        }
        break;
    case kDeleteId:
        DeleteSelected();
        break;
    case kCopyRcId:
        CopyToClipboard(EmitRcTemplate(g.design));
        ShowHint("The dialog template is on the clipboard.");
        break;
    case kCopyAsmId:
        CopyToClipboard(EmitAsmCode(g.design));
        ShowHint("The ids and the dialog procedure are on the clipboard.");
        break;
    case kClearId:
        g.design = DialogDesign();
        g.armed = -1;
        Select(-1);
        break;
    default:
        break;
    }
}

LRESULT CALLBACK PaletteProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        int y = 6;
        for (int k = 0; k < kControlKinds; ++k, y += 26)
            AddChild(hwnd, "BUTTON", KindLabel(static_cast<ControlKind>(k)), BS_PUSHBUTTON, kKindFirstId + k, y, 24);
        y += 6;
        AddChild(hwnd, "STATIC", "Caption:", SS_LEFT, kTextLabelId, y, 16);
        g.textEdit = AddChild(hwnd, "EDIT", "", ES_AUTOHSCROLL, kTextId, y + 16, 22);
        SendMessageA(g.textEdit, EM_LIMITTEXT, 255, 0);
        y += 46;
        AddChild(hwnd, "BUTTON", "&Delete", BS_PUSHBUTTON, kDeleteId, y, 24);
        AddChild(hwnd, "BUTTON", "Copy .&rc", BS_PUSHBUTTON, kCopyRcId, y + 26, 24);
        AddChild(hwnd, "BUTTON", "Copy .&asm", BS_PUSHBUTTON, kCopyAsmId, y + 52, 24);
        AddChild(hwnd, "BUTTON", "&Clear", BS_PUSHBUTTON, kClearId, y + 78, 24);
        g.hint = AddChild(hwnd, "STATIC", "Pick a control, then click the dialog.", SS_LEFT, kHintId, y + 108, 40);
        return 0;
    }
    case WM_COMMAND:
        OnPaletteCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_CLOSE: // the palette belongs to the tab: it only goes with it
        ShowWindow(hwnd, SW_HIDE);
        return 0;
    case WM_DESTROY:
        if (g.companionVar)
            *g.companionVar = nullptr;
        g.palette = g.textEdit = g.hint = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void UnregisterClasses() {
    vantor::tooltab::UnregisterClasses(gModule, kMainClass, kPaletteClass);
}

bool RegisterClasses() {
    return vantor::tooltab::RegisterClasses(gModule, kMainClass, vantor::GuardedWindowProc<MainProc>, kPaletteClass,
                                             vantor::GuardedWindowProc<PaletteProc>);
}

} // namespace

extern "C" __declspec(dllexport) DWORD WINAPI
    FunctionEntry(HWND editor, HWND *currentEdit, HWND *toolMain, HWND *companion) {
    // Nothing may unwind into the editor that called us.
    return vantor::Guarded<DWORD>(0, [&]() -> DWORD {
        HWND host = currentEdit ? *currentEdit : nullptr;
        if (!host || !toolMain || !companion || g.main)
            return 0;
        if (g.palette)
            DestroyWindow(g.palette); // outlived its main window (the tab went without "CloseIt")
        if (!RegisterClasses())
            return 0;
        g = State();
        g.editor = editor;
        g.mainVar = toolMain;
        g.companionVar = companion;
        RECT area = {};
        GetClientRect(host, &area);
        g.main = CreateWindowExA(0, kMainClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, area.right, area.bottom, host,
                                 nullptr, gModule, nullptr);
        if (!g.main)
            return 0;
        *toolMain = g.main;
        g.palette =
            vantor::tooltab::CreateCompanion(gModule, kPaletteClass, kTitle, host, editor, kPaletteWidth, kPaletteHeight);
        *companion = g.palette;
        SyncTextField();
        if (g.palette)
            ShowWindow(g.palette, SW_SHOWNA);
        SetFocus(g.main);
        return 1;
});
}

extern "C" __declspec(dllexport) DWORD WINAPI CloseIt(DWORD exiting) {
    // Nothing may unwind into the editor that called us.
    return vantor::Guarded<DWORD>(0, [&]() -> DWORD {
        if (g.palette)
            DestroyWindow(g.palette);
        if (g.main)
            DestroyWindow(g.main);
        UnregisterClasses();
        return 0;
});
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        gModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
