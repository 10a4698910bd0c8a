// The control's own messages and the edit and rich-edit messages, with rich edit's
// semantics: a line break is one CR in every position and text.
#include <algorithm>
#include <cstring>
#include <vector>

#include "codeedit/control.h"

#undef FindText // commdlg.h maps it to FindTextA; the engine's search is meant here

namespace codeedit {

namespace {

constexpr DWORD kBigLimit = 65536; // what a zero limit means

void Redraw(Control &c) {
    InvalidateAll(c);
}

// Deletes just the fonts the control made itself. Entries of c.fonts may still hold the same
// handles afterwards, so a caller must overwrite c.fonts before anything draws or measures with
// it.
void DeleteOwnFonts(Control &c) {
    for (HFONT &f : c.ownFonts) {
        if (f)
            DeleteObject(f);
        f = nullptr;
    }
}

// WM_SETFONT gives one font; the control makes the bold and italic forms itself.
void OnSetFont(Control &c, HFONT font, bool redraw) {
    DeleteOwnFonts(c);
    // Cleared because the bold and italic entries may be the handles just deleted. With a null or
    // unreadable font every entry reaches ApplyFonts as null; the line-number entry does so in
    // either case.
    c.fonts = FontSet{};
    LOGFONTA lf{};
    if (font && GetObjectA(font, sizeof lf, &lf)) {
        c.fonts.normal = font;
        LOGFONTA v = lf;
        v.lfWeight = 600;
        c.ownFonts[0] = c.fonts.bold = CreateFontIndirectA(&v);
        // Starting again from lf drops the bold weight, so this face is italic only. The weight
        // set afterwards on the same record turns it into bold italic.
        v = lf;
        v.lfItalic = TRUE;
        c.ownFonts[1] = c.fonts.italic = CreateFontIndirectA(&v);
        v.lfWeight = 600;
        c.ownFonts[2] = c.fonts.boldItalic = CreateFontIndirectA(&v);
    }
    ApplyFonts(c);
    Layout(c);
    if (redraw)
        Redraw(c);
}

// The text length itself is a valid result: it is the caret position behind the last character.
Pos ClampPos(const Control &c, LONG pos) {
    return std::clamp<Pos>(pos, 0, c.doc.Length());
}

// Shared by EM_SETSEL and EM_EXSETSEL. In a text of 100 characters, (0, -1) selects everything,
// (150, -1) leaves an empty selection at 100, and (20, 5) puts the anchor at 20 and the caret at
// 5. The order of the two is kept, so a program can select backwards.
void OnSetSel(Control &c, LONG start, LONG end) {
    Pos length = c.doc.Length();
    if (start < 0) { // remove the selection, the caret stays
        SetSelection(c, c.caret, c.caret, true);
    } else {
        if (end < 0 || end > length)
            end = length;
        if (start == 0 && end == length)
            SetSelection(c, 0, length, true);
        else
            SetSelection(c, ClampPos(c, start), ClampPos(c, end), true);
    }
    // The column that up and down keep belonged to the old caret place.
    c.desiredX = -1;
    EnsureCaretVisible(c);
}

// The room includes the terminator. With room 5 and ten characters to copy, four are copied,
// out[4] becomes zero and the result is 4; with room 1 the caller gets an empty string.
LRESULT CopyOut(const Control &c, Pos from, Pos length, char *out, std::size_t room) {
    if (!out || room == 0)
        return 0;
    Pos n = std::min<Pos>(length, static_cast<Pos>(room - 1));
    n = c.doc.CopyText(from, std::max<Pos>(0, n), out);
    out[n] = '\0';
    return n;
}

// A negative cpMax means the end of the text, and reversed ends are swapped. The message carries
// no buffer size, so the caller must provide room for the whole range plus its terminator.
LRESULT OnGetTextRange(const Control &c, TEXTRANGEA *range) {
    if (!range || !range->lpstrText)
        return 0;
    Pos from = ClampPos(c, range->chrg.cpMin);
    Pos to = range->chrg.cpMax < 0 ? c.doc.Length() : ClampPos(c, range->chrg.cpMax);
    if (to < from)
        std::swap(from, to);
    Pos n = c.doc.CopyText(from, to - from, range->lpstrText);
    range->lpstrText[n] = '\0';
    return n;
}

// Serves both find messages. EM_FINDTEXT passes the shorter FINDTEXTA, which has the same leading
// fields but no chrgText, so that field may be written only when `extended` is set.
LRESULT OnFindText(const Control &c, WPARAM flags, FINDTEXTEXA *find, bool extended) {
    if (!find || !find->lpstrText)
        return -1;
    unsigned f = 0;
    if (flags & FR_DOWN)
        f |= kFindDown;
    if (flags & FR_WHOLEWORD)
        f |= kFindWholeWord;
    if (flags & FR_MATCHCASE)
        f |= kFindMatchCase;
    FindResult r = FindText(c.doc, find->lpstrText, find->chrg.cpMin, find->chrg.cpMax, f);
    // Without a match the end is set to -1 as well, so the caller doesn't read a stale end.
    if (extended)
        find->chrgText = CHARRANGE{r.start, r.start < 0 ? -1 : r.end};
    return r.start;
}

Pos LineOfArg(const Control &c, LONG pos) {
    return c.doc.LineFromPosition(pos < 0 ? SelMin(c) : pos);
}

// The argument is a character position, not a line number. The position at the very end of the
// text still belongs to the last line; anything beyond it gives 0.
LRESULT OnLineLength(const Control &c, LONG pos) {
    if (pos >= 0)
        return pos > c.doc.Length() ? 0 : c.doc.LineLength(c.doc.LineFromPosition(pos));
    // Unselected characters on the lines that the selection touches.
    Pos lo = SelMin(c), hi = SelMax(c);
    if (lo == hi)
        return c.doc.LineLength(c.doc.LineFromPosition(lo));
    Pos first = c.doc.LineFromPosition(lo), last = c.doc.LineFromPosition(hi);
    // What lies before the selection on its first line plus what lies behind it on its last. If
    // the first line starts at 100, the selection runs from 103 to 136 and the last line ends at
    // 140, the result is 3 + 4 = 7.
    return (lo - c.doc.LineStart(first)) + (c.doc.LineEnd(last) - hi);
}

LRESULT OnGetLine(const Control &c, Pos line, char *buffer) {
    if (!buffer || line < 0 || line >= c.doc.LineCount())
        return 0;
    // As rich edit: the line with its CR, the room given in the first word of the buffer;
    // a terminator where it fits, so an empty line does not leave that word behind.
    WORD room;
    // Must be read before the copy overwrites these bytes. A char buffer need not be aligned for a
    // WORD, hence memcpy.
    std::memcpy(&room, buffer, sizeof room);
    const Pos start = c.doc.LineStart(line);
    // The last line has no CR after it, so it runs to the end of the text.
    const Pos end = line + 1 < c.doc.LineCount() ? c.doc.LineStart(line + 1) : c.doc.Length();
    // For "mov" with its CR, room 80 gives four characters, a terminator at index 4 and the result
    // 4. Room 4 gives the same four characters without a terminator, so callers must go by the
    // returned count.
    Pos n = c.doc.CopyText(start, std::min<Pos>(room, end - start), buffer);
    if (n < room)
        buffer[n] = '\0';
    return n;
}

// Answers for the active view. The text length is accepted, because the caret can stand behind the
// last character.
LRESULT OnPosFromChar(Control &c, LONG pos) {
    if (pos < 0 || pos > c.doc.Length())
        return -1;
    POINT p = PointOfPos(c, c.active, pos);
    // Each coordinate is packed as a signed 16-bit half, so that a point above or left of the view
    // survives: y = -16 becomes 0xFFF0 in the high word and has to be read back with its sign.
    return MAKELONG(static_cast<WORD>(static_cast<short>(p.x)), static_cast<WORD>(static_cast<short>(p.y)));
}

// Has two paths: a selection is collected and then replaced in one go, while a whole text is
// loaded piece by piece. An error from the callback ends the reading and is left in dwError, but
// what arrived before it is still put into the document.
LRESULT OnStreamIn(Control &c, WPARAM format, EDITSTREAM *stream) {
    if (!stream || !stream->pfnCallback || !(format & SF_TEXT))
        return 0;
    std::vector<char> buffer(1 << 16);
    stream->dwError = 0;
    auto read = [&](auto &&take) {
        for (;;) {
            LONG got = 0;
            DWORD error = stream->pfnCallback(stream->dwCookie, reinterpret_cast<LPBYTE>(buffer.data()),
                                              static_cast<LONG>(buffer.size()), &got);
            if (error) {
                stream->dwError = error;
                return;
            }
            if (got <= 0)
                return;
            // Limits the piece to the buffer, whatever count the callback reports.
            take(std::string_view(buffer.data(), std::min<std::size_t>(static_cast<std::size_t>(got), buffer.size())));
        }
    };
    if (format & SFF_SELECTION) {
        std::string text;
        // Collecting everything first makes the insert a single undo step, and lets a CR LF pair
        // that was cut between two pieces be turned into one CR.
        read([&](std::string_view piece) { text.append(piece); });
        // The length without the selection, from which the inserted count follows after line ends
        // and the text limit have had their effect. With 100 characters, 10 of them selected, kept
        // is 90; streaming in 25 characters with two CR LF pairs inserts 23, the length becomes
        // 113 and the result is 23.
        Pos kept = c.doc.Length() - (SelMax(c) - SelMin(c));
        ReplaceSelection(c, text, UndoMode::Step);
        return c.doc.Length() - kept;
    }
    // The whole text: pieces go straight into the document, line ends made CR on the way.
    c.doc.BeginLoad();
    read([&](std::string_view piece) { c.doc.AppendLoad(piece); });
    // Reached after a callback error too, since the return inside `read` leaves only that lambda;
    // a load that was begun is thus ended.
    c.doc.EndLoad();
    // Cuts the text to the limit and resets caret, scroll and folds, so the length is taken only
    // afterwards.
    AfterLoad(c);
    return c.doc.Length();
}

LRESULT ReadSpans(const Control &c, const TextSpans *request) {
    if (!request || !request->sink)
        return 0;
    const Pos length = c.doc.Length();
    const Pos pos = std::clamp<Pos>(request->pos, 0, length);
    // A request reaching past the end is shortened: in 100 characters, position 90 with length 50
    // hands over 10.
    const Pos n = request->length < 0 ? length - pos : std::clamp<Pos>(request->length, 0, length - pos);
    LRESULT handed = 0;
    bool go = true;
    c.doc.ForEachSpan(pos, n, [&](const char *data, std::size_t size) {
        // This callback returns nothing to ForEachSpan, so a stop asked for by the sink is
        // remembered and the remaining pieces are skipped. The piece on which the sink stopped
        // still counts as handed over.
        if (!go)
            return;
        handed += static_cast<LRESULT>(size);
        go = request->sink(request->context, data, size);
    });
    return handed;
}

// The result counts bytes given to the callback, with two for each line break, so it can exceed
// the number of characters in the document.
LRESULT OnStreamOut(const Control &c, WPARAM format, EDITSTREAM *stream) {
    if (!stream || !stream->pfnCallback || !(format & SF_TEXT))
        return 0;
    stream->dwError = 0;
    LONG total = 0;
    // Hands a piece to the callback, which may take less than offered.
    ChunkSink sink = [&](const char *data, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            // The callback takes a LONG count, so a larger piece is offered in parts.
            LONG want = static_cast<LONG>(std::min<std::size_t>(size - done, 0x7FFFFFFF));
            LONG wrote = 0;
            DWORD error = stream->pfnCallback(stream->dwCookie,
                                              reinterpret_cast<LPBYTE>(const_cast<char *>(data + done)), want, &wrote);
            if (error) {
                stream->dwError = error;
                return false;
            }
            // A callback that takes nothing without reporting an error ends the stream; the loop
            // would otherwise offer the same bytes forever.
            if (wrote <= 0)
                return false;
            wrote = std::min(wrote, want);
            done += static_cast<std::size_t>(wrote);
            total += wrote;
        }
        return true;
    };
    if (!(format & SFF_SELECTION)) {
        c.doc.StreamOutCrLf(sink);
        return total;
    }
    // Selecting "a", a line break and "b" is three characters here, but four bytes are sent and
    // counted.
    std::string text = ExpandLineEnds(c.doc.GetText(SelMin(c), SelMax(c) - SelMin(c)));
    sink(text.data(), text.size());
    return total;
}

void SetColours(Control &c, const COLORREF *block) {
    if (!block)
        return;
    // The caller's block must hold kColorCount entries and may go away after the call. The mark
    // colours lie behind that range and keep their values.
    std::copy(block, block + kColorCount, c.colours);
    Redraw(c);
}

// Copies the handles, not the fonts. They stay the caller's: they are not entered in ownFonts, so
// DeleteOwnFonts never deletes them, and they must live as long as the control uses them.
void SetFonts(Control &c, const FontSet *set) {
    if (!set)
        return;
    DeleteOwnFonts(c);
    c.fonts = *set;
    ApplyFonts(c);
    Layout(c);
}

// Asked for cut, clear and the undo queries. Paste and DoUndo test the read-only state themselves.
bool CanEdit(const Control &c) {
    return !c.readOnly;
}

// A wParam of -1 becomes a negative line in the cast and is refused.
bool ValidLine(const Control &c, WPARAM line) {
    auto n = static_cast<Pos>(line);
    return n >= 0 && n < c.doc.LineCount();
}

} // namespace

