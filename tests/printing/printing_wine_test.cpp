// Printing through the real commands: the print controls dialog answered from inside its
// modal loop, the print dialog answered with a memory DC, and the pages it got compared
// with what the same fonts draw on a reference page.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "codeedit/editctl.h"
#include "custom/font_rules.h"
#include "printing/colour_print.h"
#include "printing/print_keywords.h"
#include "printing/printing_win.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/main_window_fixture.h"

namespace vantor::test {
namespace {

// A Letter page at 100 dots per inch, no unprintable border.
constexpr int kDpi = 100, kPageWidth = 850, kPageHeight = 1100;
// Compared as a whole 32-bit value, so a pixel counts as ink unless its top byte is zero as well,
// the form in which Clear writes it.
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Page {
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, top row first
    // No bounds check: x must stay below 850 and y below 1100. At(36, 36) reads element 36 * 850 +
    // 36 = 30636.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * kPageWidth + x]; }
};

// A white 32-bit bitmap, lent to a fresh memory DC for each print job (the job deletes its DC).
struct Bitmap {
    Bitmap() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kPageWidth;
        // The negative height makes the bitmap top-down, so bits[0] is the top left pixel. With a
        // positive height the rows would run bottom up and Page::At would read the page upside
        // down.
        info.bmiHeader.biHeight = -kPageHeight;
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel the rows need no padding, which lets Clear and Page::At treat the
        // bits as one unbroken array of width * height values.
        info.bmiHeader.biBitCount = 32;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits), nullptr, 0);
        Clear();
    }
    ~Bitmap() { DeleteObject(bitmap); }
    // The receiver owns the DC and has to delete it; this struct merely remembers the handle. GDI
    // lets a bitmap be selected into one DC at a time, so the DC lent before must be gone when the
    // next one is lent.
    HDC Lend() {
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        return dc;
    }
    void Clear() {
        // GDI may still hold drawing calls in its batch. Flushing first keeps late output from
        // landing on top of the white that is written straight into memory here.
        GdiFlush();
        for (int i = 0; i < kPageWidth * kPageHeight; ++i)
            bits[i] = kWhite;
    }
    Page Snapshot() const {
        // The same batching applies to reading: without the flush the copy could miss the last
        // text drawn.
        GdiFlush();
        return Page{std::vector<std::uint32_t>(bits, bits + kPageWidth * kPageHeight)};
    }
    HDC dc = nullptr; // the DC last lent
    HBITMAP bitmap = nullptr;
    std::uint32_t *bits = nullptr;
};

// Stands in for the spooler: each page is a snapshot of the bitmap.
class RecordingDevice : public PrintDevice {
public:
    // Construction installs the device for the printing code and destruction takes it out again,
    // so its lifetime must enclose the print jobs it is meant to record.
    explicit RecordingDevice(Bitmap &b) : bitmap(b) { SetPrintDevice(this); }
    ~RecordingDevice() override { SetPrintDevice(nullptr); }
    DeviceMetrics Metrics(HDC) override { return DeviceMetrics{kDpi, kDpi, 0, 0}; }
    bool StartDocument(HDC dc, const DOCINFOA &info) override {
        ++documents;
        // Shows that the job draws on the very DC the print dialog hook handed out, since Lend
        // keeps the last handle.
        sameDc = dc == bitmap.dc;
        docName = info.lpszDocName ? info.lpszDocName : "<none>";
        output = info.lpszOutput ? info.lpszOutput : "<none>";
        return true;
    }
    bool StartPage(HDC) override {
        // Clearing at the start of a page rather than at its end means a snapshot holds the ink of
        // that page alone.
        bitmap.Clear();
        return true;
    }
    bool EndPage(HDC) override {
        pages.push_back(bitmap.Snapshot());
        return true;
    }
    void EndDocument(HDC, bool done) override { completed = done; }

    Bitmap &bitmap;
    int documents = 0;
    bool sameDc = false, completed = false;
    std::string docName, output;
    std::vector<Page> pages;
};

