// What the control draws and how it scrolls, moves the caret and reacts to the mouse.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "tests/codeedit/control_fixture.h"

using namespace vantor;
using codeedit_test::ControlTest;
using codeedit_test::gRecorded;

namespace {

// The pixel checks compare for exact equality, so these values differ from one another and a
// matching pixel tells which part of the control painted it. Most of them go in through
// TestColours; kKeyword goes in with the keyword list instead, as the colour of its group.
constexpr COLORREF kBack = RGB(255, 255, 240);
constexpr COLORREF kNumBack = RGB(200, 200, 255);
constexpr COLORREF kNumText = RGB(0, 0, 128);
constexpr COLORREF kText = RGB(40, 40, 40);
constexpr COLORREF kKeyword = RGB(255, 0, 0);
constexpr COLORREF kComment = RGB(0, 160, 0);
constexpr COLORREF kHilite = RGB(255, 255, 0);
constexpr COLORREF kError = RGB(255, 128, 128);

// Fills the whole block with RGB(1, 2, 3) first, a colour no check expects, so an entry not named
// below cannot pass for one under test. RGB(0, 80, 0), the selection background, is checked again
// as a literal for the current bookmark's margin row.
editctl::ColorBlock TestColours() {
    editctl::ColorBlock block{};
    block.fill(RGB(1, 2, 3));
    block[codeedit::kColEditBack] = kBack;
    block[codeedit::kColSelBack] = RGB(0, 80, 0);
    block[codeedit::kColSelBar] = RGB(234, 255, 234);
    block[codeedit::kColLineNumBack] = kNumBack;
    block[codeedit::kColSeparator] = RGB(0, 0, 0);
    block[codeedit::kColEditText] = kText;
    block[codeedit::kColSelText] = RGB(255, 255, 255);
    block[codeedit::kColLineNumText] = kNumText;
    block[codeedit::kColHilite1] = kHilite;
    block[codeedit::kColErrorLine] = kError;
    block[codeedit::kColComment] = kComment;
    return block;
}

// A captured picture of the control, read pixel by pixel.
class Capture {
public:
    // Has the control paint itself into a memory bitmap of its client size through WM_PRINTCLIENT,
    // so the picture shows its state at construction and does not depend on what is on the screen.
    // Later changes to the control need a new Capture.
    explicit Capture(HWND hwnd) {
        GetClientRect(hwnd, &rc_);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = rc_.right;
        // A negative height makes the bitmap top-down: row 0 is the top row, so At can index with
        // y directly.
        bi.bmiHeader.biHeight = -rc_.bottom;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
        // GDI may batch drawing calls. The flush makes sure they have reached the bitmap before At
        // reads its memory directly.
        GdiFlush();
    }
    // The old bitmap goes back into the DC first, because a bitmap cannot be deleted while it is
    // selected. Deleting it also frees the memory bits_ points to.
    ~Capture() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // Converts from the bitmap's 0x00RRGGBB to COLORREF's 0x00BBGGRR. Pure red is stored as
    // 0x00FF0000; the shift by 16 gives 255 for red, and RGB puts it in the low byte, 0x000000FF.
    // x and y must lie inside the client area.
    COLORREF At(int x, int y) const {
        // At 32 bits a pixel the rows have no padding, so the row stride is simply the width.
        DWORD p = bits_[y * rc_.right + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Counts exact matches in a half-open box: x1 and y1 are outside it. Neighbouring columns or
    // rows can therefore share a bound, as in TextX(0) to TextX(3) for the three letters of a
    // keyword.
    int Count(COLORREF colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) == colour;
        return n;
    }

private:
    RECT rc_{};
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    // Points into memory that belongs to bitmap_, so it is not freed by itself.
    DWORD *bits_ = nullptr;
};

// Gives the control known fonts, colours and one keyword group, then measures the font so that
// tests can turn rows and columns into pixels. The tests compute their expected positions with
// RowY and TextX and compare them with captured pixels or with what the control answers.
class ViewTest : public ControlTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the calls below send their settings to edit_.
        ControlTest::SetUp();
        // One LOGFONTA is changed step by step, and each CreateFontIndirectA takes it as it stands
        // at that moment. The order of the assignments therefore decides which font is which:
        // weight 600, then italic added, then back to 400 for plain italic, and last upright again
        // at the smaller size.
        LOGFONTA lf{};
        // A negative height asks for the character height, without the internal leading a positive
        // cell height would include. That is why the real line height is measured below and not
        // taken from here.
        lf.lfHeight = -14;
        lf.lfWeight = 400;
        lf.lfQuality = NONANTIALIASED_QUALITY; // exact colours for the pixel checks
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        std::strcpy(lf.lfFaceName, "Courier New");
        fonts_.normal = CreateFontIndirectA(&lf);
        lf.lfWeight = 600;
        fonts_.bold = CreateFontIndirectA(&lf);
        lf.lfItalic = TRUE;
        fonts_.boldItalic = CreateFontIndirectA(&lf);
        lf.lfWeight = 400;
        fonts_.italic = CreateFontIndirectA(&lf);
        lf.lfItalic = FALSE;
        lf.lfHeight = -11;
        fonts_.lineNumbers = CreateFontIndirectA(&lf);
        editctl::SetFonts(edit_, fonts_);
        editctl::SetColors(edit_, TestColours());
        editctl::SetKeywords(edit_, kKeyword, "mov,push,pop,");

        // Measures the normal font itself. Because it is fixed-pitch, its average character width
        // serves as the width of one column.
        HDC dc = GetDC(edit_);
        HGDIOBJ old = SelectObject(dc, fonts_.normal);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        lineHeight_ = tm.tmHeight;
        charWidth_ = tm.tmAveCharWidth;
        // The DC goes back with its own font selected, so that fonts_.normal is not held by it
        // when TearDown deletes the font.
        SelectObject(dc, old);
        ReleaseDC(edit_, dc);
    }
    // The fonts are deleted after the base has finished, so they are still valid for whatever the
    // control does during its tear-down.
    void TearDown() override {
        ControlTest::TearDown();
        for (HFONT f : {fonts_.normal, fonts_.bold, fonts_.italic, fonts_.boldItalic, fonts_.lineNumbers})
            DeleteObject(f);
    }

    // Middle of the row of a line shown first-in-view.
    int RowY(int row) const { return row * lineHeight_ + lineHeight_ / 2; }
    // Left edge of a zero-based column in an unscrolled view. With line numbers hidden, column 3
    // lies at 10 + 2 + 3 * charWidth_; with them shown, at 37 + 10 + 2 + 3 * charWidth_. Sideways
    // scrolling is not taken into account, so callers subtract it themselves.
    int TextX(int column) const { return TextLeft() + codeedit_test_indent + column * charWidth_; }
    // Asks the control each time whether its line numbers show, so results from before and after a
    // ToggleLineNums differ by 37 pixels. The 10 pixels are the strip left of the text, where a
    // click selects the line.
    int TextLeft() const { return (editctl::GetLineNums(edit_) ? 37 : 0) + 10; }

