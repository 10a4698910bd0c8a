#include "printing/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/colour_print.h"
#include "tests/printing/print_canvas_fake.h"

namespace vantor {
namespace {

using test::Drawn;
using test::FakeCanvas;

TEST(PrintLayout, Arithmetic) {
    EXPECT_EQ(ToDevice(360, 600), 216);
    EXPECT_EQ(ToDevice(8500, 300), 2550);
    EXPECT_EQ(ToDevice(516, 96), 49); // integer arithmetic rounds down

    DeviceMetrics d{600, 600, 25, 30};
    PrintRect r = PrintingRectangle(PageMeasures{}, d);
    EXPECT_EQ(r.left, 216 - 25);
    EXPECT_EQ(r.top, 216 - 30);
    EXPECT_EQ(r.right, 5100 - (216 + 25));
    EXPECT_EQ(r.bottom, 6600 - (309 + 30));

    EXPECT_EQ(FontHeightAt(-10, 96), -13);
    EXPECT_EQ(FontHeightAt(-10, 600), -83);
    EXPECT_EQ(LinesPerPage(96, 16), 60);
    EXPECT_EQ(LinesPerPage(96, 17), 57); // rounded up
    EXPECT_EQ(LinesPerPage(96, 0), 960);
    EXPECT_EQ(PageCount(121, 60), 3);
    EXPECT_EQ(PageCount(0, 60), 1);

    EXPECT_EQ(TimeStamp("12-22-2026", "07:05:09 AM"), "12-22-2026  07:05:09 AM   ");
    EXPECT_EQ(PageLabel(12), "(Page 12)");
    EXPECT_EQ(CharactersPerRow(PrintRect{100, 0, 1200, 0}, 10), 109);
    EXPECT_EQ(CharactersPerRow(PrintRect{100, 0, 105, 0}, 10), 1);
}

TEST(PrintLayout, HeadingTextChoice) {
    struct Case {
        const char *typed;
        int type;
        std::string expected;
    };
    const Case cases[] = {
        {"", kHeadingPageOnly, std::string(255, ' ')},  {"", kHeadingFileName, "Demo.asm"},
        {"", kHeadingFullPath, "C:\\p\\Demo.asm"},      {"", kHeadingNone, std::string(255, ' ')},
        {"My listing", kHeadingFullPath, "My listing"}, // a typed text wins
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(ChooseHeadingText(c.typed, c.type, "Demo.asm", "C:\\p\\Demo.asm"), c.expected);
    }
}

TEST(PrintLayout, Ranges) {
    PrintRange sel = SelectionRange(10, 20);
    EXPECT_EQ(sel.firstLine, 10);
    EXPECT_EQ(sel.lineCount, 10);
    EXPECT_EQ(sel.firstPage, 1);
    EXPECT_EQ(sel.lastPage, 0);
    EXPECT_EQ(SelectionRange(7, 7).lineCount, 1); // inside one line: that line

    PrintRange pages = PageRange(2, 3, 60, 500);
    EXPECT_EQ(pages.firstLine, 60);
    EXPECT_EQ(pages.lineCount, 440);
    EXPECT_EQ(pages.firstPage, 2);
    EXPECT_EQ(pages.lastPage, 3);
    EXPECT_EQ(PageRange(9, 9, 60, 500).lineCount, 20);
    EXPECT_EQ(PageRange(10, 10, 60, 500).lineCount, 0); // past the end
    EXPECT_EQ(PageRange(3, 1, 60, 500).lastPage, 3);
    EXPECT_EQ(AllPagesRange(42).lineCount, 42);
    EXPECT_EQ(AllPagesRange(42).lastPage, 0);
}

// A page of 200 x 400 units at (20, 10): body rows 20 high, 10 wide per character.
PrintJobInput Job(std::vector<std::string> &lines) {
    PrintJobInput in;
    in.rect = {20, 10, 220, 410};
    in.range = AllPagesRange(static_cast<int>(lines.size()));
    in.controls.heading = false;
    in.tabWidth = 3;
    in.lineText = [&lines](int i) { return lines.at(static_cast<std::size_t>(i)); };
    return in;
}

std::vector<Drawn> Rows(const FakeCanvas &c) {
    std::vector<Drawn> rows;
    for (const Drawn &d : c.drawn)
        if (d.tabbed && d.x == 20 && d.font == PrintFontKind::Body && (d.colour == kPrintPlain || d.colour == 0))
            rows.push_back(d);
    return rows;
}

TEST(PrintJob, HeadingRow) {
    std::vector<std::string> lines = {"x"};
    struct Case {
        int type;
        bool colour;
        std::string text;
    };
    const Case cases[] = {
        {kHeadingPageOnly, false, std::string(255, ' ')},
        {kHeadingFileName, true, "Demo.asm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        FakeCanvas canvas;
        PrintJobInput in = Job(lines);
        in.controls.heading = true;
        in.controls.colour = c.colour;
        in.controls.headingType = c.type;
        in.controls.headingText = c.text;
        in.timeStamp = TimeStamp("12-22-2026", "07:05:09 AM");
        in.keywords = &PrintKeywords();
        PrintJobResult r = RunPrintJob(canvas, in);
        EXPECT_EQ(r.pages, 1);
        std::vector<Drawn> heading;
        for (const Drawn &d : canvas.drawn)
            if (d.font == PrintFontKind::Heading)
                heading.push_back(d);
        std::string label = "(Page 1)";
        if (c.type == kHeadingPageOnly) {
            ASSERT_EQ(heading.size(), 2u);
            EXPECT_EQ(heading[1].text, label);
            EXPECT_EQ(heading[1].x + 12 * static_cast<int>(label.size()), 220); // ends at the right edge
        } else {
            ASSERT_EQ(heading.size(), 3u);
            EXPECT_EQ(heading[1].text, in.timeStamp);
            EXPECT_EQ(heading[2].text, label);
            EXPECT_EQ(heading[1].x + 12 * static_cast<int>(in.timeStamp.size()), heading[2].x);
            EXPECT_EQ(heading[2].x + 12 * static_cast<int>(label.size()), 220);
            EXPECT_EQ(heading[0].colour, 0xFF0000u); // blue
            EXPECT_EQ(heading[1].colour, 0xFFFF00u); // cyan
            EXPECT_EQ(heading[2].colour, 0x000000u);
        }
        EXPECT_EQ(heading[0].text, c.text);
        EXPECT_EQ(heading[0].x, 20);
        EXPECT_EQ(heading[0].y, 10);
        // The first row goes one and a half heading heights lower.
        std::vector<Drawn> rows = Rows(canvas);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].text, "x");
        EXPECT_EQ(rows[0].y, 10 + 30 + 15);
    }
}

TEST(PrintJob, WrapsLongLinesAndSkipsEmptyOnes) {
    // 200 units at 10 a character: 19 characters a row.
    std::vector<std::string> lines = {std::string(19, 'a') + std::string(19, 'b') + "cc", "", "end"};
    FakeCanvas canvas;
    PrintJobResult r = RunPrintJob(canvas, Job(lines));
    std::vector<Drawn> rows = Rows(canvas);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, std::string(19, 'a'));
    EXPECT_EQ(rows[1].text, std::string(19, 'b'));
    EXPECT_EQ(rows[2].text, "cc");
    EXPECT_EQ(rows[3].text, "end");
    EXPECT_EQ(rows[1].y, 30);
    EXPECT_EQ(rows[3].y, 10 + 4 * 20); // the empty line took a row
    EXPECT_EQ(rows[0].tabStop, 30);    // "WWWW" / 4 x tab width 3
    EXPECT_EQ(rows[0].origin, 20);
    EXPECT_EQ(r.linesPrinted, 3);
    EXPECT_EQ(canvas.misuse, 0);
}

