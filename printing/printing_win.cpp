// Printing on Windows: the dialogs, the fonts, the printer's device context and the
// lines of the current edit control; the page loop itself is printing/print_layout.cpp.
#include "printing/printing_win.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "codeedit/editctl.h"
#include "host/editor_state.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/strings.h"
#include "host/tabs.h"
#include "custom/font_rules.h"
#include "printing/colour_print.h"
#include "printing/print_controls_dialog.h"
#include "printing/print_keywords.h"

namespace vantor {
namespace {

// The quoted separators are literals, so the user's locale does not replace them.
constexpr char kStampDateFormat[] = "MM'-'dd'-'yyyy";
constexpr char kStampTimeFormat[] = "hh':'mm':'ss tt";
constexpr char kPrintToFile[] = "FILE:";
constexpr char kHeadingFace[] = "Tahoma";
constexpr int kHeadingHeight = 52;
constexpr int kHeadingWeight = 600;
constexpr std::size_t kLineBuffer = 2047; // characters fetched at a time, plus the terminator

// Turns GDI's results, where zero or less means failure, into the bools that the page loop tests.
class GdiDevice final : public PrintDevice {
public:
    DeviceMetrics Metrics(HDC dc) override {
        DeviceMetrics m;
        m.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
        m.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
        m.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
        m.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
        return m;
    }
    bool StartDocument(HDC dc, const DOCINFOA &info) override { return StartDocA(dc, &info) > 0; }
    bool StartPage(HDC dc) override { return ::StartPage(dc) > 0; }
    bool EndPage(HDC dc) override { return ::EndPage(dc) > 0; }
    // A job with a refused page is aborted instead of being ended as complete.
    void EndDocument(HDC dc, bool completed) override {
        if (completed)
            EndDoc(dc);
        else
            AbortDoc(dc);
    }
};

GdiDevice gGdiDevice;
// Null selects gGdiDevice; a device set here stays owned by whoever set it.
PrintDevice *gDevice = nullptr;

// Owns four global handles: two inside pageSetup and the two below. They are kept apart because
// each dialog gets its own printer choice back.
struct PrintingState {
    PAGESETUPDLGA pageSetup{};
    PrintControls controls;
    HGLOBAL printDevMode = nullptr; // the printer chosen last in the print dialog
    HGLOBAL printDevNames = nullptr;
};
PrintingState gPrinting;

// Nulls the caller's variable as well, so releasing it a second time does nothing.
void FreeGlobal(HGLOBAL &h) {
    if (h)
        GlobalFree(h);
    h = nullptr;
}

// Everything a canvas call needs, on the printer's DC (or any DC, for ColourPrintLine).
class GdiCanvas final : public PrintCanvas {
public:
    // Borrows the DC, fonts and region; the creator deletes them after the last canvas call. A
    // null font leaves the DC's current one selected, and a null region sets no clipping.
    GdiCanvas(HDC dc, HFONT body, HFONT heading, HRGN clip) : dc_(dc), body_(body), heading_(heading), clip_(clip) {}

    void UseFont(PrintFontKind font) override {
        HFONT f = font == PrintFontKind::Body ? body_ : heading_;
        if (f)
            SelectObject(dc_, f);
    }
    TextSize Extent(std::string_view text) override {
        SIZE size{};
        GetTextExtentPoint32A(dc_, text.data(), Length(text), &size);
        if (text.empty()) { // an empty text measures nothing but still has the font's height
            TEXTMETRICA tm{};
            GetTextMetricsA(dc_, &tm);
            size.cy = tm.tmHeight;
        }
        return {size.cx, size.cy};
    }
    int TabbedWidth(std::string_view text, int tabStop) override {
        if (text.empty())
            return 0;
        // The width is in the low word of the result, the height in the high word. With a single
        // tab stop given, tabs go to its multiples.
        return LOWORD(GetTabbedTextExtentA(dc_, text.data(), Length(text), 1, &tabStop));
    }
    void SetColour(std::uint32_t colour) override { SetTextColor(dc_, colour); }
    void Text(int x, int y, std::string_view text) override { TextOutA(dc_, x, y, text.data(), Length(text)); }
    void TabbedText(int x, int y, std::string_view text, int tabStop, int origin) override {
        if (!text.empty())
            TabbedTextOutA(dc_, x, y, text.data(), Length(text), 1, &tabStop, origin);
    }
    bool StartPage() override {
        if (!PrintDevices().StartPage(dc_))
            return false;
        // A new page may come with the DC's defaults again.
        UseFont(PrintFontKind::Body);
        // GDI clips with a copy of the region, so the same one can be selected again on each page.
        if (clip_)
            SelectClipRgn(dc_, clip_);
        SetBkMode(dc_, TRANSPARENT); // overprinted runs must not blank what is under them
        // Black is what a job without colour printing keeps, since RunPrintJob then sets no
        // colour.
        SetTextColor(dc_, RGB(0, 0, 0));
        return true;
    }
    bool EndPage() override { return PrintDevices().EndPage(dc_); }

private:
    static int Length(std::string_view text) { return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)); }
    HDC dc_;
    HFONT body_, heading_;
    HRGN clip_;
};