    // Pixels between the end of that strip and the first column.
    static constexpr int codeedit_test_indent = 2;
    codeedit::FontSet fonts_{};
    int lineHeight_ = 0;
    int charWidth_ = 0;
};

// Every line ends in a line break, so the control holds one more line than count, the last one
// empty: 200 here gives 201 lines, on which the scroll limits below depend.
std::string NumberedLines(int count, const char *body) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(body) + " " + std::to_string(i) + "\r\n";
    return text;
}

} // namespace

// Text columns are counted from "mov eax, 1 ; note": the keyword covers columns 0 to 2 and the
// comment columns 11 to 16, so the boxes end at TextX(3) and TextX(17).
TEST_F(ViewTest, LineNumbersColouringAndHighlightsAreDrawn) {
    editctl::SetText(edit_, "mov eax, 1 ; note\r\nplain words\r\nmore\r\nlast");
    editctl::ToggleLineNums(edit_);
    editctl::SetLineHilite(edit_, 1, codeedit::kHilite1);
    // The arguments are the zero-based line and then the bookmark's number, so this is bookmark 4
    // in row 3.
    editctl::SetBookmark(edit_, 3, 4);
    editctl::SetBookmark(edit_, 2, 1); // current
    // Moves the caret to the end of the last line, away from the rows whose text pixels are
    // counted.
    editctl::SetCaret(edit_, editctl::GetTextLength(edit_));

    Capture shot(edit_);
    int h = lineHeight_;
    // Margin: its background, the digits of line 1 in the line-number colour.
    EXPECT_EQ(shot.At(2, RowY(0)), kNumBack);
    EXPECT_GT(shot.Count(kNumText, 0, 0, 36, h), 0);
    // Keyword "mov" in the group colour, the comment in its colour, plain text in the text colour.
    EXPECT_GT(shot.Count(kKeyword, TextX(0), 0, TextX(3), h), 0);
    EXPECT_GT(shot.Count(kComment, TextX(11), 0, TextX(17), h), 0);
    // From column 4 to the end of the comment there is no keyword, so one red pixel here would
    // mean that the group colour runs on past "mov".
    EXPECT_EQ(shot.Count(kKeyword, TextX(4), 0, TextX(17), h), 0);
    EXPECT_GT(shot.Count(kText, TextX(0), h, TextX(11), 2 * h), 0);
    // The highlighted line fills the whole width, other lines keep the background.
    EXPECT_EQ(shot.At(550, RowY(1)), kHilite);
    // Column 20 lies behind the 11 characters of "plain words", so this pixel shows that the fill
    // does not stop where the text ends.
    EXPECT_EQ(shot.At(TextX(20), RowY(1)), kHilite);
    EXPECT_EQ(shot.At(550, RowY(0)), kBack);
    // A bookmark inverts its number's row; the current one shows in the selection colour.
    EXPECT_EQ(shot.At(2, RowY(3)), kNumText);
    EXPECT_EQ(shot.At(2, RowY(2)), RGB(0, 80, 0));

    // Leading zeros put more digit pixels into the row of line 1.
    int plainDigits = shot.Count(kNumText, 0, 0, 36, h);
    // plainDigits has to be counted before this switch; the new Capture then sees the same row
    // with the zeros added.
    editctl::ToggleLeadingZeros(edit_);
    Capture zeros(edit_);
    EXPECT_GT(zeros.Count(kNumText, 0, 0, 36, h), plainDigits);
    // Hidden line numbers give the text the margin's place.
    editctl::ToggleLineNums(edit_);
    Capture bare(edit_);
    // The box covers the first 10 pixels of rows 0 to 2. It stops above row 3, where the inverted
    // bookmark had used kNumText as its background.
    EXPECT_EQ(bare.Count(kNumText, 0, 0, 10, 3 * h - 1), 0);
    EXPECT_GT(bare.Count(kKeyword, TextX(0), 0, TextX(3), h), 0);
}

// Text is blended from cached glyphs; it must come out pixel for pixel as GDI draws it,
// overhangs, letters above 127 and sideways scrolling included.
TEST_F(ViewTest, TextLooksExactlyAsGdiDrawsIt) {
    // The scrolled case stands last, so its sideways offset cannot carry over into another case.
    // The italic one runs with syntax colouring on, because its whole text has to be recognised as
    // a comment.
    struct {
        const char *name;
        const char *text;
        bool syntax;
        int scrolledColumns;
        bool italic;
        COLORREF colour;
    } const cases[] = {
        {"plain", "Wavy text \xe9\xfc\xc4 with_under(scores) {}|@", false, 0, false, kText},
        {"italic comment", "; leaning fff \xe9 WWW jjj", true, 0, true, kComment},
        {"scrolled", "Wavy text \xe9\xfc\xc4 with_under(scores) {}|@", false, 3, false, kText},
    };
    bool syntax = true; // as a control starts
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        // ToggleSyntax only flips the setting, so the test keeps its own record of it and toggles
        // just when the next case needs the other state.
        if (syntax != t.syntax) {
            editctl::ToggleSyntax(edit_);
            syntax = t.syntax;
        }
        editctl::SetItalicComments(edit_, t.italic);
        editctl::SetText(edit_, t.text);
        // The third argument is in columns, the second in lines; 0 lines keeps the text in row 0,
        // the row the reference is drawn for.
        editctl::LineScroll(edit_, 0, t.scrolledColumns);
        Capture shot(edit_);

        RECT rc;
        GetClientRect(edit_, &rc);
        // The scroll bars are child windows inside the client area. The comparison stops before
        // the vertical one, which the reference does not contain.
        int right = rc.right - GetSystemMetrics(SM_CXVSCROLL);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = rc.right;
        // The reference is one text line high and top-down. It is as wide as the client area, so
        // the same x means the same pixel in both pictures.
        bi.bmiHeader.biHeight = -lineHeight_;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        DWORD *bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits), nullptr, 0);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HBRUSH back = CreateSolidBrush(kBack);
        RECT all{0, 0, rc.right, lineHeight_};
        FillRect(dc, &all, back);
        HGDIOBJ oldFont = SelectObject(dc, t.italic ? fonts_.italic : fonts_.normal);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, t.colour);
        // Starts the string left of its normal place by the scrolled columns: with 3 columns, at
        // TextX(0) - 3 * charWidth_. The characters pushed out on the left fall before TextLeft(),
        // where the comparison begins, so a glyph cut by that edge is still compared from the edge
        // on.
        ExtTextOutA(dc, TextX(0) - t.scrolledColumns * charWidth_, 0, 0, nullptr, t.text,
                    static_cast<UINT>(std::strlen(t.text)), nullptr);
        GdiFlush();

        int inked = 0, different = 0;
        for (int y = 0; y < lineHeight_; ++y)
            for (int x = TextLeft(); x < right; ++x) {
                DWORD p = bits[y * rc.right + x];
                COLORREF want = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                // Counts reference pixels in the pure text colour. Without this, a reference that
                // failed to draw could match a control that drew nothing either.
                inked += want == t.colour;
                different += shot.At(x, y) != want;
            }
        EXPECT_GT(inked, 100); // the reference really holds text
        EXPECT_EQ(different, 0);
        // The font and the bitmap are deselected before anything is deleted; the font belongs to
        // the fixture and is used again by the next case.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(back);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
}

