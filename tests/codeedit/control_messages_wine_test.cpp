// The control answers the edit and rich-edit messages the editor sends, and its own.
#include "tests/codeedit/control_fixture.h"

#include <cstring>

using namespace vantor;
using codeedit_test::ControlTest;
using codeedit_test::gRecorded;

namespace {

struct LineEndCase {
    const char *input;
    const char *inside;  // WM_GETTEXT
    const char *written; // EM_STREAMOUT
};

const LineEndCase kLineEnds[] = {
    {"a\r\nb\r\n", "a\rb\r", "a\r\nb\r\n"},
    {"a\nb\nc", "a\rb\rc", "a\r\nb\r\nc"},
    {"a\rb", "a\rb", "a\r\nb"},
    {"x\r\n\ny\r", "x\r\ry\r", "x\r\n\r\ny\r\n"},
    {"", "", ""},
};

} // namespace

TEST_F(ControlTest, LineEndsBecomeOneCrInsideAndCrLfWhenStreamedOut) {
    for (const auto &t : kLineEnds) {
        SCOPED_TRACE(t.input);
        editctl::SetText(edit_, t.input);
        EXPECT_EQ(editctl::GetText(edit_), t.inside);
        EXPECT_EQ(editctl::GetTextLength(edit_), static_cast<int>(std::strlen(t.inside)));
        EXPECT_EQ(editctl::StreamOut(edit_), t.written);
        GETTEXTLENGTHEX plain{GTL_DEFAULT, CP_ACP}, crlf{GTL_USECRLF, CP_ACP};
        EXPECT_EQ(SendMessageA(edit_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&plain), 0),
                  static_cast<LRESULT>(std::strlen(t.inside)));
        EXPECT_EQ(SendMessageA(edit_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&crlf), 0),
                  static_cast<LRESULT>(std::strlen(t.written)));

        EXPECT_EQ(editctl::StreamIn(edit_, t.input), static_cast<int>(std::strlen(t.inside)));
        EXPECT_EQ(editctl::GetText(edit_), t.inside);
        EXPECT_EQ(editctl::GetTextRange(edit_, 0, -1), t.inside);
    }
}

namespace {

struct Pieces {
    const char *parts[3];
    int next;
};

DWORD CALLBACK ReadPiece(DWORD_PTR cookie, LPBYTE buf, LONG, LONG *got) {
    auto *p = reinterpret_cast<Pieces *>(cookie);
    *got = 0;
    if (p->next < 3) {
        *got = static_cast<LONG>(std::strlen(p->parts[p->next]));
        std::memcpy(buf, p->parts[p->next++], static_cast<std::size_t>(*got));
    }
    return 0;
}

} // namespace

TEST_F(ControlTest, WindowNameBecomesTheText) {
    HWND named = CreateWindowExA(0, "CodeEdit44", "start:\r\n  ret", WS_CHILD | ES_MULTILINE, 0, 0, 100, 100, parent_,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(editctl::GetText(named), "start:\r  ret");
    EXPECT_EQ(GetWindowTextLengthA(named), 12);
    DestroyWindow(named);
}

TEST_F(ControlTest, StreamInReadsInPiecesAndAcrossASplitCrLf) {
    // A CR LF split between two callback reads must still be one line break.
    Pieces pieces{{"line one\r", "\nline two\r\n", "end"}, 0};
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&pieces), 0, ReadPiece};
    SendMessageA(edit_, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&es));
    EXPECT_EQ(editctl::GetText(edit_), "line one\rline two\rend");
    EXPECT_EQ(editctl::GetLineCount(edit_), 3);
}

TEST_F(ControlTest, LineMessagesCountCrAsOneCharacter) {
    editctl::SetText(edit_, "abc\r\n\r\nde\r\nf");
    // text inside: "abc\r\rde\rf" -> lines start at 0, 4, 5, 8
    EXPECT_EQ(editctl::GetLineCount(edit_), 4);
    struct {
        int line, index, length;
    } const lines[] = {{0, 0, 3}, {1, 4, 0}, {2, 5, 2}, {3, 8, 1}, {4, -1, 0}};
    for (const auto &l : lines) {
        SCOPED_TRACE(l.line);
        EXPECT_EQ(editctl::LineIndex(edit_, l.line), l.index);
        if (l.index >= 0) {
            EXPECT_EQ(editctl::LineLength(edit_, l.index), l.length);
            EXPECT_EQ(editctl::LineFromChar(edit_, l.index), l.line);
            EXPECT_EQ(SendMessageA(edit_, EM_LINEFROMCHAR, l.index, 0), l.line);
        }
    }
    EXPECT_EQ(editctl::GetLine(edit_, 2), "de");
    editctl::SetCaret(edit_, 6);
    EXPECT_EQ(editctl::LineIndex(edit_, -1), 5); // -1 is the caret's line
    EXPECT_EQ(editctl::CaretLine(edit_), 2);
}

