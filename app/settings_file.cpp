#include "app/settings_file.h"

#include "core/setting_ranges.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

namespace vantor {
namespace {

constexpr char kSection[] = "[Vantor V5]";
constexpr std::size_t kProjectNameMax = 255; // a pointer file name
constexpr std::size_t kFolderMax = 255;

std::string Lower(std::string s) {
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::vector<std::string> SplitCommas(const std::string& s, std::size_t maxParts) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (parts.size() + 1 < maxParts) {
        std::size_t comma = s.find(',', pos);
        if (comma == std::string::npos)
            break;
        parts.push_back(Trim(s.substr(pos, comma - pos)));
        pos = comma + 1;
    }
    parts.push_back(Trim(s.substr(pos)));
    return parts;
}

// Decimal or 0x hex, within the range of a 32-bit value (negative values as in the LOGFONT).
bool ParseInt(const std::string& text, long long low, long long high, long long* out) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v < low || v > high)
        return false;
    *out = v;
    return true;
}

bool ParseU32(const std::string& text, std::uint32_t* out) {
    long long v = 0;
    if (!ParseInt(text, 0, 0xFFFFFFFFll, &v))
        return false;
    *out = static_cast<std::uint32_t>(v);
    return true;
}

bool ParseFour(const std::string& text, std::int32_t* values) {
    std::vector<std::string> parts = SplitCommas(text, 5);
    if (parts.size() != 4)
        return false;
    long long v[4];
    for (int i = 0; i < 4; ++i)
        if (!ParseInt(parts[i], INT32_MIN, INT32_MAX, &v[i]))
            return false;
    for (int i = 0; i < 4; ++i)
        values[i] = static_cast<std::int32_t>(v[i]);
    return true;
}

std::string Four(const std::int32_t* v) {
    return std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," + std::to_string(v[3]);
}

std::string FontText(const FontImage& f) {
    std::string text = std::to_string(f.height) + "," + std::to_string(f.width) + "," + std::to_string(f.escapement) +
                       "," + std::to_string(f.orientation) + "," + std::to_string(f.weight);
    for (std::uint8_t b : {f.italic, f.underline, f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision, f.quality,
                           f.pitchAndFamily})
        text += "," + std::to_string(b);
    return text + "," + std::string(f.faceName, strnlen(f.faceName, sizeof f.faceName));
}

bool ParseFont(const std::string& text, FontImage* font) {
    std::vector<std::string> parts = SplitCommas(text, 14);
    if (parts.size() != 14 || parts[13].size() >= sizeof font->faceName)
        return false;
    FontImage f;
    long long v = 0;
    std::int32_t* ints[] = {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight};
    for (int i = 0; i < 5; ++i) {
        if (!ParseInt(parts[i], INT32_MIN, INT32_MAX, &v))
            return false;
        *ints[i] = static_cast<std::int32_t>(v);
    }
    std::uint8_t* bytes[] = {&f.italic,       &f.underline,     &f.strikeOut, &f.charSet,
                             &f.outPrecision, &f.clipPrecision, &f.quality,   &f.pitchAndFamily};
    for (int i = 0; i < 8; ++i) {
        if (!ParseInt(parts[5 + i], 0, 255, &v))
            return false;
        *bytes[i] = static_cast<std::uint8_t>(v);
    }
    std::memcpy(f.faceName, parts[13].data(), parts[13].size());
    *font = f;
    return true;
}

template <std::size_t N>
std::string ColoursText(const std::array<std::uint32_t, N>& block) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s0x%X", i ? "," : "", block[i]);
        text += hex;
    }
    return text;
}

// Fewer entries than the block holds fill its start, as a shorter registry value does.
template <std::size_t N>
bool ParseColours(const std::string& text, std::array<std::uint32_t, N>* block) {
    std::vector<std::string> parts = SplitCommas(text, N + 1);
    if (parts.size() > N)
        return false;
    std::array<std::uint32_t, N> b = *block;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!ParseU32(parts[i], &b[i]))
            return false;
    *block = b;
    return true;
}

// One value of the file: its registry name, how it is written and how it is read back.
struct Entry {
    std::string name;
    std::function<std::string(const SettingsFileContents&)> write;
    std::function<bool(const std::string&, SettingsFileContents&)> read;
};