// Runs one control through a chain of switches, each block relying on the state the one before
// left. Every block takes its own Capture after the change, as an older picture would still show
// the previous state.
TEST_F(ViewTest, ErrorLinesAndSyntaxSwitches) {
    editctl::SetText(edit_, "mov eax, 1 ; note\r\npush ebx");
    editctl::SetLineHilite(edit_, 1, codeedit::kHiliteError);
    {
        Capture shot(edit_);
        EXPECT_EQ(shot.At(500, RowY(1)), kError);
    }
    editctl::ClearLineHilites(edit_, codeedit::kHiliteError);
    editctl::ToggleSyntax(edit_); // off: one colour for all text
    {
        Capture shot(edit_);
        EXPECT_EQ(shot.At(500, RowY(1)), kBack);
        EXPECT_EQ(shot.Count(kKeyword, TextX(0), 0, TextX(17), lineHeight_), 0);
        EXPECT_EQ(shot.Count(kComment, TextX(0), 0, TextX(17), lineHeight_), 0);
        EXPECT_GT(shot.Count(kText, TextX(0), 0, TextX(3), lineHeight_), 0);
    }
    // Monochrome shows only while syntax colouring is off. The state it sets stays on through the
    // next toggle, which is how the last block proves that colouring takes precedence over it.
    editctl::ToggleMonochrome(edit_); // off and monochrome: black on white
    {
        Capture shot(edit_);
        EXPECT_EQ(shot.At(500, RowY(0)), RGB(255, 255, 255));
        EXPECT_GT(shot.Count(RGB(0, 0, 0), TextX(0), 0, TextX(3), lineHeight_), 0);
        EXPECT_EQ(shot.Count(kText, TextX(0), 0, TextX(17), lineHeight_), 0);
    }
    editctl::ToggleSyntax(edit_); // on again: monochrome no longer applies
    {
        Capture shot(edit_);
        EXPECT_GT(shot.Count(kKeyword, TextX(0), 0, TextX(3), lineHeight_), 0);
    }
}

// Changes settings through edit_ and then checks them in a second control created later. Keywords,
// scroll speed, wheel lines and auto-indent are expected to be shared, while fonts and colours are
// given to the new control separately.
TEST_F(ViewTest, KeywordGroupsAndEditingSettingsHoldForEveryControl) {
    editctl::SetKeywords(edit_, RGB(0, 0, 255), "zork,"); // sent to one control only
    editctl::SetAutoIndent(edit_, true);
    editctl::SetScrollSpeed(edit_, 42);
    editctl::SetWheelLines(edit_, 2);
    HWND other = CreateWindowExA(0, "CodeEdit44", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 300, 100, parent_,
                                 nullptr, GetModuleHandleA(nullptr), nullptr); // created afterwards
    ASSERT_NE(other, nullptr);
    editctl::SetFonts(other, fonts_);
    editctl::SetColors(other, TestColours());
    // The blank lines make the text taller than the 100 pixel window, so the wheel has something
    // to scroll.
    editctl::SetText(other, "zork\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    Capture shot(other);
    // TextX asks edit_, not other, for the line-number state. That fits here because the test
    // turns numbers on in neither control.
    EXPECT_GT(shot.Count(RGB(0, 0, 255), TextX(0), 0, TextX(4), lineHeight_), 0);
    EXPECT_EQ(editctl::GetScrollSpeed(other), 42);
    // One notch towards the user. With the 2 lines a notch set through edit_, the first visible
    // line goes from 0 to 2.
    SendMessageA(other, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(editctl::GetFirstVisibleLine(other), 2);
    editctl::SetText(other, "\tdeep");
    editctl::SetCaret(other, 5);
    // Enter copies the leading tab of "\tdeep" to the new line. GetText returns a line break as a
    // single '\r', hence "\r\t" at the end.
    SendMessageA(other, WM_CHAR, '\r', 0);
    EXPECT_EQ(editctl::GetText(other), "\tdeep\r\t");
    // Auto-indent is shared between controls, so it is switched off again; otherwise a later Enter
    // would add blanks that another test does not expect.
    editctl::SetAutoIndent(other, false);
    DestroyWindow(other);
}

TEST_F(ViewTest, ScrollingMessagesMoveTheFirstVisibleLine) {
    editctl::SetText(edit_, NumberedLines(200, "line"));
    RECT rc;
    GetClientRect(edit_, &rc);
    // Counts whole rows above the horizontal bar; a row that is partly covered does not count as
    // visible.
    int visible = (rc.bottom - GetSystemMetrics(SM_CYHSCROLL)) / lineHeight_;
    // The steps run in order on one control, each from where the last one stopped. "Page down"
    // moves by one row less than the view, so a line stays in sight: with 20 visible rows, from 10
    // to 29. "Bottom" stops with the last of the 201 lines in the last row: 201 - 20 = 181. Moves
    // past either end are clamped.
    struct Step {
        const char *what;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        int first;
    } const steps[] = {
        {"line scroll 50", EM_LINESCROLL, 0, 50, 50},
        {"line down", WM_VSCROLL, SB_LINEDOWN, 0, 51},
        {"thumb 10", WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10), 0, 10},
        {"page down", WM_VSCROLL, SB_PAGEDOWN, 0, 10 + visible - 1},
        {"top", WM_VSCROLL, SB_TOP, 0, 0},
        {"up at top", WM_VSCROLL, SB_LINEUP, 0, 0},
        {"bottom", WM_VSCROLL, SB_BOTTOM, 0, 201 - visible},
        {"line scroll back", EM_LINESCROLL, 0, -1000, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        SendMessageA(edit_, s.msg, s.wParam, s.lParam);
        EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), s.first);
    }
    editctl::SetCaret(edit_, editctl::LineIndex(edit_, 150));
    editctl::ScrollCaret(edit_);
    int first = editctl::GetFirstVisibleLine(edit_);
    EXPECT_LE(first, 150);
    EXPECT_GT(first + visible, 150);
    // Wheel: the wheel setting in lines per notch; Ctrl+wheel goes to the parent.
    editctl::SetWheelLines(edit_, 3);
    SendMessageA(edit_, EM_LINESCROLL, 0, -1000);
    SendMessageA(edit_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 3);
    // Turned away from the user, this notch would scroll back to 0 if the control took it. Staying
    // at 3 and the count in gRecorded together show that it went to the parent instead.
    SendMessageA(edit_, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WHEEL_DELTA), MAKELPARAM(10, 10));
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 3);
    EXPECT_EQ(gRecorded.ctrlWheels, 1);
    // The right button's context menu goes to the parent, which shows it.
    SendMessageA(edit_, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(gRecorded.contextMenus, 1);
}

