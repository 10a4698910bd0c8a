// What printing draws on, as plain calls: the printer's device context behind it on
// Windows, a recorder in the unit tests. Positions and sizes are device units.
#pragma once
#include <cstdint>
#include <string_view>

namespace vantor {

struct TextSize {
    int width = 0;
    int height = 0;
};

enum class PrintFontKind { Body, Heading };

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;
    virtual void UseFont(PrintFontKind font) = 0;
    // Size of a text without tab expansion.
    virtual TextSize Extent(std::string_view text) = 0;
    // Width of a text whose tabs go to multiples of tabStop from its start.
    virtual int TabbedWidth(std::string_view text, int tabStop) = 0;
    virtual void SetColour(std::uint32_t colour) = 0;
    virtual void Text(int x, int y, std::string_view text) = 0;
    // Tabs go to multiples of tabStop from origin.
    virtual void TabbedText(int x, int y, std::string_view text, int tabStop, int origin) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
};

} // namespace vantor