std::vector<Entry> Entries() {
    std::vector<Entry> e;
    for (int i = 0; i < kFolderCount; ++i)
        e.push_back({kFolderValueNames[i], [i](const SettingsFileContents& c) { return c.folders[i]; },
                     [i](const std::string& v, SettingsFileContents& c) {
                         if (v.size() > kFolderMax)
                             return false;
                         c.folders[i] = v;
                         return true;
                     }});
    auto dword = [&e](const DwordSetting& d) {
        std::uint32_t Settings::*m = d.member;
        e.push_back({d.name, [m](const SettingsFileContents& c) { return std::to_string(c.settings.*m); },
                     [m](const std::string& v, SettingsFileContents& c) {
                         std::uint32_t value = 0;
                         if (!ParseU32(v, &value))
                             return false;
                         const NumberRange* range = RangeOf(m);
                         if (range && (value < range->low || value > range->high))
                             return false;
                         c.settings.*m = value;
                         return true;
                     }});
    };
    for (const DwordSetting& d : kSwitchSettings)
        dword(d);
    for (const DwordSetting& d : kNumberSettings)
        dword(d);
    for (const DwordSetting& d : kCodeAssistSettings)
        dword(d);
    for (const DwordSetting& d : kCaretMarkSettings)
        dword(d);
    e.push_back({"Pos Window", [](const SettingsFileContents& c) { return Four(&c.settings.posWindow.left); },
                 [](const std::string& v, SettingsFileContents& c) { return ParseFour(v, &c.settings.posWindow.left); }});
    e.push_back({"Pos SplitH", [](const SettingsFileContents& c) { return Four(&c.settings.splitH.left); },
                 [](const std::string& v, SettingsFileContents& c) { return ParseFour(v, &c.settings.splitH.left); }});
    e.push_back({"Pos SplitV", [](const SettingsFileContents& c) { return Four(&c.settings.splitV.left); },
                 [](const std::string& v, SettingsFileContents& c) { return ParseFour(v, &c.settings.splitV.left); }});
    for (auto font : {std::make_pair("FontEdit", &Settings::fontEdit), std::make_pair("FontLine", &Settings::fontLine),
                      std::make_pair("FontTree", &Settings::fontTree)}) {
        FontImage Settings::*m = font.second;
        e.push_back({font.first, [m](const SettingsFileContents& c) { return FontText(c.settings.*m); },
                     [m](const std::string& v, SettingsFileContents& c) { return ParseFont(v, &(c.settings.*m)); }});
    }
    e.push_back({"Colors Misc", [](const SettingsFileContents& c) { return ColoursText(c.settings.colorsMisc); },
                 [](const std::string& v, SettingsFileContents& c) { return ParseColours(v, &c.settings.colorsMisc); }});
    e.push_back(
        {"Colors Syntax", [](const SettingsFileContents& c) { return ColoursText(c.settings.colorsSyntax); },
         [](const std::string& v, SettingsFileContents& c) { return ParseColours(v, &c.settings.colorsSyntax); }});
    e.push_back({"Colors Cust", [](const SettingsFileContents& c) { return ColoursText(c.settings.colorsCust); },
                 [](const std::string& v, SettingsFileContents& c) { return ParseColours(v, &c.settings.colorsCust); }});
    e.push_back(
        {"Colors Chrome", [](const SettingsFileContents& c) { return ColoursText(c.settings.colorsChrome); },
         [](const std::string& v, SettingsFileContents& c) { return ParseColours(v, &c.settings.colorsChrome); }});
    e.push_back({"Pref Restore On", [](const SettingsFileContents& c) { return std::to_string(c.settings.restoreOn); },
                 [](const std::string& v, SettingsFileContents& c) { return ParseU32(v, &c.settings.restoreOn); }});
    e.push_back({"Color Scheme", [](const SettingsFileContents& c) { return c.settings.schemeName; },
                 [](const std::string& v, SettingsFileContents& c) {
                     if (v.empty() || v.size() > kProjectNameMax)
                         return false;
                     c.settings.schemeName = v;
                     return true;
                 }});
    e.push_back({"szProject Name", [](const SettingsFileContents& c) { return c.settings.projectName; },
                 [](const std::string& v, SettingsFileContents& c) {
                     if (v.empty() || v.size() > kProjectNameMax)
                         return false;
                     c.settings.projectName = v;
                     return true;
                 }});
    return e;
}

} // namespace

std::string WriteSettingsFile(const Settings& s, const FolderValues& folders) {
    SettingsFileContents c{s, folders};
    c.settings.syntaxOn = s.syntax ? 1 : 0; // saved from the global switch, as at close
    std::string text = std::string(kSection) + "\r\n";
    for (const Entry& e : Entries()) {
        std::string value = e.write(c);
        // A line end inside a value would start a new entry when read back.
        for (char& ch : value)
            if (ch == '\r' || ch == '\n')
                ch = ' ';
        text += e.name + "=" + value + "\r\n";
    }
    return text;
}

SettingsFileResult ReadSettingsFile(const std::string& text, SettingsFileContents& c) {
    // Names such as "[Default Root Dir]" look like section lines, so a line is a section
    // only when it has no "=".
    std::map<std::string, std::string> values;
    bool inSection = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        std::size_t eq = t.find('=');
        if (eq == std::string::npos) {
            inSection = t.front() == '[' && t.back() == ']' && Lower(t) == Lower(kSection);
            continue;
        }
        if (inSection)
            values.emplace(Lower(Trim(t.substr(0, eq))), line.substr(line.find('=') + 1));
    }

    SettingsFileResult result;
    int index = 0;
    for (const Entry& e : Entries()) {
        auto it = values.find(Lower(e.name));
        bool isFolder = index < kFolderCount;
        if (it != values.end()) {
            // Folder texts keep their blanks: a leading blank means "not set".
            std::string value = isFolder ? it->second : Trim(it->second);
            if (e.read(value, c)) {
                ++result.taken;
                if (isFolder)
                    result.folderPresent[index] = true;
            } else {
                result.unreadable.push_back(e.name);
            }
        }
        ++index;
    }
    // Splitters, window size and fonts within bounds, as when the key is read.
    CheckLoadedSettings(c.settings);
    c.settings.syntax = c.settings.syntaxOn != 0;
    for (FontImage* f : {&c.settings.fontEdit, &c.settings.fontLine, &c.settings.fontTree})
        f->faceName[sizeof f->faceName - 1] = '\0';
    return result;
}

} // namespace vantor
