/*
 * Runs typing help around the edit control's own message handling. CodeAssistBefore sees a message
 * first and may use it up; once the control has handled it, CodeAssistAfter reschedules the symbol
 * index and refreshes the completion list or the parameter tip. Both windows work from the caret's
 * line and an index snapshot, which can be missing. Caret moves restart a one-shot timer, and its
 * expiry puts a declaration in the status bar. The state sits in one Assist object without
 * locking, so hooks, window procedures and accessors must all run on the thread that owns the
 * windows.
 */
#include "code_intelligence/code_assist_win.h"

#include <commctrl.h>

#include <algorithm>

#include "host/edit_fonts.h"
#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/settings.h"
#include "host/chrome.h"
#include "host/tabs.h"
#include "custom/keyword_groups.h"
#include "code_intelligence/code_navigation_win.h"
#include "code_intelligence/symbol_service_win.h"
#include "core/exception_barrier.h"

namespace vantor {
namespace {

constexpr char kTipClass[] = "VantorParameterTip";
constexpr char kTimerClass[] = "VantorCodeAssist";
constexpr UINT_PTR kRestTimer = 1;
// Each caret move starts this wait in milliseconds anew, so steady typing or scrolling with the
// arrows triggers no lookup.
constexpr UINT kRestMs = 500;
constexpr std::size_t kDeclarationLimit = 250; // one status-bar line
// The shortest prefix that opens the list while typing; fields after a '.' and the explicit
// command are exempt.
constexpr std::size_t kAutoPrefix = 3;
constexpr int kListRows = 10;
constexpr int kTipPadding = 4;

// A null window means no tip is open, whatever the other fields hold. edit and line tie the tip to
// its place, so that a caret leaving the line can close it.
struct Tip {
    HWND window = nullptr;
    HWND edit = nullptr;
    int line = -1; // the document line it was opened on
    ParameterTip text;
};

// names runs parallel to the rows of the list box: row i shows names[i]. start is a position in
// the document, not a column.
struct CompletionState {
    HWND list = nullptr;
    HWND edit = nullptr;
    int start = 0; // where the typed prefix begins
    std::vector<std::string> names;
};

struct Assist {
    Tip tip;
    CompletionState completion;
    HWND timerWindow = nullptr;
    HWND restingEdit = nullptr;
    char swallowChar = 0; // the WM_CHAR that follows a key this module used up
    std::string declaration;
    std::vector<std::string> keywords;
};

Assist &A() {
    static Assist assist;
    return assist;
}

// Splits the comma-separated groups on the first call and keeps the result for later ones. Empty
// pieces are dropped, so "mov,add,,mov" ends up as add, mov.
const std::vector<std::string> &Keywords() {
    std::vector<std::string> &k = A().keywords;
    if (k.empty()) {
        for (const char *group : kKeywordGroups) {
            std::string word;
            for (const char *p = group; p && *p; ++p) {
                if (*p == ',') {
                    if (!word.empty())
                        k.push_back(word);
                    word.clear();
                } else {
                    word += *p;
                }
            }
            // The last word of a group has no comma after it and would be lost without this.
            if (!word.empty())
                k.push_back(word);
        }
        std::sort(k.begin(), k.end());
        // unique removes equal neighbours only, so the sort has to come first.
        k.erase(std::unique(k.begin(), k.end()), k.end());
    }
    return k;
}

// Index 0 and negative results of FindTabByEdit do not count as a document, so a control found
// there gets no help.
bool IsCurrentDocument(HWND edit) {
    return edit && edit == CurrentEdit() && FindTabByEdit(edit) > 0;
}

// caret and lineStart are document positions; caret - lineStart is the column that indexes text.
// The values go stale with the next edit, so they are fetched anew for each use.
struct CaretContext {
    int caret = 0, line = 0, lineStart = 0;
    std::string text; // the caret's line
};

CaretContext ContextOf(HWND edit) {
    CaretContext c;
    // With a selection, its end stands for the caret.
    c.caret = editctl::GetSel(edit).end;
    c.line = editctl::LineFromChar(edit, c.caret);
    c.lineStart = editctl::LineIndex(edit, c.line);
    c.text = editctl::GetLine(edit, c.line);
    return c;
}

// The index of edit; a command waits for a first one, typing never does.
std::shared_ptr<const IndexSnapshot> IndexOf(HWND edit, bool wait = true) {
    auto snapshot = SymbolIndexFor(edit);
    if (!snapshot && wait) {
        ScheduleSymbolIndex(edit, false);
        WaitForSymbolIndex(2000);
        snapshot = SymbolIndexFor(edit);
    }
    // Still null when the wait ran out, so callers have to check.
    return snapshot;
}

// Gives screen coordinates just under the character at the given position, ready for a popup
// window. The line height is that of the normal edit font, or 16 when it cannot be measured.
POINT BelowCaret(HWND edit, int caret) {
    POINT p = editctl::PosFromChar(edit, caret);
    codeedit::FontSet *fonts = EditFonts();
    int height = 16;
    if (HDC dc = GetDC(edit)) {
        HGDIOBJ old = fonts && fonts->normal ? SelectObject(dc, fonts->normal) : nullptr;
        TEXTMETRICA tm;
        if (GetTextMetricsA(dc, &tm))
            height = tm.tmHeight;
        // The font must be out of the device context before that is released.
        if (old)
            SelectObject(dc, old);
        ReleaseDC(edit, dc);
    }
    p.y += height + 2;
    ClientToScreen(edit, &p);
    return p;
}

// ---- the parameter tip ----

std::string TipSource(const ParameterTip &t) {
    // Cuts the include folder off the path, so IncludeFolderOf must return a leading part of it.
    // Lines are stored 0-based and shown 1-based: 41 becomes "(42)".
    return t.file.substr(IncludeFolderOf(t.file).size()) + "(" + std::to_string(t.line + 1) + ")";
}

// Draws the call on the first line and its source, greyed, on the second. Fonts and padding must
// match those in TipSize, or the text no longer fits the window.
void PaintTip(HWND hwnd, HDC dc) {
    const Tip &tip = A().tip;
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
    codeedit::FontSet *fonts = EditFonts();
    HFONT normal = fonts && fonts->normal ? fonts->normal : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT bold = fonts && fonts->bold ? fonts->bold : normal;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    HGDIOBJ old = SelectObject(dc, normal);
    int x = kTipPadding, y = kTipPadding;
    // Moves x on by the width of each piece, so the three calls below have to run in reading
    // order.
    auto draw = [&](const std::string &s, HFONT font) {
        SelectObject(dc, font);
        TextOutA(dc, x, y, s.c_str(), static_cast<int>(s.size()));
        SIZE size = {};
        GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
        x += size.cx;
    };
    draw(tip.text.before, normal);
    draw(tip.text.current, bold);
    draw(tip.text.after, normal);
    // The second line is placed by the height of the normal font, so that font must be selected
    // before the metrics are read.
    SelectObject(dc, normal);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    std::string source = TipSource(tip.text);
    TextOutA(dc, kTipPadding, y + tm.tmHeight, source.c_str(), static_cast<int>(source.size()));
    SelectObject(dc, old);
}

// Measures the same pieces PaintTip draws. With widths 40, 60 and 20 against a source of 90 and a
// text height of 16, the window becomes 120 + 8 + 2 = 130 wide and 32 + 8 + 2 = 42 high.
SIZE TipSize(HWND hwnd) {
    SIZE total = {0, 0};
    HDC dc = GetDC(hwnd);
    if (!dc)
        return total;
    const Tip &tip = A().tip;
    codeedit::FontSet *fonts = EditFonts();
    HFONT normal = fonts && fonts->normal ? fonts->normal : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT bold = fonts && fonts->bold ? fonts->bold : normal;
    HGDIOBJ old = SelectObject(dc, normal);
    auto width = [&](const std::string &s, HFONT font) {
        SelectObject(dc, font);
        SIZE size = {};
        GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
        return size.cx;
    };
    LONG line1 = width(tip.text.before, normal) + width(tip.text.current, bold) + width(tip.text.after, normal);
    LONG line2 = width(TipSource(tip.text), normal);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    total.cx = std::max(line1, line2) + 2 * kTipPadding + 2;
    total.cy = 2 * tm.tmHeight + 2 * kTipPadding + 2;
    return total;
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            PaintTip(hwnd, dc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        // A click on the tip must not take the focus from the document.
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        // The window can also go down with its owner, so the handle is cleared here and not just
        // in CloseTip.
        case WM_DESTROY:
            A().tip.window = nullptr;
            return 0;
        default:
            break;
        }
    } catch (...) {
    }
    // Also reached after a caught exception, which must not travel on into the system code that
    // called this procedure.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void CloseTip() {
    Tip &tip = A().tip;
    if (tip.window)
        DestroyWindow(tip.window);
    // DestroyWindow has already cleared the handle through WM_DESTROY; this drops the text, the
    // edit and the line as well.
    tip = Tip{};
}

// Shows or refreshes the tip for the call at the caret; closes it when there is none.
bool UpdateTip(HWND edit, bool wait) {
    CaretContext c = ContextOf(edit);
    CallAtCaret call = FindCallAtCaret(c.text, c.caret - c.lineStart);
    // Without a call at the caret the index is not asked for, so there is no wait either.
    auto snapshot = call.name.empty() ? nullptr : IndexOf(edit, wait);
    ParameterTip text;
    if (!snapshot || !MakeParameterTip(snapshot->index, call, c.line, &text)) {
        CloseTip();
        return false;
    }
    Tip &tip = A().tip;
    tip.text = std::move(text);
    tip.edit = edit;
    tip.line = c.line;
    // An open tip keeps its window and just gets new text, size and position.
    if (!tip.window) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = vantor::GuardedWindowProc<TipProc>;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kTipClass;
        // Registering again on a later opening fails because the class exists; the result is
        // ignored, as the class stays usable.
        RegisterClassA(&wc);
        tip.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kTipClass, "", WS_POPUP | WS_BORDER, 0, 0, 10,
                                     10, Editor().mainWindow, nullptr, wc.hInstance, nullptr);
        if (!tip.window)
            return false;
    }
    POINT at = BelowCaret(edit, c.caret);
    SIZE size = TipSize(tip.window);
    SetWindowPos(tip.window, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The size may be unchanged while the bold argument moved, so a repaint has to be forced.
    InvalidateRect(tip.window, nullptr, TRUE);
    return true;
}