HFONT CreatePrintFont(int height, int weight, const char *face) {
    return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

HFONT CreateBodyFont(int pixelsPerInch) {
    const FontImage &f = PrintFont();
    char face[LF_FACESIZE] = {};
    // Copies no more than either array holds; the last byte is then forced to zero in case the
    // name fills the array.
    std::memcpy(face, f.faceName, sizeof f.faceName < sizeof face ? sizeof f.faceName : sizeof face);
    face[LF_FACESIZE - 1] = '\0';
    return CreatePrintFont(FontHeightAt(f.height, pixelsPerInch), f.weight, face);
}

// Ten inches of the print font on the screen.
int EstimateLinesPerPage(HWND edit) {
    HDC dc = GetDC(edit);
    // Without a DC there is no font to measure; a height of 0 counts as 1, which gives 960 lines.
    if (!dc)
        return LinesPerPage(96, 0);
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    HFONT font = CreateBodyFont(ppi);
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The old font goes back first, because a font still selected into a DC must not be deleted.
    if (old)
        SelectObject(dc, old);
    if (font)
        DeleteObject(font);
    ReleaseDC(edit, dc);
    return LinesPerPage(ppi, tm.tmHeight);
}

bool DocumentEmpty(HWND edit) {
    int length = editctl::GetTextLength(edit);
    // A lone carriage return counts as empty. The length is tested first, so a long text is not
    // fetched just to compare it.
    return length == 0 || (length == 1 && editctl::GetText(edit) == "\r"); // a cleared document
}

// A line's text without its break, fetched through a buffer of 2,047 characters at a time.
std::string LineText(HWND edit, int line) {
    int start = editctl::LineIndex(edit, line);
    if (start < 0)
        return {};
    // Takes a character position inside the line, not the line number.
    int length = editctl::LineLength(edit, start);
    std::string text;
    char buffer[kLineBuffer + 1];
    for (int at = 0; at < length;) {
        // A line of 5,000 characters arrives in pieces of 2,047, 2,047 and 906.
        int piece = std::min<int>(length - at, static_cast<int>(kLineBuffer));
        buffer[0] = '\0';
        TEXTRANGEA range{{start + at, start + at + piece}, buffer};
        auto got = static_cast<int>(SendMessageA(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
        // If the control returns nothing, the line ends with what was collected so far, which also
        // keeps the loop from repeating.
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(std::min(got, piece)));
        at += piece;
    }
    return text;
}

std::string StampNow() {
    char date[64] = {}, time[64] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, nullptr, kStampDateFormat, date, sizeof date);
    GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_FORCE24HOURFORMAT, nullptr, kStampTimeFormat, time, sizeof time);
    return TimeStamp(date, time);
}

// Takes over the handles the print dialog left in pd. A stored handle is freed only when the
// dialog returned a different one; an unchanged handle is still in use.
void KeepPrinterChoice(PRINTDLGA &pd) {
    if (pd.hDevMode != gPrinting.printDevMode)
        FreeGlobal(gPrinting.printDevMode);
    if (pd.hDevNames != gPrinting.printDevNames)
        FreeGlobal(gPrinting.printDevNames);
    gPrinting.printDevMode = pd.hDevMode;
    gPrinting.printDevNames = pd.hDevNames;
}

