// Keyboard and mouse: caret movement, typing, selecting with the mouse (auto-scrolling
// at the scroll speed), the wheel.
#include <algorithm>

#include "codeedit/control.h"

namespace codeedit {

namespace {

bool KeyDown(int vk) {
    // The high bit says the key is down; the low bit is only its toggle state. Both belong to the
    // message being handled, not to this instant.
    return (GetKeyState(vk) & 0x8000) != 0;
}

// Moves the caret; with extend the anchor stays, else the selection collapses.
void MoveCaret(Control &c, Pos pos, bool extend, bool keepColumn = false) {
    // -1 means no remembered column. Only vertical moves keep it.
    if (!keepColumn)
        c.desiredX = -1;
    SetSelection(c, extend ? c.anchor : pos, pos);
    EnsureCaretVisible(c);
}

// Measured at the first vertical move and then reused, so going from x 200 through an empty line
// to a long one comes back to 200.
int CaretX(Control &c) {
    if (c.desiredX < 0)
        c.desiredX = LineWidthTo(c, c.doc.LineFromPosition(c.caret), c.caret);
    return c.desiredX;
}

void MoveLines(Control &c, int delta, bool extend) {
    int x = CaretX(c);
    // Counting in rows steps over folded lines.
    Pos line = LineOfRow(c, RowOf(c, c.doc.LineFromPosition(c.caret)) + delta);
    MoveCaret(c, PosFromX(c, line, x), extend, true);
}

void MovePage(Control &c, int direction, bool extend) {
    // One row less than fits, so a line of the old page stays in sight. View and caret then move
    // by the same number of rows, which keeps the caret at its height away from the ends of the
    // text.
    int page = std::max(1, VisibleLines(c, c.active) - 1);
    View &v = c.views[c.active];
    (void)v;
    ScrollRows(c, c.active, direction * page);
    MoveLines(c, direction * page, extend);
}

Pos LineHome(Control &c, Pos pos) {
    return c.doc.LineStart(c.doc.LineFromPosition(pos));
}
Pos LineEndOf(Control &c, Pos pos) {
    return c.doc.LineEnd(c.doc.LineFromPosition(pos));
}

// Deletes by selecting the range and replacing it with nothing. An empty range, as from Delete at
// the end of the text, stops here and leaves no undo record.
void DeleteRange(Control &c, Pos from, Pos to) {
    if (c.readOnly || from == to)
        return;
    c.anchor = from; // not SetSelection: that would end the typing run
    c.caret = to;
    ReplaceSelection(c, {}, UndoMode::Typing);
}

void OnDelete(Control &c, bool word) {
    if (SelMin(c) != SelMax(c))
        return DeleteRange(c, SelMin(c), SelMax(c));
    // A line break is stored as a single CR, so one position is enough to delete it whole.
    Pos to = word ? NextWordStart(c.doc, c.caret) : std::min(c.caret + 1, c.doc.Length());
    DeleteRange(c, c.caret, to);
}

void OnBackspace(Control &c, bool word) {
    if (SelMin(c) != SelMax(c))
        return DeleteRange(c, SelMin(c), SelMax(c));
    Pos from = word ? PreviousWordStart(c.doc, c.caret) : std::max<Pos>(c.caret - 1, 0);
    DeleteRange(c, from, c.caret);
}

void SelectLineAt(Control &c, Pos pos, Pos origin) {
    Pos a = std::min(pos, origin), b = std::max(pos, origin);
    Pos first = c.doc.LineFromPosition(a), last = c.doc.LineFromPosition(b);
    Pos end = last + 1 < c.doc.LineCount() ? c.doc.LineStart(last + 1) : c.doc.Length();
    if (pos < origin)
        SetSelection(c, end, c.doc.LineStart(first));
    else
        SetSelection(c, c.doc.LineStart(first), end);
}

} // namespace

void OnKeyDown(Control &c, WPARAM key) {
    bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
    // OnEditingKey has first claim on the key; what it takes never reaches the cases below.
    if (OnEditingKey(c, key, shift, ctrl))
        return;
    switch (key) {
    case VK_LEFT:
        // An unshifted arrow on a selection goes to its near edge and no further, with or without
        // Ctrl.
        if (!shift && SelMin(c) != SelMax(c))
            return MoveCaret(c, SelMin(c), false);
        return MoveCaret(c, ctrl ? PreviousWordStart(c.doc, c.caret) : c.caret - 1, shift);
    case VK_RIGHT:
        if (!shift && SelMin(c) != SelMax(c))
            return MoveCaret(c, SelMax(c), false);
        return MoveCaret(c, ctrl ? NextWordStart(c.doc, c.caret) : c.caret + 1, shift);
    case VK_UP:
        // Scrolls the view and leaves the caret where it is.
        if (ctrl)
            return ScrollRows(c, c.active, -1);
        return MoveLines(c, -1, shift);
    case VK_DOWN:
        if (ctrl)
            return ScrollRows(c, c.active, 1);
        return MoveLines(c, 1, shift);
    case VK_HOME:
        return MoveCaret(c, ctrl ? 0 : LineHome(c, c.caret), shift);
    case VK_END:
        return MoveCaret(c, ctrl ? c.doc.Length() : LineEndOf(c, c.caret), shift);
    case VK_PRIOR:
        return MovePage(c, -1, shift);
    case VK_NEXT:
        return MovePage(c, 1, shift);
    case VK_DELETE:
        if (shift) {
            // Copying comes first because the deletion empties the selection. In a read-only
            // control only the copy happens, as DeleteRange returns at once.
            CopySelection(c);
            return DeleteRange(c, SelMin(c), SelMax(c));
        }
        return OnDelete(c, ctrl);
    case VK_BACK:
        return OnBackspace(c, ctrl);
    case VK_INSERT:
        if (shift)
            return Paste(c);
        if (ctrl)
            return CopySelection(c);
        c.overwrite = !c.overwrite;
        // The system caret has a fixed size, so a new shape needs a new caret, and only the
        // focused window should own one. It is created hidden; forgetting the old place and shown
        // state makes UpdateCaret set it up afresh.
        if (c.focused) {
            DestroyCaret();
            CreateCaret(c.hwnd, nullptr, c.overwrite ? c.aveWidth : 2, c.lineHeight);
            c.caretAt = POINT{-1, -1};
            c.caretShown = false;
            UpdateCaret(c);
        }
        return;
    default:
        break;
    }
    if (!ctrl)
        return;
    // The usual shortcuts, for a control that is not behind the editor's accelerators.
    switch (key) {
    case 'A':
        return SetSelection(c, 0, c.doc.Length());
    case 'C':
        return CopySelection(c);
    case 'X':
        CopySelection(c);
        return DeleteRange(c, SelMin(c), SelMax(c));
    case 'V':
        return Paste(c);
    case 'Z':
        return DoUndo(c, false);
    case 'Y':
        return DoUndo(c, true);
    default:
        return;
    }
}

void OnChar(Control &c, WPARAM ch) {
    if (ch == '\t' && c.swallowTab) {
        // The flag drops a single tab; the next one is typed.
        c.swallowTab = false;
        return;
    }
    if (c.readOnly)
        return;
    if (ch == '\r') {
        std::string text = "\r";
        if (Shared().autoIndent) {
            Pos start = LineHome(c, SelMin(c));
            // Stops at the selection's start: with the caret after 4 of 8 leading spaces, the new
            // line gets 4.
            for (Pos p = start; p < SelMin(c); ++p) {
                char x = c.doc.CharAt(p);
                if (x != ' ' && x != '\t')
                    break;
                text.push_back(x);
            }
        }
        ReplaceSelection(c, text, UndoMode::Typing);
        return;
    }
    // Control characters arrive as keys; Ctrl+Backspace also sends DEL (127) as a character.
    if ((ch != '\t' && ch < 32) || ch == 127)
        return;
    char text[1] = {static_cast<char>(ch)};
    // Overwriting selects the next character for the replacement to take. At a line end it inserts
    // instead, or the line break would be lost.
    if (c.overwrite && SelMin(c) == SelMax(c) && c.caret < LineEndOf(c, c.caret))
        c.anchor = c.caret + 1;
    ReplaceSelection(c, std::string_view(text, 1), UndoMode::Typing);
}

void OnMouseDown(Control &c, POINT pt, WPARAM keys, bool doubleClick) {
    if (GetFocus() != c.hwnd)
        SetFocus(c.hwnd);
    if (c.split && pt.y >= c.splitY && pt.y < c.splitY + kSplitterHeight) {
        c.draggingSplitter = true;
        SetCapture(c.hwnd);
        return;
    }
    int view = ViewAt(c, pt.y);
    // Must come before any drag starts, since OnMouseMove and the scroll timer work on the active
    // view.
    if (view != c.active) {
        c.active = view;
        UpdateCaret(c);
    }
    if (OnFoldClick(c, view, pt))
        return;
    Pos pos = PosFromPoint(c, view, pt);
    c.desiredX = -1;
    // Returns before the capture, so no drag follows a word selection. A double click left of the
    // text selects the line like a single one.
    if (doubleClick && pt.x >= TextLeft(c)) {
        TextRange word = WordAt(c.doc, pos);
        SetSelection(c, word.start, word.end);
        return;
    }
    c.lineSelect = pt.x < TextLeft(c);
    if (c.lineSelect) {
        c.dragOrigin = pos;
        SelectLineAt(c, pos, pos);
    } else if (keys & MK_SHIFT) {
        SetSelection(c, c.anchor, pos);
    } else {
        SetSelection(c, pos, pos);
    }
    c.dragging = true;
    c.lastMouse = pt;
    SetCapture(c.hwnd);
    if (Shared().constrainCursor) {
        RECT r;
        GetWindowRect(c.hwnd, &r);
        // Remembered so that OnMouseUp lifts only a clip that was set here.
        c.cursorClipped = ClipCursor(&r) != FALSE;
    }
    // Runs for the whole drag; its handler does nothing while the mouse is inside the view. A
    // speed of 50000000 gives a tick of 50 ms.
    SetTimer(c.hwnd, kAutoScrollTimer, static_cast<UINT>(std::max<LONG>(1, Shared().scrollSpeed / 1000000)), nullptr);
}

void OnMouseMove(Control &c, POINT pt) {
    if (c.draggingSplitter) {
        c.splitY = pt.y;
        Layout(c);
        return;
    }
    if (!c.dragging)
        return;
    c.lastMouse = pt;
    const View &v = c.views[c.active];
    // Above or below the view, the position is taken from its first or last pixel row. bottom is
    // exclusive, hence the -1.
    POINT inside{pt.x, std::clamp<LONG>(pt.y, v.area.top, v.area.bottom - 1)};
    Pos pos = PosFromPoint(c, c.active, inside);
    if (c.lineSelect)
        SelectLineAt(c, pos, c.dragOrigin);
    else
        SetSelection(c, c.anchor, pos);
}

void OnMouseUp(Control &c) {
    // Read before the flags are cleared, which in turn happens before ReleaseCapture because that
    // sends WM_CAPTURECHANGED at once.
    bool wasDragging = c.dragging || c.draggingSplitter;
    c.dragging = false;
    c.draggingSplitter = false;
    KillTimer(c.hwnd, kAutoScrollTimer);
    if (c.cursorClipped)
        ClipCursor(nullptr);
    c.cursorClipped = false;
    if (wasDragging && GetCapture() == c.hwnd)
        ReleaseCapture();
}

// While the mouse is held outside the view, one line per tick (the scroll speed is the
// tick in milliseconds: smaller is faster).
void OnAutoScrollTimer(Control &c) {
    if (!c.dragging)
        return;
    const View &v = c.views[c.active];
    POINT pt = c.lastMouse;
    int delta = pt.y < v.area.top ? -1 : pt.y >= v.area.bottom ? 1 : 0;
    int left = TextLeft(c);
    // Leftward scrolling stops once the offset is used up.
    int dx = pt.x < left && c.xOffset > 0 ? -c.aveWidth : pt.x > v.area.right ? c.aveWidth : 0;
    if (!delta && !dx)
        return;
    if (delta)
        ScrollRows(c, c.active, delta);
    if (dx)
        ScrollHorizontal(c, c.xOffset + dx);
    // A mouse held still sends no moves, so the selection is extended here to the text just
    // scrolled in.
    OnMouseMove(c, pt);
}

bool OnMouseWheel(Control &c, WPARAM wParam, LPARAM lParam) {
    if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) {
        // The editor zooms the font on Ctrl+wheel.
        if (HWND parent = GetParent(c.hwnd))
            SendMessageA(parent, WM_MOUSEWHEEL, wParam, lParam);
        return true;
    }
    int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    if (!notches)
        return true;
    // The casts through short keep coordinates negative on a monitor left of or above the primary
    // one.
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ScreenToClient(c.hwnd, &pt);
    int view = ViewAt(c, pt.y);
    // Turning the wheel away from the user is positive and scrolls up: a delta of 240 at 3 lines a
    // notch gives -6.
    int lines = -notches * std::max(1, Shared().wheelLines);
    if (!Shared().smoothScroll) {
        ScrollRows(c, view, lines);
        return true;
    }
    int step = lines < 0 ? -1 : 1;
    // lines is not 0 here, so counting towards it with either sign ends. UpdateWindow paints after
    // every row; otherwise the steps would merge into one jump.
    for (int i = 0; i != lines; i += step) {
        ScrollRows(c, view, step);
        UpdateWindow(c.hwnd);
    }
    return true;
}

} // namespace codeedit
