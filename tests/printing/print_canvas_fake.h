// A canvas for the printing tests: fixed-width characters, tabs expanded, every call recorded.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_canvas.h"

namespace vantor::test {

struct Drawn {
    int x = 0, y = 0;
    std::string text;
    std::uint32_t colour = 0;
    PrintFontKind font = PrintFontKind::Body;
    bool tabbed = false;
    int tabStop = 0, origin = 0;
    int page = 0;
};

class FakeCanvas : public PrintCanvas {
public:
    int bodyWidth = 10, bodyHeight = 20; // per character
    int headingWidth = 12, headingHeight = 30;
    int failStartAt = 0; // 1-based page whose StartPage fails, 0 none

    void UseFont(PrintFontKind f) override { font = f; }
    TextSize Extent(std::string_view text) override {
        int w = font == PrintFontKind::Body ? bodyWidth : headingWidth;
        return {static_cast<int>(text.size()) * w, font == PrintFontKind::Body ? bodyHeight : headingHeight};
    }
    int TabbedWidth(std::string_view text, int tabStop) override { return Expand(text, tabStop, 0, 0); }
    void SetColour(std::uint32_t c) override {
        colour = c;
        colours.push_back(c);
    }
    void Text(int x, int y, std::string_view text) override {
        drawn.push_back({x, y, std::string(text), colour, font, false, 0, 0, pages});
    }
    void TabbedText(int x, int y, std::string_view text, int tabStop, int origin) override {
        drawn.push_back({x, y, std::string(text), colour, font, true, tabStop, origin, pages});
    }
    bool StartPage() override {
        if (inPage)
            ++misuse;
        if (failStartAt && pages + 1 == failStartAt)
            return false;
        ++pages;
        inPage = true;
        return true;
    }
    bool EndPage() override {
        if (!inPage)
            ++misuse;
        inPage = false;
        return true;
    }

    // Width of text drawn from x with tabs measured from origin.
    int Expand(std::string_view text, int tabStop, int x, int origin) const {
        int w = font == PrintFontKind::Body ? bodyWidth : headingWidth;
        int at = x;
        for (char c : text) {
            if (c == '\t' && tabStop > 0)
                at = origin + ((at - origin) / tabStop + 1) * tabStop;
            else
                at += w;
        }
        return at - x;
    }

    std::vector<Drawn> OnPage(int page) const {
        std::vector<Drawn> out;
        for (const Drawn &d : drawn)
            if (d.page == page)
                out.push_back(d);
        return out;
    }

    PrintFontKind font = PrintFontKind::Body;
    std::uint32_t colour = 0;
    std::vector<std::uint32_t> colours;
    std::vector<Drawn> drawn;
    int pages = 0;
    bool inPage = false;
    int misuse = 0;
};

} // namespace vantor::test