// The pages of the chosen range on the printer's DC.
void PrintPages(HWND edit, const PRINTDLGA &pd, int linesPerPage) {
    HDC dc = pd.hDC;
    PrintDevice &device = PrintDevices();
    DeviceMetrics metrics = device.Metrics(dc);
    PrintJobInput in;
    in.rect = PrintingRectangle(PrintMeasures(), metrics);
    in.controls = gPrinting.controls;
    // Taken once per job, so all its pages carry the same time.
    if (in.controls.headingType != kHeadingPageOnly)
        in.timeStamp = StampNow();
    in.tabWidth = static_cast<int>(AppSettings().tabWidth);
    in.keywords = &PrintKeywords();
    in.lineText = [edit](int line) { return LineText(edit, line); };
    const int lineCount = editctl::GetLineCount(edit);
    if (pd.Flags & PD_SELECTION) {
        editctl::Selection sel = editctl::GetSel(edit);
        int endLine = editctl::LineFromChar(edit, sel.end);
        // A selection that ends inside a line prints that line too; one that ends at the start of
        // a line stops before it.
        if (sel.end > editctl::LineIndex(edit, endLine))
            ++endLine;
        in.range = SelectionRange(editctl::LineFromChar(edit, sel.start), endLine);
    } else if (pd.Flags & PD_PAGENUMS) {
        in.range = PageRange(pd.nFromPage, pd.nToPage, linesPerPage, lineCount);
    } else {
        in.range = AllPagesRange(lineCount); // the estimate of pages must not cut the document short
    }

    HFONT body = CreateBodyFont(metrics.dpiY);
    HFONT heading = CreatePrintFont(kHeadingHeight, kHeadingWeight, kHeadingFace);
    // The same device units as the rows use, so overlong text such as a wide heading is cut at the
    // margins.
    HRGN clip = CreateRectRgn(in.rect.left, in.rect.top, in.rect.right, in.rect.bottom);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = kCaption;
    // The port name FILE: sends the output to a file instead of the printer; null keeps the DC's
    // own port.
    info.lpszOutput = (pd.Flags & PD_PRINTTOFILE) ? kPrintToFile : nullptr;
    if (device.StartDocument(dc, info)) {
        GdiCanvas canvas(dc, body, heading, clip);
        PrintJobResult result = RunPrintJob(canvas, in);
        device.EndDocument(dc, !result.failed);
    }
    // The DC goes first: the fonts may still be selected into it, and GDI objects must not be
    // deleted while they are.
    DeleteDC(dc);
    if (body)
        DeleteObject(body);
    if (heading)
        DeleteObject(heading);
    if (clip)
        DeleteObject(clip);
}

} // namespace

PrintDevice &PrintDevices() {
    return gDevice ? *gDevice : gGdiDevice;
}
void SetPrintDevice(PrintDevice *device) {
    gDevice = device;
}

PAGESETUPDLGA &PrintSettings() {
    return gPrinting.pageSetup;
}
PrintControls &PrintControlState() {
    return gPrinting.controls;
}

PageMeasures PrintMeasures() {
    const PAGESETUPDLGA &p = gPrinting.pageSetup;
    PageMeasures m;
    m.paperWidth = p.ptPaperSize.x;
    m.paperHeight = p.ptPaperSize.y;
    m.marginLeft = p.rtMargin.left;
    m.marginTop = p.rtMargin.top;
    m.marginRight = p.rtMargin.right;
    m.marginBottom = p.rtMargin.bottom;
    return m;
}

void InitPrinting(HWND mainWindow) {
    PAGESETUPDLGA &p = gPrinting.pageSetup;
    // Freed before the struct is overwritten below, which would otherwise lose the handles.
    FreeGlobal(p.hDevMode);
    FreeGlobal(p.hDevNames);
    p = PAGESETUPDLGA{};
    p.lStructSize = sizeof p;
    p.hwndOwner = mainWindow;
    const PageMeasures defaults;
    p.ptPaperSize = {defaults.paperWidth, defaults.paperHeight};
    p.rtMargin = {defaults.marginLeft, defaults.marginTop, defaults.marginRight, defaults.marginBottom};
    gPrinting.controls = PrintControls{};
    // Fills the table that PrintPages and the HDC version of ColourPrintLine look words up in;
    // until then no word is found.
    BuildPrintKeywordTable();
}

