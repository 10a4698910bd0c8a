#include "printing/colour_print.h"

#include <string>

namespace vantor {
namespace {

constexpr char kOperators[] = "+-*,.[]()<>=\"";

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Contents of every quote pair (an unclosed quote runs to the end) become one token and spaces.
void TakeStrings(std::string &work, char quote, std::vector<ColourToken> &tokens) {
    std::size_t at = 0;
    while (at < work.size()) {
        std::size_t open = work.find(quote, at);
        if (open == std::string::npos)
            return;
        std::size_t close = work.find(quote, open + 1);
        std::size_t end = close == std::string::npos ? work.size() : close;
        if (end > open + 1) {
            tokens.push_back({open + 1, end - open - 1, kPrintString});
            work.replace(open + 1, end - open - 1, end - open - 1, ' ');
        }
        at = end + 1;
    }
}

void TakeCharacter(std::string &work, char c, std::vector<ColourToken> &tokens) {
    for (std::size_t i = work.find(c); i != std::string::npos; i = work.find(c, i + 1)) {
        tokens.push_back({i, 1, kPrintOperator});
        work[i] = ' ';
    }
}

} // namespace

std::vector<ColourToken> SplitColourTokens(std::string_view row, const PrintKeywordTable &table) {
    std::vector<ColourToken> tokens;
    std::string work(row);
    // The terminator of the row's buffer ends the text as well.
    work.resize(work.find('\0') == std::string::npos ? work.size() : work.find('\0'));
    std::size_t semicolon = work.find(';');
    if (semicolon != std::string::npos) {
        tokens.push_back({semicolon, work.size() - semicolon, kPrintComment});
        work.resize(semicolon);
    }
    TakeStrings(work, '"', tokens);
    TakeStrings(work, '\'', tokens);
    TakeCharacter(work, '\'', tokens);
    for (const char *op = kOperators; *op; ++op)
        TakeCharacter(work, *op, tokens);
    std::size_t i = 0;
    while (i < work.size()) {
        if (!IsLetter(work[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < work.size() && IsLetter(work[end]))
            ++end;
        std::uint32_t colour = kPrintPlain;
        table.Find(std::string_view(work).substr(i, end - i), colour);
        tokens.push_back({i, end - i, colour});
        i = end;
    }
    return tokens;
}

void ColourPrintLine(PrintCanvas &canvas, const PrintKeywordTable &table, int x, int y, int tabStop,
                     std::string_view row) {
    for (const ColourToken &t : SplitColourTokens(row, table)) {
        // Measured on the row as drawn, so runs land on the characters already printed.
        int offset = t.start ? canvas.TabbedWidth(row.substr(0, t.start), tabStop) : 0;
        canvas.SetColour(t.colour);
        canvas.TabbedText(x + offset, y, row.substr(t.start, t.length), tabStop, x);
    }
}

} // namespace vantor
