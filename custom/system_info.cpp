/*
 * Turns the recorded system numbers into display texts. Each number is printed in the form the
 * code table uses, found there as a whole word, and the description is cut out at an offset
 * counted from the code's first character. ComposeSystemInfo does this field by field, copying the
 * service pack unchanged. Nothing is kept between calls, and without a table most fields show the
 * bare code while the country stays empty.
 */
#include "custom/system_info.h"

#include <cctype>
#include <cstdio>

namespace vantor {
namespace {

constexpr const char kGap[] = "   ";

// The format must take exactly one unsigned value. A 32-bit number has at most 10 digits, so 24
// bytes suffice for the formats used here.
std::string Printed(const char* format, unsigned value) {
    char text[24] = {};
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The cast is needed because isalnum is undefined for negative values, which a plain char above
// 127 can have.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The caller must ensure that at + code.size() does not pass the end of text; the loop in
// FindWholeWord does.
bool SameNoCase(const std::string& text, std::size_t at, const std::string& code) {
    for (std::size_t i = 0; i < code.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(code[i])))
            return false;
    return true;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The description of code in langCodes, empty when the code is not there.
std::string Lookup(const std::string* langCodes, const std::string& code, std::size_t offset,
                   std::size_t count = std::string::npos) {
    if (!langCodes)
        return {};
    std::size_t at = FindWholeWord(*langCodes, code);
    return at == std::string::npos ? std::string() : TakeDescription(*langCodes, at, offset, count);
}

std::string CodeAndDescription(const std::string& code, const std::string& description) {
    return description.empty() ? code : code + kGap + description;
}

} // namespace

std::string OsCode(std::uint32_t major, std::uint32_t minor, std::uint32_t platformId) {
    // The width of 2 is a minimum: 10, 0 and 2 give "100002".
    return Printed("%02u", major) + Printed("%02u", minor) + Printed("%02u", platformId);
}

std::string PlatformCode(std::uint32_t platformId) { return Printed("%02u", platformId); }

std::string BuildCode(std::uint32_t build, std::uint32_t platformId) {
    if (platformId == 1)
        build &= 0xFFFF; // the high word holds the version there
    return Printed("%u", build);
}

std::string LanguageCode(std::uint16_t languageId) { return Printed("0x%04X", languageId); }

std::string CodePageCode(std::uint32_t codePage) { return Printed("%u", codePage); }

std::string CharSetCode(std::uint32_t charSet) { return Printed("%03u", charSet); }

std::size_t FindWholeWord(const std::string& text, const std::string& code) {
    // An empty code would match at every position, so it counts as not found.
    if (code.empty() || code.size() > text.size())
        return std::string::npos;
    for (std::size_t at = 0; at + code.size() <= text.size(); ++at) {
        if (!SameNoCase(text, at, code))
            continue;
        // Looking for "02" must not stop inside "050102": there the character before the match is
        // "1", a word character, so the search goes on.
        bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
        std::size_t end = at + code.size();
        bool endsWord = end == text.size() || !IsWordChar(text[end]);
        if (startsWord && endsWord)
            return at;
    }
    return std::string::npos;
}

std::string TakeDescription(const std::string& text, std::size_t start, std::size_t offset, std::size_t count) {
    std::string out;
    // Walks to the column one character at a time so that a short line gives an empty text instead
    // of running on into the next line.
    for (std::size_t i = start; i < text.size() && i - start < offset; ++i)
        if (IsLineEnd(text[i]))
            return out; // the line ends before the column
    for (std::size_t i = start + offset; i < text.size() && out.size() < count && !IsLineEnd(text[i]); ++i)
        out += text[i];
    // A column holding only blanks ends up empty, which ComposeSystemInfo treats as no
    // description.
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
        out.pop_back();
    return out;
}

SystemInfoTexts ComposeSystemInfo(const SystemFacts& f, const std::string* langCodes) {
    SystemInfoTexts t;
    const std::string os = OsCode(f.major, f.minor, f.platformId);
    t.os = Lookup(langCodes, os, 10);
    if (t.os.empty())
        t.os = os;
    const std::string platform = PlatformCode(f.platformId);
    t.platform = Lookup(langCodes, platform, 3, 26);
    if (t.platform.empty())
        t.platform = platform;
    // Build numbers have four or five digits: the description starts after the code, not
    // at a fixed column, and the number itself is shown too.
    const std::string build = BuildCode(f.build, f.platformId);
    std::string buildText = Lookup(langCodes, build, build.size(), 25);
    // Drops the blanks between the number and its text. A line "2600  XP" yields "  XP" from
    // offset 4, then "XP", and the field reads "2600   XP". A blank remainder leaves the number
    // alone.
    buildText.erase(0, buildText.find_first_not_of(" \t") == std::string::npos ? buildText.size()
                                                                                 : buildText.find_first_not_of(" \t"));
    t.build = CodeAndDescription(build, buildText);
    t.servicePack = f.servicePack;
    const std::string language = LanguageCode(f.languageId);
    t.language = CodeAndDescription(language, Lookup(langCodes, language, 13, 19));
    // The country stands in a later column of the same line as the language and has no code to
    // fall back on.
    t.country = Lookup(langCodes, language, 33, 27);
    const std::string oem = CodePageCode(f.oemCodePage);
    t.oemCodePage = CodeAndDescription(oem, Lookup(langCodes, oem, 13, 19));
    const std::string ansi = CodePageCode(f.ansiCodePage);
    t.ansiCodePage = CodeAndDescription(ansi, Lookup(langCodes, ansi, 13));
    const std::string charSet = CharSetCode(f.charSet);
    std::string charSetText = Lookup(langCodes, charSet, 4, 20);
    // Without a description the code is shown. With one, character set 0 shows the description
    // alone and other sets show code and description.
    if (charSetText.empty())
        t.charSet = charSet;
    else
        t.charSet = f.charSet != 0 ? charSet + kGap + charSetText : charSetText;
    return t;
}

} // namespace vantor