// ---- the completion list ----

void CloseCompletion() {
    CompletionState &c = A().completion;
    if (c.list)
        DestroyWindow(c.list);
    c = CompletionState{};
}

// Replaces the typed word with the selected row. The list is closed before the text changes, and a
// missing selection closes it without an edit.
void InsertCompletion() {
    CompletionState &c = A().completion;
    if (!c.list || !c.edit)
        return;
    LRESULT index = SendMessageA(c.list, LB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= c.names.size()) {
        CloseCompletion();
        return;
    }
    // c refers to the shared state that CloseCompletion resets, so everything needed later is
    // copied out first.
    HWND edit = c.edit;
    std::string name = c.names[static_cast<std::size_t>(index)];
    int start = c.start;
    CloseCompletion();
    // The word the caret is in is replaced whole, the part after the caret too.
    CaretContext ctx = ContextOf(edit);
    std::size_t end = static_cast<std::size_t>(std::max(0, ctx.caret - ctx.lineStart));
    while (end < ctx.text.size() && IsNameChar(ctx.text[end]))
        ++end;
    // In the line "inv MesBox" starting at 100, with the caret after "Mes", start is 104 and end
    // stops at 10, so 104 to 110 is selected.
    editctl::SetSel(edit, start, ctx.lineStart + static_cast<LONG>(end));
    editctl::ReplaceSel(edit, name, true);
}

