/*
 * Shows the user where the caret or the view has gone. CenterCaretLine scrolls the caret line to
 * the middle, then places the marker and passes the line to ShowProcedureOfLine, which clicks
 * reach through ShowCaretProcedure. gTargetLine holds the line last handled by either. Separately,
 * ShowScrollTip creates a small dialog when scrolling starts, reuses it for further scroll
 * messages and destroys it at the end. gTip.text must be set before the tip is measured or
 * painted, since TipWidth and PaintTip read it.
 */
#include "code_intelligence/navigation.h"

#include <algorithm>

#include "host/edit_fonts.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/chrome.h"
#include "host/tabs.h"
#include "code_intelligence/outline_win.h"
#include "code_intelligence/procedure_map_win.h"
#include "code_intelligence/symbol_service_win.h"
#include "resources/resource_ids.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr int kProcedureField = 2;
constexpr int kViewSlack = 16;        // client pixels that do not count as visible lines
constexpr int kLineNumberMargin = 37; // where the marker sits while line numbers are shown
constexpr int kMarkerSize = 9;
constexpr int kTipWidth = 62, kTipHeight = 15;
constexpr int kTipFromRight = 80, kTipAbovePointer = 30;
constexpr int kTipTextTop = 1, kTipTextLeft = 2, kTipTextBottom = 16;
constexpr char kTipPrefix[] = "Line: ";
constexpr char kAsmExtension[] = "asm";

int gTargetLine = 0;

struct ScrollTip {
    HWND window = nullptr;
    HBRUSH brush = nullptr;
    std::string text;
};
ScrollTip gTip;

// Painting of the main window stays off while the view moves in several steps. A hidden
// window stays hidden: turning redraw back on would otherwise show it.
class PaintFreeze {
public:
    PaintFreeze() : window_(Editor().mainWindow) {
        frozen_ = window_ && IsWindowVisible(window_);
        if (frozen_)
            SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    }
    // Ends the freeze on every way out of the scope, including an exception.
    ~PaintFreeze() {
        if (!frozen_)
            return;
        SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
        RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    // A copy would turn redraw back on a second time, possibly during another freeze.
    PaintFreeze(const PaintFreeze &) = delete;
    PaintFreeze &operator=(const PaintFreeze &) = delete;

private:
    HWND window_;
    bool frozen_;
};

// Height of "X" in the editor's text font.
int LineHeight(HWND edit) {
    HDC dc = GetDC(edit);
    // A height of 0 tells CenterCaretLine that no line count can be worked out.
    if (!dc)
        return 0;
    codeedit::FontSet *fonts = EditFonts();
    HGDIOBJ old = fonts && fonts->normal ? SelectObject(dc, fonts->normal) : nullptr;
    SIZE size = {};
    GetTextExtentPoint32A(dc, "X", 1, &size);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(edit, dc);
    return size.cy;
}

void PlaceMarker(HWND edit, int line, int lineHeight) {
    HWND marker = LineMarker();
    if (!marker || !IsWindow(marker))
        return;
    POINT p = editctl::PosFromChar(edit, editctl::LineIndex(edit, line));
    int left = editctl::GetLineNums(edit) ? kLineNumberMargin : 0;
    // Centres the marker on the line: with y = 32 and a height of 16 the top is 32 + 8 - 4 = 36.
    int top = p.y + (lineHeight + 1) / 2 - kMarkerSize / 2;
    // The one marker serves all documents, so it moves into the control that needs it now.
    if (GetParent(marker) != edit)
        SetParent(marker, edit);
    SetWindowPos(marker, HWND_TOP, left, top, kMarkerSize, kMarkerSize, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void PaintTip(HWND tip, HDC dc) {
    RECT client = {};
    GetClientRect(tip, &client);
    RECT band = {kTipTextLeft, kTipTextTop, client.right, kTipTextBottom};
    HGDIOBJ old = Editor().smallFont ? SelectObject(dc, Editor().smallFont) : nullptr;
    // The mask clears the top byte and leaves a plain RGB colour.
    SetBkColor(dc, AppSettings().colorsMisc[0] & 0xFFFFFF);
    SetTextColor(dc, AppSettings().colorsMisc[7] & 0xFFFFFF); // the editor's own text on its background
    // Drawing no text with ETO_OPAQUE fills the band with the background colour, which wipes the
    // previous number before the new one is drawn.
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &band, nullptr, 0, nullptr);
    DrawTextA(dc, gTip.text.c_str(), -1, &band, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX);
    if (old)
        SelectObject(dc, old);
}

void RedrawTip(HWND tip) {
    HDC dc = GetDC(tip);
    if (!dc)
        return;
    PaintTip(tip, dc);
    ReleaseDC(tip, dc);
}

INT_PTR CALLBACK ScrollTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        gTip.brush = CreateSolidBrush(AppSettings().colorsMisc[0] & 0xFFFFFF);
        // FALSE keeps the dialog manager from setting the focus, which belongs to the editor
        // during a scroll.
        return FALSE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(gTip.brush);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the window as painted; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        PaintTip(hwnd, dc);
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    case WM_SETFOCUS:
    case WM_MOUSEMOVE:
        RedrawTip(hwnd);
        return TRUE;
    case WM_DESTROY:
        // The brush belongs to one life of the dialog: made in WM_INITDIALOG, lent out for
        // WM_CTLCOLORDLG and deleted here.
        if (gTip.brush)
            DeleteObject(gTip.brush);
        gTip.brush = nullptr;
        gTip.window = nullptr;
        return TRUE;
    default:
        return FALSE;
    }
}

