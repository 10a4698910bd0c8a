#include "sessions/session.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "project/pointer_file.h"

namespace vantor {
namespace {

constexpr int kMaxDocuments = 31; // the tab limit
constexpr int kMaxLine = 100000000;

std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    for (;;) {
        std::size_t at = s.find(by, pos);
        parts.push_back(s.substr(pos, at == std::string::npos ? std::string::npos : at - pos));
        if (at == std::string::npos)
            return parts;
        pos = at + 1;
    }
}

bool ParseNumber(const std::string& text, int low, int high, int* out) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high)
        return false;
    *out = static_cast<int>(v);
    return true;
}

std::string FileKey(int i) { return "File" + std::to_string(i + 1); }

} // namespace

bool operator==(const SessionDocument& a, const SessionDocument& b) {
    if (a.path != b.path || a.caretLine != b.caretLine || a.caretColumn != b.caretColumn ||
        a.firstLine != b.firstLine || a.split != b.split || a.bookmarks.size() != b.bookmarks.size())
        return false;
    for (std::size_t i = 0; i < a.bookmarks.size(); ++i)
        if (a.bookmarks[i].number != b.bookmarks[i].number || a.bookmarks[i].line != b.bookmarks[i].line)
            return false;
    return true;
}

std::string EncodeSessionDocument(const SessionDocument& d) {
    std::string text = d.path + "|" + std::to_string(d.caretLine) + "|" + std::to_string(d.caretColumn) + "|" +
                       std::to_string(d.firstLine) + "|" + (d.split ? "1" : "0") + "|";
    for (std::size_t i = 0; i < d.bookmarks.size(); ++i)
        text += (i ? "," : "") + std::to_string(d.bookmarks[i].number) + ":" + std::to_string(d.bookmarks[i].line);
    return text;
}

bool DecodeSessionDocument(const std::string& text, SessionDocument& d) {
    std::vector<std::string> f = Split(text, '|');
    if (f.size() != 6 || f[0].empty() || f[0].find_first_of("\r\n") != std::string::npos)
        return false;
    SessionDocument r;
    r.path = f[0];
    if (!ParseNumber(f[1], 0, kMaxLine, &r.caretLine) || !ParseNumber(f[2], 0, kMaxLine, &r.caretColumn) ||
        !ParseNumber(f[3], 0, kMaxLine, &r.firstLine) || (f[4] != "0" && f[4] != "1"))
        return false;
    r.split = f[4] == "1";
    if (!f[5].empty()) {
        for (const std::string& mark : Split(f[5], ',')) {
            std::vector<std::string> nl = Split(mark, ':');
            SessionBookmark b{};
            if (nl.size() != 2 || !ParseNumber(nl[0], 1, 10, &b.number) || !ParseNumber(nl[1], 0, kMaxLine, &b.line))
                return false;
            r.bookmarks.push_back(b);
        }
    }
    d = r;
    return true;
}

void WriteSessionSection(std::string& pointerText, const Session& s) {
    int before = 0;
    ParseNumber(ReadPointerEntry(pointerText, kSessionSection, "Count"), 0, kMaxDocuments, &before);
    const int count = static_cast<int>(s.documents.size() < kMaxDocuments ? s.documents.size() : kMaxDocuments);
    WritePointerEntry(pointerText, kSessionSection, "Count", std::to_string(count));
    WritePointerEntry(pointerText, kSessionSection, "Current", std::to_string(s.current < count ? s.current : -1));
    for (int i = 0; i < count; ++i)
        WritePointerEntry(pointerText, kSessionSection, FileKey(i), EncodeSessionDocument(s.documents[i]));
    // Entries of a longer earlier session would otherwise linger under the new count.
    for (int i = count; i < before; ++i)
        WritePointerEntry(pointerText, kSessionSection, FileKey(i), "");
}

Session ReadSessionSection(const std::string& pointerText) {
    Session s;
    int count = 0;
    if (!ParseNumber(ReadPointerEntry(pointerText, kSessionSection, "Count"), 0, kMaxDocuments, &count))
        return s;
    int current = -1;
    ParseNumber(ReadPointerEntry(pointerText, kSessionSection, "Current"), -1, kMaxDocuments, &current);
    for (int i = 0; i < count; ++i) {
        SessionDocument d;
        if (DecodeSessionDocument(ReadPointerEntry(pointerText, kSessionSection, FileKey(i)), d)) {
            if (i == current)
                s.current = static_cast<int>(s.documents.size());
            s.documents.push_back(d);
        }
    }
    return s;
}

std::string EncodeLooseSession(const Session& s) {
    std::string text = std::to_string(s.current) + "\n";
    for (std::size_t i = 0; i < s.documents.size() && i < static_cast<std::size_t>(kMaxDocuments); ++i)
        text += EncodeSessionDocument(s.documents[i]) + "\n";
    return text;
}

Session DecodeLooseSession(const std::string& text) {
    Session s;
    std::vector<std::string> lines = Split(text, '\n');
    int current = -1;
    if (lines.empty() || !ParseNumber(lines[0], -1, kMaxDocuments, &current))
        return s;
    for (std::size_t i = 1; i < lines.size() && s.documents.size() < static_cast<std::size_t>(kMaxDocuments); ++i) {
        std::string line = lines[i];
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        SessionDocument d;
        if (!DecodeSessionDocument(line, d))
            continue;
        if (static_cast<int>(i) - 1 == current)
            s.current = static_cast<int>(s.documents.size());
        s.documents.push_back(d);
    }
    return s;
}

std::string MissingFilesNote(const std::vector<std::string>& paths) {
    if (paths.empty())
        return {};
    std::string note = "Not found: ";
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::size_t slash = paths[i].find_last_of("\\/");
        note += (i ? ", " : "") + (slash == std::string::npos ? paths[i] : paths[i].substr(slash + 1));
    }
    return note;
}

} // namespace vantor
