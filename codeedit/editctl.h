// Typed wrappers around the CodeEdit44 control's messages, so feature code never
// casts for SendMessage. Positions are character indexes in the control's text, where
// a line break is one CR; lines count from 0.
#pragma once
#include <windows.h>
#include <commdlg.h> // FR_DOWN, FR_WHOLEWORD, FR_MATCHCASE for FindTextEx
#include <richedit.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "codeedit/codeedit_messages.h"

namespace vantor::editctl {

using codeedit::Message;

inline LRESULT Send(HWND edit, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageA(edit, msg, wParam, lParam);
}

struct Selection {
    LONG start = 0;
    LONG end = 0;
    bool Empty() const { return start == end; }
};

using ColorBlock = std::array<COLORREF, codeedit::kColorCount>;
using BookmarkTable = std::array<std::int32_t, 2 * codeedit::kBookmarkPairs>;

// ---- CodeEdit44 messages ----
inline void SetKeywords(HWND edit, COLORREF groupColour, const char *commaList) {
    Send(edit, codeedit::CEM_SETKEYWORDS, groupColour, reinterpret_cast<LPARAM>(commaList));
}
inline void SetFonts(HWND edit, const codeedit::FontSet &fonts) {
    Send(edit, codeedit::CEM_SETFONTS, 0, reinterpret_cast<LPARAM>(&fonts));
}
inline void SetColors(HWND edit, const COLORREF *block28) {
    Send(edit, codeedit::CEM_SETCOLORS, 0, reinterpret_cast<LPARAM>(block28));
}
inline void SetColors(HWND edit, const ColorBlock &block) {
    SetColors(edit, block.data());
}
inline void SetLineHilite(HWND edit, int line, int kind) {
    Send(edit, codeedit::CEM_SETLINEHILITE, line, kind);
}
inline void ClearLineHilites(HWND edit, int kind) {
    Send(edit, codeedit::CEM_CLEARLINEHILITES, kind);
}

inline void SetBookmark(HWND edit, int line, int number) {
    Send(edit, codeedit::CEM_SETBOOKMARK, line, number);
}
inline int GetBookmarkAtLine(HWND edit, int line) {
    return static_cast<int>(Send(edit, codeedit::CEM_GETBOOKMARKATLINE, line));
}
inline void ClearBookmarks(HWND edit) {
    Send(edit, codeedit::CEM_CLEARBOOKMARKS, 0, 3);
}
inline int NextBookmark(HWND edit, int line) {
    return static_cast<int>(Send(edit, codeedit::CEM_NEXTBOOKMARK, line, 3));
}
inline int PrevBookmark(HWND edit, int line) {
    return static_cast<int>(Send(edit, codeedit::CEM_PREVBOOKMARK, line, 3));
}
inline int GetBookmarkLine(HWND edit, int number) {
    return static_cast<int>(Send(edit, codeedit::CEM_GETBOOKMARKLINE, number));
}
// Set bookmarks in number order as (number, line), unused pairs zero; the last pair
// starts with the current bookmark's number.
inline BookmarkTable GetBookmarks(HWND edit) {
    BookmarkTable table{};
    Send(edit, codeedit::CEM_GETBOOKMARKS, 0, reinterpret_cast<LPARAM>(table.data()));
    return table;
}
inline int GetCurrentBookmark(HWND edit) {
    return static_cast<int>(Send(edit, codeedit::CEM_GETCURRENTBOOKMARK));
}

inline void SetTabWidth(HWND edit, int width) {
    Send(edit, codeedit::CEM_SETTABWIDTH, width);
}
inline void SetLineNumWidth(HWND edit, int pixels) {
    Send(edit, codeedit::CEM_SETLINENUMWIDTH, pixels);
}
inline void SetWheelLines(HWND edit, int setting) {
    Send(edit, codeedit::CEM_SETWHEELLINES, setting);
}
// Returns the procedure the hook passes unhandled messages to.
inline WNDPROC SetHookProc(HWND edit, WNDPROC hook) {
    return reinterpret_cast<WNDPROC>(Send(edit, codeedit::CEM_SETHOOKPROC, 0, reinterpret_cast<LPARAM>(hook)));
}
inline void ToggleLineNums(HWND edit) {
    Send(edit, codeedit::CEM_TOGGLELINENUMS, 1);
}
inline bool GetLineNums(HWND edit) {
    return Send(edit, codeedit::CEM_GETLINENUMS) != 0;
}
inline void ToggleSplit(HWND edit) {
    Send(edit, codeedit::CEM_TOGGLESPLIT, 1);
}
inline void SetLinkedWindows(HWND edit, const codeedit::LinkedWindows &windows) {
    Send(edit, codeedit::CEM_SETLINKEDWINDOWS, 0, reinterpret_cast<LPARAM>(&windows));
}
inline void ToggleSyntax(HWND edit) {
    Send(edit, codeedit::CEM_TOGGLESYNTAX, 32);
}
inline void ToggleMonochrome(HWND edit) {
    Send(edit, codeedit::CEM_TOGGLEMONOCHROME, 64);
}
inline void SetItalicComments(HWND edit, bool on) {
    Send(edit, codeedit::CEM_SETITALICCOMMENTS, on ? 1 : 0);
}
inline void SetAutoIndent(HWND edit, bool on) {
    Send(edit, codeedit::CEM_SETAUTOINDENT, on ? 1 : 0);
}
inline void ToggleLeadingZeros(HWND edit) {
    Send(edit, codeedit::CEM_TOGGLELEADINGZEROS, 1);
}
inline void TextLoaded(HWND edit) {
    Send(edit, codeedit::CEM_TEXTLOADED);
}
inline void SetConstrainCursor(HWND edit, bool on) {
    Send(edit, codeedit::CEM_SETCONSTRAINCURSOR, 0, on ? 1 : 0);
}
// Speed as the settings hold it (lines per auto-scroll step); the message carries it x 1,000,000.
inline void SetScrollSpeed(HWND edit, int speed) {
    Send(edit, codeedit::CEM_SETSCROLLSPEED, 0, speed * 1000000);
}
inline int GetScrollSpeed(HWND edit) {
    return static_cast<int>(Send(edit, codeedit::CEM_GETSCROLLSPEED) / 1000000);
}
inline HWND GetHScrollBar(HWND edit) {
    return reinterpret_cast<HWND>(Send(edit, codeedit::CEM_GETHSCROLLBAR));
}
inline void SetSmoothScroll(HWND edit, bool on) {
    Send(edit, codeedit::CEM_SETSMOOTHSCROLL, 0, on ? 1 : 0);
}

// The record of an EN_SELCHANGE notification (lParam of its WM_NOTIFY).
inline const codeedit::SelChangeInfo &SelChangeOf(LPARAM lParam) {
    return *reinterpret_cast<const codeedit::SelChangeInfo *>(lParam);
}

// ---- Text ----
inline int GetTextLength(HWND edit) {
    return static_cast<int>(Send(edit, WM_GETTEXTLENGTH));
}
// The bytes the text takes in a file, where each line break is CR LF.
inline int GetDiskLength(HWND edit) {
    GETTEXTLENGTHEX query = {GTL_USECRLF | GTL_PRECISE, CP_ACP};
    return static_cast<int>(Send(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query)));
}
// The whole text; line breaks are single CRs.
inline std::string GetText(HWND edit) {
    std::string text(static_cast<std::size_t>(GetTextLength(edit)), '\0');
    if (text.empty())
        return text;
    auto got = Send(edit, WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(got));
    return text;
}
inline void SetText(HWND edit, const std::string &text) {
    Send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
// end -1 reads to the end of the text.
inline std::string GetTextRange(HWND edit, LONG start, LONG end) {
    if (end < 0)
        end = static_cast<LONG>(Send(edit, WM_GETTEXTLENGTH));
    if (end < start)
        std::swap(start, end);
    std::string text(static_cast<std::size_t>(end - start) + 1, '\0');
    TEXTRANGEA range{{start, end}, &text[0]};
    auto got = Send(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// ---- Lines ----
inline int GetLineCount(HWND edit) {
    return static_cast<int>(Send(edit, EM_GETLINECOUNT));
}
// Start of the line; -1 is the caret's line.
inline int LineIndex(HWND edit, int line = -1) {
    return static_cast<int>(Send(edit, EM_LINEINDEX, line));
}
// Length of the line holding pos, without its CR.
inline int LineLength(HWND edit, int pos) {
    return static_cast<int>(Send(edit, EM_LINELENGTH, pos));
}
inline int LineFromChar(HWND edit, int pos) {
    return static_cast<int>(Send(edit, EM_EXLINEFROMCHAR, 0, pos));
}
inline int CaretLine(HWND edit) {
    return LineFromChar(edit, LineIndex(edit, -1));
}
// The text of a line without its CR.
inline std::string GetLine(HWND edit, int line) {
    int start = LineIndex(edit, line);
    if (start < 0)
        return {};
    return GetTextRange(edit, start, start + LineLength(edit, start));
}
inline int GetFirstVisibleLine(HWND edit) {
    return static_cast<int>(Send(edit, EM_GETFIRSTVISIBLELINE));
}
inline void LineScroll(HWND edit, int lines, int columns = 0) {
    Send(edit, EM_LINESCROLL, columns, lines);
}
inline void ScrollCaret(HWND edit) {
    Send(edit, EM_SCROLLCARET);
}
// Client coordinates of a character's top left corner.
inline POINT PosFromChar(HWND edit, int pos) {
    auto packed = static_cast<DWORD>(Send(edit, EM_POSFROMCHAR, pos));
    return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}
inline int CharFromPos(HWND edit, POINT pt) {
    POINTL p{pt.x, pt.y};
    return static_cast<int>(Send(edit, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&p)));
}

// ---- Selection ----
inline Selection GetSel(HWND edit) {
    CHARRANGE range{};
    Send(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return Selection{range.cpMin, range.cpMax};
}
// end -1 selects to the end of the text; start -1 removes the selection.
inline void SetSel(HWND edit, LONG start, LONG end) {
    CHARRANGE range{start, end};
    Send(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}
inline void SetCaret(HWND edit, LONG pos) {
    SetSel(edit, pos, pos);
}
inline void SelectAll(HWND edit) {
    Send(edit, EM_SETSEL, 0, -1);
}
inline std::string GetSelText(HWND edit) {
    Selection sel = GetSel(edit);
    std::string text(static_cast<std::size_t>(sel.end > sel.start ? sel.end - sel.start : 0) + 1, '\0');
    auto got = Send(edit, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(got));
    return text;
}
inline void ReplaceSel(HWND edit, const std::string &text, bool undoable) {
    Send(edit, EM_REPLACESEL, undoable ? TRUE : FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}
inline void HideSelection(HWND edit, bool hide) {
    Send(edit, EM_HIDESELECTION, hide ? TRUE : FALSE);
}

// Searches [min, max] (max -1: to the end); without FR_DOWN the search runs backward
// from min towards max. Returns the match, cpMin -1 when there is none.
inline CHARRANGE FindTextEx(HWND edit, const std::string &what, LONG min, LONG max, unsigned flags) {
    FINDTEXTEXA find{};
    find.chrg = {min, max};
    find.lpstrText = what.c_str();
    find.chrgText = {-1, -1};
    if (Send(edit, EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&find)) < 0)
        return CHARRANGE{-1, -1};
    return find.chrgText;
}

// ---- Clipboard ----
inline void Cut(HWND edit) {
    Send(edit, WM_CUT);
}
inline void Copy(HWND edit) {
    Send(edit, WM_COPY);
}
inline void Paste(HWND edit) {
    Send(edit, WM_PASTE);
}
inline void Clear(HWND edit) {
    Send(edit, WM_CLEAR);
}

// ---- Undo and state ----
inline bool CanUndo(HWND edit) {
    return Send(edit, EM_CANUNDO) != 0;
}
inline bool CanRedo(HWND edit) {
    return Send(edit, EM_CANREDO) != 0;
}
inline void Undo(HWND edit) {
    Send(edit, EM_UNDO);
}
inline void Redo(HWND edit) {
    Send(edit, EM_REDO);
}
inline void EmptyUndoBuffer(HWND edit) {
    Send(edit, EM_EMPTYUNDOBUFFER);
}
inline bool GetModify(HWND edit) {
    return Send(edit, EM_GETMODIFY) != 0;
}
inline void SetModify(HWND edit, bool modified) {
    Send(edit, EM_SETMODIFY, modified ? TRUE : FALSE);
}
inline void SetReadOnly(HWND edit, bool readOnly) {
    Send(edit, EM_SETREADONLY, readOnly ? TRUE : FALSE);
}
inline void ExLimitText(HWND edit, LONG limit) {
    Send(edit, EM_EXLIMITTEXT, 0, limit);
}
inline DWORD SetEventMask(HWND edit, DWORD mask) {
    return static_cast<DWORD>(Send(edit, EM_SETEVENTMASK, 0, mask));
}

// ---- Streams (SF_TEXT) ----
namespace detail {
struct StreamInState {
    std::string_view text;
    std::size_t done = 0;
};
inline DWORD CALLBACK StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG *got) {
    auto *s = reinterpret_cast<StreamInState *>(cookie);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), s->text.size() - s->done);
    std::copy_n(s->text.data() + s->done, n, buffer);
    s->done += n;
    *got = static_cast<LONG>(n);
    return 0;
}
inline DWORD CALLBACK StreamOutCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG *done) {
    reinterpret_cast<std::string *>(cookie)->append(reinterpret_cast<const char *>(buffer),
                                                    static_cast<std::size_t>(size));
    *done = size;
    return 0;
}
} // namespace detail

