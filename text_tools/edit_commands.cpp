/*
 * Sends editing messages to the document's control and filters the messages that control receives.
 * InstallEditHook puts EditWindowHook in front of a control and stores the handler it replaces in
 * gPreviousHooks; from then on a message runs through code assistance, then OwnHandling, then
 * usually PassOn to the stored handler, and back to code assistance. ShiftText reads the caret
 * line, lets ComputeShift work out the change as offsets within that line, and applies it as a
 * single replacement.
 */
#include "text_tools/edit_commands.h"

#include <richedit.h>

#include <map>
#include <string>
#include <vector>

#include "host/command_states_win.h"
#include "host/edit_fonts.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/tabs.h"
#include "codeedit/codeedit_messages.h"
#include "code_intelligence/code_assist_win.h"
#include "code_intelligence/navigation.h"
#include "code_intelligence/outline_cache_win.h"
#include "code_intelligence/procedure_map_win.h"
#include "resources/command_ids.h"

namespace vantor {
namespace {

constexpr const char kPopupMenuName[] = "PopupMenu";

// The handler each hooked control had before, by window. An entry lives from InstallEditHook to
// WM_NCDESTROY; a null value is allowed, and PassOn then answers 0.
std::map<HWND, WNDPROC> gPreviousHooks;
HMENU gPopupMenu = nullptr;

LRESULT PassOn(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = gPreviousHooks.find(hwnd);
    if (it != gPreviousHooks.end() && it->second)
        return CallWindowProcA(it->second, hwnd, msg, wParam, lParam);
    return 0;
}

LRESULT OwnHandling(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_LBUTTONDOWN:
        ShowCaretProcedure(hwnd, lParam);
        break;
    case WM_VSCROLL: {
        // The control scrolls first, so the tip is asked for with the new position in place.
        LRESULT result = PassOn(hwnd, msg, wParam, lParam);
        ShowScrollTip(hwnd, LOWORD(wParam));
        return result;
    }
    case WM_RBUTTONDOWN:
        if (wParam == MK_RBUTTON) { // no other button or key held
            // The coordinates are signed words: for -1 a plain LOWORD would give 65535 and
            // misplace the menu.
            POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(hwnd, &p);
            ShowEditContextMenu(hwnd, p);
        }
        break;
    case WM_MOUSEWHEEL:
        if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) {
            ZoomEditFont(hwnd, GET_WHEEL_DELTA_WPARAM(wParam));
            return 0; // swallowed: no scrolling either
        }
        break;
    case WM_NCDESTROY:
        ForgetProcedureMap(hwnd);
        ForgetOutlineCache(hwnd);
        if (gPreviousHooks.count(hwnd)) {
            // Passed on before the entry goes, because PassOn finds the handler through the map.
            // Erasing it keeps a later window with the same handle from inheriting it.
            LRESULT result = PassOn(hwnd, msg, wParam, lParam);
            gPreviousHooks.erase(hwnd);
            return result;
        }
        break;
    default:
        break;
    }
    return PassOn(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK EditWindowHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Code assistance sees the keys first and the result afterwards; its failures stay here.
    try {
        // True means the message is used up: neither OwnHandling nor the control sees it, and
        // CodeAssistAfter is skipped too.
        if (CodeAssistBefore(hwnd, msg, wParam, lParam))
            return 0;
    } catch (...) {
    }
    LRESULT result = OwnHandling(hwnd, msg, wParam, lParam);
    try {
        CodeAssistAfter(hwnd, msg, wParam, lParam);
    } catch (...) {
    }
    return result;
}

std::string LineText(HWND edit, LONG start, LONG length) {
    std::vector<char> buffer(static_cast<std::size_t>(length) + 2, '\0');
    TEXTRANGEA range = {{start, start + length}, buffer.data()};
    SendMessageA(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    std::string text(buffer.data());
    std::size_t cr = text.find('\r');
    if (cr != std::string::npos)
        text.resize(cr);
    return text;
}

void SelectRange(HWND edit, LONG from, LONG to) {
    CHARRANGE range = {from, to};
    SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

} // namespace

void UndoKeepingModified(HWND edit, bool redo) {
    if (!edit)
        return;
    // Read before the undo, which may change the flag itself, and put back before the command
    // states are refreshed.
    LRESULT modified = SendMessageA(edit, EM_GETMODIFY, 0, 0);
    SendMessageA(edit, redo ? EM_REDO : EM_UNDO, 0, 0);
    SendMessageA(edit, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
    UpdateCommandStates();
}

bool RunEditCommand(int id) {
    HWND edit = CurrentEdit();
    switch (id) {
    case IDM_EDIT_CUT:
    case IDM_EDIT_COPY:
        SendMessageA(edit, id == IDM_EDIT_CUT ? WM_CUT : WM_COPY, 0, 0);
        UpdateCommandStates();
        return true;
    case IDM_EDIT_PASTE:
        SendMessageA(edit, WM_PASTE, 0, 0);
        return true;
    case IDM_EDIT_DELETE:
        SendMessageA(edit, WM_CLEAR, 0, 0);
        return true;
    case IDM_EDIT_UNDO:
    case IDM_EDIT_REDO:
        UndoKeepingModified(edit, id == IDM_EDIT_REDO);
        return true;
    case IDM_EDIT_CLEAR_UNDO:
        SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
        UpdateCommandStates();
        return true;
    case IDM_EDIT_EMPTY_CLIPBOARD:
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        UpdateCommandStates();
        return true;
    case IDM_EDIT_SELECT_ALL:
        SendMessageA(edit, EM_SETSEL, 0, -1);
        return true;
    case IDM_EDIT_SHIFT_RIGHT:
        ShiftText(ShiftMode::Insert);
        return true;
    case IDM_EDIT_SHIFT_LEFT:
        ShiftText(ShiftMode::Remove);
        return true;
    case IDM_EDIT_SHIFT_COLUMN:
        ShiftText(ShiftMode::Column);
        return true;
    default:
        return false;
    }
}

void ShiftText(ShiftMode mode) {
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    // Hidden while the selection is moved about for the replacement. The call at the end shows it
    // again, so no return may come in between.
    SendMessageA(edit, EM_HIDESELECTION, TRUE, 0);
    CHARRANGE selection = {};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const LONG p = selection.cpMin;
    LONG line = static_cast<LONG>(SendMessageA(edit, EM_EXLINEFROMCHAR, 0, p));
    LONG start = static_cast<LONG>(SendMessageA(edit, EM_LINEINDEX, line, 0));
    LONG length = static_cast<LONG>(SendMessageA(edit, EM_LINELENGTH, p, 0));
    // Without a usable line start the caret's own position stands in for it, which makes the caret
    // offset 0.
    if (start < 0 || start > p)
        start = p;
    const Settings& s = AppSettings();
    const int caret = static_cast<int>(p - start);
    ShiftEdit change = ComputeShift(mode, LineText(edit, start, length), caret, static_cast<int>(s.spaceNum),
                                    static_cast<int>(s.shiftTo));
    if (change.changes) {
        // The change counts from the line start, so start is added. With start 100 and caret 10, a
        // Column shift to 5 over six blanks at offsets 4 to 9 selects 104 to 110 and replaces them
        // with nothing.
        SelectRange(edit, start + change.start, start + change.start + change.length);
        SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(change.text.c_str()));
    }
    // In that example six characters before the caret are gone, so it moves from 10 to 4 and lands
    // at 104. An insertion at the caret leaves it in front of the new blanks.
    LONG back = start + CaretAfterShift(change, caret);
    SelectRange(edit, back, back);
    SendMessageA(edit, EM_HIDESELECTION, FALSE, 0);
}

void InstallEditHook(HWND edit) {
    if (!edit)
        return;
    // Call this once per control: the reply is kept as the handler to call next, and a second call
    // overwrites it.
    LRESULT previous = SendMessageA(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(EditWindowHook));
    gPreviousHooks[edit] = reinterpret_cast<WNDPROC>(previous);
    SendMessageA(edit, codeedit::CEM_SETFOLDING, 1, 0);
}

HMENU EditContextMenu() {
    if (!gPopupMenu)
        gPopupMenu = LoadMenuA(Editor().instance, kPopupMenuName);
    // TrackPopupMenu needs a pop-up, so the first submenu is handed out. The loaded menu stays in
    // gPopupMenu for later calls, so callers must not destroy it.
    return gPopupMenu ? GetSubMenu(gPopupMenu, 0) : nullptr;
}

void ShowEditContextMenu(HWND edit, POINT screenPoint) {
    HMENU menu = EditContextMenu();
    if (menu && Editor().mainWindow)
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, Editor().mainWindow,
                       nullptr);
}

void ZoomEditFont(HWND edit, int wheelDelta) {
    Settings& s = AppSettings();
    if (!s.fontZoomOn)
        return;
    int height = ZoomedFontHeight(s.fontEdit.height, wheelDelta);
    if (height == s.fontEdit.height)
        return;
    ChangeEditFontHeight(height);
    SendMessageA(edit, codeedit::CEM_SETFONTS, 0, reinterpret_cast<LPARAM>(EditFonts()));
}

} // namespace vantor
