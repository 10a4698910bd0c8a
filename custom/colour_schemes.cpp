#include "custom/colour_schemes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "project/ini_text.h"

namespace vantor {
namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;
constexpr std::uint32_t kStyleItalic = 0x02000000, kStyleBold = 0x04000000;
constexpr const char kSchemeExtension[] = ".ini";

const MiscColors kDarkMisc = {
    0x1E1E1E, 0x784F26, 0x2A2A2A, 0x262525, 0x3C3C3C, 0x262525, 0x302D2D, 0xD4D4D4, 0xFFFFFF, 0x9E9E9E,
    0xD4D4D4, 0x413D3A, 0x2F4A2F, 0x223F4A, 0x4A2F3F, 0x1F1F6B, 0x55996A, 0x7891CE, 0x7DBAD7, 0xD4D4D4,
    0xA8CEB5, 0xC086C5, 0xFEDC9C, 0xAADCDC, 0xB0C94E, 0xFFC14F, 0x4747F4, 0x1E1E1E,
};
const SyntaxColors kDarkSyntax = {
    0xFEDC9C, 0xD69C56, 0xC086C5, 0xB0C94E, 0xC086C5, 0x7DBAD7, 0x7891CE,
    0xA8CEB5, 0xD69C56, 0xAADCDC, 0x6969D1, 0xFFC14F, 0xD4D4D4, 0xD4D4D4,
};
const ChromeColors kDarkChrome = {
    0xD4D4D4, 0xFEDC9C, 0x1E1E1E, 0xD4D4D4, 0x1E1E1E, 0xFFFFFF, 0x784F26, 0x333333, 0x1E1E1E, 0x3C3C3C,
    0xE0E0E0, 0x859BFF, 0xFFFFFF, 0x784F26, 0x859BFF, 0xE0E0E0, 0x373333, 0x262525, 0xFEDC9C, 0x373333,
};
const MiscColors kLightMisc = {
    0xFFFFFF, 0xFFD6AD, 0xF0F0F0, 0xF3F3F3, 0xC0C0C0, 0xFFFFFF, 0xF0F0F0, 0x000000, 0x000000, 0x937823,
    0x000000, 0xB0F3FF, 0xD8F5D8, 0xFFEBDD, 0xF5DDF5, 0xC8C8FF, 0x008000, 0x1515A3, 0x1515A3, 0x000000,
    0x588609, 0xDB00AF, 0x000000, 0x265E79, 0x997F26, 0x801000, 0x3131CD, 0xFFFFFF,
};
const SyntaxColors kLightSyntax = {
    0x801000, 0xFF0000, 0xDB00AF, 0x997F26, 0xDB00AF, 0x265E79, 0x1515A3,
    0x588609, 0xFF0000, 0x3F1F81, 0x808000, 0xC17000, 0x000000, 0x000000,
};
const ChromeColors kLightChrome = {
    0x000000, 0x800000, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0xFFD6AD, 0xE0E0E0, 0xFFFFFF, 0xE4E4E4,
    0x000000, 0x0000C0, 0xFFFFFF, 0xC06000, 0x0000C0, 0x000000, 0xF0F0F0, 0xF8F8F8, 0x000080, 0xEAFFFF,
};

// The other schemes draw bold and italic where Classic does.
template <std::size_t N>
std::array<std::uint32_t, N> WithClassicStyles(std::array<std::uint32_t, N> rgb,
                                               const std::array<std::uint32_t, N>& classic) {
    for (std::size_t i = 0; i < N; ++i)
        rgb[i] = (rgb[i] & kRgbMask) | (classic[i] & ~kRgbMask);
    return rgb;
}

std::uint32_t* Slot(SchemeColours& c, const SchemeKey& k) {
    switch (k.block) {
    case SchemeBlock::Misc:
        return &c.misc[k.index];
    case SchemeBlock::Syntax:
        return &c.syntax[k.index];
    case SchemeBlock::Chrome:
        return &c.chrome[k.index];
    }
    return nullptr;
}

std::vector<SchemeKey> MakeKeys() {
    using B = SchemeBlock;
    std::vector<SchemeKey> keys = {
        {"Editor", "Background", B::Misc, 0},
        {"Editor", "Text", B::Misc, 7},
        {"Editor", "Selection", B::Misc, 1},
        {"Editor", "Selection Text", B::Misc, 8},
        {"Editor", "Selection Bar", B::Misc, 2},
        {"Editor", "Separator", B::Misc, 4},
        {"Editor", "Hilite Line 1", B::Misc, 11},
        {"Editor", "Hilite Line 2", B::Misc, 12},
        {"Editor", "Hilite Line 3", B::Misc, 13},
        {"Editor", "Hilite Line 4", B::Misc, 14},
        {"Editor", "Error Line", B::Misc, 15},
        {"Editor", "Comments", B::Misc, 16},
        {"Editor", "String", B::Misc, 17},
        {"Editor", "Quote", B::Misc, 18},
        {"Editor", "Comma", B::Misc, 19},
        {"Editor", "Math", B::Misc, 20},
        {"Editor", "Decision", B::Misc, 21},
        {"Editor", "Operator", B::Misc, 22},
        {"Editor", "Label", B::Misc, 23},
        {"Editor", "API Names", B::Misc, 24},
        {"Editor", "API Call", B::Misc, 25},
        {"Editor", "Extra 1", B::Misc, 26},
        {"Editor", "Extra 2", B::Misc, 27},
        {"Margin", "Background", B::Misc, 3},
        {"Margin", "Text", B::Misc, 9},
        {"Tree And List", "Background", B::Misc, 5},
        {"Tree And List", "Text", B::Misc, 10},
    };
    for (int i = 0; i < kSyntaxColors; ++i) {
        static const char* const kGroups[kSyntaxColors] = {"Group 01", "Group 02", "Group 03", "Group 04", "Group 05",
                                                           "Group 06", "Group 07", "Group 08", "Group 09", "Group 10",
                                                           "Group 11", "Group 12", "Group 13", "Group 14"};
        keys.push_back({"Keyword Groups", kGroups[i], B::Syntax, i});
    }
    const SchemeKey chrome[] = {
        {"Dialogs", "Background", B::Misc, 6},
        {"Dialogs", "Text", B::Chrome, kChromeDialogText},
        {"Dialogs", "Field Text", B::Chrome, kChromeFieldText},
        {"Dialogs", "Field Background", B::Chrome, kChromeFieldBack},
        {"Dialogs", "Panel Background", B::Chrome, kChromePanelBack},
        {"Dialogs", "Hint Text", B::Chrome, kChromeHintText},
        {"Dialogs", "Hint Background", B::Chrome, kChromeHintBack},
        {"Build Window", "Text", B::Chrome, kChromeBuildText},
        {"Build Window", "Background", B::Chrome, kChromeBuildBack},
        {"Build Window", "Selection Text", B::Chrome, kChromeBuildSelText},
        {"Build Window", "Selection", B::Chrome, kChromeBuildSelBack},
        {"Build Window", "Selection Bar", B::Chrome, kChromeBuildSelBar},
        {"Properties List", "Selection Text", B::Chrome, kChromePropSelText},
        {"Properties List", "Selection", B::Chrome, kChromePropSelBack},
        {"Properties List", "Selector Text", B::Chrome, kChromePropSelector},
        {"Tabs", "Current", B::Chrome, kChromeTabCurrent},
        {"Tabs", "Other", B::Chrome, kChromeTabOther},
        {"Tabs", "Text", B::Chrome, kChromeTabText},
        {"Tabs", "Modified Text", B::Chrome, kChromeTabModified},
        {"Status Bar", "Text", B::Chrome, kChromeStatusText},
        {"Status Bar", "Background", B::Chrome, kChromeStatusBack},
    };
    keys.insert(keys.end(), std::begin(chrome), std::end(chrome));
    return keys;
}

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool IsHex(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isxdigit(ch) != 0; });
}