void ReleasePrinting() {
    PrintKeywords().Release();
    FreeGlobal(gPrinting.pageSetup.hDevMode);
    FreeGlobal(gPrinting.pageSetup.hDevNames);
    FreeGlobal(gPrinting.printDevMode);
    FreeGlobal(gPrinting.printDevNames);
}

void ShowPageSetup() {
    // The dialog works on a copy, so cancelling leaves the stored settings as they were.
    PAGESETUPDLGA asked = gPrinting.pageSetup;
    asked.lStructSize = sizeof asked;
    asked.hwndOwner = Editor().mainWindow;
    // Thousandths of an inch are what PrintMeasures passes on and ToDevice expects, so this flag
    // must stay in step with them.
    asked.Flags = PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES | PSD_DISABLEPRINTER;
    if (!Prompts().PageSetup(asked)) {
        // The dialog may still have handed back new printer handles.
        if (asked.hDevMode != gPrinting.pageSetup.hDevMode)
            FreeGlobal(asked.hDevMode);
        if (asked.hDevNames != gPrinting.pageSetup.hDevNames)
            FreeGlobal(asked.hDevNames);
        return;
    }
    // After OK the copy's handles replace the stored ones. An old handle is freed only if the
    // dialog returned another, and before the assignment overwrites it.
    if (asked.hDevMode != gPrinting.pageSetup.hDevMode)
        FreeGlobal(gPrinting.pageSetup.hDevMode);
    if (asked.hDevNames != gPrinting.pageSetup.hDevNames)
        FreeGlobal(gPrinting.pageSetup.hDevNames);
    gPrinting.pageSetup = asked;
}

// Asks twice, first for heading and colour, then for printer and range, and prints only if both
// are accepted. The choices from the first dialog are kept even when the second is cancelled.
void PrintDocument() {
    EditorState &ed = Editor();
    HWND edit = CurrentEdit();
    if (!edit)
        return;
    if (!ShowPrintControls(ed.mainWindow, gPrinting.controls))
        return;
    const int linesPerPage = EstimateLinesPerPage(edit);
    const int pages = PageCount(editctl::GetLineCount(edit), linesPerPage);
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = ed.mainWindow;
    pd.hDevMode = gPrinting.printDevMode;
    pd.hDevNames = gPrinting.printDevNames;
    // PD_RETURNDC makes the dialog create the printer's DC, so each path below must delete it or
    // pass it to PrintPages.
    pd.Flags = PD_RETURNDC | (editctl::GetSel(edit).Empty() ? PD_NOSELECTION : PD_SELECTION);
    // A range is offered with a selection too, for when the user picks All or Pages instead.
    const WORD maxPage = static_cast<WORD>(std::min(pages, 0xFFFF));
    // These page fields are 16 bits wide, which is why the limit is capped at 65,535.
    pd.nFromPage = 1;
    pd.nToPage = maxPage;
    pd.nMinPage = 1;
    pd.nMaxPage = maxPage;
    bool ok = Prompts().Print(pd);
    // Runs before the result is checked, so that handles replaced by a cancelled dialog are kept
    // track of too.
    KeepPrinterChoice(pd);
    if (!ok || !pd.hDC) {
        if (pd.hDC)
            DeleteDC(pd.hDC);
        return;
    }
    // Tested only after the dialog, when a DC already exists and has to be deleted here.
    if (DocumentEmpty(edit)) {
        DeleteDC(pd.hDC);
        return;
    }
    PrintPages(edit, pd, linesPerPage);
}

void ColourPrintLine(HDC dc, int x, int y, int tabStop, std::string_view text) {
    // Draws with the font the DC already has. StartPage is not called, so background mode and
    // clipping stay as the caller set them; the text colour is left at the last one used.
    GdiCanvas canvas(dc, nullptr, nullptr, nullptr);
    ColourPrintLine(canvas, PrintKeywords(), x, y, tabStop, text);
}

} // namespace vantor