// Replaces the text; CR LF, LF or CR line ends are all accepted. Returns the characters read.
inline int StreamIn(HWND edit, std::string_view text) {
    detail::StreamInState state{text};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&state), 0, detail::StreamInCallback};
    return static_cast<int>(Send(edit, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream)));
}
// The whole text with CR LF line ends, as files hold it.
inline std::string StreamOut(HWND edit) {
    std::string out;
    out.reserve(static_cast<std::size_t>(GetTextLength(edit)) + static_cast<std::size_t>(GetLineCount(edit)));
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&out), 0, detail::StreamOutCallback};
    Send(edit, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    return out;
}

// Reads [pos, pos + length) of the text in place (length -1: to the end), piece by piece as
// the control keeps it, line breaks as single CRs: f(std::string_view) returns false to stop.
// An exception in f stops the reading and is thrown again here, never inside the control.
template <typename F> void ReadText(HWND edit, LONG pos, LONG length, F &&f) {
    struct Context {
        F &f;
        std::exception_ptr failed;
    } context{f, nullptr};
    codeedit::TextSpans spans{pos, length,
                              [](void *ctx, const char *data, std::size_t size) noexcept {
                                  auto *c = static_cast<Context *>(ctx);
                                  try {
                                      return static_cast<bool>(c->f(std::string_view(data, size)));
                                  } catch (...) {
                                      c->failed = std::current_exception();
                                      return false;
                                  }
                              },
                              &context};
    Send(edit, codeedit::CEM_READSPANS, 0, reinterpret_cast<LPARAM>(&spans));
    if (context.failed)
        std::rethrow_exception(context.failed);
}

} // namespace vantor::editctl