// Add-ins read lines with EM_GETLINE as rich edit answers it: the line with its CR.
TEST_F(ControlTest, GetLineCopiesTheLineWithItsBreak) {
    struct Case {
        const char *text;
        int line;
        WORD room;
        std::string copied;  // what the call returns in the buffer
        bool terminated;     // a NUL follows it
    };
    const Case cases[] = {
        {"abc\r\n\r\nde\r\nf", 0, 16, "abc\r", true},
        {"abc\r\n\r\nde\r\nf", 1, 16, "\r", true},
        {"abc\r\n\r\nde\r\nf", 3, 16, "f", true},
        {"abc\r\n\r\nde\r\nf", 0, 2, "ab", false},
        {"abc\r\n\r\nde\r\nf", 0, 4, "abc\r", false},
        {"x\r\n", 1, 16, "", true}, // the empty last line: the size word is gone
        {"x\r\n", 2, 16, "", false}, // no such line: nothing is written
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " line " << c.line << " room " << c.room);
        editctl::SetText(edit_, c.text);
        char buffer[20];
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, &c.room, sizeof c.room);
        LRESULT n = SendMessageA(edit_, EM_GETLINE, c.line, reinterpret_cast<LPARAM>(buffer));
        ASSERT_EQ(n, static_cast<LRESULT>(c.copied.size()));
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), c.copied);
        if (c.terminated)
            EXPECT_EQ(buffer[n], '\0');
        else
            EXPECT_NE(buffer[n], '\0'); // no room for it, or nothing copied
    }
}

// Typing never puts control characters into the source; Ctrl+Backspace and Ctrl+Delete
// take whole words.
TEST_F(ControlTest, ControlCharactersAreNotTypedAndCtrlDeletesWords) {
    editctl::SetText(edit_, "mov eax, ebx");
    editctl::SetCaret(edit_, 7);
    for (WPARAM ch : {WPARAM{0x7F}, WPARAM{1}, WPARAM{8}, WPARAM{0x1B}, WPARAM{0x0A}})
        SendMessageA(edit_, WM_CHAR, ch, 0);
    EXPECT_EQ(editctl::GetText(edit_), "mov eax, ebx");
    SendMessageA(edit_, WM_CHAR, '\t', 0);
    EXPECT_EQ(editctl::GetText(edit_), "mov eax\t, ebx");
    editctl::Undo(edit_);

    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE saved = keys[VK_CONTROL];
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    editctl::SetCaret(edit_, 7); // after "eax"
    SendMessageA(edit_, WM_KEYDOWN, VK_BACK, 0);
    SendMessageA(edit_, WM_CHAR, 0x7F, 0); // what Windows sends for the same key
    std::string afterBack = editctl::GetText(edit_);
    editctl::SetCaret(edit_, 0);
    SendMessageA(edit_, WM_KEYDOWN, VK_DELETE, 0);
    std::string afterDelete = editctl::GetText(edit_);
    keys[VK_CONTROL] = saved;
    SetKeyboardState(keys);
    EXPECT_EQ(afterBack, "mov , ebx");
    EXPECT_EQ(afterDelete, ", ebx");
}

TEST_F(ControlTest, SelectionMessages) {
    editctl::SetText(edit_, "hello world\r\nsecond");
    SendMessageA(edit_, EM_SETSEL, 0, -1);
    EXPECT_EQ(editctl::GetSel(edit_).start, 0);
    EXPECT_EQ(editctl::GetSel(edit_).end, 18);
    editctl::SetSel(edit_, 6, 11);
    EXPECT_EQ(editctl::GetSelText(edit_), "world");
    editctl::SetSel(edit_, 11, 6); // reversed: same range
    editctl::Selection s = editctl::GetSel(edit_);
    EXPECT_EQ(s.start, 6);
    EXPECT_EQ(s.end, 11);
    editctl::SetSel(edit_, 3, 400); // clamped to the text
    EXPECT_EQ(editctl::GetSel(edit_).end, 18);
    editctl::SetSel(edit_, 10, 14);
    EXPECT_EQ(editctl::GetSelText(edit_), "d\rse");
}

