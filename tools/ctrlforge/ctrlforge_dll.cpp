// CtrlForge.dll: the control builder of the editor's tool tab. Its main window is a dialog
// surface on which the user places, moves and deletes controls; the companion palette arms a
// control kind, edits the selected control's text and copies the dialog template or the code.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "core/exception_barrier.h"
#include "core/prompt.h"
#include "core/safe_write.h"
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
using vantor::ctrlforge::Handle;

namespace {

// The two class names tie registration, window creation and unregistration together; all three
// must use the same ones.
constexpr char kMainClass[] = "CtrlForgeMain";
constexpr char kPaletteClass[] = "CtrlForgePalette";
constexpr char kTitle[] = "CtrlForge";
// The surface: dialog units are drawn two pixels wide and high, below a caption bar.
constexpr int kScale = 2, kLeft = 24, kTop = 24, kCaption = 18;
// The height has to hold the whole column of controls that WM_CREATE of the palette builds; one
// more control kind makes that column 26 pixels longer.
constexpr int kPaletteWidth = 150, kPaletteHeight = 624;
constexpr int kHandleSize = 6; // pixels of a sizing handle
constexpr UINT kEditorTexts = 1076; // the editor's texts: [3] project name, [4] project folder
constexpr char kDesignExtension[] = ".cfd";
constexpr char kSaveQuestion[] = "Save the changes to the dialog design?";

// The kind buttons take the ids from kKindFirstId upwards, one for each kind, so kControlKinds may
// not exceed 20 or they would run into kTextLabelId.
enum ControlId {
    kKindFirstId = 300, // one button per kind
    kTextLabelId = 320,
    kTextId,
    kDeleteId,
    kCopyRcId,
    kCopyAsmId,
    kClearId,
    kHintId,
    kNameLabelId,
    kNameId,
    kIdLabelId,
    kIdId,
    kApplyId,
    kSaveDesignId,
    kOpenDesignId,
};

// The state of the one open tool, shared by the surface, the palette and the exported functions.
// OpenTool assigns a fresh State at each opening, so the initialisers here are also the starting
// values of every session.
struct State {
    HWND editor = nullptr;
    // The editor's own variables for the two windows. OpenTool fills them and each window clears
    // its one in WM_DESTROY, so the editor is not left with a dead handle.
    HWND *mainVar = nullptr;
    HWND *companionVar = nullptr;
    HWND main = nullptr, palette = nullptr, textEdit = nullptr, nameEdit = nullptr, idEdit = nullptr,
         hint = nullptr;
    DialogDesign design;
    std::string designPath; // the file the design was opened from or saved to
    bool modified = false;
    // The value of a ControlKind, or -1 when a click on the surface selects instead of placing.
    int armed = -1;    // kind waiting for a click on the surface
    // An index into design.controls, or -1 for none; the palette's text field then edits the
    // dialog's caption. It has to be renewed when the list changes.
    int selected = -1; // control index
    bool dragging = false;
    POINT grab = {}; // dialog units from the control's corner to the mouse
    Handle sizing = Handle::None; // the handle being dragged
    // Each mouse move sizes from this copy and the whole distance since the press, so rounding
    // does not add up over a drag.
    DesignControl sizeStart;      // the control as the drag began
    POINT sizeFrom = {};          // the mouse in pixels as the drag began
    // Set while the program itself fills the palette's fields. SetWindowText on an edit control
    // raises EN_CHANGE, which would otherwise count as typing and mark the design as modified.
    bool syncing = false;
};

// Set by DllMain before any window class is registered; the classes and windows belong to this
// module.
HINSTANCE gModule = nullptr;
State g;

// A stock font, so nobody has to delete it.
HFONT GuiFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The caption bar comes on top of the design's height: a design 100 units high gives a surface of
// 18 + 200 = 218 pixels.
RECT SurfaceRect() {
    return {kLeft, kTop, kLeft + g.design.width * kScale, kTop + kCaption + g.design.height * kScale};
}

// Painting, handles and the selection frame all take their place from here. A control at 10, 5 has
// its corner at pixel 24 + 20 = 44 across and 24 + 18 + 10 = 52 down.
RECT ControlRect(const DesignControl &c) {
    int x = kLeft + c.x * kScale, y = kTop + kCaption + c.y * kScale;
    // A combo box ignores its stored height here and is shown 24 pixels high, so its bottom
    // handles sit on the closed field.
    int height = c.kind == ControlKind::ComboBox ? 12 * kScale : c.height * kScale; // the closed field
    return {x, y, x + c.width * kScale, y + height};
}

// The reverse of the mapping in ControlRect: pixel 45 across gives (45 - 24) / 2 = 10. The casts
// to short keep the sign, because during a captured drag the mouse can be left of or above the
// window.
POINT ToDialogUnits(LPARAM lParam) {
    int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    return {(x - kLeft) / kScale, (y - kTop - kCaption) / kScale};
}

// The square of a sizing handle around the control, in surface pixels.
RECT HandleRect(const DesignControl &c, Handle h) {
    RECT r = ControlRect(c);
    // Starts at the top left corner. The first switch moves x for the middle and right handles,
    // the second moves y for the middle and bottom ones; a handle that a switch does not name
    // keeps the left or top edge, so TopLeft passes through both unchanged.
    int x = r.left, y = r.top;
    switch (h) {
    case Handle::Top:
    case Handle::Bottom:
        x = (r.left + r.right) / 2;
        break;
    case Handle::Right:
    case Handle::TopRight:
    case Handle::BottomRight:
        x = r.right;
        break;
    default:
        break;
    }
    switch (h) {
    case Handle::Left:
    case Handle::Right:
        y = (r.top + r.bottom) / 2;
        break;
    case Handle::Bottom:
    case Handle::BottomLeft:
    case Handle::BottomRight:
        y = r.bottom;
        break;
    default:
        break;
    }
    // The right and bottom of a RECT are exclusive, hence the 1: from x - 3 up to but not
    // including x + 4 is a square of seven pixels with the point in its centre.
    return {x - kHandleSize / 2, y - kHandleSize / 2, x + kHandleSize / 2 + 1, y + kHandleSize / 2 + 1};
}

// The handle of the selected control under a surface pixel.
Handle HandleAt(int x, int y) {
    // Covers both no selection and an index beyond the list, so the access in the loop stays
    // within bounds.
    if (g.selected < 0 || g.selected >= static_cast<int>(g.design.controls.size()))
        return Handle::None;
    // Relies on the eight handles having the values 1 to 8. Where the handles of a small control
    // overlap, the lowest value wins.
    for (int h = 1; h <= 8; ++h) {
        RECT box = HandleRect(g.design.controls[g.selected], static_cast<Handle>(h));
        // The area to grab is one pixel larger on each side than the drawn square, nine pixels
        // instead of seven.
        InflateRect(&box, 1, 1);
        POINT at = {x, y};
        if (PtInRect(&box, at))
            return static_cast<Handle>(h);
    }
    return Handle::None;
}

// Does nothing while there is no palette; the palette's WM_DESTROY clears the handle.
void ShowHint(const char *text) {
    if (g.hint)
        SetWindowTextA(g.hint, text);
}

// The palette's text field shows the selected control's text, or the dialog's caption.
void SyncTextField() {
    // Without a palette there are no fields to fill.
    if (!g.textEdit)
        return;
    g.syncing = true;
    bool control = g.selected >= 0 && g.selected < static_cast<int>(g.design.controls.size());
    SetWindowTextA(g.textEdit, control ? g.design.controls[g.selected].text.c_str() : g.design.caption.c_str());
    // The label follows the meaning of the field: for list and combo boxes the text holds the
    // items, separated by bars.
    SetWindowTextA(GetDlgItem(g.palette, kTextLabelId),
                   !control                                                    ? "Caption:"
                   : g.design.controls[g.selected].kind == ControlKind::ListBox ||
                           g.design.controls[g.selected].kind == ControlKind::ComboBox
                       ? "Items (a|b|c):"
                       : "Text:");
    SetWindowTextA(g.nameEdit, control ? g.design.controls[g.selected].name.c_str() : "");
    SetWindowTextA(g.idEdit, control ? std::to_string(g.design.controls[g.selected].id).c_str() : "");
    // The dialog itself has no name or id to edit here, so these fields and the Apply button work
    // only with a control selected.
    for (HWND field : {g.nameEdit, g.idEdit, GetDlgItem(g.palette, kApplyId)})
        if (field)
            EnableWindow(field, control);
    g.syncing = false;
}

// Raises the flag that makes OfferSaveDesign ask. A successful save or load lowers it again.
void Changed() { g.modified = true; }

// The buffer has one byte more than the length for the terminating null that GetWindowTextA
// writes; the last resize takes it off again.
std::string WindowText(HWND hwnd) {
    int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(hwnd, &text[0], length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Only marks the surface as stale; the drawing happens when WM_PAINT arrives.
void Redraw() {
    if (g.main)
        InvalidateRect(g.main, nullptr, TRUE);
}

// Changes of selection go through here so that the palette's fields and the drawn handles follow;
// -1 selects nothing. The index is set first because SyncTextField reads it.
void Select(int index) {
    g.selected = index;
    SyncTextField();
    Redraw();
}

void CopyToClipboard(const std::string &text) {
    if (!OpenClipboard(g.main))
        return;
    EmptyClipboard();
    // CF_TEXT data ends with a null, so the block has one byte more than the text. It has to be
    // movable memory for the clipboard to take it.
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        if (void *at = GlobalLock(block)) {
            memcpy(at, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            // After a successful call the system owns the block and it must not be freed here;
            // after a failed one it is still ours.
            if (!SetClipboardData(CF_TEXT, block))
                GlobalFree(block);
        } else {
            GlobalFree(block);
        }
    }
    CloseClipboard();
}

// Draws a likeness of the control instead of creating a real one, so every click reaches the
// surface window and can select or drag.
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
    case ControlKind::ListBox: {
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        // The field's text, or the list's items one to a line.
        std::string shown = c.text;
        if (c.kind == ControlKind::ListBox) {
            shown.clear();
            for (const std::string &item : vantor::ctrlforge::ListItems(c.text))
                shown += item + "\n";
        }
        // Keeps the text clear of the sunken edge.
        RECT inside = {r.left + 3, r.top + 2, r.right - 3, r.bottom - 2};
        DrawTextA(dc, shown.c_str(), -1, &inside,
                  c.kind == ControlKind::Edit ? DT_LEFT | DT_VCENTER | DT_SINGLELINE : DT_LEFT | DT_TOP);
        break;
    }
    case ControlKind::ComboBox: {
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        // The arrow is square and inside the edge: in a field 24 pixels high it is 20 wide and 20
        // high.
        RECT arrow = {r.right - (r.bottom - r.top) + 2, r.top + 2, r.right - 2, r.bottom - 2};
        DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
        std::vector<std::string> items = vantor::ctrlforge::ListItems(c.text);
        RECT field = {r.left + 3, r.top, arrow.left - 2, r.bottom};
        // A closed combo box shows one line, here its first item; with no items there is nothing
        // to index.
        if (!items.empty())
            DrawTextA(dc, items[0].c_str(), -1, &field, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        break;
    }
    case ControlKind::Static:
        DrawTextA(dc, text, -1, &r, DT_LEFT | DT_TOP | DT_WORDBREAK);
        break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
        // The mark is 13 pixels high, or less in a lower control, and is centred: in a control 20
        // pixels high it starts (20 - 13) / 2 = 3 pixels below the top.
        int box = r.bottom - r.top < 13 ? r.bottom - r.top : 13;
        RECT mark = {r.left, r.top + (r.bottom - r.top - box) / 2, r.left + box, 0};
        mark.bottom = mark.top + box;
        DrawFrameControl(dc, &mark, DFC_BUTTON, c.kind == ControlKind::CheckBox ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO);
        RECT label = {r.left + box + 4, r.top, r.right, r.bottom};
        DrawTextA(dc, text, -1, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        break;
    }
    case ControlKind::GroupBox: {
        // The frame starts six pixels down so that its upper line runs behind the title instead of
        // above it.
        RECT frame = {r.left, r.top + 6, r.right, r.bottom};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        // The opaque background in the surface's colour blots out the frame behind the title. The
        // next control drawn sets the mode back to transparent at its start.
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        TextOutA(dc, r.left + 8, r.top, text, static_cast<int>(c.text.size()));
        break;
    }
    }
}

// Paints from back to front: the workspace, the dialog surface, its caption, the controls, then
// the selection. Another order would hide what should be on top.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client = {};
    GetClientRect(hwnd, &client);
    // WM_ERASEBKGND erases nothing, so this fill has to cover the whole client area.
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
    // Later controls in the list are drawn over earlier ones.
    for (const DesignControl &c : g.design.controls)
        DrawControl(dc, c);
    if (g.selected >= 0 && g.selected < static_cast<int>(g.design.controls.size())) {
        RECT r = ControlRect(g.design.controls[g.selected]);
        InflateRect(&r, 2, 2);
        DrawFocusRect(dc, &r);
        for (int h = 1; h <= 8; ++h) {
            RECT box = HandleRect(g.design.controls[g.selected], static_cast<Handle>(h));
            FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }
    // The old font goes back into the device context before EndPaint releases it.
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// A press means one of three things, tried in this order: place the armed kind, start sizing by a
// handle of the selected control, or select what lies under the mouse and start moving it.
void OnButtonDown(HWND hwnd, LPARAM lParam) {
    // The surface needs the focus for the arrow and Delete keys to reach OnKey.
    SetFocus(hwnd);
    POINT at = ToDialogUnits(lParam);
    if (g.armed >= 0) {
        // The new control becomes the selection at once, so the palette shows its text, name and
        // id. Disarming afterwards makes one press of a kind button place one control.
        Select(AddControl(g.design, static_cast<ControlKind>(g.armed), at.x, at.y));
        g.armed = -1;
        Changed();
        ShowHint("Drag a control to move it or its handles to size it; Delete removes it.");
        return;
    }
    int px = static_cast<short>(LOWORD(lParam)), py = static_cast<short>(HIWORD(lParam));
    // Handles come before the hit test because they stick out over the control's edge, where the
    // test could find another control or none.
    if (Handle h = HandleAt(px, py); h != Handle::None) {
        g.sizing = h;
        g.sizeStart = g.design.controls[g.selected];
        g.sizeFrom = {px, py};
        // With the capture the moves and the release still arrive when the mouse leaves the
        // window.
        SetCapture(hwnd);
        return;
    }
    int hit = HitTest(g.design, at.x, at.y);
    // A miss is passed on too: it clears the selection, and the palette turns to the dialog's
    // caption.
    Select(hit);
    if (hit < 0)
        return;
    g.dragging = true;
    // Keeps the grabbed point under the mouse. Pressed at 30 on a control at 22, the offset is 8;
    // with the mouse at 40 the control goes to 32.
    g.grab = {at.x - g.design.controls[hit].x, at.y - g.design.controls[hit].y};
    SetCapture(hwnd);
}

void OnMouseMove(LPARAM lParam) {
    if (g.sizing != Handle::None && g.selected >= 0) {
        // The distance counts from the start of the drag, not from the last move. Three moves of
        // one pixel give 3 / 2 = 1 unit, while halving each one separately would give 0.
        int dx = (static_cast<short>(LOWORD(lParam)) - g.sizeFrom.x) / kScale;
        int dy = (static_cast<short>(HIWORD(lParam)) - g.sizeFrom.y) / kScale;
        // A copy, since ResizeControl changes the control in place. The comparison below avoids
        // marking the design and repainting when the size has not changed.
        DesignControl before = g.design.controls[g.selected];
        vantor::ctrlforge::ResizeControl(g.design, g.selected, g.sizeStart, g.sizing, dx, dy);
        const DesignControl &now = g.design.controls[g.selected];
        if (now.x != before.x || now.y != before.y || now.width != before.width || now.height != before.height) {
            Changed();
            Redraw();
        }
        return;
    }
    if (!g.dragging || g.selected < 0)
        return;
    POINT at = ToDialogUnits(lParam);
    const DesignControl &c = g.design.controls[g.selected];
    // Several pixels fall on the same dialog unit, so many moves ask for the place the control
    // already has.
    if (c.x == at.x - g.grab.x && c.y == at.y - g.grab.y)
        return;
    MoveControl(g.design, g.selected, at.x - g.grab.x, at.y - g.grab.y);
    Changed();
    Redraw();
}

void DeleteSelected() {
    if (g.selected < 0)
        return;
    // The removal needs the old index, and afterwards that index would stand for another control
    // or none, so the selection is cleared last.
    RemoveControl(g.design, g.selected);
    Changed();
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
    // An arrow key moves the control by one dialog unit, two pixels on the screen.
    int dx = key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0;
    int dy = key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0;
    if (dx || dy) {
        MoveControl(g.design, g.selected, c.x + dx, c.y + dy);
        Changed();
        Redraw();
    }
}

// Over a handle the cursor shows which way it sizes.
bool OnSetCursor(HWND hwnd) {
    // WM_SETCURSOR carries no mouse position, so it is asked for here and converted to client
    // coordinates, which HandleAt expects.
    POINT at = {};
    GetCursorPos(&at);
    ScreenToClient(hwnd, &at);
    // A handle being dragged takes precedence over whatever lies under the mouse.
    Handle h = g.sizing != Handle::None ? g.sizing : HandleAt(at.x, at.y);
    LPCSTR shape = nullptr;
    switch (h) {
    case Handle::Left:
    case Handle::Right:
        shape = IDC_SIZEWE;
        break;
    case Handle::Top:
    case Handle::Bottom:
        shape = IDC_SIZENS;
        break;
    case Handle::TopLeft:
    case Handle::BottomRight:
        shape = IDC_SIZENWSE;
        break;
    case Handle::TopRight:
    case Handle::BottomLeft:
        shape = IDC_SIZENESW;
        break;
    case Handle::None:
        // False sends the message on to DefWindowProc, which sets the ordinary cursor.
        return false;
    }
    SetCursor(LoadCursor(nullptr, shape));
    return true;
}

LRESULT HandleMain(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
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
        // MoveWindow causes another WM_SIZE. By then the size matches, so the comparison ends the
        // recursion.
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
        // Releasing the capture sends WM_CAPTURECHANGED, which clears the same two members; they
        // are therefore tested before the call.
        if (g.dragging || g.sizing != Handle::None)
            ReleaseCapture();
        g.dragging = false;
        g.sizing = Handle::None;
        return 0;
    // The capture can also go to another window without a button release. The drag ends here too,
    // and the control stays where the last move left it.
    case WM_CAPTURECHANGED:
        g.dragging = false;
        g.sizing = Handle::None;
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && OnSetCursor(hwnd))
            return TRUE;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_GETDLGCODE:
        // Asks for the arrow keys, which a dialog's keyboard handling would otherwise use to move
        // the focus.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        OnKey(wParam);
        return 0;
    case WM_DESTROY:
        if (g.mainVar)
            *g.mainVar = nullptr;
        // A null main window lets OpenTool run again and turns Redraw into a no-op. The palette is
        // not destroyed here; CloseIt or the next OpenTool does that.
        g.main = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// The palette is a single column: each child starts 8 pixels in and is 150 - 22 = 128 wide, so
// callers choose just the position down and the height. For a child window the menu parameter
// carries its id.
HWND AddChild(HWND parent, const char *cls, const char *text, DWORD style, int id, int y, int height) {
    HWND child = CreateWindowExA(std::string(cls) == "EDIT" ? WS_EX_CLIENTEDGE : 0, cls, text,
                                 WS_CHILD | WS_VISIBLE | style, 8, y, kPaletteWidth - 22, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), gModule, nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
    return child;
}

// The design file beside the current project: its folder, its name, ".cfd".
std::string ProjectDesignPath() {
    const char *const *texts = reinterpret_cast<const char *const *>(SendMessageA(g.editor, kEditorTexts, 0, 0));
    // With no project, or a missing or empty name or folder, the result is empty, which callers
    // take as having no default file.
    if (!texts || !texts[3] || !*texts[3] || !texts[4] || !*texts[4])
        return {};
    std::string folder = texts[4];
    // The folder may come with or without its final backslash: "C:\work" and the project "demo"
    // give "C:\work\demo.cfd".
    if (folder.back() != '\\')
        folder += '\\';
    return folder + texts[3] + kDesignExtension;
}

// Reads the whole file or reports failure; after a failure the contents of text are not to be
// used.
bool ReadText(const std::string &path, std::string &text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD size = GetFileSize(file, nullptr);
    // Files of 16,777,216 bytes (16 MiB) or more are refused before any memory is set aside for
    // them.
    bool ok = size != INVALID_FILE_SIZE && size < (1u << 24);
    if (ok) {
        text.assign(size, '\0');
        DWORD got = 0;
        // An empty file counts as read, without a call to ReadFile. Otherwise a read that delivers
        // fewer bytes than the size is a failure.
        ok = size == 0 || (ReadFile(file, &text[0], size, &got, nullptr) && got == size);
    }
    CloseHandle(file);
    return ok;
}

// Without a backslash npos + 1 wraps to 0, so the whole path comes back.
std::string FileNameOf(const std::string &path) { return path.substr(path.find_last_of('\\') + 1); }

// Fills ofn for the design files, starting in the project's folder.
void DesignDialog(OPENFILENAMEA &ofn, char *name, const std::string &folder) {
    // The structure keeps bare pointers: the name buffer must hold MAX_PATH characters, and both
    // it and a folder that is not empty must live until the dialog has closed.
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = g.editor;
    // Pairs of label and pattern, each ended by a null. The list ends with a double null, of which
    // the literal's own terminator is the second.
    ofn.lpstrFilter = "Dialog designs (*.cfd)\0*.cfd\0All files\0*.*\0";
    ofn.lpstrFile = name;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "cfd";
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
}

// Saves to the design's own file, else beside the project, else where the user says.
bool SaveDesignFile() {
    std::string path = !g.designPath.empty() ? g.designPath : ProjectDesignPath();
    if (path.empty()) {
        char name[MAX_PATH] = {};
        OPENFILENAMEA ofn = {};
        DesignDialog(ofn, name, {});
        ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        // Cancelling the dialog counts as not saved, so OfferSaveDesign keeps the design.
        if (!vantor::Prompts().SaveFile(ofn))
            return false;
        path = name;
    }
    vantor::WriteOutcome written = vantor::SafeWriteFile(path, vantor::ctrlforge::SaveDesign(g.design));
    // After a failed write the path and the modified flag stay as they were, and the design still
    // counts as unsaved.
    if (!written.ok()) {
        vantor::Prompts().Message(g.editor, vantor::WriteFailureMessage(path, written), kTitle, MB_OK | MB_ICONERROR);
        return false;
    }
    // The path is remembered after a successful write, so the next save goes to the same file
    // without asking.
    g.designPath = path;
    g.modified = false;
    ShowHint(("Saved to " + FileNameOf(path) + ".").c_str());
    return true;
}

// With quiet set, a file that cannot be read passes without a message; one that is read but not
// understood is still reported.
bool LoadDesignFile(const std::string &path, bool quiet) {
    std::string text;
    if (!ReadText(path, text)) {
        if (!quiet)
            vantor::Prompts().Message(g.editor, "Could not read " + path, kTitle, MB_OK | MB_ICONERROR);
        return false;
    }
    // Loads into a separate design, so that a file with a problem leaves the current one
    // untouched.
    DialogDesign loaded;
    std::string problem = vantor::ctrlforge::LoadDesign(text, loaded);
    if (!problem.empty()) {
        vantor::Prompts().Message(g.editor, path + "\r\n\r\n" + problem, kTitle, MB_OK | MB_ICONERROR);
        return false;
    }
    g.design = loaded;
    g.designPath = path;
    g.modified = false;
    g.armed = -1;
    // Comes after the new design is in place, because it fills the palette with that design's
    // caption.
    Select(-1);
    ShowHint(("Opened " + FileNameOf(path) + ".").c_str());
    return true;
}

// Before the design goes: Yes saves it, No lets it go, Cancel keeps it. False for Cancel
// (or a save that did not happen).
bool OfferSaveDesign() {
    // An unchanged design may go without a question.
    if (!g.modified)
        return true;
    int answer = vantor::Prompts().Message(g.editor, kSaveQuestion, kTitle, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    // No returns true without saving. Yes depends on the save, so a failed or cancelled one keeps
    // the design.
    return answer != IDYES || SaveDesignFile();
}

void OpenDesignFile() {
    if (!OfferSaveDesign())
        return;
    std::string start = !g.designPath.empty() ? g.designPath : ProjectDesignPath();
    // Keeps the final backslash: "C:\work\demo.cfd" gives "C:\work\". An empty start gives an
    // empty folder, and the dialog then chooses where to begin.
    std::string folder = start.substr(0, start.find_last_of('\\') + 1);
    char name[MAX_PATH] = {};
    OPENFILENAMEA ofn = {};
    DesignDialog(ofn, name, folder);
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (vantor::Prompts().OpenFile(ofn))
        LoadDesignFile(name, false);
}

// Name and id from the palette's fields; a refusal is said and the fields show the control again.
void ApplyNameAndId() {
    if (g.selected < 0 || g.selected >= static_cast<int>(g.design.controls.size()))
        return;
    // Name and id are applied together or not at all: when the name is accepted but the id
    // refused, this copy brings the old name back.
    DesignControl before = g.design.controls[g.selected];
    std::string problem = vantor::ctrlforge::RenameControl(g.design, g.selected, WindowText(g.nameEdit));
    if (problem.empty())
        problem = vantor::ctrlforge::SetControlId(g.design, g.selected, WindowText(g.idEdit));
    if (!problem.empty()) {
        g.design.controls[g.selected] = before;
        vantor::Prompts().Message(g.editor, problem, kTitle, MB_OK | MB_ICONWARNING);
    } else if (before.name != g.design.controls[g.selected].name || before.id != g.design.controls[g.selected].id) {
        // Pressing Apply without a difference leaves the modified flag alone.
        Changed();
    }
    SyncTextField();
}

void OnPaletteCommand(int id, int code) {
    // The kind is the button's distance from the first id, so 302 arms kind 2. Nothing is placed
    // until OnButtonDown gets the click on the surface.
    if (id >= kKindFirstId && id < kKindFirstId + kControlKinds) {
        g.armed = id - kKindFirstId;
        ShowHint("Click the dialog where the control goes.");
        return;
    }
    switch (id) {
    case kTextId:
        // Takes in the user's typing, one change at a time, but not the text that SyncTextField
        // puts there.
        if (code == EN_CHANGE && !g.syncing) {
            // Room for the 255 characters that the field accepts, plus the null.
            char text[256] = {};
            GetWindowTextA(g.textEdit, text, sizeof text);
            if (g.selected >= 0 && g.selected < static_cast<int>(g.design.controls.size()))
                g.design.controls[g.selected].text = text;
            else
                g.design.caption = text;
            Changed();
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
        // Clearing asks no question, but removing controls counts as a change, so closing will
        // ask. The design's path is kept, and a later save goes to the same file.
        g.modified = g.modified || !g.design.controls.empty();
        g.design = DialogDesign();
        g.armed = -1;
        Select(-1);
        break;
    case kApplyId:
        ApplyNameAndId();
        break;
    case kSaveDesignId:
        SaveDesignFile();
        break;
    case kOpenDesignId:
        OpenDesignFile();
        break;
    default:
        break;
    }
}

LRESULT HandlePalette(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        // The position runs down the column as the children are made. Each kind button takes 26
        // pixels, 24 for itself and 2 for the gap.
        int y = 6;
        for (int k = 0; k < kControlKinds; ++k, y += 26)
            AddChild(hwnd, "BUTTON", KindLabel(static_cast<ControlKind>(k)), BS_PUSHBUTTON, kKindFirstId + k, y, 24);
        y += 6;
        AddChild(hwnd, "STATIC", "Caption:", SS_LEFT, kTextLabelId, y, 16);
        g.textEdit = AddChild(hwnd, "EDIT", "", ES_AUTOHSCROLL, kTextId, y + 16, 22);
        SendMessageA(g.textEdit, EM_LIMITTEXT, 255, 0);
        y += 42;
        AddChild(hwnd, "STATIC", "Name:", SS_LEFT, kNameLabelId, y, 16);
        g.nameEdit = AddChild(hwnd, "EDIT", "", ES_AUTOHSCROLL, kNameId, y + 16, 22);
        SendMessageA(g.nameEdit, EM_LIMITTEXT, 64, 0);
        y += 42;
        AddChild(hwnd, "STATIC", "Id:", SS_LEFT, kIdLabelId, y, 16);
        g.idEdit = AddChild(hwnd, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER, kIdId, y + 16, 22);
        // The field takes digits only, five at most; SetControlId still decides whether the number
        // is accepted.
        SendMessageA(g.idEdit, EM_LIMITTEXT, 5, 0);
        AddChild(hwnd, "BUTTON", "A&pply", BS_PUSHBUTTON, kApplyId, y + 42, 24);
        y += 74;
        AddChild(hwnd, "BUTTON", "&Delete", BS_PUSHBUTTON, kDeleteId, y, 24);
        AddChild(hwnd, "BUTTON", "Copy .&rc", BS_PUSHBUTTON, kCopyRcId, y + 26, 24);
        AddChild(hwnd, "BUTTON", "Copy .&asm", BS_PUSHBUTTON, kCopyAsmId, y + 52, 24);
        AddChild(hwnd, "BUTTON", "&Clear", BS_PUSHBUTTON, kClearId, y + 78, 24);
        AddChild(hwnd, "BUTTON", "&Save Design", BS_PUSHBUTTON, kSaveDesignId, y + 110, 24);
        AddChild(hwnd, "BUTTON", "&Open Design...", BS_PUSHBUTTON, kOpenDesignId, y + 136, 24);
        g.hint = AddChild(hwnd, "STATIC", "Pick a control, then click the dialog.", SS_LEFT, kHintId, y + 166, 56);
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
        // The children go with the palette. Clearing their handles makes ShowHint and
        // SyncTextField return early while the surface is still there.
        g.palette = g.textEdit = g.nameEdit = g.idEdit = g.hint = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// No exception may leave a window procedure: a failed step leaves the design as it was.
LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return HandleMain(hwnd, msg, wParam, lParam);
    } catch (...) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK PaletteProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        return HandlePalette(hwnd, msg, wParam, lParam);
    } catch (...) {
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Must follow the destruction of both windows, since Windows does not unregister a class that
// still has one.
void UnregisterClasses() {
    vantor::tooltab::UnregisterClasses(gModule, kMainClass, kPaletteClass);
}

// Both procedures are registered inside a guard, in addition to their own try blocks.
bool RegisterClasses() {
    return vantor::tooltab::RegisterClasses(gModule, kMainClass, vantor::GuardedWindowProc<MainProc>, kPaletteClass,
                                             vantor::GuardedWindowProc<PaletteProc>);
}

} // namespace

namespace {

// Puts the surface as a child over the editor's current edit control and the palette beside it as
// a companion. Returns 1 when the surface is open and 0 when nothing was opened.
DWORD OpenTool(HWND editor, HWND *currentEdit, HWND *toolMain, HWND *companion) {
    HWND host = currentEdit ? *currentEdit : nullptr;
    // The state is global, so a second opening is refused while a surface exists.
    if (!host || !toolMain || !companion || g.main)
        return 0;
    // Has to come before the reset below, which would drop the handle and the editor's variable
    // that the palette's WM_DESTROY clears.
    if (g.palette)
        DestroyWindow(g.palette); // outlived its main window (the tab went without "CloseIt")
    if (!RegisterClasses())
        return 0;
    // The reset precedes the window creation because the palette stores the handles of its fields
    // in g while it is being created.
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
    // The tool also works without a palette: the calls that use its handles test them first.
    g.palette =
        vantor::tooltab::CreateCompanion(gModule, kPaletteClass, kTitle, host, editor, kPaletteWidth, kPaletteHeight);
    *companion = g.palette;
    // The project's design, when it has one, comes back as it was saved.
    try {
        std::string saved = ProjectDesignPath();
        // A project without a design file is the ordinary case and brings no message.
        if (!saved.empty() && GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES)
            LoadDesignFile(saved, true);
    } catch (...) {
        g.design = DialogDesign(); // an unreadable design starts empty
    }
    // Needed when no design was loaded: it shows the default caption and disables the name and id
    // fields.
    SyncTextField();
    if (g.palette)
        ShowWindow(g.palette, SW_SHOWNA);
    // The palette is shown without being activated, and the focus goes to the surface so the keys
    // work at once.
    SetFocus(g.main);
    return 1;
}

} // namespace

// Nothing may unwind into the editor that called us.
extern "C" __declspec(dllexport) DWORD WINAPI
    FunctionEntry(HWND editor, HWND *currentEdit, HWND *toolMain, HWND *companion) {
    // The 0 is also what OpenTool returns for a refused opening.
    return vantor::Guarded<DWORD>(0, [&] { return OpenTool(editor, currentEdit, toolMain, companion); });
}

// Returns 1 when the user cancelled the question about an unsaved design: the tool stays.
extern "C" __declspec(dllexport) DWORD WINAPI CloseIt(DWORD exiting) {
    try {
        // Asks before anything is destroyed, so that Cancel leaves both windows and the design as
        // they are.
        if (g.main && !OfferSaveDesign())
            return 1;
    } catch (...) {
        return 1; // keep the design rather than lose it
    }
    // Each window clears its handle in g and the editor's variable as it is destroyed, so a second
    // call finds nothing left to destroy.
    if (g.palette)
        DestroyWindow(g.palette);
    if (g.main)
        DestroyWindow(g.main);
    UnregisterClasses();
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Kept for the class registration and the window creation, which need the DLL's handle and
        // not that of the editor's program.
        gModule = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