LRESULT CALLBACK CompletionListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The list box's own procedure, saved when FillCompletion puts CompletionListProc in front of it.
WNDPROC gListProc = nullptr;

LRESULT CALLBACK CompletionListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        switch (msg) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE; // the focus stays in the document
        case WM_LBUTTONDBLCLK: {
            // The list box must finish with the click first, because InsertCompletion destroys
            // this window.
            LRESULT result = CallWindowProcA(gListProc, hwnd, msg, wParam, lParam);
            InsertCompletion();
            return result;
        }
        case WM_NCDESTROY:
            // Clears the shared handle only if it still names this window, so a newer list would
            // keep its own.
            if (A().completion.list == hwnd)
                A().completion.list = nullptr;
            break;
        default:
            break;
        }
    } catch (...) {
    }
    return CallWindowProcA(gListProc, hwnd, msg, wParam, lParam);
}

// The names for the prefix before the caret, or the fields after "name.".
bool FillCompletion(HWND edit, bool automatic) {
    CaretContext c = ContextOf(edit);
    const int column = c.caret - c.lineStart;
    // Walks back from the caret to the start of the word. In "mov eax, rc.le" the prefix becomes
    // "le", and the '.' before it selects the field branch.
    int start = column;
    while (start > 0 && IsNameChar(c.text[static_cast<std::size_t>(start - 1)]))
        --start;
    const std::string prefix = c.text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(column - start));
    const bool fields = start > 0 && c.text[static_cast<std::size_t>(start - 1)] == '.';
    if (automatic && !fields && prefix.size() < kAutoPrefix)
        return false;
    // While typing, a missing index means no list rather than a pause.
    auto snapshot = IndexOf(edit, !automatic);
    if (!snapshot)
        return false;
    std::vector<Completion> list;
    if (fields) {
        std::string path = DottedPathBefore(c.text, start);
        // An empty prefix keeps every field. A name shorter than the prefix is compared whole and
        // so cannot match.
        for (Completion &f : CompleteFields(snapshot->index, path, c.line))
            if (SameName(f.name.substr(0, prefix.size()), prefix))
                list.push_back(std::move(f));
    } else {
        list = CompleteNames(snapshot->index, prefix, c.line, Keywords(), 500);
    }
    // While typing, a single suggestion equal to the typed word has nothing to add. Returning
    // false leaves an open list as it was; closing it is up to the caller.
    if (list.empty() || (automatic && list.size() == 1 && SameName(list[0].name, prefix)))
        return false;

    CompletionState &state = A().completion;
    if (!state.list) {
        state.list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "LISTBOX", nullptr,
                                     WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS |
                                         LBS_NOINTEGRALHEIGHT,
                                     0, 0, 10, 10, Editor().mainWindow, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!state.list)
            return false;
        // Every list window is put under CompletionListProc this way right after its creation,
        // before it is shown.
        gListProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(state.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(vantor::GuardedWindowProc<CompletionListProc>)));
        codeedit::FontSet *fonts = EditFonts();
        if (fonts && fonts->normal)
            SendMessageA(state.list, WM_SETFONT, reinterpret_cast<WPARAM>(fonts->normal), FALSE);
        INT stops[] = {120};
        SendMessageA(state.list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    }
    state.edit = edit;
    state.start = c.lineStart + start;
    state.names.clear();
    // Drawing is off while the rows are replaced, which avoids flicker on each typed character.
    SendMessageA(state.list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(state.list, LB_RESETCONTENT, 0, 0);
    std::size_t longest = 0;
    for (const Completion &item : list) {
        std::string row = item.name + "\t" + item.kind;
        longest = std::max(longest, item.name.size());
        SendMessageA(state.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        // The list box is created without a sorting style, so rows keep the order they are added
        // in and this index matches LB_GETCURSEL.
        state.names.push_back(item.name);
    }
    SendMessageA(state.list, LB_SETCURSEL, 0, 0);
    SendMessageA(state.list, WM_SETREDRAW, TRUE, 0);
    int itemHeight = static_cast<int>(SendMessageA(state.list, LB_GETITEMHEIGHT, 0, 0));
    if (itemHeight <= 0)
        itemHeight = 16;
    int rows = std::min<int>(kListRows, static_cast<int>(list.size()));
    // Kinds stand in a column after the longest name.
    int nameWidth = static_cast<int>(longest) * 8 + 16;
    // Tab stops count in quarters of the average character width. A longest name of 20 gives
    // nameWidth 176; with a base unit of 8 the stop is 176 * 4 / 8 = 88. Short names get at least
    // 60.
    INT stops[] = {std::max(60, nameWidth * 4 / std::max(1, static_cast<int>(LOWORD(GetDialogBaseUnits()))))};
    SendMessageA(state.list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
    // Anchored at the start of the word and not at the caret, so the list stays put while the
    // prefix grows.
    POINT at = BelowCaret(edit, state.start);
    SetWindowPos(state.list, HWND_TOPMOST, at.x, at.y, nameWidth + 90, rows * itemHeight + 4,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(state.list, nullptr, TRUE);
    return true;
}

// Stops at both ends instead of wrapping: in a list of 12, a page down from row 5 asks for 15 and
// lands on 11. The caller makes sure that a list is open.
void MoveCompletion(int delta) {
    HWND list = A().completion.list;
    int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    int index = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0)) + delta;
    index = std::max(0, std::min(count - 1, index));
    SendMessageA(list, LB_SETCURSEL, index, 0);
}

// ---- the resting caret ----

LRESULT CALLBACK TimerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    try {
        if (msg == WM_TIMER && wParam == kRestTimer) {
            // A window timer repeats until it is killed; this makes it fire once per rest.
            KillTimer(hwnd, kRestTimer);
            HWND edit = A().restingEdit;
            // The tab may have been closed or switched during the rest, so the edit is checked
            // again before it is used.
            if (IsCurrentDocument(edit) && SymbolIndexFor(edit))
                ShowDeclarationAtCaret(edit);
            return 0;
        }
    } catch (...) {
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Setting a timer with the same window and id replaces the pending one, which is how each caret
// move starts the full wait again.
void RestartRestTimer(HWND edit) {
    Assist &a = A();
    if (!a.timerWindow) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = vantor::GuardedWindowProc<TimerProc>;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kTimerClass;
        RegisterClassA(&wc);
        // A message-only window: it is never shown and exists to receive the timer.
        a.timerWindow = CreateWindowA(kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }
    a.restingEdit = edit;
    if (a.timerWindow)
        SetTimer(a.timerWindow, kRestTimer, kRestMs, nullptr);
}

// The declaration takes the whole status bar as one line while the caret rests; the fields
// come back with the next caret move. None of them is wide enough for a PROTO.
void ShowStatusLine(const std::string &text) {
    HWND status = Editor().statusBar;
    if (!status)
        return;
    // Empty text leaves simple mode, which brings the separate fields back with their contents.
    if (text.empty()) {
        SendMessageA(status, SB_SIMPLE, FALSE, 0);
        return;
    }
    SendMessageA(status, SB_SIMPLE, TRUE, 0);
    SendMessageA(status, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

// Judges by the message alone, not by comparing text, so a Delete at the very end of a document
// counts as a change too.
bool TextChanging(UINT msg, WPARAM wParam) {
    switch (msg) {
    case WM_CHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REDO:
    case EM_REPLACESEL:
    case WM_SETTEXT:
    case EM_STREAMIN:
    case codeedit::CEM_TEXTLOADED:
        return true;
    case WM_KEYDOWN:
        return wParam == VK_DELETE || wParam == VK_BACK || wParam == VK_RETURN;
    default:
        return false;
    }
}

bool Down(int key) {
    // The high bit tells that the key was down as of the message being handled.
    return (GetKeyState(key) & 0x8000) != 0;
}

} // namespace

bool CodeAssistBefore(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    Assist &a = A();
    // A key used up on WM_KEYDOWN can still produce a WM_CHAR. Without this, choosing a name with
    // Return would also break the line. The mark is cleared by the first character, whether it
    // matches or not.
    if (msg == WM_CHAR && a.swallowChar) {
        const bool mine = static_cast<char>(wParam) == a.swallowChar;
        a.swallowChar = 0;
        if (mine)
            return true;
    }
    // Bit 29 of lParam is set while Alt is held.
    if (msg == WM_SYSKEYDOWN && wParam == VK_LEFT && (lParam & (1 << 29))) {
        CloseCodeAssist();
        NavigateBack();
        return true;
    }
    if (msg != WM_KEYDOWN)
        return false;
    // A new key press ends the wait for an earlier key's character, which may never have come.
    a.swallowChar = 0;
    const bool ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
    if (a.completion.list && a.completion.edit == edit) {
        switch (wParam) {
        case VK_UP: MoveCompletion(-1); return true;
        case VK_DOWN: MoveCompletion(1); return true;
        case VK_PRIOR: MoveCompletion(-kListRows); return true;
        case VK_NEXT: MoveCompletion(kListRows); return true;
        case VK_RETURN:
        case VK_TAB:
            InsertCompletion();
            a.swallowChar = wParam == VK_RETURN ? '\r' : '\t';
            return true;
        case VK_ESCAPE:
            CloseCompletion();
            a.swallowChar = '\x1b';
            return true;
        // These close the list but fall through to the control, which still has to move the caret.
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
            CloseCompletion();
            break;
        default:
            break;
        }
    }
    // With both windows open, the first Escape is taken by the list above and the second one
    // closes the tip.
    if (wParam == VK_ESCAPE && a.tip.window) {
        CloseTip();
        a.swallowChar = '\x1b';
        return true;
    }
    if (wParam == VK_F12 && !ctrl) {
        CloseCodeAssist();
        if (shift)
            FindReferences(edit);
        else
            GoToDefinition(edit);
        return true;
    }
    if (wParam == VK_SPACE && ctrl) {
        a.swallowChar = ' ';
        if (shift)
            ShowParameterTip(edit);
        else
            ShowCompletion(edit);
        return true;
    }
    return false;
}

// Runs after the control has handled the message, so text and caret are already the new ones.
void CodeAssistAfter(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam) {
    Assist &a = A();
    // Any document tab gets its index renewed, not just the current one.
    if (TextChanging(msg, wParam) && FindTabByEdit(edit) > 0)
        ScheduleSymbolIndex(edit);
    switch (msg) {
    case WM_CHAR: {
        if (!IsCurrentDocument(edit))
            return;
        const char ch = static_cast<char>(wParam);
        if (a.completion.list) {
            if (IsNameChar(ch) || ch == '\b') {
                // Not in automatic mode, so the prefix minimum does not apply: a backspace from
                // "Mes" to "Me" keeps the list open as long as something matches.
                if (!FillCompletion(edit, false))
                    CloseCompletion();
            } else {
                CloseCompletion();
            }
        } else if (AppSettings().autoCompleteOn && (IsNameChar(ch) || ch == '.')) {
            FillCompletion(edit, true);
        }
        // A comma can open the tip; other characters just refresh one that is already open.
        if (ch == ',' || (a.tip.window && a.tip.edit == edit))
            UpdateTip(edit, false);
        break;
    }
    case WM_LBUTTONDOWN:
        CloseCodeAssist();
        // The control has moved the caret to the click by now, so the name under the mouse is the
        // one looked up.
        if ((wParam & MK_CONTROL) && IsCurrentDocument(edit))
            GoToDefinition(edit);
        break;
    case WM_KILLFOCUS:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
        // On WM_KILLFOCUS wParam is the window gaining the focus. If that is the list itself, it
        // must stay open to be used.
        if (reinterpret_cast<HWND>(wParam) != a.completion.list)
            CloseCodeAssist();
        break;
    default:
        break;
    }
}

// A tip survives moves within its line, where the highlighted argument may change, and closes on
// any other line.
void CodeAssistCaretMoved(HWND edit) {
    if (!IsCurrentDocument(edit))
        return;
    Assist &a = A();
    if (a.tip.window && a.tip.edit == edit) {
        CaretContext c = ContextOf(edit);
        if (c.line != a.tip.line)
            CloseTip();
        else
            UpdateTip(edit, false);
    }
    // The status bar is touched only when a declaration is showing, not on every caret move.
    if (!a.declaration.empty()) {
        a.declaration.clear();
        ShowStatusLine("");
    }
    RestartRestTimer(edit);
}

void ShowCompletion(HWND edit) {
    if (!IsCurrentDocument(edit))
        return;
    CloseTip();
    // FillCompletion can fail with an older list still open, so that one is closed here.
    if (!FillCompletion(edit, false)) {
        CloseCompletion();
        MessageBeep(MB_OK);
    }
}

void ShowParameterTip(HWND edit) {
    if (!IsCurrentDocument(edit))
        return;
    if (!UpdateTip(edit, true))
        MessageBeep(MB_OK);
}

void CloseCodeAssist() {
    CloseTip();
    CloseCompletion();
}

HWND ParameterTipWindow() {
    return A().tip.window;
}

std::string ParameterTipText() {
    const ParameterTip &t = A().tip.text;
    return A().tip.window ? t.before + "[" + t.current + "]" + t.after : std::string();
}

HWND CompletionWindow() {
    return A().completion.list;
}

std::vector<std::string> CompletionItems() {
    return A().completion.names;
}

std::string DeclarationNote() {
    return A().declaration;
}

// Uses the index only if it is already there and never waits for it. Without a name, an index or a
// match, the note is empty and the status fields come back.
void ShowDeclarationAtCaret(HWND edit) {
    Assist &a = A();
    CaretContext c = ContextOf(edit);
    std::string name = WordAt(c.text, c.caret - c.lineStart);
    auto snapshot = name.empty() ? nullptr : SymbolIndexFor(edit);
    FoundSymbol f = snapshot ? FindDeclaration(snapshot->index, name, c.line) : FoundSymbol{};
    std::string note;
    // The line a declaration stands on is not worth repeating there.
    if (f.symbol && !(f.file->origin == FileOrigin::Document && f.symbol->line == c.line)) {
        note = f.symbol->text;
        if (f.file->origin != FileOrigin::Document)
            note += "   (" + f.file->path.substr(IncludeFolderOf(f.file->path).size()) + ")";
    }
    // A note of 300 characters is cut to 247 plus three dots, exactly the limit.
    if (note.size() > kDeclarationLimit)
        note = note.substr(0, kDeclarationLimit - 3) + "...";
    // Kept so that the next caret move knows there is a line to take down.
    a.declaration = note;
    ShowStatusLine(note);
}

} // namespace vantor