// Returns true when the message was handled, with its answer in `result`, and false to leave it to
// the caller. The fold and mark handlers come first, so a message they accept never reaches the
// switch.
bool HandleEditMessage(Control &c, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    result = 0;
    if (HandleFoldMessage(c, msg, wParam, lParam, result))
        return true;
    if (HandleMarkMessage(c, msg, wParam, lParam, result))
        return true;
    Markers &marks = c.doc.GetMarkers();
    switch (msg) {
    // ---- the control's own messages ----
    case CEM_SETKEYWORDS:
        if (lParam)
            SharedKeywords().SetGroup(static_cast<std::uint32_t>(wParam), reinterpret_cast<const char *>(lParam));
        // The keyword groups are shared by the process, so the other controls have to repaint too.
        InvalidateAllControls();
        return true;
    case CEM_SETFONTS:
        SetFonts(c, reinterpret_cast<const FontSet *>(lParam));
        return true;
    case CEM_SETCOLORS:
        SetColours(c, reinterpret_cast<const COLORREF *>(lParam));
        return true;
    case CEM_SETLINEHILITE:
        // A line or kind out of range is ignored. Kind 0 removes the mark and leaves folds as they
        // are.
        if (ValidLine(c, wParam) && lParam >= 0 && lParam <= kHiliteBuild) {
            marks.SetHighlight(static_cast<Pos>(wParam), static_cast<int>(lParam));
            if (lParam)
                RevealLine(c, static_cast<Pos>(wParam)); // a marked line is never hidden
            InvalidateLines(c, static_cast<Pos>(wParam), static_cast<Pos>(wParam));
        }
        return true;
    case CEM_CLEARLINEHILITES:
        marks.ClearHighlights(static_cast<int>(wParam));
        Redraw(c);
        return true;
    case CEM_SETBOOKMARK:
        if (ValidLine(c, wParam) && lParam >= 0 && lParam <= Markers::kBookmarkCount) {
            marks.SetBookmark(static_cast<Pos>(wParam), static_cast<int>(lParam));
            if (lParam)
                RevealLine(c, static_cast<Pos>(wParam));
            Redraw(c); // the old current bookmark changes look too
        }
        return true;
    case CEM_GETBOOKMARKATLINE:
        result = marks.BookmarkAt(static_cast<Pos>(wParam));
        return true;
    case CEM_CLEARBOOKMARKS:
        marks.ClearBookmarks();
        Redraw(c);
        return true;
    case CEM_NEXTBOOKMARK:
        result = marks.NextBookmark(static_cast<Pos>(wParam));
        return true;
    case CEM_PREVBOOKMARK:
        result = marks.PreviousBookmark(static_cast<Pos>(wParam));
        return true;
    case CEM_GETBOOKMARKLINE:
        result = marks.BookmarkLine(static_cast<int>(wParam));
        return true;
    case CEM_GETBOOKMARKS:
        // The caller's table must have room for kBookmarkPairs pairs, that is 22 values of 32
        // bits.
        if (lParam)
            marks.FillBookmarkTable(reinterpret_cast<std::int32_t *>(lParam));
        return true;
    case CEM_GETCURRENTBOOKMARK:
        result = marks.CurrentBookmark();
        return true;
    case CEM_SETTABWIDTH:
        c.tabWidth = std::clamp<int>(static_cast<int>(wParam), 1, 64);
        Redraw(c);
        // Tabs before the caret change width, so it moves on screen while its text position stays.
        UpdateCaret(c);
        return true;
    case CEM_SETLINENUMWIDTH:
        // The width as set is kept beside the scaled one, so a later DPI change starts from it and
        // rounding doesn't add up. A width of 37 is drawn as 55 at 144 DPI; scaling that 55 back
        // to 96 would give 36.
        c.lineNumWidth96 = std::clamp<int>(static_cast<int>(wParam), 8, 400);
        c.lineNumWidth = ScaledToDpi(c, c.lineNumWidth96);
        Layout(c);
        return true;
    case CEM_SETDPI:
        c.dpi = std::clamp<int>(static_cast<int>(wParam), 48, 960);
        c.lineNumWidth = ScaledToDpi(c, c.lineNumWidth96);
        Layout(c);
        return true;
    case CEM_SETWHEELLINES:
        Shared().wheelLines = std::clamp<int>(static_cast<int>(wParam), 1, 1000);
        return true;
    case CEM_TOGGLELINENUMS:
        c.lineNums = !c.lineNums;
        Layout(c);
        return true;
    case CEM_GETLINENUMS:
        result = c.lineNums ? 1 : 0;
        return true;
    case CEM_TOGGLESPLIT:
        ToggleSplit(c);
        return true;
    case CEM_GETSPLIT:
        result = c.split ? 1 : 0;
        return true;
    case CEM_SETLINKEDWINDOWS:
        if (lParam)
            c.linked = *reinterpret_cast<const LinkedWindows *>(lParam);
        return true;
    case CEM_TOGGLESYNTAX:
        c.syntax = !c.syntax;
        Redraw(c);
        return true;
    case CEM_TOGGLEMONOCHROME:
        c.monochrome = !c.monochrome;
        Redraw(c);
        return true;
    case CEM_SETITALICCOMMENTS:
        c.italicComments = wParam != 0;
        Redraw(c);
        return true;
    case CEM_SETAUTOINDENT:
        Shared().autoIndent = wParam != 0;
        return true;
    case CEM_TOGGLELEADINGZEROS:
        c.leadingZeros = !c.leadingZeros;
        Redraw(c);
        result = c.leadingZeros;
        return true;
    case CEM_TEXTLOADED:
        // The undo history goes first, so the user cannot undo back into the state before the
        // load.
        c.doc.EmptyUndoBuffer();
        SetSelection(c, 0, 0, true);
        ScrollView(c, c.active, 0);
        Redraw(c);
        return true;
    case CEM_SETCONSTRAINCURSOR:
        Shared().constrainCursor = lParam != 0;
        return true;
    case CEM_GETSCROLLSPEED:
        result = Shared().scrollSpeed;
        return true;
    case CEM_SETSCROLLSPEED:
        // The floor of 1,000,000 stands for one millisecond, so a zero or negative speed can't be
        // stored.
        Shared().scrollSpeed = std::max<LONG>(1000000, static_cast<LONG>(lParam));
        return true;
    case CEM_GETHSCROLLBAR:
        result = reinterpret_cast<LRESULT>(c.hscroll);
        return true;
    case CEM_SETSMOOTHSCROLL:
        Shared().smoothScroll = lParam != 0;
        return true;
    case CEM_READSPANS:
        result = ReadSpans(c, reinterpret_cast<const TextSpans *>(lParam));
        return true;

    // ---- text ----
    case WM_SETTEXT:
        LoadText(c, lParam ? reinterpret_cast<const char *>(lParam) : "");
        result = TRUE;
        return true;
    case WM_GETTEXT:
        result = CopyOut(c, 0, c.doc.Length(), reinterpret_cast<char *>(lParam), wParam);
        return true;
    case WM_GETTEXTLENGTH:
        result = c.doc.Length();
        return true;
    case EM_GETTEXTLENGTHEX: {
        auto *ex = reinterpret_cast<const GETTEXTLENGTHEX *>(wParam);
        // The caller's CR LF count adds one for each line break, and there is one break fewer than
        // lines: "ab", a break and "cd" is 5 here and 6 with GTL_USECRLF.
        result = c.doc.Length() + (ex && (ex->flags & GTL_USECRLF) ? c.doc.LineCount() - 1 : 0);
        return true;
    }
    case EM_GETTEXTRANGE:
        result = OnGetTextRange(c, reinterpret_cast<TEXTRANGEA *>(lParam));
        return true;
    case EM_GETSELTEXT:
        // No size comes with this message: the buffer must hold the selection and a terminator.
        if (char *out = reinterpret_cast<char *>(lParam)) {
            Pos n = c.doc.CopyText(SelMin(c), SelMax(c) - SelMin(c), out);
            out[n] = '\0';
            result = n;
        }
        return true;
    case EM_REPLACESEL:
        // Read-only stops the user, not the program: the build output and loads write through it.
        ReplaceSelection(c, lParam ? reinterpret_cast<const char *>(lParam) : "",
                         wParam ? UndoMode::Step : UndoMode::None);
        return true;
    case EM_STREAMIN:
        result = OnStreamIn(c, wParam, reinterpret_cast<EDITSTREAM *>(lParam));
        return true;
    case EM_STREAMOUT:
        result = OnStreamOut(c, wParam, reinterpret_cast<EDITSTREAM *>(lParam));
        return true;
    case EM_FINDTEXT:
    case EM_FINDTEXTEX:
        result = OnFindText(c, wParam, reinterpret_cast<FINDTEXTEXA *>(lParam), msg == EM_FINDTEXTEX);
        return true;
    case EM_EXLIMITTEXT:
        // Zero and negative values both select the large limit. Text already longer than a new
        // limit isn't cut here; the limit takes effect at the next insert or load.
        c.limit = lParam > 0 ? static_cast<LONG>(lParam) : static_cast<LONG>(kBigLimit);
        return true;
    case EM_LIMITTEXT:
        c.limit = wParam > 0 ? static_cast<LONG>(wParam) : static_cast<LONG>(kBigLimit);
        return true;
    case EM_GETLIMITTEXT:
        result = c.limit;
        return true;

    // ---- clipboard ----
    case WM_COPY:
        CopySelection(c);
        return true;
    case WM_CUT:
        // An empty selection leaves the clipboard as it was. The copy has to come before the
        // replacement, which removes the selected text.
        if (CanEdit(c) && SelMin(c) != SelMax(c)) {
            CopySelection(c);
            ReplaceSelection(c, {}, UndoMode::Step);
        }
        return true;
    case WM_PASTE:
        Paste(c);
        return true;
    case WM_CLEAR:
        if (CanEdit(c) && SelMin(c) != SelMax(c))
            ReplaceSelection(c, {}, UndoMode::Step);
        return true;

    // ---- selection ----
    case EM_SETSEL:
        OnSetSel(c, static_cast<LONG>(wParam), static_cast<LONG>(lParam));
        return true;
    case EM_EXSETSEL:
        if (auto *r = reinterpret_cast<const CHARRANGE *>(lParam))
            OnSetSel(c, r->cpMin, r->cpMax);
        // Read after the change, so it is the end of the new selection as clamped to the text.
        result = SelMax(c);
        return true;
    case EM_GETSEL:
        if (wParam)
            *reinterpret_cast<DWORD *>(wParam) = static_cast<DWORD>(SelMin(c));
        if (lParam)
            *reinterpret_cast<DWORD *>(lParam) = static_cast<DWORD>(SelMax(c));
        // The packed answer has 16 bits for each end. With a selection ending at 70000 it is -1,
        // while the two pointers still receive the full positions.
        result = SelMax(c) > 0xFFFF ? -1 : MAKELONG(SelMin(c), SelMax(c));
        return true;
    case EM_EXGETSEL:
        if (auto *r = reinterpret_cast<CHARRANGE *>(lParam))
            *r = CHARRANGE{SelMin(c), SelMax(c)};
        return true;
    case EM_SELECTIONTYPE:
        result = SelMin(c) == SelMax(c) ? SEL_EMPTY : SEL_TEXT | (SelMax(c) - SelMin(c) > 1 ? SEL_MULTICHAR : 0);
        return true;
    case EM_HIDESELECTION:
        c.hideSel = wParam != 0;
        Redraw(c);
        return true;

    // ---- lines and positions ----
    case EM_GETLINECOUNT:
        result = c.doc.LineCount();
        return true;
    case EM_LINEINDEX: {
        auto line = static_cast<LONG>(wParam);
        result = c.doc.LineStart(line < 0 ? c.doc.LineFromPosition(c.caret) : line);
        return true;
    }
    case EM_LINELENGTH:
        result = OnLineLength(c, static_cast<LONG>(wParam));
        return true;
    case EM_LINEFROMCHAR:
        result = LineOfArg(c, static_cast<LONG>(wParam));
        return true;
    case EM_EXLINEFROMCHAR:
        result = LineOfArg(c, static_cast<LONG>(lParam));
        return true;
    case EM_GETLINE:
        result = OnGetLine(c, static_cast<Pos>(wParam), reinterpret_cast<char *>(lParam));
        return true;
    case EM_GETFIRSTVISIBLELINE:
        // A line of the document, not a row: folded lines above it are counted.
        result = c.views[c.active].firstLine;
        return true;
    case EM_LINESCROLL:
        // The vertical amount counts rows, so folded lines are stepped over. The horizontal one
        // counts average characters: 3 at an average width of 8 moves 24 pixels, and a negative
        // value, restored by the cast to LONG, scrolls left.
        ScrollRows(c, c.active, static_cast<LONG>(lParam));
        if (wParam)
            ScrollHorizontal(c, c.xOffset + static_cast<int>(static_cast<LONG>(wParam)) * c.aveWidth);
        result = TRUE;
        return true;
    case EM_SCROLLCARET:
        EnsureCaretVisible(c);
        return true;
    case EM_POSFROMCHAR:
        result = OnPosFromChar(c, static_cast<LONG>(wParam));
        return true;
    case EM_CHARFROMPOS:
        if (auto *p = reinterpret_cast<const POINTL *>(lParam)) {
            POINT pt{p->x, p->y};
            // The height of the point picks the view, since the halves of a split scroll
            // separately. The result is a plain character position, as in rich edit, not the
            // packed pair of the edit control.
            result = PosFromPoint(c, ViewAt(c, pt.y), pt);
        }
        return true;

    // ---- undo and state ----
    case EM_CANUNDO:
        // Read-only reports nothing to undo, in line with DoUndo, which refuses then.
        result = c.doc.CanUndo() && CanEdit(c);
        return true;
    case EM_CANREDO:
        result = c.doc.CanRedo() && CanEdit(c);
        return true;
    case EM_UNDO:
    case WM_UNDO:
        // Asked before the undo, which may use up the last step and so change the answer.
        result = c.doc.CanUndo();
        DoUndo(c, false);
        return true;
    case EM_REDO:
        result = c.doc.CanRedo();
        DoUndo(c, true);
        return true;
    case EM_EMPTYUNDOBUFFER:
        c.doc.EmptyUndoBuffer();
        return true;
    case EM_GETMODIFY:
        result = c.doc.IsModified() ? TRUE : FALSE;
        return true;
    case EM_SETMODIFY:
        c.doc.SetModified(wParam != 0);
        return true;
    case EM_SETREADONLY: {
        c.readOnly = wParam != 0;
        LONG style = GetWindowLongA(c.hwnd, GWL_STYLE);
        // The window style follows the flag for programs that look at the style; the editing code
        // here tests c.readOnly.
        SetWindowLongA(c.hwnd, GWL_STYLE, c.readOnly ? style | ES_READONLY : style & ~ES_READONLY);
        result = TRUE;
        return true;
    }
    case EM_SETEVENTMASK:
        // The old mask is the answer, so it is taken before the new one replaces it.
        result = c.eventMask;
        c.eventMask = static_cast<DWORD>(lParam);
        return true;
    case EM_GETEVENTMASK:
        result = c.eventMask;
        return true;
    case WM_SETFONT:
        OnSetFont(c, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return true;
    case WM_GETFONT:
        result = reinterpret_cast<LRESULT>(c.fonts.normal);
        return true;
    default:
        return false;
    }
}

} // namespace codeedit
