/*
 * Turns a range of document lines into printed pages, with all drawing and measuring done through
 * PrintCanvas. The small functions convert page setup and dialog choices into the rectangle, line
 * range and heading that a caller puts into PrintJobInput. RunPrintJob then opens a page, measures
 * the body font, draws the heading, and fetches and wraps lines until the page is full. The
 * unprinted part of a wrapped line carries over to the next page.
 */
#include "printing/print_layout.h"

#include "printing/colour_print.h"

namespace vantor {
namespace {

constexpr std::size_t kHeadingSpaces = 255;
constexpr std::uint32_t kHeadingBlue = 0xFF0000;
constexpr std::uint32_t kStampCyan = 0xFFFF00;
constexpr std::uint32_t kLabelBlack = 0x000000;
constexpr char kAverageSample[] = ".i W";
constexpr char kWideSample[] = "WWWW";

int Clamp(long long v) {
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int>(v);
}

// The heading row; returns how far the rows below it start.
int DrawHeading(PrintCanvas &canvas, const PrintJobInput &in, int page, int y) {
    const PrintControls &c = in.controls;
    canvas.UseFont(PrintFontKind::Heading);
    if (c.colour)
        canvas.SetColour(kHeadingBlue);
    canvas.Text(in.rect.left, y, c.headingText);
    // A page-only heading leaves the stamp out even if the input carries one.
    const std::string stamp = c.headingType == kHeadingPageOnly ? std::string() : in.timeStamp;
    const std::string label = PageLabel(page);
    // Measured as one text in the heading font, so that the label ends at the right edge with the
    // stamp directly before it.
    TextSize whole = canvas.Extent(stamp + label);
    int x = in.rect.right - whole.width;
    if (!stamp.empty()) {
        if (c.colour)
            canvas.SetColour(kStampCyan);
        canvas.Text(x, y, stamp);
        x += canvas.Extent(stamp).width;
    }
    if (c.colour)
        canvas.SetColour(kLabelBlack);
    canvas.Text(x, y, label);
    canvas.UseFont(PrintFontKind::Body);
    // One and a half heading heights: a heading 60 units high moves the rows down by 90.
    return y + whole.height + whole.height / 2;
}

} // namespace

std::string ChooseHeadingText(const std::string &typed, int headingType, const std::string &title,
                              const std::string &path) {
    if (!typed.empty())
        return typed;
    if (headingType == kHeadingFileName)
        return title;
    if (headingType == kHeadingFullPath)
        return path;
    return std::string(kHeadingSpaces, ' ');
}

int FontHeightAt(int heightValue, int pixelsPerInch) {
    long long points = heightValue < 0 ? -static_cast<long long>(heightValue) : heightValue;
    // The result is negative, which asks the font mapper for a character height instead of a cell
    // height. Both 10 and -10 at 600 pixels per inch give -83.
    return Clamp(-(points * pixelsPerInch / 72));
}

int LinesPerPage(int pixelsPerInch, int textHeight) {
    if (textHeight < 0)
        textHeight = -textHeight;
    if (textHeight == 0)
        textHeight = 1;
    long long tenInches = 10LL * pixelsPerInch;
    // At 96 pixels per inch, a text height of 17 gives (960 + 16) / 17 = 57 lines.
    long long lines = (tenInches + textHeight - 1) / textHeight;
    return lines < 1 ? 1 : Clamp(lines);
}

int PageCount(int lineCount, int linesPerPage) {
    if (linesPerPage < 1)
        linesPerPage = 1;
    if (lineCount < 1)
        return 1;
    // Rounds up: with 60 lines per page, 120 lines make 2 pages and 121 make 3.
    return Clamp((static_cast<long long>(lineCount) + linesPerPage - 1) / linesPerPage);
}

int ToDevice(int thousandths, int dpi) {
    // Computed in 64 bits so the products cannot overflow: 360 thousandths at 600 dpi is 216
    // units.
    return Clamp(static_cast<long long>(thousandths) * 10 * dpi / 10000);
}

// Coordinates count from the printable area's corner, not the paper's, so the offset is subtracted
// on all four sides. At 600 dpi with an offset of 100, the default left edge is 216 - 100 = 116
// and the right edge 5100 - (216 + 100) = 4784.
PrintRect PrintingRectangle(const PageMeasures &m, const DeviceMetrics &d) {
    PrintRect r;
    r.left = ToDevice(m.marginLeft, d.dpiX) - d.offsetX;
    r.top = ToDevice(m.marginTop, d.dpiY) - d.offsetY;
    r.right = ToDevice(m.paperWidth, d.dpiX) - (ToDevice(m.marginRight, d.dpiX) + d.offsetX);
    r.bottom = ToDevice(m.paperHeight, d.dpiY) - (ToDevice(m.marginBottom, d.dpiY) + d.offsetY);
    return r;
}

std::string TimeStamp(const std::string &date, const std::string &time) {
    return date + "  " + time + "   ";
}

std::string PageLabel(int page) {
    return "(Page " + std::to_string(page) + ")";
}

PrintRange SelectionRange(int startLine, int endLine) {
    PrintRange r;
    r.firstLine = startLine < 0 ? 0 : startLine;
    r.lineCount = endLine - r.firstLine;
    if (r.lineCount < 1)
        r.lineCount = 1; // a selection inside one line prints that line
    return r;
}

PrintRange PageRange(int fromPage, int toPage, int linesPerPage, int documentLines) {
    PrintRange r;
    if (fromPage < 1)
        fromPage = 1;
    if (toPage < fromPage)
        toPage = fromPage;
    if (linesPerPage < 1)
        linesPerPage = 1;
    long long first = static_cast<long long>(fromPage - 1) * linesPerPage;
    r.firstLine = Clamp(first);
    r.lineCount = first >= documentLines ? 0 : Clamp(documentLines - first);
    r.firstPage = fromPage;
    r.lastPage = toPage;
    return r;
}

PrintRange AllPagesRange(int documentLines) {
    PrintRange r;
    r.lineCount = documentLines < 0 ? 0 : documentLines;
    return r;
}

int CharactersPerRow(const PrintRect &rect, int averageWidth) {
    if (averageWidth < 1)
        averageWidth = 1;
    int perRow = (rect.right - rect.left) / averageWidth - 1;
    return perRow < 1 ? 1 : perRow;
}

std::size_t RowBreak(std::string_view text, std::size_t perRow, int width,
                     const std::function<int(std::string_view)> &tabbedWidth) {
    std::size_t n = text.size() < perRow ? text.size() : perRow;
    if (n <= 1 || tabbedWidth(text.substr(0, n)) <= width)
        return n < 1 ? text.size() : n;
    // Tabs widen the row: the longest start that still fits, found by halving.
    std::size_t fits = 1, over = n;
    // Keeps `over` too wide and `fits` fitting, except that 1 is accepted unmeasured. With n = 8
    // and room for 5 characters it tries 4, 6 and 5, then returns 5.
    while (over - fits > 1) {
        std::size_t mid = fits + (over - fits) / 2;
        if (tabbedWidth(text.substr(0, mid)) <= width)
            fits = mid;
        else
            over = mid;
    }
    return fits;
}

PrintJobResult RunPrintJob(PrintCanvas &canvas, const PrintJobInput &in) {
    PrintJobResult result;
    int line = in.range.firstLine;
    int remaining = in.range.lineCount;
    std::string rest; // what is left of a wrapped line
    int page = in.range.firstPage;
    const int width = in.rect.right - in.rect.left;
    // Its chain heads are all 0, so no word matches; comments, strings and operators are still
    // coloured.
    static const PrintKeywordTable kNoKeywords;
    const PrintKeywordTable &keywords = in.keywords ? *in.keywords : kNoKeywords;
    while (remaining > 0 || !rest.empty()) {
        // Checked before StartPage, so that a page past the limit is not begun.
        if (in.range.lastPage && page > in.range.lastPage)
            break;
        if (!canvas.StartPage()) {
            result.failed = true;
            break;
        }
        ++result.pages;
        int y = in.rect.top;
        canvas.UseFont(PrintFontKind::Body);
        int average = canvas.Extent(kAverageSample).width / 4;
        std::size_t perRow = static_cast<std::size_t>(CharactersPerRow(in.rect, average));
        TextSize wide = canvas.Extent(kWideSample);
        // The tab stop is the average width of a W times the tab width: 200 units for the sample
        // and a tab width of 3 give 150.
        int tabStop = wide.width / 4 * (in.tabWidth > 0 ? in.tabWidth : 1);
        if (tabStop < 1)
            tabStop = 1;
        int rowHeight = wide.height > 0 ? wide.height : 1;
        auto measure = [&](std::string_view s) { return canvas.TabbedWidth(s, tabStop); };
        if (in.controls.heading)
            y = DrawHeading(canvas, in, page, y);
        bool anyRow = false;
        // A row must end above the bottom edge, not on it: from 0 to 160 with rows of 16, nine
        // rows fit.
        while (y + rowHeight < in.rect.bottom && (remaining > 0 || !rest.empty())) {
            if (rest.empty()) {
                std::string text = in.lineText ? in.lineText(line) : std::string();
                ++line;
                --remaining;
                ++result.linesPrinted;
                if (text.empty()) { // an empty line is an empty row
                    y += rowHeight;
                    anyRow = true;
                    continue;
                }
                rest = std::move(text);
            }
            std::size_t n = RowBreak(rest, perRow, width, measure);
            // A view into `rest`, so it must not be used after the erase below.
            std::string_view piece = std::string_view(rest).substr(0, n);
            // Every row starts green: the overprint of the row before left another colour set.
            if (in.controls.colour)
                canvas.SetColour(kPrintPlain);
            canvas.TabbedText(in.rect.left, y, piece, tabStop, in.rect.left);
            if (in.controls.colour)
                ColourPrintLine(canvas, keywords, in.rect.left, y, tabStop, piece);
            y += rowHeight;
            anyRow = true;
            rest.erase(0, n);
        }
        if (!canvas.EndPage()) {
            result.failed = true;
            break;
        }
        if (!anyRow)
            break; // not one row fits below the heading: more pages would stay as empty
        ++page;
    }
    return result;
}

} // namespace vantor
