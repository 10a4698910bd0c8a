#include "core/file_format.h"

namespace vantor {

LineEndFacts DetectLineEnds(std::string_view bytes) {
    std::size_t crlf = 0, lf = 0, cr = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (bytes[i] == '\n') {
            ++lf;
        }
    }
    LineEndFacts facts;
    facts.mixed = (crlf > 0) + (lf > 0) + (cr > 0) > 1;
    if (lf > crlf && lf >= cr)
        facts.dominant = LineEnd::Lf;
    else if (cr > crlf && cr > lf)
        facts.dominant = LineEnd::Cr;
    return facts;
}

std::string WithLineEnds(std::string_view text, LineEnd to) {
    const char *end = to == LineEnd::CrLf ? "\r\n" : to == LineEnd::Lf ? "\n" : "\r";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += end;
        } else if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

const char *LineEndName(LineEnd end) {
    return end == LineEnd::CrLf ? "CR LF" : end == LineEnd::Lf ? "LF" : "CR";
}

std::string MixedLineEndsNote(LineEnd savedAs) {
    return std::string("  (mixed line ends: saved as ") + LineEndName(savedAs) + ")";
}

bool IsBinaryContent(std::string_view bytes) {
    std::string_view head = bytes.substr(0, 8192);
    std::size_t control = 0;
    for (unsigned char c : head) {
        if (c == 0)
            return true;
        if (c < 32 && c != '\t' && c != '\r' && c != '\n')
            ++control;
    }
    return control * 2 > head.size();
}

std::string CannotOpenText(const std::string &path, const std::string &reason) {
    return "Could not open " + path + ": " + reason + ".";
}

std::string BinaryFileQuestion(const std::string &path) {
    return path + "\r\nlooks like a binary file, not text.\r\n\r\nYes: show it in the hex view.\r\n"
                  "No: open it as text, read-only.\r\nCancel: do not open it.";
}

std::string BinaryTooLargeQuestion(const std::string &path) {
    return path + "\r\nlooks like a binary file, and is too large for the hex view.\r\n\r\n"
                  "Open it as text, read-only?";
}

std::string BinarySaveQuestion(const std::string &path) {
    return path + "\r\nwas opened from a binary file. Saving it as text can change its bytes.\r\n\r\n"
                  "Save it as text all the same?";
}

} // namespace vantor