TEST_F(ControlTest, ReplaceSelUndoFlagDecidesWhetherItCanBeUndone) {
    editctl::SetText(edit_, "one two");
    EXPECT_FALSE(editctl::CanUndo(edit_));
    EXPECT_FALSE(editctl::GetModify(edit_));
    editctl::SetSel(edit_, 4, 7);
    editctl::ReplaceSel(edit_, "three\r\nfour", true);
    EXPECT_EQ(editctl::GetText(edit_), "one three\rfour");
    EXPECT_EQ(editctl::GetSel(edit_).start, 14); // caret after the insert
    EXPECT_TRUE(editctl::GetModify(edit_));
    EXPECT_TRUE(editctl::CanUndo(edit_));
    editctl::Undo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "one two");
    EXPECT_TRUE(editctl::CanRedo(edit_));
    EXPECT_FALSE(editctl::GetModify(edit_));
    editctl::Redo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "one three\rfour");

    editctl::SetCaret(edit_, 0);
    editctl::ReplaceSel(edit_, "x", false);
    EXPECT_EQ(editctl::GetText(edit_), "xone three\rfour");
    EXPECT_FALSE(editctl::CanUndo(edit_)); // a replacement without undo empties the history

    editctl::ReplaceSel(edit_, "y", true);
    editctl::EmptyUndoBuffer(edit_);
    EXPECT_FALSE(editctl::CanUndo(edit_));
    editctl::SetModify(edit_, false);
    EXPECT_FALSE(editctl::GetModify(edit_));
}

TEST_F(ControlTest, ReadOnlyStopsTheUserButNotTheProgram) {
    editctl::SetText(edit_, "fixed");
    editctl::SetReadOnly(edit_, true);
    EXPECT_TRUE(GetWindowLongA(edit_, GWL_STYLE) & ES_READONLY);
    editctl::SetSel(edit_, 0, 5);
    SendMessageA(edit_, WM_CHAR, 'q', 0);
    SendMessageA(edit_, WM_KEYDOWN, VK_DELETE, 0);
    editctl::Clear(edit_);
    editctl::Cut(edit_);
    editctl::Paste(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "fixed");
    EXPECT_EQ(editctl::GetSelText(edit_), "fixed");
    editctl::SetCaret(edit_, 5);
    editctl::ReplaceSel(edit_, " text", false); // as the build output is written
    EXPECT_EQ(editctl::GetText(edit_), "fixed text");
    editctl::StreamIn(edit_, "loaded\r\n");
    EXPECT_EQ(editctl::GetText(edit_), "loaded\r");
    editctl::SetReadOnly(edit_, false);
    editctl::SelectAll(edit_);
    SendMessageA(edit_, WM_CHAR, 'q', 0);
    EXPECT_EQ(editctl::GetText(edit_), "q");
}

TEST_F(ControlTest, TextLimitCutsInsertions) {
    editctl::ExLimitText(edit_, 10);
    editctl::SetText(edit_, "12345");
    editctl::SetCaret(edit_, 5);
    editctl::ReplaceSel(edit_, "abcdefgh", true);
    EXPECT_EQ(editctl::GetText(edit_), "12345abcde");
    SendMessageA(edit_, WM_CHAR, 'z', 0);
    EXPECT_EQ(editctl::GetTextLength(edit_), 10);
    editctl::SetText(edit_, "0123456789ABC");
    EXPECT_EQ(editctl::GetText(edit_), "0123456789");
    EXPECT_EQ(SendMessageA(edit_, EM_GETLIMITTEXT, 0, 0), 10);
}

TEST_F(ControlTest, FindTextExBothWaysWithWholeWordAndCase) {
    editctl::SetText(edit_, "Error here\r\nan error(3) : error\r\nterror");
    // inside: "Error here\ran error(3) : error\rterror"; "error" at 14 and 25, "Error" at 0, "terror" at 31
    struct Case {
        const char *what;
        LONG min, max;
        unsigned flags;
        LONG found;
    } const cases[] = {
        {"error", 0, -1, FR_DOWN, 0},       {"error", 0, -1, FR_DOWN | FR_MATCHCASE, 14},
        {"error", 15, -1, FR_DOWN, 25},     {"error", 26, -1, FR_DOWN | FR_WHOLEWORD, -1},
        {"error", 26, -1, FR_DOWN, 32},     {"error", 37, 0, 0, 32}, // backward from the end
        {"error", 31, 0, FR_WHOLEWORD, 25}, {"error", 13, 0, FR_MATCHCASE, -1},
        {"ERROR", 0, 10, FR_DOWN, 0},       {"absent", 0, -1, FR_DOWN, -1},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(std::string(t.what) + " from " + std::to_string(t.min) + " flags " + std::to_string(t.flags));
        CHARRANGE r = editctl::FindTextEx(edit_, t.what, t.min, t.max, t.flags);
        EXPECT_EQ(r.cpMin, t.found);
        if (t.found >= 0) {
            EXPECT_EQ(r.cpMax, t.found + static_cast<LONG>(std::strlen(t.what)));
        }
    }
}