double Channel(std::uint32_t v) {
    double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t colour) {
    // COLORREF order: red in the low byte.
    return 0.2126 * Channel(colour & 0xFF) + 0.7152 * Channel((colour >> 8) & 0xFF) +
           0.0722 * Channel((colour >> 16) & 0xFF);
}

} // namespace

bool operator==(const SchemeColours& a, const SchemeColours& b) {
    return a.misc == b.misc && a.syntax == b.syntax && a.chrome == b.chrome;
}

SchemeColours ColoursOf(const Settings& s) { return {s.colorsMisc, s.colorsSyntax, s.colorsChrome}; }

void PutColours(const SchemeColours& c, Settings& s) {
    s.colorsMisc = c.misc;
    s.colorsSyntax = c.syntax;
    s.colorsChrome = c.chrome;
}

const char* BuiltInSchemeName(int index) {
    static const char* const kNames[kBuiltInSchemes] = {"Classic", "Dark", "Light"};
    return index >= 0 && index < kBuiltInSchemes ? kNames[index] : "";
}

SchemeColours BuiltInScheme(int index) {
    SchemeColours c;
    if (index == 1) {
        c.misc = WithClassicStyles(kDarkMisc, kDefaultMiscColors);
        c.syntax = WithClassicStyles(kDarkSyntax, kDefaultSyntaxColors);
        c.chrome = kDarkChrome;
    } else if (index == 2) {
        c.misc = WithClassicStyles(kLightMisc, kDefaultMiscColors);
        c.syntax = WithClassicStyles(kLightSyntax, kDefaultSyntaxColors);
        c.chrome = kLightChrome;
    }
    return c;
}

