#include "printing/colour_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/printing/print_canvas_fake.h"

namespace vantor {
namespace {

struct Piece {
    std::string text;
    std::uint32_t colour;
    bool operator==(const Piece &o) const { return text == o.text && colour == o.colour; }
};

void PrintTo(const Piece &r, std::ostream *os) {
    *os << "{\"" << r.text << "\", " << std::hex << r.colour << "}";
}

std::vector<Piece> Pieces(const std::string &row) {
    BuildPrintKeywordTable();
    std::vector<Piece> runs;
    for (const ColourToken &t : SplitColourTokens(row, PrintKeywords()))
        runs.push_back({row.substr(t.start, t.length), t.colour});
    return runs;
}

const std::uint32_t kGroup0 = kPrintGroupColours[0], kGroup3 = kPrintGroupColours[3], kGroup8 = kPrintGroupColours[8];

TEST(ColourPrint, TokensInDrawingOrder) {
    struct Case {
        const char *row;
        std::vector<Piece> runs;
    };
    const Case cases[] = {
        // The digit is no token: it keeps the green the row was printed in.
        {"mov eax, 1 ; set it",
         {{"; set it", kPrintComment}, {",", kPrintOperator}, {"mov", kGroup8}, {"eax", kGroup0}}},
        // The comment pass runs first, so a ';' inside quotes cuts the string.
        {"db \"a;b\", 0", {{";b\", 0", kPrintComment}, {"a", kPrintString}, {"\"", kPrintOperator}, {"db", kGroup3}}},
        {"MOV Mov", {{"MOV", kGroup8}, {"Mov", kGroup8}}},
        {"mov al, 'a'",
         {{"a", kPrintString},
          {"'", kPrintOperator},
          {"'", kPrintOperator},
          {",", kPrintOperator},
          {"mov", kGroup8},
          {"al", kGroup0}}},
        // Double quotes first: the apostrophe inside them is string text.
        {"\"it's\"", {{"it's", kPrintString}, {"\"", kPrintOperator}, {"\"", kPrintOperator}}},
        {"[esi+4]*x",
         {{"+", kPrintOperator},
          {"*", kPrintOperator},
          {"[", kPrintOperator},
          {"]", kPrintOperator},
          {"esi", kGroup0},
          {"x", kPrintPlain}}},
        {"\tlabel1:\tnop", {{"label", kPrintPlain}, {"nop", kGroup8}}},
        {"", {}},
        {"'open", {{"open", kPrintString}, {"'", kPrintOperator}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(Pieces(c.row), c.runs);
    }
}

TEST(ColourPrint, RunsLandOnTheirCharactersWithTabs) {
    BuildPrintKeywordTable();
    test::FakeCanvas canvas;
    // Tab stop 30 from x = 100: "mov" after the tab at 130, "eax" four characters on.
    ColourPrintLine(canvas, PrintKeywords(), 100, 40, 30, "\tmov eax ; x");
    ASSERT_EQ(canvas.drawn.size(), 3u);
    struct Expect {
        const char *text;
        int x;
        std::uint32_t colour;
    };
    const Expect expects[] = {{"; x", 130 + 80, kPrintComment}, {"mov", 130, kGroup8}, {"eax", 170, kGroup0}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expects[i].text);
        EXPECT_EQ(canvas.drawn[i].text, expects[i].text);
        EXPECT_EQ(canvas.drawn[i].x, expects[i].x);
        EXPECT_EQ(canvas.drawn[i].y, 40);
        EXPECT_EQ(canvas.drawn[i].colour, expects[i].colour);
        EXPECT_EQ(canvas.drawn[i].origin, 100);
        EXPECT_EQ(canvas.drawn[i].tabStop, 30);
    }
}

} // namespace
} // namespace vantor