TEST_F(ControlTest, SelChangeCarriesThePackedLineRecord) {
    static_assert(sizeof(codeedit::SelChangeInfo) == sizeof(SELCHANGE) + 5 * 4, "packed record");
    editctl::SetText(edit_, "first\r\nsecond line\r\nthird");
    gRecorded.selChanges.clear();
    editctl::SetSel(edit_, 8, 10);
    ASSERT_FALSE(gRecorded.selChanges.empty());
    const codeedit::SelChangeInfo &info = gRecorded.selChanges.back();
    EXPECT_EQ(info.sel.nmhdr.hwndFrom, edit_);
    EXPECT_EQ(info.sel.nmhdr.idFrom, static_cast<UINT_PTR>(kControlId));
    EXPECT_EQ(info.sel.nmhdr.code, static_cast<UINT>(EN_SELCHANGE));
    EXPECT_EQ(info.sel.chrg.cpMin, 8);
    EXPECT_EQ(info.sel.chrg.cpMax, 10);
    EXPECT_EQ(info.sel.seltyp, SEL_TEXT | SEL_MULTICHAR);
    EXPECT_EQ(info.currentLine, 1);
    EXPECT_EQ(info.lineLength, 12); // "second line" and its end of line
    EXPECT_EQ(info.lineStart, 6);
    EXPECT_EQ(info.reserved, 0);
    EXPECT_EQ(info.lineCount, 3);

    // Re-applying the same selection notifies again (the status row relies on it).
    std::size_t before = gRecorded.selChanges.size();
    editctl::SetSel(edit_, 8, 10);
    EXPECT_EQ(gRecorded.selChanges.size(), before + 1);

    // Typing moves the caret and notifies; so does a key that moves it.
    before = gRecorded.selChanges.size();
    SendMessageA(edit_, WM_CHAR, 'x', 0);
    EXPECT_GT(gRecorded.selChanges.size(), before);
    EXPECT_EQ(gRecorded.selChanges.back().sel.chrg.cpMin, 9);
    SendMessageA(edit_, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(gRecorded.selChanges.back().sel.chrg.cpMin, 6);
    EXPECT_EQ(gRecorded.selChanges.back().sel.seltyp, SEL_EMPTY);

    // The event mask switches the notification off.
    editctl::SetEventMask(edit_, 0);
    before = gRecorded.selChanges.size();
    editctl::SetSel(edit_, 0, 1);
    EXPECT_EQ(gRecorded.selChanges.size(), before);
}

TEST_F(ControlTest, ChangeNotificationFollowsTheEventMask) {
    editctl::SetText(edit_, "abc");
    gRecorded.changes = 0;
    SendMessageA(edit_, WM_CHAR, 'x', 0);
    editctl::ReplaceSel(edit_, "yz", true);
    EXPECT_EQ(gRecorded.changes, 2);
    DWORD old = editctl::SetEventMask(edit_, ENM_SELCHANGE);
    EXPECT_TRUE(old & ENM_CHANGE);
    SendMessageA(edit_, WM_CHAR, 'x', 0);
    EXPECT_EQ(gRecorded.changes, 2);
}

TEST_F(ControlTest, ClipboardRoundTripUsesCrLfOutside) {
    editctl::SetText(edit_, "alpha\r\nbeta gamma");
    editctl::SetSel(edit_, 3, 10); // "ha\rbeta"
    editctl::Copy(edit_);
    ASSERT_TRUE(OpenClipboard(parent_));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    std::string onClipboard(static_cast<const char *>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(onClipboard, "ha\r\nbeta");

    editctl::SetCaret(edit_, editctl::GetTextLength(edit_));
    editctl::Paste(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "alpha\rbeta gammaha\rbeta");
    editctl::SetSel(edit_, 0, 6);
    editctl::Cut(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "beta gammaha\rbeta");
    editctl::Undo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "alpha\rbeta gammaha\rbeta");
    editctl::SetSel(edit_, 0, 6);
    editctl::Paste(edit_); // the cut put "alpha\r" on the clipboard
    EXPECT_EQ(editctl::GetText(edit_), "alpha\rbeta gammaha\rbeta");
}

namespace {

std::vector<std::string> gHookLog;
WNDPROC gFirstPrevious = nullptr;
WNDPROC gSecondPrevious = nullptr;

LRESULT CALLBACK FirstHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR)
        gHookLog.push_back("first");
    if (msg == WM_CHAR && wParam == '#')
        return 0; // swallowed: the control never sees it
    return CallWindowProcA(gFirstPrevious, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK SecondHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR)
        gHookLog.push_back("second");
    if (msg == EM_GETLINECOUNT)
        return 99; // answered by the hook
    return CallWindowProcA(gSecondPrevious, hwnd, msg, wParam, lParam);
}

} // namespace