TEST_F(ViewTest, LineMarkerFollowsItsLineAndGoesWhenScrolledAway) {
    editctl::SetText(edit_, NumberedLines(100, "marker"));
    // The marker is a child of the control placed at row 3, so its position is in the control's
    // own client coordinates and scrolling has to move it.
    HWND marker = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 3 * lineHeight_, 9, 9, edit_, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    codeedit::LinkedWindows linked{parent_, nullptr, edit_, marker, nullptr, nullptr};
    editctl::SetLinkedWindows(edit_, linked);
    auto markerRect = [&] {
        RECT r;
        GetWindowRect(marker, &r);
        // GetWindowRect answers in screen coordinates. Mapping the two corners as two points turns
        // them into the control's client coordinates, which can be compared with rows.
        MapWindowPoints(nullptr, edit_, reinterpret_cast<POINT *>(&r), 2);
        return r;
    };
    // One line down moves the marker from row 3 to row 2.
    editctl::LineScroll(edit_, 1);
    EXPECT_EQ(markerRect().top, 2 * lineHeight_);
    EXPECT_EQ(markerRect().right - markerRect().left, 9);
    // Five more lines would put it at row -3, above the view. It is then expected to shrink to no
    // width, which is why the width is checked and not the position.
    editctl::LineScroll(edit_, 5);
    EXPECT_EQ(markerRect().right - markerRect().left, 0);
}

// Scrolling moves what is on the screen and paints what comes in: the result must look
// exactly like a repaint of the whole view.
TEST_F(ViewTest, ScrolledScreenMatchesAFullRepaint) {
    // Both margin and highlight are in the picture, so a stale margin number or a highlight left
    // in the wrong row is caught as well as stale text.
    editctl::SetText(edit_, NumberedLines(120, "mov eax, ebx ; scrolled"));
    editctl::ToggleLineNums(edit_);
    editctl::SetLineHilite(edit_, 6, codeedit::kHilite1);
    // The comparison reads real screen pixels, so the windows must be visible and painted before
    // the first scroll.
    ShowWindow(parent_, SW_SHOW);
    UpdateWindow(parent_);
    RECT rc;
    GetClientRect(edit_, &rc);
    // Leaves both scroll bars out: they are windows of their own and not part of the view's text.
    rc.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    rc.right -= GetSystemMetrics(SM_CXVSCROLL);
    for (int step : {1, 3, -2, 25, -1}) {
        SCOPED_TRACE(step);
        editctl::LineScroll(edit_, step);
        // Paints just what scrolling left invalid. Pixels the control moved without invalidating
        // them stay as they are, and a mistake in them shows up in the comparison.
        UpdateWindow(edit_);
        HDC screen = GetDC(edit_);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
        HGDIOBJ old = SelectObject(mem, bmp);
        // Copies the screen before Capture asks for a full picture, so the two stay independent.
        BitBlt(mem, 0, 0, rc.right, rc.bottom, screen, 0, 0, SRCCOPY);
        Capture fresh(edit_);
        int different = 0;
        // Looks at every second pixel in both directions, a quarter of them all, since GetPixel is
        // slow.
        for (int y = 0; y < rc.bottom; y += 2)
            for (int x = 0; x < rc.right; x += 2)
                different += GetPixel(mem, x, y) != fresh.At(x, y);
        EXPECT_EQ(different, 0);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(edit_, screen);
    }
}

TEST_F(ViewTest, HorizontalBarScrollsAndThumbZeroReturnsLeft) {
    // The line of 300 characters is wider than the window, which gives the horizontal bar a range
    // to scroll.
    editctl::SetText(edit_, std::string(300, 'x') + "\r\nshort");
    int x0 = editctl::PosFromChar(edit_, 0).x;
    EXPECT_EQ(x0, TextX(0));
    editctl::LineScroll(edit_, 0, 20);
    // PosFromChar follows the sideways scroll, so the first character now lies 20 columns further
    // left, possibly at a negative x.
    EXPECT_EQ(editctl::PosFromChar(edit_, 0).x, x0 - 20 * charWidth_);
    // What the build runner does: bar to 0, then a thumb-position scroll with the bar.
    HWND bar = editctl::GetHScrollBar(edit_);
    // Setting the position by hand sends no message to the control. The WM_HSCROLL after it has to
    // do the scrolling, even though the bar already stands at 0.
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    SendMessageA(edit_, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(editctl::PosFromChar(edit_, 0).x, x0);
    // The caret at the end of the long line brings it into view.
    editctl::SetCaret(edit_, 300);
    editctl::ScrollCaret(edit_);
    RECT rc;
    GetClientRect(edit_, &rc);
    POINT caret = editctl::PosFromChar(edit_, 300);
    // The end of the long line must lie right of the text's left edge as well as inside the
    // window; scrolling too far would fail just as scrolling too little would.
    EXPECT_GE(caret.x, TextLeft());
    EXPECT_LT(caret.x, rc.right);
    EXPECT_GT(GetScrollPos(bar, SB_CTL), 0);
}

// A keystroke repaints the band of its line only, as small in a long text as in a short one;
// Enter also the lines below it, which move.
TEST_F(ViewTest, TypingInvalidatesOnlyTheEditedLine) {
    editctl::ToggleLineNums(edit_);
    ShowWindow(parent_, SW_SHOW);
    SetFocus(edit_);
    RECT bar; // the text ends where the horizontal bar begins
    GetWindowRect(editctl::GetHScrollBar(edit_), &bar);
    MapWindowPoints(nullptr, edit_, reinterpret_cast<POINT *>(&bar), 2);
    const int rows = bar.top / lineHeight_;
    // A row in the middle has lines above and below it, so a repaint reaching too far either way
    // is noticed.
    const int row = rows / 2;
    struct Case {
        const char *what;
        int lines, first;
    } const cases[] = {{"a window of lines", rows + 5, 0}, {"200,000 lines", 200000, 120000}};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        editctl::SetText(edit_, NumberedLines(t.lines, "    mov eax, [esi+4] ; copy"));
        // Four characters on is just behind the leading blanks, before "mov". The keys below then
        // type x, delete it, split the line there and join it again, which leaves the text as it
        // was.
        editctl::SetCaret(edit_, editctl::LineIndex(edit_, t.first + row) + 4);
        // LineScroll is relative, so the distance from the present first line is passed. This
        // comes after SetCaret, so the view is placed last whether or not setting the caret
        // scrolled it.
        editctl::LineScroll(edit_, t.first - editctl::GetFirstVisibleLine(edit_));
        ASSERT_EQ(editctl::GetFirstVisibleLine(edit_), t.first);
        // Paints what SetText and the scroll left invalid; otherwise the first key would be blamed
        // for it.
        UpdateWindow(parent_);
        // Reads the pending update region and only then paints. Painting empties the region, so
        // the next key starts from nothing; the other way round there would be nothing left to
        // read.
        auto updateRect = [&](RECT *r) {
            HRGN rgn = CreateRectRgn(0, 0, 0, 0);
            int kind = GetUpdateRgn(edit_, rgn, FALSE);
            GetRgnBox(rgn, r);
            DeleteObject(rgn);
            UpdateWindow(edit_);
            return kind;
        };
        // The order matters, since each key works on the text the last one left. Enter must not
        // copy the four blanks, or the following Backspace would delete one of them instead of
        // joining the lines; the case relies on auto-indent being off.
        const struct {
            const char *key;
            UINT down;
            char ch;
            bool below; // the lines below move
        } keys[] = {{"x", 0, 'x', false}, {"backspace", VK_BACK, 0, false}, {"enter", 0, '\r', true},
                    {"backspace joins", VK_BACK, 0, true}};
        for (const auto &k : keys) {
            SCOPED_TRACE(k.key);
            if (k.down)
                SendMessageA(edit_, WM_KEYDOWN, k.down, 1);
            if (k.ch)
                SendMessageA(edit_, WM_CHAR, static_cast<unsigned char>(k.ch), 1);
            RECT r{};
            int kind = updateRect(&r);
            // SIMPLEREGION means one single rectangle, so the bounding box checked below is the
            // region itself and not a frame around several pieces.
            EXPECT_EQ(kind, SIMPLEREGION);
            EXPECT_EQ(r.left, 0) << "the margins too";
            // Also holds for "backspace joins", where the caret starts one row lower: the line it
            // is joined to lies in this row and has to be repainted.
            EXPECT_EQ(r.top, row * lineHeight_);
            EXPECT_EQ(r.bottom, k.below ? bar.top : (row + 1) * lineHeight_);
        }
        // The four keys cancel out, so the count is again that of NumberedLines, with its empty
        // last line.
        EXPECT_EQ(editctl::GetLineCount(edit_), t.lines + 1);
    }
}

