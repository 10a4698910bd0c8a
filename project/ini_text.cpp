#include "project/ini_text.h"

#include <cstddef>

#include "core/text_helpers.h"

namespace vantor {
namespace {

struct Line {
    std::size_t start = 0; // first character
    std::size_t end = 0;   // one past the last character before the line end
    std::size_t next = 0;  // start of the following line
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string &s) {
    std::size_t a = 0, b = s.size();
    while (a < b && IsBlank(s[a]))
        ++a;
    while (b > a && IsBlank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

std::vector<Line> SplitLines(const std::string &text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Line line;
        line.start = pos;
        std::size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) {
            line.end = line.next = text.size();
        } else {
            line.end = lf;
            line.next = lf + 1;
        }
        if (line.end > line.start && text[line.end - 1] == '\r')
            --line.end;
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

// The section name of a "[name]" line, or nullopt-like false.
bool SectionName(const std::string &text, const Line &line, std::string &name) {
    std::string s = Trim(text.substr(line.start, line.end - line.start));
    if (s.size() < 2 || s.front() != '[')
        return false;
    std::size_t close = s.find(']');
    if (close == std::string::npos)
        return false;
    name = Trim(s.substr(1, close - 1));
    return true;
}

// Splits "key = value"; false for lines without '=' and comment lines.
bool Entry(const std::string &text, const Line &line, std::string &key, std::string &value) {
    std::string s = text.substr(line.start, line.end - line.start);
    std::string t = Trim(s);
    if (t.empty() || t[0] == ';')
        return false;
    std::size_t eq = s.find('=');
    if (eq == std::string::npos)
        return false;
    key = Trim(s.substr(0, eq));
    value = Trim(s.substr(eq + 1));
    return true;
}

// Index range [first, last) of the lines of the section after its header
// line; header is the header line's index. False when missing.
bool FindSection(const std::string &text, const std::vector<Line> &lines, const std::string &section,
                 std::size_t &header, std::size_t &last) {
    std::string name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!SectionName(text, lines[i], name) || !EqualsNoCase(name, section))
            continue;
        header = i;
        last = i + 1;
        while (last < lines.size() && !SectionName(text, lines[last], name))
            ++last;
        return true;
    }
    return false;
}

bool FindKey(const std::string &text, const std::vector<Line> &lines, std::size_t from, std::size_t to,
             const std::string &key, std::size_t &index, std::string &value) {
    std::string k;
    for (std::size_t i = from; i < to; ++i) {
        if (Entry(text, lines[i], k, value) && EqualsNoCase(k, key)) {
            index = i;
            return true;
        }
    }
    return false;
}

// The line end style of the text: CRLF unless it only uses LF.
std::string LineEndOf(const std::string &text) {
    std::size_t lf = text.find('\n');
    if (lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r'))
        return "\n";
    return "\r\n";
}

} // namespace

std::string IniRead(const std::string &text, const std::string &section, const std::string &key) {
    std::vector<Line> lines = SplitLines(text);
    std::size_t header = 0, last = 0, index = 0;
    std::string value;
    if (FindSection(text, lines, section, header, last) && FindKey(text, lines, header + 1, last, key, index, value))
        return value;
    return {};
}

bool IniHasSection(const std::string &text, const std::string &section) {
    std::vector<Line> lines = SplitLines(text);
    std::size_t header = 0, last = 0;
    return FindSection(text, lines, section, header, last);
}

bool IniHasKey(const std::string &text, const std::string &section, const std::string &key) {
    std::vector<Line> lines = SplitLines(text);
    std::size_t header = 0, last = 0, index = 0;
    std::string value;
    return FindSection(text, lines, section, header, last) && FindKey(text, lines, header + 1, last, key, index, value);
}

void IniWrite(std::string &text, const std::string &section, const std::string &key, const std::string &value) {
    const std::string eol = LineEndOf(text);
    const std::string entry = key + "=" + value;
    std::vector<Line> lines = SplitLines(text);
    std::size_t header = 0, last = 0, index = 0;
    std::string old;
    if (!FindSection(text, lines, section, header, last)) {
        if (!text.empty() && text.back() != '\n')
            text += eol;
        // A blank line keeps sections apart, as hand-written files do.
        if (!text.empty() && !lines.empty() && lines.back().end > lines.back().start)
            text += eol;
        text += "[" + section + "]" + eol + entry + eol;
        return;
    }
    if (FindKey(text, lines, header + 1, last, key, index, old)) {
        text.replace(lines[index].start, lines[index].end - lines[index].start, entry);
        return;
    }
    // After the last non-blank line of the section (blank lines stay below it).
    std::size_t after = header;
    for (std::size_t i = header + 1; i < last; ++i)
        if (!Trim(text.substr(lines[i].start, lines[i].end - lines[i].start)).empty())
            after = i;
    const Line &line = lines[after];
    if (line.next == line.end) { // last line of the text, without a line end
        text += eol + entry + eol;
        return;
    }
    text.insert(line.next, entry + eol);
}

std::vector<std::string> IniKeys(const std::string &text, const std::string &section) {
    std::vector<std::string> keys;
    std::vector<Line> lines = SplitLines(text);
    std::size_t header = 0, last = 0;
    if (!FindSection(text, lines, section, header, last))
        return keys;
    std::string key, value;
    for (std::size_t i = header + 1; i < last; ++i) {
        if (!Entry(text, lines[i], key, value))
            continue;
        bool seen = false;
        for (const std::string &k : keys)
            seen = seen || EqualsNoCase(k, key);
        if (!seen)
            keys.push_back(key);
    }
    return keys;
}

std::string IniSectionText(const std::string &text, const std::string &section) {
    std::vector<Line> lines = SplitLines(text);
    std::size_t header = 0, last = 0;
    if (!FindSection(text, lines, section, header, last))
        return {};
    std::size_t end = last < lines.size() ? lines[last].start : text.size();
    return text.substr(lines[header].start, end - lines[header].start);
}

} // namespace vantor