TEST_F(ControlTest, HookChainSeesMessagesFirstAndPassesTheRestOn) {
    gHookLog.clear();
    gFirstPrevious = editctl::SetHookProc(edit_, FirstHook);
    ASSERT_NE(gFirstPrevious, nullptr);
    gSecondPrevious = editctl::SetHookProc(edit_, SecondHook);
    EXPECT_EQ(gSecondPrevious, FirstHook);

    SendMessageA(edit_, WM_CHAR, 'a', 0);
    EXPECT_EQ(editctl::GetText(edit_), "a");
    EXPECT_EQ(gHookLog, (std::vector<std::string>{"second", "first"}));

    SendMessageA(edit_, WM_CHAR, '#', 0);
    EXPECT_EQ(editctl::GetText(edit_), "a");
    EXPECT_EQ(editctl::GetLineCount(edit_), 99);
    EXPECT_EQ(CallWindowProcA(gFirstPrevious, edit_, EM_GETLINECOUNT, 0, 0), 1); // the control's own answer
}

TEST_F(ControlTest, BookmarksAndHighlightsFollowTheLines) {
    editctl::SetText(edit_, "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5");
    editctl::SetBookmark(edit_, 4, 2);
    editctl::SetBookmark(edit_, 1, 7);
    editctl::SetBookmark(edit_, 3, 5); // current
    editctl::SetLineHilite(edit_, 2, codeedit::kHiliteError);
    EXPECT_EQ(editctl::GetCurrentBookmark(edit_), 5);
    EXPECT_EQ(editctl::GetBookmarkAtLine(edit_, 1), 7);
    EXPECT_EQ(editctl::GetBookmarkLine(edit_, 2), 4);
    EXPECT_EQ(editctl::GetBookmarkLine(edit_, 3), -1);
    EXPECT_EQ(editctl::NextBookmark(edit_, 1), 5);
    EXPECT_EQ(editctl::PrevBookmark(edit_, 3), 7);

    editctl::BookmarkTable table = editctl::GetBookmarks(edit_);
    const std::int32_t expected[22] = {2, 4, 5, 3, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 3};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(table[i], expected[i]) << i;
    EXPECT_EQ(table[20], 5);

    // Two lines inserted at the top move every mark down; deleting line 1+2 removes its bookmark.
    editctl::SetCaret(edit_, 0);
    editctl::ReplaceSel(edit_, "new\r\nnew\r\n", true);
    EXPECT_EQ(editctl::GetBookmarkLine(edit_, 2), 6);
    EXPECT_EQ(editctl::GetBookmarkAtLine(edit_, 5), 5);
    editctl::SetSel(edit_, editctl::LineIndex(edit_, 3), editctl::LineIndex(edit_, 4));
    editctl::Clear(edit_);
    EXPECT_EQ(editctl::GetBookmarkLine(edit_, 7), -1);
    EXPECT_EQ(editctl::GetBookmarkLine(edit_, 2), 5);

    editctl::SetBookmark(edit_, 5, 0);
    EXPECT_EQ(editctl::GetBookmarkLine(edit_, 2), -1);
    editctl::ClearBookmarks(edit_);
    EXPECT_EQ(editctl::NextBookmark(edit_, 0), -1);
}

TEST_F(ControlTest, SettingsAreAnsweredBack) {
    EXPECT_FALSE(editctl::GetLineNums(edit_));
    editctl::ToggleLineNums(edit_);
    EXPECT_TRUE(editctl::GetLineNums(edit_));
    editctl::ToggleLineNums(edit_);
    EXPECT_FALSE(editctl::GetLineNums(edit_));
    editctl::SetScrollSpeed(edit_, 45);
    EXPECT_EQ(SendMessageA(edit_, codeedit::CEM_GETSCROLLSPEED, 0, 0), 45000000);
    EXPECT_EQ(editctl::GetScrollSpeed(edit_), 45);
    HWND bar = editctl::GetHScrollBar(edit_);
    ASSERT_NE(bar, nullptr);
    char cls[32] = {};
    GetClassNameA(bar, cls, sizeof cls);
    EXPECT_STREQ(cls, "ScrollBar");
    EXPECT_EQ(GetParent(bar), edit_);
}