namespace {

// Paints a bar in a colour of its own without invalidating it: the colour stays until the
// bar draws itself again.
void Smear(HWND bar) {
    RECT r;
    GetClientRect(bar, &r);
    HDC dc = GetDC(bar);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(bar, dc);
}

// Samples every third pixel in both directions. One leftover pixel is enough for true, so a bar
// counts as redrawn only when it has painted over all the sampled points.
bool Smeared(HWND bar) {
    RECT r;
    GetClientRect(bar, &r);
    HDC dc = GetDC(bar);
    int left = 0;
    for (int x = 0; x < r.right; x += 3)
        for (int y = 0; y < r.bottom; y += 3)
            left += GetPixel(dc, x, y) == RGB(255, 0, 255);
    ReleaseDC(bar, dc);
    return left > 0;
}

// Takes the first visible child with the vertical scroll bar style, in z-order, and returns null
// when there is none. Visibility is checked so that a hidden bar is not picked.
HWND VerticalBar(HWND edit) {
    for (HWND child = GetWindow(edit, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child) && (GetWindowLongA(child, GWL_STYLE) & SBS_VERT))
            return child;
    return nullptr;
}

} // namespace

// Drawing a bar costs more than a keystroke: a bar is redrawn when its thumb moves, not when a
// range changes by less than a pixel of it, and a growing line widens its range in steps.
TEST_F(ViewTest, ScrollBarsAreRedrawnWhenTheirThumbMoves) {
    ShowWindow(parent_, SW_SHOW);
    SetFocus(edit_);
    RECT client;
    GetClientRect(edit_, &client);
    const int rows = client.bottom / lineHeight_;
    // Runs one action and reports what happened to the bar. Pending paints and messages are dealt
    // with before the smear, or they would wipe it off and look like a redraw; the same is done
    // after the action, so that a redraw it asked for is finished when the bar is read.
    auto after = [&](const std::function<void()> &action, HWND bar) {
        UpdateWindow(parent_);
        Pump();
        Smear(bar);
        action();
        UpdateWindow(parent_);
        Pump();
        return Smeared(bar) ? "kept" : "redrawn";
    };
    // Returns a closure and sends nothing yet, so that after can smear the bar first. The inner
    // lambda copies down and ch, because they are gone by the time it runs.
    auto key = [&](UINT down, char ch) {
        return [=] {
            if (down)
                SendMessageA(edit_, WM_KEYDOWN, down, 1);
            if (ch)
                SendMessageA(edit_, WM_CHAR, static_cast<unsigned char>(ch), 1);
        };
    };

    editctl::SetText(edit_, NumberedLines(100000, "mov eax, ebx"));
    editctl::SetCaret(edit_, editctl::LineIndex(edit_, 5));
    HWND vbar = VerticalBar(edit_);
    ASSERT_NE(vbar, nullptr);
    // One line among 100,000 changes the thumb by far less than a pixel, so drawing the bar again
    // would show nothing new.
    EXPECT_STREQ(after(key(0, '\r'), vbar), "kept") << "one line more of 100,000";
    EXPECT_STREQ(after(key(VK_BACK, 0), vbar), "kept");
    EXPECT_STREQ(after([&] { editctl::LineScroll(edit_, 50000); }, vbar), "redrawn");

    // With just a little more text than fits, one line counts: if 20 rows are visible, the text
    // grows from 23 to 24 lines, and the visible share falls from about 87 to 83 percent.
    editctl::SetText(edit_, NumberedLines(rows + 2, "mov eax, ebx"));
    editctl::SetCaret(edit_, editctl::LineIndex(edit_, 5));
    EXPECT_STREQ(after(key(0, '\r'), vbar), "redrawn") << "one line more of a few: a shorter thumb";
    EXPECT_STREQ(after(key(VK_BACK, 0), vbar), "redrawn");

    // Typing at the end of the longest line, which is wider than the window.
    HWND hbar = editctl::GetHScrollBar(edit_);
    // Window width in columns. The line below is twice as long, so the horizontal thumb takes
    // about half the bar and shrinks visibly as the line grows.
    const int width = client.right / charWidth_;
    editctl::SetText(edit_, std::string(static_cast<std::size_t>(width * 2), 'a') + "\r\nshort");
    editctl::SetCaret(edit_, width * 2);
    editctl::ScrollCaret(edit_);
    // Each of the 32 keys is judged by itself. Between 1 and 4 redraws may happen: none would mean
    // that the range never grew, and more would mean that it follows the keys too closely.
    int redrawn = 0;
    const int typed = 32;
    for (int i = 0; i < typed; ++i)
        redrawn += std::strcmp(after(key(0, 'b'), hbar), "redrawn") == 0;
    EXPECT_GE(redrawn, 1) << "the thumb did shrink";
    EXPECT_LE(redrawn, typed / 8) << "in steps, not at every key";
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE;
    ASSERT_TRUE(GetScrollInfo(hbar, SB_CTL, &si));
    // The range is in pixels, not columns. Widening it in steps may make it larger than the line
    // but not smaller: with 80 columns of 8 pixels, at least (160 + 32) * 8 = 1536.
    EXPECT_GE(si.nMax, (width * 2 + typed) * charWidth_) << "the range still holds the whole line";
}