TEST(PrintJob, TabsShortenARowSoItStaysInside) {
    std::vector<std::string> lines = {"\t\t\t\t\t" + std::string(30, 'x')};
    FakeCanvas canvas;
    RunPrintJob(canvas, Job(lines));
    std::vector<Drawn> rows = Rows(canvas);
    ASSERT_GE(rows.size(), 2u);
    std::string joined;
    for (const Drawn &d : rows) {
        EXPECT_LE(canvas.Expand(d.text, 30, 0, 0), 200) << d.text;
        joined += d.text;
    }
    EXPECT_EQ(joined, lines[0]);
}

TEST(PrintJob, PagesNumbersAndWhatMovesOn) {
    // 400 units hold rows at y = 10 ... 370 (y + 20 < 410): 19 rows a page.
    std::vector<std::string> lines;
    for (int i = 1; i <= 60; ++i)
        lines.push_back("line " + std::to_string(i));
    {
        SCOPED_TRACE("pages 2 to 3 of blocks of 5 lines");
        FakeCanvas canvas;
        PrintJobInput in = Job(lines);
        in.controls.heading = true;
        in.controls.headingType = kHeadingPageOnly;
        in.range = PageRange(2, 3, 5, 60);
        PrintJobResult r = RunPrintJob(canvas, in);
        EXPECT_EQ(r.pages, 2);
        std::vector<Drawn> rows = Rows(canvas);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].text, "line 6");
        std::vector<std::string> labels;
        for (const Drawn &d : canvas.drawn)
            if (d.text.rfind("(Page", 0) == 0)
                labels.push_back(d.text);
        EXPECT_EQ(labels, (std::vector<std::string>{"(Page 2)", "(Page 3)"}));
    }
    {
        SCOPED_TRACE("a selection of lines 10 to 19");
        FakeCanvas canvas;
        PrintJobInput in = Job(lines);
        in.range = SelectionRange(10, 20);
        RunPrintJob(canvas, in);
        std::vector<Drawn> rows = Rows(canvas);
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows.front().text, "line 11");
        EXPECT_EQ(rows.back().text, "line 20");
    }
    {
        SCOPED_TRACE("a wrapped line at the foot of a page goes on at the top of the next");
        std::vector<std::string> tall(18, "x");
        tall.push_back(std::string(19, 'a') + std::string(5, 'b'));
        FakeCanvas canvas;
        PrintJobResult r = RunPrintJob(canvas, Job(tall));
        EXPECT_EQ(r.pages, 2);
        std::vector<Drawn> second = canvas.OnPage(2);
        ASSERT_EQ(second.size(), 1u);
        EXPECT_EQ(second[0].text, "bbbbb");
        EXPECT_EQ(second[0].y, 10);
    }
}

