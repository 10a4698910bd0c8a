// Printing arithmetic and the page loop, as plain data: the page-setup measures, the
// printing rectangle, the page range, the heading, and the rows each line wraps into.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "printing/print_canvas.h"
#include "printing/print_keywords.h"

namespace vantor {

// Page setup in thousandths of an inch (a Letter page by default).
struct PageMeasures {
    int paperWidth = 8500, paperHeight = 11000;
    int marginLeft = 360, marginTop = 360, marginRight = 360, marginBottom = 516;
};

// Heading types of the print controls dialog.
enum HeadingType : int { kHeadingNone = 0, kHeadingPageOnly = 1, kHeadingFileName = 2, kHeadingFullPath = 3 };

struct PrintControls {
    bool heading = true;
    bool colour = false;
    int headingType = kHeadingFileName;
    std::string headingText;
};

// What a printer tells about its page, in device units.
struct DeviceMetrics {
    int dpiX = 0, dpiY = 0;
    int offsetX = 0, offsetY = 0; // of the printable area on the physical page
};

struct PrintRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The text typed in the dialog wins; otherwise type 2 the title, type 3 the path, else 255 spaces.
std::string ChooseHeadingText(const std::string &typed, int headingType, const std::string &title,
                              const std::string &path);
// A print font's height value is read as points: the font height at a resolution.
int FontHeightAt(int heightValue, int pixelsPerInch);
// Ten inches of text: 10 x ppi / text height, rounded up (at least 1).
int LinesPerPage(int pixelsPerInch, int textHeight);
int PageCount(int lineCount, int linesPerPage);
// A thousandths-of-an-inch measure in device units.
int ToDevice(int thousandths, int dpi);
PrintRect PrintingRectangle(const PageMeasures &m, const DeviceMetrics &d);
// Date, two spaces, time, three spaces.
std::string TimeStamp(const std::string &date, const std::string &time);
std::string PageLabel(int page);

// Which lines print and how the pages are numbered.
struct PrintRange {
    int firstLine = 0;
    int lineCount = 0;
    int firstPage = 1;
    int lastPage = 0; // 0: no limit
};
// Lines a to b - 1, for a selection from line a up to line b (the caller counts a line the
// selection ends inside of, so b is one past it); at least line a.
PrintRange SelectionRange(int startLine, int endLine);
// Pages from..to address blocks of linesPerPage lines.
PrintRange PageRange(int fromPage, int toPage, int linesPerPage, int documentLines);
PrintRange AllPagesRange(int documentLines);

// Characters that go on one row: (right - left) / average width - 1, at least 1.
int CharactersPerRow(const PrintRect &rect, int averageWidth);
// How many characters of text start the next row: at most perRow, and fewer while their
// expanded width would pass the right edge (at least one, so every row advances).
std::size_t RowBreak(std::string_view text, std::size_t perRow, int width,
                     const std::function<int(std::string_view)> &tabbedWidth);

struct PrintJobInput {
    PrintRect rect;
    PrintRange range;
    PrintControls controls;
    std::string timeStamp; // for heading types other than 1
    int tabWidth = 3;      // "Set Tab Width"
    const PrintKeywordTable *keywords = nullptr;
    // The text of a document line, without its line break.
    std::function<std::string(int line)> lineText;
};

struct PrintJobResult {
    int pages = 0; // pages started
    int linesPrinted = 0;
    bool failed = false; // the device refused a page
};

// Pages, headings and rows of a print job on an open document of the canvas.
PrintJobResult RunPrintJob(PrintCanvas &canvas, const PrintJobInput &in);

} // namespace vantor