TEST_F(ViewTest, PositionsAndPointsRoundTrip) {
    editctl::SetText(edit_, "ab\tc\r\n\r\nxyz");
    editctl::SetTabWidth(edit_, 4);
    struct {
        int pos, column, row;
    } const cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 4, 0}, {4, 5, 0}, {5, 0, 1}, {6, 0, 2}, {8, 2, 2}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.pos);
        POINT p = editctl::PosFromChar(edit_, t.pos);
        EXPECT_EQ(p.x, TextX(t.column));
        EXPECT_EQ(p.y, t.row * lineHeight_);
        // One pixel inside the character's cell, so that the point clearly belongs to it and not
        // to its neighbour or the row above.
        EXPECT_EQ(editctl::CharFromPos(edit_, POINT{p.x + 1, p.y + 1}), t.pos);
    }
    // Position 100 lies past the end of the 9 characters, and the message answers -1 instead of a
    // point.
    EXPECT_EQ(SendMessageA(edit_, EM_POSFROMCHAR, 100, 0), -1);
}

TEST_F(ViewTest, KeysMoveTheCaretAndShiftSelects) {
    editctl::SetText(edit_, "abc def\r\n  ghi\r\nend");
    struct Case {
        const char *what;
        int start;
        UINT key;
        bool shift, ctrl;
        int anchor, caret;
    } const cases[] = {
        {"right", 0, VK_RIGHT, false, false, 1, 1},
        {"left at start", 0, VK_LEFT, false, false, 0, 0},
        {"ctrl right", 0, VK_RIGHT, false, true, 4, 4},
        {"ctrl left", 7, VK_LEFT, false, true, 4, 4},
        {"end", 1, VK_END, false, false, 7, 7},
        {"home goes to the first non-blank", 11, VK_HOME, false, false, 10, 10},
        {"home from there goes to column 1", 10, VK_HOME, false, false, 8, 8},
        {"shift home selects to the first non-blank", 12, VK_HOME, true, false, 12, 10},
        {"down keeps column", 2, VK_DOWN, false, false, 10, 10},
        {"up", 10, VK_UP, false, false, 2, 2},
        {"ctrl end", 0, VK_END, false, true, 17, 17},
        {"ctrl home", 12, VK_HOME, false, true, 0, 0},
        {"shift end", 0, VK_END, true, false, 0, 7},
        {"shift ctrl home", 5, VK_HOME, true, true, 5, 0},
        {"page down", 0, VK_NEXT, false, false, 14, 14},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        editctl::SetCaret(edit_, t.start);
        // A sent WM_KEYDOWN does not change the keyboard state, so Shift and Ctrl are put into the
        // thread's key table by hand; 0x80 is the bit for a key held down.
        BYTE keys[256] = {};
        keys[VK_SHIFT] = t.shift ? 0x80 : 0;
        keys[VK_CONTROL] = t.ctrl ? 0x80 : 0;
        SetKeyboardState(keys);
        SendMessageA(edit_, WM_KEYDOWN, t.key, 0);
        // Releases the modifiers at once, so they cannot affect the next SetCaret or a later test.
        BYTE none[256] = {};
        SetKeyboardState(none);
        CHARRANGE r{};
        SendMessageA(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
        // The range comes back ordered, low end first, whichever end the caret is at. The expected
        // anchor and caret are ordered the same way: "shift home" from 12 to 10 must give 10 and
        // 12.
        EXPECT_EQ(std::min(t.anchor, t.caret), r.cpMin);
        EXPECT_EQ(std::max(t.anchor, t.caret), r.cpMax);
    }
}

namespace {

// Sends one key with the given modifiers held, and releases them before it returns. No message
// loop translates a sent key, so for Tab the character message is sent as well, still under the
// same modifiers.
void PressKey(HWND edit, UINT key, bool shift, bool ctrl) {
    BYTE keys[256] = {};
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    SendMessageA(edit, WM_KEYDOWN, key, 0);
    if (key == VK_TAB)
        SendMessageA(edit, WM_CHAR, '\t', 0); // as TranslateMessage makes it
    BYTE none[256] = {};
    SetKeyboardState(none);
}

// Returns the selection in order; with no selection both ends equal the caret position.
CHARRANGE SelOf(HWND edit) {
    CHARRANGE r{};
    SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r;
}

const char kBlockSource[] = "Main proc\r\n"           // 0, at 0
                            "  .if eax\r\n"           // 1, at 10
                            "    mov eax, (1+2)\r\n"  // 2, at 20
                            "  .endif\r\n"            // 3, at 39
                            "  ret\r\n"               // 4, at 48
                            "Main endp";               // 5, at 54

} // namespace

TEST_F(ViewTest, CtrlBracketJumpsBetweenTheEndsOfABlockOrBrackets) {
    editctl::SetText(edit_, kBlockSource);
    struct Case {
        const char *what;
        int caret;
        int to;
    } const cases[] = {
        {"PROC to ENDP", 0, 54},      {"ENDP to PROC", 58, 0},
        {".IF to .ENDIF", 10, 41},    {".ENDIF to .IF", 45, 12},
        {"over the bracket pair", 33, 38}, {"back to its opening", 38, 33},
        {"nothing to match", 49, 49},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        editctl::SetCaret(edit_, c.caret);
        PressKey(edit_, 0xDD, false, true);
        // Both ends must be at the target, so the jump may not select the text it passes over.
        EXPECT_EQ(SelOf(edit_).cpMin, c.to);
        EXPECT_EQ(SelOf(edit_).cpMax, c.to);
    }
}

TEST_F(ViewTest, TabAndShiftTabIndentSelectedLinesAsOneStep) {
    editctl::SetText(edit_, kBlockSource);
    // Clears the undo history, so that CanUndo at the end speaks of nothing but the steps made
    // here.
    editctl::EmptyUndoBuffer(edit_);
    editctl::SetBookmark(edit_, 2, 3);
    editctl::SetSel(edit_, 12, 43); // from inside line 1 to inside line 3
    PressKey(edit_, VK_TAB, false, false);
    const std::string indented = "Main proc\r\t  .if eax\r\t    mov eax, (1+2)\r\t  .endif\r  ret\rMain endp";
    EXPECT_EQ(editctl::GetText(edit_), indented);
    EXPECT_EQ(SelOf(edit_).cpMin, 10); // the lines stay selected, whole
    EXPECT_EQ(SelOf(edit_).cpMax, 50);
    // The bookmark must survive the indenting of its line.
    EXPECT_EQ(editctl::GetBookmarkAtLine(edit_, 2), 3);
    // The first Shift+Tab takes away the tabs just added. The second removes the lines' own
    // blanks, two or four of them, and leaves "  ret" alone because it was never selected.
    PressKey(edit_, VK_TAB, true, false);
    PressKey(edit_, VK_TAB, true, false); // then the blanks, up to a tab width
    EXPECT_EQ(editctl::GetText(edit_), "Main proc\r.if eax\rmov eax, (1+2)\r.endif\r  ret\rMain endp");
    // Two undos for the two outdents, then one more for the indent: each keystroke is a single
    // step although it changed three lines.
    editctl::Undo(edit_);
    editctl::Undo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), indented);
    editctl::Undo(edit_);
    EXPECT_EQ(editctl::GetText(edit_), "Main proc\r  .if eax\r    mov eax, (1+2)\r  .endif\r  ret\rMain endp");
    EXPECT_FALSE(editctl::CanUndo(edit_));

    // Shift+Tab with the caret in a line outdents that line; a plain Tab is typed.
    editctl::SetCaret(edit_, 51);
    PressKey(edit_, VK_TAB, true, false);
    EXPECT_EQ(editctl::GetLine(edit_, 4), "ret");
    editctl::SetCaret(edit_, 48);
    PressKey(edit_, VK_TAB, false, false);
    EXPECT_EQ(editctl::GetLine(edit_, 4), "\tret");
}