int FindBuiltInScheme(const std::string& name) {
    for (int i = 0; i < kBuiltInSchemes; ++i) {
        std::string n = BuiltInSchemeName(i);
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            }))
            return i;
    }
    return -1;
}

const std::vector<SchemeKey>& SchemeKeys() {
    static const std::vector<SchemeKey> keys = MakeKeys();
    return keys;
}

std::string FormatSchemeColour(std::uint32_t colour) {
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    std::string text = rgb;
    std::uint32_t style = colour & ~kRgbMask;
    if (style & kStyleBold)
        text += " bold";
    if (style & kStyleItalic)
        text += " italic";
    if (std::uint32_t other = style & ~(kStyleBold | kStyleItalic)) {
        char flags[16];
        std::snprintf(flags, sizeof flags, " flags %02X", other >> 24);
        text += flags;
    }
    return text;
}

bool ParseSchemeColour(const std::string& text, std::uint32_t* colour) {
    std::istringstream in(text);
    std::string word;
    if (!(in >> word) || word.size() != 7 || word[0] != '#' || !IsHex(word.substr(1)))
        return false;
    std::uint32_t rgb = static_cast<std::uint32_t>(std::stoul(word.substr(1), nullptr, 16));
    std::uint32_t value = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    while (in >> word) {
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        if (word == "bold") {
            value |= kStyleBold;
        } else if (word == "italic") {
            value |= kStyleItalic;
        } else if (word == "flags") {
            std::string bits;
            if (!(in >> bits) || bits.size() > 2 || !IsHex(bits))
                return false;
            value |= static_cast<std::uint32_t>(std::stoul(bits, nullptr, 16)) << 24;
        } else {
            return false;
        }
    }
    *colour = value;
    return true;
}

std::string WriteSchemeText(const SchemeColours& c) {
    std::string text = "; Vantor colour scheme: one colour a key, #RRGGBB, optionally bold and italic.\r\n";
    SchemeColours copy = c;
    for (const SchemeKey& k : SchemeKeys())
        IniWrite(text, k.section, k.key, FormatSchemeColour(*Slot(copy, k)));
    return text;
}

