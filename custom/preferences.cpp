#include "custom/preferences.h"

#include <cstdio>

namespace vantor {
namespace {

std::vector<std::string> Range(std::uint32_t first, std::uint32_t last) {
    std::vector<std::string> texts;
    for (std::uint32_t v = first; v <= last; ++v)
        texts.push_back(PrefListText(v));
    return texts;
}

std::vector<std::string> TextsOf(const std::vector<std::uint32_t>& values) {
    std::vector<std::string> texts;
    for (std::uint32_t v : values)
        texts.push_back(PrefListText(v));
    return texts;
}

} // namespace

const std::vector<std::uint32_t>& ScrollSpeedTable() {
    static const std::vector<std::uint32_t> table = {1,  2,  4,  6,  8,  10, 15, 20,  25,  30,  35,  40,  45,  50,  55,
                                                     60, 65, 70, 75, 80, 85, 90, 95, 100, 110, 120, 150, 200, 250, 300};
    return table;
}

const std::vector<std::string>& PrefListTexts(PrefList list) {
    static const std::vector<std::string> tabs = Range(1, 30);
    static const std::vector<std::string> speeds = TextsOf(ScrollSpeedTable());
    static const std::vector<std::string> lines = Range(35, 50);
    static const std::vector<std::string> wheel = [] {
        std::vector<std::string> texts = Range(1, 20);
        texts.push_back(PrefListText(44));
        return texts;
    }();
    switch (list) {
    case PrefList::TabWidth:
        return tabs;
    case PrefList::ScrollSpeed:
        return speeds;
    case PrefList::LineWidth:
        return lines;
    case PrefList::WheelNum:
        break;
    }
    return wheel;
}

std::string PrefListText(std::uint32_t value) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%03u", static_cast<unsigned>(value));
    return text;
}

int PrefListIndexOf(PrefList list, std::uint32_t value) {
    const std::string wanted = PrefListText(value);
    const std::vector<std::string>& texts = PrefListTexts(list);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == wanted)
            return static_cast<int>(i);
    return -1;
}

std::uint32_t ParsePrefListText(const std::string& text) {
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

std::string ScrollSpeedLabel(std::uint32_t currentSpeed) {
    for (std::uint32_t v : ScrollSpeedTable())
        if (v >= currentSpeed)
            return PrefListText(v);
    return PrefListText(currentSpeed);
}

std::string PathToStore(const std::string& fieldText) {
    std::string text = fieldText.substr(0, kPathFieldMax);
    return text.size() < kMinStoredPath ? std::string() : text;
}

std::uint32_t ParseNumberField(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return 0;
    std::uint64_t value = 0;
    for (std::size_t i = first; i <= last; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    return static_cast<std::uint32_t>(value);
}

bool IsFolderRow(int row) { return row != kHelpFileRow; }

std::string BrowseStartName(int row, const std::string& fieldText) {
    std::string text = fieldText.substr(0, kPathFieldMax);
    if (IsFolderRow(row))
        text += "*.*";
    return text;
}

std::string BrowseResult(int row, const std::string& chosenPath) {
    if (!IsFolderRow(row))
        return chosenPath;
    std::size_t slash = chosenPath.find_last_of('\\');
    return slash == std::string::npos ? chosenPath : chosenPath.substr(0, slash + 1);
}

} // namespace vantor