void CloseScrollTip() {
    if (gTip.window)
        DestroyWindow(gTip.window);
    gTip.window = nullptr;
}

// The tip is wide enough for five digits; longer numbers widen it rather than lose digits.
int TipWidth(HWND tip) {
    HDC dc = GetDC(tip);
    if (!dc)
        return kTipWidth;
    // Measured in the font that PaintTip uses, or the width would not fit the drawn text.
    HGDIOBJ old = Editor().smallFont ? SelectObject(dc, Editor().smallFont) : nullptr;
    SIZE size = {};
    GetTextExtentPoint32A(dc, gTip.text.c_str(), static_cast<int>(gTip.text.size()), &size);
    if (old)
        SelectObject(dc, old);
    ReleaseDC(tip, dc);
    // Text up to 56 pixels wide keeps the width of 62; 70 pixels give 70 + 4 + 2 = 76.
    return std::max(kTipWidth, static_cast<int>(size.cx) + 2 * kTipTextLeft + 2);
}

} // namespace

void CenterCaretLine(bool centreOnly) {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    const int h = LineHeight(edit);
    RECT client = {};
    GetClientRect(edit, &client);
    // A client height of 400 with lines of 16 gives (400 - 16) / 16 = 24 lines. A line height of 0
    // gives 0 instead of a division by zero.
    const int visible = h > 0 ? std::max(0, static_cast<int>(client.bottom - kViewSlack) / h) : 0;
    {
        PaintFreeze freeze;
        int first = editctl::GetFirstVisibleLine(edit);
        gTargetLine = editctl::CaretLine(edit);
        // The scroll is relative: with first 100, visible 24 and target 150 it moves 150 - 112 =
        // 38 lines down, which puts the target 12 lines below the top. A negative result scrolls
        // up.
        editctl::LineScroll(edit, gTargetLine - (first + visible / 2));
    }
    SetFocus(edit);
    if (centreOnly)
        return;
    // Comes after the scroll, because the marker takes its position from where the line now stands
    // in the window.
    PlaceMarker(edit, gTargetLine, h);
    ShowProcedureOfLine(gTargetLine);
}

int TargetLine() {
    return gTargetLine;
}

void ShowProcedureOfLine(int line) {
    EditorState &ed = Editor();
    gTargetLine = line;
    std::string text;
    // For other documents the text stays empty, which clears the field. The setting decides
    // whether the symbol index or a scan of the document names the procedure.
    if (ed.docExt == kAsmExtension)
        text = CaretProcedureText(AppSettings().outlineIndexOn ? IndexedProcedureAt(CurrentEdit(), line)
                                                               : CaretProcedureOf(CurrentEdit(), line));
    SetStatusField(ed.mainWindow, kProcedureField, text.c_str());
}

void ShowCaretProcedure(HWND edit, LPARAM mousePoint) {
    if (!edit)
        return;
    // The line under the pointer, where the press is about to put the caret.
    POINT p = {static_cast<short>(LOWORD(mousePoint)), static_cast<short>(HIWORD(mousePoint))};
    int pos = editctl::CharFromPos(edit, p);
    // When no character is found under the pointer, the caret's present line is used.
    int line = pos >= 0 ? editctl::LineFromChar(edit, pos) : editctl::CaretLine(edit);
    ShowProcedureOfLine(line);
}

void ShowScrollTip(HWND edit, int scrollCode) {
    if (!edit)
        return;
    if (scrollCode == SB_ENDSCROLL) {
        CloseScrollTip();
        SetFocus(edit);
        return;
    }
    // The first visible line counts from 0, the number shown from 1.
    gTip.text = kTipPrefix + std::to_string(editctl::GetFirstVisibleLine(edit) + 1);
    EditorState &ed = Editor();
    // Further scroll messages reuse the open tip, so it is created once for each drag.
    if (!gTip.window || !IsWindow(gTip.window))
        gTip.window =
            CreateDialogParamA(ed.instance, MAKEINTRESOURCEA(IDD_SCROLL_TIP), ed.mainWindow, vantor::GuardedDialogProc<ScrollTipProc>, 0);
    if (!gTip.window)
        return;
    RECT er = {};
    GetWindowRect(edit, &er);
    POINT pointer = {};
    GetCursorPos(&pointer);
    if (ed.mainWindow)
        ScreenToClient(ed.mainWindow, &pointer);
    // Shown without activation: taking the focus would end the scroll-bar drag.
    SetWindowPos(gTip.window, HWND_TOP, er.right - kTipFromRight, er.top + pointer.y - kTipAbovePointer,
                 TipWidth(gTip.window), kTipHeight, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(gTip.window, nullptr, TRUE);
    // Paints at once; WM_PAINT otherwise waits until the queue is empty, and the number would lag
    // behind a fast scroll.
    UpdateWindow(gTip.window);
}

HWND ScrollTipWindow() {
    return gTip.window;
}
std::string ScrollTipText() {
    return gTip.text;
}

} // namespace vantor