int ReadSchemeText(const std::string& text, SchemeColours& c) {
    int taken = 0;
    for (const SchemeKey& k : SchemeKeys()) {
        if (!IniHasKey(text, k.section, k.key))
            continue;
        std::uint32_t value = 0;
        if (ParseSchemeColour(IniRead(text, k.section, k.key), &value)) {
            *Slot(c, k) = value;
            ++taken;
        }
    }
    return taken;
}

std::string SchemeFileName(const std::string& name) {
    std::string n = Trim(name);
    if (n.empty() || n.size() > 64 || n.back() == '.')
        return {};
    for (unsigned char ch : n)
        if (ch < 32 || std::string("\\/:*?\"<>|").find(static_cast<char>(ch)) != std::string::npos)
            return {};
    return n + kSchemeExtension;
}

std::string SchemeNameFromFile(const std::string& fileName) {
    const std::size_t ext = sizeof kSchemeExtension - 1;
    if (fileName.size() <= ext)
        return {};
    std::string tail = fileName.substr(fileName.size() - ext);
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (tail != kSchemeExtension)
        return {};
    std::string name = fileName.substr(0, fileName.size() - ext);
    return SchemeFileName(name).empty() ? std::string() : name;
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
    double la = Luminance(a & kRgbMask), lb = Luminance(b & kRgbMask);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<TextOnBack> TextRoles(const SchemeColours& c) {
    const MiscColors& m = c.misc;
    const ChromeColors& ch = c.chrome;
    std::vector<TextOnBack> roles = {
        {"editor text", m[7], m[0]},
        {"selection", m[8], m[1]},
        {"line numbers", m[9], m[3]},
        {"tree and list", m[10], m[5]},
    };
    for (int i = 11; i <= 15; ++i)
        roles.push_back({"editor text on highlight " + std::to_string(i - 10), m[7], m[i]});
    static const char* const kSyntaxRoles[] = {"comments", "string", "quote",    "comma",     "math",
                                               "decision", "operator", "label", "API names", "API call"};
    for (int i = 16; i <= 25; ++i)
        roles.push_back({kSyntaxRoles[i - 16], m[i], m[0]});
    for (int i = 0; i < kSyntaxColors; ++i)
        roles.push_back({"keyword group " + std::to_string(i + 1), c.syntax[i], m[0]});
    const TextOnBack chrome[] = {
        {"dialog text", ch[kChromeDialogText], m[6]},
        {"dialog text on panels", ch[kChromeDialogText], ch[kChromePanelBack]},
        {"fields", ch[kChromeFieldText], ch[kChromeFieldBack]},
        {"hints", ch[kChromeHintText], ch[kChromeHintBack]},
        {"build window", ch[kChromeBuildText], ch[kChromeBuildBack]},
        {"build selection", ch[kChromeBuildSelText], ch[kChromeBuildSelBack]},
        {"properties selection", ch[kChromePropSelText], ch[kChromePropSelBack]},
        {"properties selector", ch[kChromePropSelector], m[5]},
        {"current tab", ch[kChromeTabText], ch[kChromeTabCurrent]},
        {"other tabs", ch[kChromeTabText], ch[kChromeTabOther]},
        {"modified current tab", ch[kChromeTabModified], ch[kChromeTabCurrent]},
        {"modified other tabs", ch[kChromeTabModified], ch[kChromeTabOther]},
        {"lines tab with numbers", ch[kChromeTabText], m[3]},
        {"lines tab without numbers", ch[kChromeTabText], m[2]},
        {"status bar", ch[kChromeStatusText], ch[kChromeStatusBack]},
    };
    roles.insert(roles.end(), std::begin(chrome), std::end(chrome));
    return roles;
}

} // namespace vantor