TEST(PrintJob, EndsWhenNothingFitsOrTheDeviceRefuses) {
    std::vector<std::string> lines(5, "x");
    FakeCanvas tiny;
    PrintJobInput in = Job(lines);
    in.rect.bottom = 25; // not one 20-unit row below y = 10
    PrintJobResult r = RunPrintJob(tiny, in);
    EXPECT_EQ(r.pages, 1);
    EXPECT_EQ(tiny.misuse, 0);

    FakeCanvas refusing;
    refusing.failStartAt = 1;
    r = RunPrintJob(refusing, Job(lines));
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.pages, 0);

    FakeCanvas none;
    in = Job(lines);
    in.range.lineCount = 0;
    EXPECT_EQ(RunPrintJob(none, in).pages, 0);
}

TEST(PrintJob, ColourRowsStartGreenOnEveryRow) {
    BuildPrintKeywordTable();
    std::vector<std::string> lines = {"mov eax, 1 ; a comment that wraps onto a second row"};
    FakeCanvas canvas;
    PrintJobInput in = Job(lines);
    in.controls.colour = true;
    in.keywords = &PrintKeywords();
    RunPrintJob(canvas, in);
    // The first draw at each row's height is the row itself; the overprint follows it.
    std::vector<Drawn> firsts;
    bool sawRed = false, sawMov = false;
    for (const Drawn &d : canvas.drawn) {
        if (firsts.empty() || firsts.back().y != d.y)
            firsts.push_back(d);
        sawRed |= d.colour == kPrintComment;
        sawMov |= d.text == "mov" && d.colour == kPrintGroupColours[8];
    }
    ASSERT_EQ(firsts.size(), 3u);
    for (const Drawn &d : firsts) {
        EXPECT_EQ(d.colour, kPrintPlain) << d.text;
        EXPECT_EQ(d.x, 20);
    }
    EXPECT_EQ(firsts[0].text, "mov eax, 1 ; a comm");
    EXPECT_EQ(firsts[1].y, 30);
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawMov);
    // The second row is all comment text, but only the first row's piece has the ';'.
    for (const Drawn &d : canvas.drawn) {
        if (d.y == 30) {
            EXPECT_NE(d.colour, kPrintComment) << d.text;
        }
    }
}

} // namespace
} // namespace vantor