// The caret line's shade, the selected word's other occurrences and a bracket's partner.
TEST_F(ViewTest, CaretMarksAreDrawnAndSwitchOff) {
    constexpr COLORREF kLine = RGB(200, 200, 250), kWord = RGB(250, 250, 100), kBrace = RGB(100, 250, 100);
    // The control reads this array by index: caret line, then word, then bracket colour.
    const COLORREF marks[codeedit::kMarkColorCount] = {kLine, kWord, kBrace};
    SendMessageA(edit_, codeedit::CEM_SETMARKCOLORS, 0, reinterpret_cast<LPARAM>(marks));
    editctl::SetText(edit_, "push eax\r\nmov eax, (1+2)\r\nnop");
    const int right = 400;
    // Takes a new picture for each call, so every check sees the control as it is after the last
    // message. Counting starts at TextLeft(), which leaves the margin out.
    auto rowCount = [&](COLORREF colour, int row) {
        Capture cap(edit_);
        return cap.Count(colour, TextLeft(), row * lineHeight_, right, (row + 1) * lineHeight_);
    };
    editctl::SetCaret(edit_, 19); // just after "(" on line 1
    EXPECT_EQ(rowCount(kLine, 1), 0) << "the shade starts off";
    EXPECT_GT(rowCount(kBrace, 1), 0) << "the bracket and its partner";
    SendMessageA(edit_, codeedit::CEM_SETCURRENTLINE, 1, 0);
    EXPECT_GT(rowCount(kLine, 1), 0);
    EXPECT_EQ(rowCount(kLine, 0), 0);
    editctl::SetSel(edit_, 5, 8); // "eax" on line 0
    EXPECT_GT(rowCount(kWord, 1), 0) << "the other eax";
    EXPECT_EQ(rowCount(kWord, 2), 0);
    SendMessageA(edit_, codeedit::CEM_SETWORDHILITE, 0, 0);
    EXPECT_EQ(rowCount(kWord, 1), 0);
    // The selection is changed while marking is off, and marking is then switched on again. The
    // zero that follows is therefore due to "ea" being only part of a word, not to the switch.
    editctl::SetSel(edit_, 5, 7); // part of a word marks nothing
    SendMessageA(edit_, codeedit::CEM_SETWORDHILITE, 1, 0);
    EXPECT_EQ(rowCount(kWord, 1), 0);
}

TEST_F(ViewTest, TypingEnterTabOverwriteAndUndoOfARun) {
    editctl::SetText(edit_, "  indented");
    // The keys are Enter, Tab and x. Enter repeats the two blanks of the line above, so the tab
    // typed next stands behind them.
    editctl::SetAutoIndent(edit_, true);
    editctl::SetCaret(edit_, 10);
    for (char ch : std::string("\r\tx"))
        SendMessageA(edit_, WM_CHAR, static_cast<unsigned char>(ch), 0);
    EXPECT_EQ(editctl::GetText(edit_), "  indented\r  \tx");
    editctl::SetAutoIndent(edit_, false);
    SendMessageA(edit_, WM_CHAR, '\r', 0);
    EXPECT_EQ(editctl::GetText(edit_), "  indented\r  \tx\r");

    editctl::SetText(edit_, "abcd");
    editctl::SetCaret(edit_, 1);
    // Insert switches to overwriting: X and Y replace "b" and "c". Pressed again, it returns to
    // inserting, so Z pushes "d" along. Backspace then removes Z and Delete removes "d", which
    // leaves "aXY".
    SendMessageA(edit_, WM_KEYDOWN, VK_INSERT, 0);
    SendMessageA(edit_, WM_CHAR, 'X', 0);
    SendMessageA(edit_, WM_CHAR, 'Y', 0);
    EXPECT_EQ(editctl::GetText(edit_), "aXYd");
    SendMessageA(edit_, WM_KEYDOWN, VK_INSERT, 0);
    SendMessageA(edit_, WM_CHAR, 'Z', 0);
    EXPECT_EQ(editctl::GetText(edit_), "aXYZd");
    SendMessageA(edit_, WM_KEYDOWN, VK_BACK, 0);
    SendMessageA(edit_, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(editctl::GetText(edit_), "aXY");

    editctl::SetText(edit_, "base");
    editctl::SetCaret(edit_, 4);
    for (char ch : std::string("xyz"))
        SendMessageA(edit_, WM_CHAR, static_cast<unsigned char>(ch), 0);
    editctl::Undo(edit_); // typing is one step
    EXPECT_EQ(editctl::GetText(edit_), "base");
}

TEST_F(ViewTest, MouseClickDragAndDoubleClickSelect) {
    editctl::SetText(edit_, "alpha beta gamma\r\nsecond");
    // A point one pixel inside the column and in the middle of the row, so rounding at a cell's
    // edge cannot pick a neighbour.
    auto at = [&](int column, int row) { return MAKELPARAM(TextX(column) + 1, RowY(row)); };
    SendMessageA(edit_, WM_LBUTTONDBLCLK, MK_LBUTTON, at(7, 0));
    SendMessageA(edit_, WM_LBUTTONUP, 0, at(7, 0));
    EXPECT_EQ(editctl::GetSelText(edit_), "beta");

    // A plain press drops the word selected before and starts a new selection at column 2. Moving
    // to row 1 extends it across the line break, which comes back as one '\r'.
    SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, at(2, 0));
    SendMessageA(edit_, WM_MOUSEMOVE, MK_LBUTTON, at(3, 1));
    SendMessageA(edit_, WM_LBUTTONUP, 0, at(3, 1));
    EXPECT_EQ(editctl::GetSelText(edit_), "pha beta gamma\rsec");

    // A click in the strip left of the text selects the whole line.
    SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, RowY(0)));
    SendMessageA(edit_, WM_LBUTTONUP, 0, MAKELPARAM(3, RowY(0)));
    EXPECT_EQ(editctl::GetSelText(edit_), "alpha beta gamma\r");
}