// The print controls dialog's answer, given from a timer inside its modal loop.
struct ControlsAnswer {
    bool ok = true;
    int heading = -1, colour = -1; // -1 leaves the box as it is
    int type = 0;                  // 0 leaves the radio buttons
    // Written to the text box even when empty, unlike the fields above, which have a value for
    // "leave alone".
    const char *text = "";
    // What the dialog showed when it opened.
    bool seen = false;
    bool headingShown = false, colourShown = false;
    int typeShown = 0;
    std::string caption;
};
// Global because a timer callback gets no pointer to the test. It carries data both ways: Print
// copies the answer in, AnswerControls writes what it saw, and tests must read the result here,
// not in the ControlsAnswer they passed.
ControlsAnswer gAnswer;

// Acts as a poll: while the dialog is not up yet it returns and the timer fires again. Once the
// dialog is found the timer is killed first, so the answer is given once.
void CALLBACK AnswerControls(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = FindWindowA("#32770", "Print Controls And Heading Information");
    if (!dialog)
        return;
    KillTimer(nullptr, id);
    ControlsAnswer &a = gAnswer;
    a.seen = true;
    // The controls are read before anything below changes them; otherwise the test would see its
    // own answer instead of the state the dialog opened with.
    a.headingShown = IsDlgButtonChecked(dialog, IDC_PRINT_HEADING) == BST_CHECKED;
    a.colourShown = IsDlgButtonChecked(dialog, IDC_PRINT_COLOUR) == BST_CHECKED;
    // The three radio buttons have consecutive ids, base + 1 to base + 3, and typeShown stays 0 if
    // none is checked.
    for (int t = 1; t <= 3; ++t)
        if (IsDlgButtonChecked(dialog, IDC_PRINT_TYPE_BASE + t) == BST_CHECKED)
            a.typeShown = t;
    if (!a.ok) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (a.heading >= 0)
        CheckDlgButton(dialog, IDC_PRINT_HEADING, a.heading ? BST_CHECKED : BST_UNCHECKED);
    if (a.colour >= 0)
        CheckDlgButton(dialog, IDC_PRINT_COLOUR, a.colour ? BST_CHECKED : BST_UNCHECKED);
    if (a.type)
        CheckRadioButton(dialog, IDC_PRINT_PAGE_ONLY, IDC_PRINT_FULL_PATH, IDC_PRINT_TYPE_BASE + a.type);
    SetDlgItemTextA(dialog, IDC_PRINT_TEXT, a.text);
    // Posted, so the dialog's own loop sees its end as soon as it has handled it.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// Builds the print font at the page's resolution; the caller deletes it. A stored height of -10
// gives -(10 * 100 / 72) = -13, with the division truncated. Pixel comparison depends on this
// matching the size the job uses.
HFONT BodyFont() {
    const FontImage &f = PrintFont();
    return CreateFontA(-(-f.height * kDpi / 72), 0, 0, 0, f.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       f.faceName);
}
HFONT HeadingFont() {
    // The positive height asks for a cell of 52 pixels, while the negative one in BodyFont asks
    // for a character height without internal leading.
    return CreateFontA(52, 0, 0, 0, 600, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
}

// The printing rectangle of the default page setup at kDpi.
constexpr int kLeft = 36, kTop = 36, kRight = 850 - 36, kBottom = 1100 - 51;

// Bands of rows that hold any ink inside the rectangle.
std::vector<std::pair<int, int>> InkBands(const Page &p, int from = kTop, int to = kBottom) {
    // Bands are inclusive pairs of first and last row: ink in rows 40 to 48 and 60 to 68 gives
    // {40, 48} and {60, 68}. Text rows with no white row between them merge into one band, so
    // counting rows this way needs text without descenders. Columns are scanned over the full page
    // width.
    std::vector<std::pair<int, int>> bands;
    bool in = false;
    for (int y = from; y < to; ++y) {
        bool ink = false;
        for (int x = 0; x < kPageWidth && !ink; ++x)
            ink = p.At(x, y) != kWhite;
        if (ink && !in)
            bands.push_back({y, y});
        if (ink)
            bands.back().second = y;
        in = ink;
    }
    return bands;
}

// Looks for an exact match in a half-open box, so blended edge pixels do not count and one pixel
// in the full colour is enough.
bool HasColour(const Page &p, std::uint32_t rgbPixel, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p.At(x, y) == rgbPixel)
                return true;
    return false;
}
// COLORREF 0x00BBGGRR as the DIB's 0x00RRGGBB.
std::uint32_t Pixel(COLORREF c) {
    // RGB(255, 0, 0) is stored as 0x0000FF and comes out as 0xFF0000.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The same pixels in a region of two pages.
int Differences(const Page &a, const Page &b, int x0, int y0, int x1, int y1) {
    // Counts the pixels that differ in the half-open box; 0 means the two regions are identical.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}

class Printing : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // The last test's main window posted WM_QUIT on its way out; a modal loop would end on it.
        MSG quit;
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    void Open(const std::string &name, const std::string &text) {
        // The file answer has to be queued before the command runs, because the command asks for
        // it. A failed assertion at the end leaves this helper only; the test itself carries on.
        prompts.AnswerFile(Write(name, text));
        Command(IDM_FILE_OPEN);
        edit = CurrentEdit();
        ASSERT_NE(edit, nullptr);
    }
    // Runs command 6011 with the dialog answered; the print dialog gets `bitmap`'s DC.
    void Print(const ControlsAnswer &answer, DWORD extraFlags = 0, WORD from = 0, WORD to = 0, bool printOk = true) {
        gAnswer = answer;
        // The hook stays installed after Print returns, so the arguments are captured by value. It
        // saves the request before touching it, letting tests check what the job asked for rather
        // than what was answered.
        prompts.onPrint = [this, extraFlags, from, to, printOk](PRINTDLGA &pd) {
            asked = pd;
            if (!printOk)
                return;
            pd.hDC = bitmap.Lend();
            // The selection flag the job preset is dropped, so extraFlags alone decides whether
            // the selection is printed.
            pd.Flags = (pd.Flags & ~static_cast<DWORD>(PD_SELECTION)) | extraFlags;
            if (extraFlags & PD_SELECTION)
                pd.Flags |= PD_SELECTION;
            // Zero leaves the page numbers as the job set them.
            if (from) {
                pd.nFromPage = from;
                pd.nToPage = to;
            }
        };
        prompts.AnswerDialog(printOk);
        // Started before the command, which does not return until its modal dialogs have closed;
        // the dialog's own message loop delivers the timer. With no window the id argument is
        // ignored and the returned id is the one to kill.
        UINT_PTR timer = SetTimer(nullptr, 0, 30, AnswerControls);
        Command(IDM_FILE_PRINT);
        // Stops the polling when the controls dialog never appeared; otherwise the callback has
        // already killed the timer.
        KillTimer(nullptr, timer);
    }
    // A reference page with the same fonts, drawn by the test.
    struct Reference {
        Bitmap b;
        HFONT body = BodyFont(), heading = HeadingFont();
        Reference() {
            b.Lend();
            // Keeps the background box of one text from painting over ink that is already there.
            SetBkMode(b.dc, TRANSPARENT);
        }
        ~Reference() {
            // The DC goes first because a font or bitmap still selected into it cannot be deleted.
            // The bitmap follows last, when the member b is destroyed after this body.
            DeleteDC(b.dc);
            DeleteObject(body);
            DeleteObject(heading);
        }
        SIZE Measure(HFONT f, const std::string &s) {
            SelectObject(b.dc, f);
            SIZE size{};
            GetTextExtentPoint32A(b.dc, s.c_str(), static_cast<int>(s.size()), &size);
            return size;
        }
        void Draw(HFONT f, int x, int y, const std::string &s, COLORREF c = 0) {
            SelectObject(b.dc, f);
            SetTextColor(b.dc, c);
            TextOutA(b.dc, x, y, s.c_str(), static_cast<int>(s.size()));
        }
        Page Snapshot() { return b.Snapshot(); }
        // Characters of c on one row: the average-width count, fewer when they are wider than
        // the rectangle (the printer's fallback for "Courier New" need not be fixed-pitch).
        int RowChars(char c) {
            // The rectangle is 778 pixels wide. If the four sample characters measure 32, the
            // average is 8 and the count 778 / 8 - 1 = 96. An M of 8 pixels keeps 96, one of 10
            // pixels brings it down to 77. The result is at least 1, so callers that step by it
            // make progress.
            int perRow = (kRight - kLeft) / (Measure(body, ".i W").cx / 4) - 1;
            int n = perRow;
            while (n > 1 && Measure(body, std::string(static_cast<std::size_t>(n), c)).cx > kRight - kLeft)
                --n;
            return n;
        }
    };

    HWND edit = nullptr;
    Bitmap bitmap;
    // Declared after bitmap because it holds a reference to it: members are built in this order
    // and destroyed in reverse.
    RecordingDevice device{bitmap};
    PRINTDLGA asked{};
};

TEST_F(Printing, KeywordTableIsBuiltAtStartAndFreedAtClose) {
    std::uint32_t colour = 0;
    // The mixed case is deliberate: lookup has to ignore case, as the last check of this test uses
    // "mov" for the same word.
    ASSERT_TRUE(PrintKeywords().Find("Mov", colour));
    EXPECT_EQ(colour, RGB(0, 0, 255));
    ASSERT_TRUE(PrintKeywords().Find("invoke", colour));
    EXPECT_EQ(colour, 0x4000000u);
    DestroyWindow(hwnd);
    hwnd = nullptr;
    EXPECT_FALSE(PrintKeywords().Find("mov", colour));
}

TEST_F(Printing, CancelsPrintNothing) {
    Open("a.asm", "mov eax, 1\r\n");
    ControlsAnswer cancel;
    cancel.ok = false;
    Print(cancel);
    EXPECT_TRUE(gAnswer.seen);
    EXPECT_TRUE(prompts.asked.size() == 1 && prompts.asked[0].kind == "open") << "no print dialog after Cancel";
    // First opening shows the starting controls: heading on, colour off, file name and time stamp.
    EXPECT_TRUE(gAnswer.headingShown);
    EXPECT_FALSE(gAnswer.colourShown);
    EXPECT_EQ(gAnswer.typeShown, 2);

    // Here the controls dialog is accepted and the print dialog cancelled, the second place where
    // a job can be abandoned.
    Print(ControlsAnswer{}, 0, 0, 0, false);
    EXPECT_EQ(prompts.asked.back().kind, "print");
    EXPECT_EQ(device.documents, 0);

    // An emptied document prints nothing either.
    editctl::SetText(edit, "");
    Print(ControlsAnswer{});
    EXPECT_EQ(device.documents, 0);
    // GetObjectType returns 0 for a handle that is no longer a GDI object.
    EXPECT_EQ(GetObjectType(bitmap.dc), 0u) << "the DC the print dialog returned is deleted";
}

TEST_F(Printing, HeadingLabelAndWrappedRows) {
    // One long line of capitals: no descenders, so every printed row is one ink band.
    Open("wrap.asm", std::string(200, 'M') + "\r\nEND\r\n");
    ControlsAnswer a;
    a.type = 1; // page number only
    a.text = "LISTING";
    Print(a);
    ASSERT_EQ(device.documents, 1);
    EXPECT_TRUE(device.sameDc);
    EXPECT_EQ(device.docName, "Vantor V5.0 - ");
    EXPECT_EQ(device.output, "<none>");
    EXPECT_TRUE(device.completed);
    EXPECT_EQ(asked.Flags & (PD_RETURNDC | PD_NOSELECTION), static_cast<DWORD>(PD_RETURNDC | PD_NOSELECTION));
    EXPECT_EQ(asked.hwndOwner, hwnd);
    ASSERT_EQ(device.pages.size(), 1u);
    const Page &page = device.pages[0];

    Reference ref;
    SIZE label = ref.Measure(ref.heading, "(Page 1)");
    ref.Draw(ref.heading, kLeft, kTop, "LISTING");
    ref.Draw(ref.heading, kRight - label.cx, kTop, "(Page 1)");
    SIZE wide = ref.Measure(ref.body, "WWWW");
    int perRow = ref.RowChars('M');
    // Body text starts one and a half heading heights below the top: a label 52 high gives 36 + 52
    // + 26 = 114.
    int y = kTop + label.cy + label.cy / 2;
    std::vector<std::string> rows;
    // With 96 characters to a row, 200 capitals split into 96, 96 and 8.
    for (int done = 0; done < 200; done += perRow)
        rows.push_back(std::string(static_cast<std::size_t>(std::min(perRow, 200 - done)), 'M'));
    rows.push_back("END");
    for (const std::string &row : rows) {
        ref.Draw(ref.body, kLeft, y, row);
        y += wide.cy;
    }
    Page expected = ref.Snapshot();
    // The whole page is compared, so stray ink outside the expected rows fails as well as a
    // misplaced glyph.
    EXPECT_EQ(Differences(page, expected, 0, 0, kPageWidth, kPageHeight), 0)
        << "heading text at the left, the page label ending at the right edge, " << rows.size() << " rows";
    EXPECT_EQ(InkBands(page, kTop + label.cy, kBottom).size(), rows.size());
    EXPECT_GE(rows.size(), 3u) << "200 characters take more than one row";
    for (int yy = 0; yy < kPageHeight; ++yy)
        for (int x = kRight; x < kPageWidth; ++x)
            ASSERT_EQ(page.At(x, yy), kWhite) << "drawing is clipped to the rectangle";
}

TEST_F(Printing, ColourOverprintAndTimeStamp) {
    Open("colour.asm", "mov eax, 1 ; note\r\n");
    ControlsAnswer a;
    a.colour = 1;
    a.type = 2;
    Print(a);
    ASSERT_EQ(device.pages.size(), 1u);
    const Page &page = device.pages[0];
    Reference ref;
    SIZE headingSize = ref.Measure(ref.heading, "colour.asm");
    int rowTop = kTop + headingSize.cy + headingSize.cy / 2;
    int rowBottom = rowTop + ref.Measure(ref.body, "WWWW").cy;
    // The file name in blue, the stamp in cyan; the label in black.
    EXPECT_TRUE(HasColour(page, Pixel(RGB(0, 0, 255)), kLeft, kTop, kLeft + headingSize.cx, rowTop));
    EXPECT_TRUE(HasColour(page, Pixel(RGB(0, 255, 255)), kLeft + headingSize.cx, kTop, kRight, rowTop));
    // Runs over the row: mov (group 9), eax (group 1), the comma, the comment.
    auto span = [&](const std::string &before, const std::string &run) {
        SIZE a0 = ref.Measure(ref.body, before), a1 = ref.Measure(ref.body, before + run);
        return std::make_pair(kLeft + a0.cx, kLeft + a1.cx);
    };
    struct Expect {
        const char *before, *run;
        COLORREF colour;
    };
    const Expect expects[] = {
        {"", "mov", RGB(0, 0, 255)},        {"mov ", "eax", RGB(128, 64, 64)},
        {"mov eax", ",", RGB(128, 0, 128)}, {"mov eax, 1 ", "; note", RGB(255, 0, 0)},
        {"mov eax, ", "1", RGB(0, 128, 0)},
    };
    for (const Expect &e : expects) {
        SCOPED_TRACE(e.run);
        auto [x0, x1] = span(e.before, e.run);
        EXPECT_TRUE(HasColour(page, Pixel(e.colour), x0, rowTop, x1, rowBottom));
        EXPECT_FALSE(HasColour(page, Pixel(RGB(0, 0, 0)), x0, rowTop, x1, rowBottom)) << "no black in colour mode";
    }
    // The right part of the heading: date, time and label end at the right edge.
    bool inkNearEdge = false;
    // Two columns are probed because the last glyph may leave a blank column at its right side.
    for (int yy = kTop; yy < rowTop; ++yy)
        inkNearEdge |= page.At(kRight - 2, yy) != kWhite || page.At(kRight - 4, yy) != kWhite;
    EXPECT_TRUE(inkNearEdge);
}

std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "L" + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(Printing, SelectionAndPageRanges) {
    Open("lines.asm", NumberedLines(130));
    Reference ref;
    int rowHeight = ref.Measure(ref.body, "WWWW").cy;
    // A fresh reference is drawn for each call, since text from earlier calls would otherwise stay
    // on the page. The comparison covers one row height, so rows below do not matter.
    auto firstRowMatches = [&](const Page &page, int top, const std::string &text) {
        Reference r;
        r.Draw(r.body, kLeft, top, text);
        return Differences(page, r.Snapshot(), 0, top, kPageWidth, top + rowHeight) == 0;
    };
    {
        SCOPED_TRACE("selection from the start of line 10 to the start of line 20");
        // Line indexes count from 0 and the labels from 1, so index 10 is "L11". Ending at the
        // start of index 20 leaves "L21" out, which makes ten rows.
        editctl::SetSel(edit, editctl::LineIndex(edit, 10), editctl::LineIndex(edit, 20));
        ControlsAnswer a;
        a.heading = 0;
        Print(a, PD_SELECTION);
        EXPECT_EQ(asked.Flags & PD_SELECTION, static_cast<DWORD>(PD_SELECTION));
        EXPECT_EQ(asked.nMinPage, 1);
        EXPECT_GE(asked.nMaxPage, 2) << "a range is offered with a selection too";
        ASSERT_EQ(device.pages.size(), 1u);
        EXPECT_EQ(InkBands(device.pages[0]).size(), 10u);
        EXPECT_TRUE(firstRowMatches(device.pages[0], kTop, "L11"));
    }
    {
        SCOPED_TRACE("a selection that ends inside a line prints that line too");
        // From inside index 4 to inside index 6: "L5", "L6" and "L7" are printed, the first from
        // its beginning although the selection starts one character later.
        editctl::SetSel(edit, editctl::LineIndex(edit, 4) + 1, editctl::LineIndex(edit, 6) + 1);
        // The device keeps adding pages across jobs, so the earlier ones are removed before
        // counting again.
        device.pages.clear();
        ControlsAnswer a;
        a.heading = 0;
        Print(a, PD_SELECTION);
        ASSERT_EQ(device.pages.size(), 1u);
        EXPECT_EQ(InkBands(device.pages[0]).size(), 3u);
        EXPECT_TRUE(firstRowMatches(device.pages[0], kTop, "L5"));
    }
    {
        SCOPED_TRACE("pages 2 to 3");
        editctl::SetCaret(edit, 0);
        device.pages.clear();
        ControlsAnswer a;
        a.heading = 1;
        a.type = 1;
        Print(a, PD_PAGENUMS, 2, 3);
        EXPECT_EQ(asked.Flags & PD_NOSELECTION, static_cast<DWORD>(PD_NOSELECTION));
        ASSERT_GE(asked.nMaxPage, 2);
        // The estimate: ten inches of the print font on the screen.
        HDC screen = GetDC(edit);
        int ppi = GetDeviceCaps(screen, LOGPIXELSY);
        const FontImage &f = PrintFont();
        HFONT font = CreateFontA(-(-f.height * ppi / 72), 0, 0, 0, f.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, f.faceName);
        HGDIOBJ old = SelectObject(screen, font);
        TEXTMETRICA tm{};
        GetTextMetricsA(screen, &tm);
        SelectObject(screen, old);
        DeleteObject(font);
        ReleaseDC(edit, screen);
        // Both divisions round up. At 96 dots per inch and a font height of 16, a page holds (960
        // + 15) / 16 = 60 rows and 130 lines need (130 + 59) / 60 = 3 pages, so page 2 begins with
        // "L61".
        int estimate = (10 * ppi + tm.tmHeight - 1) / tm.tmHeight;
        EXPECT_EQ(asked.nMaxPage, (130 + estimate - 1) / estimate);
        ASSERT_EQ(device.pages.size(), 2u) << "numbered 2 and 3, then printing stops";
        SIZE label = ref.Measure(ref.heading, "(Page 2)");
        int rowTop = kTop + label.cy + label.cy / 2;
        EXPECT_TRUE(firstRowMatches(device.pages[0], rowTop, "L" + std::to_string(estimate + 1)));
        for (int p = 0; p < 2; ++p) {
            Reference r;
            std::string text = "(Page " + std::to_string(p + 2) + ")";
            r.Draw(r.heading, kRight - r.Measure(r.heading, text).cx, kTop, text);
            EXPECT_EQ(Differences(device.pages[p], r.Snapshot(), 0, kTop, kPageWidth, rowTop), 0) << text;
        }
    }
}

TEST_F(Printing, LongLinesAndPageBreaks) {
    // A line far beyond the 2,047-character line buffer prints whole, going on onto a second page.
    Open("long.asm", std::string(6000, 'M') + "\r\n");
    ControlsAnswer a;
    a.heading = 0;
    Print(a, PD_PRINTTOFILE);
    EXPECT_EQ(device.output, "FILE:");
    Reference ref;
    int perRow = ref.RowChars('M');
    std::size_t rows = 0;
    for (const Page &p : device.pages)
        rows += InkBands(p).size();
    // Rounded up for the partly filled last row: at 96 to a row, (6000 + 95) / 96 = 63. A
    // character lost or repeated at a buffer boundary could shift this count.
    EXPECT_EQ(rows, static_cast<std::size_t>((6000 + perRow - 1) / perRow));
    EXPECT_EQ(device.pages.size(), 2u);
}

TEST_F(Printing, PageSetupKeepsItsResult) {
    prompts.onPageSetup = [](PAGESETUPDLGA &psd) {
        EXPECT_EQ(psd.Flags, static_cast<DWORD>(PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES | PSD_DISABLEPRINTER));
        EXPECT_EQ(psd.ptPaperSize.x, 8500);
        EXPECT_EQ(psd.ptPaperSize.y, 11000);
        EXPECT_EQ(psd.rtMargin.left, 360);
        EXPECT_EQ(psd.rtMargin.top, 360);
        EXPECT_EQ(psd.rtMargin.right, 360);
        // In thousandths of an inch, these margins give the rectangle above: 360 is 36 pixels at
        // 100 dots per inch, and 516 is 51 after truncation.
        EXPECT_EQ(psd.rtMargin.bottom, 516);
        psd.rtMargin.left = 2000; // what the user typed, kept only on OK
    };
    // The hook edits the margin in both runs, so the cancelled run shows that the edit is dropped;
    // the second run's hook again expects 360 on entry.
    prompts.AnswerDialog(false);
    Command(IDM_FILE_PAGE_SETUP);
    EXPECT_EQ(PrintSettings().rtMargin.left, 360);
    prompts.AnswerDialog(true);
    Command(IDM_FILE_PAGE_SETUP);
    EXPECT_EQ(PrintSettings().rtMargin.left, 2000);
    EXPECT_EQ(prompts.asked.back().kind, "pagesetup");
    prompts.onPageSetup = nullptr;

    Open("m.asm", "MMMM\r\n");
    ControlsAnswer a;
    a.heading = 0;
    Print(a);
    ASSERT_EQ(device.pages.size(), 1u);
    // Starts at the page width, so a blank page fails the upper bound below instead of passing.
    int leftmost = kPageWidth;
    for (int y = 0; y < kPageHeight; ++y)
        for (int x = 0; x < kPageWidth; ++x)
            if (device.pages[0].At(x, y) != kWhite && x < leftmost)
                leftmost = x;
    // 2000 thousandths are 200 pixels; the 15 pixels of slack allow for the blank space at the
    // left of the M.
    EXPECT_GE(leftmost, 200) << "the row starts at the new two-inch margin";
    EXPECT_LT(leftmost, 215);
}

TEST_F(Printing, TypedHeadingWinsAndIsChosenAnew) {
    Open("h.asm", "x\r\n");
    ControlsAnswer a;
    a.type = 3;
    a.text = "Typed";
    Print(a);
    EXPECT_EQ(PrintControlState().headingText, "Typed");
    // With no typed text, type 3 falls back to the full document path, replacing "Typed" from the
    // job before.
    a.text = "";
    Print(a);
    EXPECT_EQ(PrintControlState().headingText, Editor().docPath);
    a.type = 1;
    a.heading = 0;
    Print(a);
    // Type 1 leaves a heading of 255 spaces, so the page label is the only ink in it.
    EXPECT_EQ(PrintControlState().headingText, std::string(255, ' '));
    EXPECT_FALSE(PrintControlState().heading);
    // The next opening shows what was chosen last.
    ControlsAnswer look;
    look.ok = false;
    Print(look);
    EXPECT_FALSE(gAnswer.headingShown);
    EXPECT_EQ(gAnswer.typeShown, 1);
}

} // namespace
} // namespace vantor::test