TEST_F(ViewTest, DraggingBelowTheViewAutoScrolls) {
    editctl::SetText(edit_, NumberedLines(300, "row"));
    editctl::SetScrollSpeed(edit_, 5);
    SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(TextX(0), RowY(0)));
    // A single move to far below the window. The mouse then stays still, so further scrolling has
    // to come from messages the control receives while the loop below pumps.
    SendMessageA(edit_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(TextX(0), 2000));
    DWORD until = GetTickCount() + 400;
    while (GetTickCount() < until) {
        Pump();
        Sleep(5);
    }
    SendMessageA(edit_, WM_LBUTTONUP, 0, MAKELPARAM(TextX(0), 2000));
    int first = editctl::GetFirstVisibleLine(edit_);
    // More than 5 lines must have gone by, which leaves room for a slow machine. The selection has
    // to follow the scrolling, so its end must lie beyond the start of the first visible line.
    EXPECT_GT(first, 5);
    EXPECT_GT(editctl::GetSel(edit_).end, editctl::LineIndex(edit_, first));
}

// Messages such as GetFirstVisibleLine and LineScroll act on the active view, and a click makes a
// view active. The test switches between the two with clicks and checks that neither scroll moved
// the other.
TEST_F(ViewTest, SplitViewsScrollOnTheirOwn) {
    editctl::SetText(edit_, NumberedLines(200, "split"));
    editctl::ToggleSplit(edit_);
    RECT rc;
    GetClientRect(edit_, &rc);
    // High enough above the bottom to miss the horizontal bar, and still inside the lower view.
    int lowerY = rc.bottom - 60;
    int upperY = 5;
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 0);
    editctl::LineScroll(edit_, 40); // the upper view is active
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 40);
    SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(TextX(0), lowerY));
    SendMessageA(edit_, WM_LBUTTONUP, 0, MAKELPARAM(TextX(0), lowerY));
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 0); // the lower view kept its place
    editctl::LineScroll(edit_, 7);
    SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(TextX(0), upperY));
    SendMessageA(edit_, WM_LBUTTONUP, 0, MAKELPARAM(TextX(0), upperY));
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 40);
    editctl::ToggleSplit(edit_);
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 40);

    // Dragging the bar between the views moves where the lower one starts.
    editctl::ToggleSplit(edit_);
    // The views share the height above the horizontal bar equally; 2 pixels past the middle lands
    // on the dividing bar.
    int barY = (rc.bottom - GetSystemMetrics(SM_CYHSCROLL)) / 2 + 2;
    SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, barY));
    SendMessageA(edit_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 100));
    SendMessageA(edit_, WM_LBUTTONUP, 0, MAKELPARAM(200, 100));
    // At y 150 this click lies in the lower view only because the divider was moved up to about
    // 100.
    SendMessageA(edit_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(TextX(0), 150));
    SendMessageA(edit_, WM_LBUTTONUP, 0, MAKELPARAM(TextX(0), 150));
    EXPECT_EQ(editctl::GetFirstVisibleLine(edit_), 40);
    EXPECT_EQ(editctl::PosFromChar(edit_, editctl::LineIndex(edit_, 40)).y, 105);
}

namespace {

// Each line, the last one too, ends in "\r\n", so copies can be joined without two lines running
// together.
const char kAsmSample[] =
    "      title   Editor\r\n         include  Build.asm\r\n.code\r\n\r\n; H A V E  A  N I C E  D A Y!\r\n"
    "start:\r\n      INVOKE     GetModuleHandle, NULL\r\n         mov     hInst, eax\r\n\r\n"
    "WndProc PROC uses ebx hwnd:DWORD\r\nLOCAL    rect:RECT\r\n         mov     eax, lParam      ; Get width\r\n"
    "         and     eax, 0ffffh      ; Lowword\r\n      .if ExtType == 'a' && ExtType + 1 == 's'\r\n"
    "            mov     eax, dword ptr[esi+edx+4]\r\n           push     ebx\r\n      .endif\r\n"
    "        call     ChgFont\r\nRet0:\r\n         xor    eax, eax\r\n         ret\r\nWndProc ENDP\r\n";

} // namespace

// A document of the editor's size goes in and comes out whole, by stream and by WM_GETTEXT,
// and takes typing in its middle. (Their times are benchmarks: bench/codeedit_bench.cpp.)
TEST_F(ViewTest, LargeDocumentGoesInAndComesOutWhole) {
    std::string text;
    // sizeof counts the closing zero as well, so the last copy added still leaves the text below
    // 8,000,000 characters.
    while (text.size() < 8000000 - sizeof kAsmSample)
        text += kAsmSample;
    int read = editctl::StreamIn(edit_, text);
    UpdateWindow(edit_);
    std::size_t lineBreaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    // Inside the control a line break is one character, so the length read is shorter than the
    // text by one for each break. Streaming out puts the second character back, which is why out
    // equals text exactly.
    EXPECT_EQ(static_cast<std::size_t>(read), text.size() - lineBreaks);
    EXPECT_EQ(editctl::GetLineCount(edit_), static_cast<int>(lineBreaks) + 1);

    std::string out = editctl::StreamOut(edit_);
    EXPECT_EQ(out.size(), text.size());
    // Compared as a plain condition: with EXPECT_EQ a failure would print both texts, each of
    // several million characters.
    EXPECT_TRUE(out == text);
    std::string inside = editctl::GetText(edit_);
    EXPECT_EQ(inside.size(), static_cast<std::size_t>(read));
    // Again into buffers that are reused, as a caller that reads often does.
    for (int i = 0; i < 2; ++i) {
        // The callback gets &out as its cookie and adds each piece to it, so the string has to be
        // emptied before every round.
        out.clear();
        EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&out), 0, editctl::detail::StreamOutCallback};
        SendMessageA(edit_, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
        EXPECT_TRUE(out == text);
        // The size passed to WM_GETTEXT includes the closing zero, which falls on the string's own
        // terminator. The returned length does not count it, so it equals read.
        LRESULT got = SendMessageA(edit_, WM_GETTEXT, inside.size() + 1, reinterpret_cast<LPARAM>(&inside[0]));
        EXPECT_EQ(got, read);
    }

    // Typing in the middle has to move the least convenient amount of text. The substring check
    // shows that the thousand characters landed there in one unbroken run.
    editctl::SetCaret(edit_, read / 2);
    for (int i = 0; i < 1000; ++i)
        SendMessageA(edit_, WM_CHAR, 'q', 0);
    EXPECT_EQ(editctl::GetTextLength(edit_), read + 1000);
    EXPECT_EQ(editctl::GetText(edit_).substr(static_cast<std::size_t>(read / 2), 1000), std::string(1000, 'q'));
}
