#include "project/build/build_output.h"

#include "app/text_helpers.h"

namespace vantor {
namespace {

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Case-insensitive find of an ASCII word, not whole-word.
std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from) {
    if (word.size() > text.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + word.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && Lower(text[i + k]) == word[k])
            ++k;
        if (k == word.size())
            return i;
    }
    return std::string_view::npos;
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

constexpr std::string_view kErrorWord = "error";
constexpr std::size_t kLookBack = 15; // how far before "error" the "(" and ")" may stand

} // namespace

std::string BuildHeader(const std::string& projectName) { return kBuildHeaderHead + projectName + "\r\n\r\n"; }

bool IsImportLibraryChunk(std::string_view chunk) { return chunk.size() >= 8 && chunk[3] == 'C' && chunk[7] == 't'; }

std::size_t FindWholeWordError(std::string_view text, std::size_t from) {
    for (std::size_t pos = FindNoCase(text, kErrorWord, from); pos != std::string_view::npos;
         pos = FindNoCase(text, kErrorWord, pos + 1)) {
        bool startOk = pos == 0 || !IsWordChar(text[pos - 1]);
        std::size_t after = pos + kErrorWord.size();
        bool endOk = after >= text.size() || !IsWordChar(text[after]);
        if (startOk && endOk)
            return pos;
    }
    return std::string_view::npos;
}

bool BuildOutputFailed(std::string_view output) {
    std::size_t from = 0;
    if (output.substr(0, sizeof kBuildHeaderHead - 1) == kBuildHeaderHead) {
        from = output.find_first_of("\r\n");
        if (from == std::string_view::npos)
            return false; // nothing but the header
    }
    return FindWholeWordError(output, from) != std::string_view::npos;
}

int ParseDecimal(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 0x7FFFFFFF)
            return 0x7FFFFFFF;
    }
    return static_cast<int>(value);
}

std::vector<int> FindErrorLines(std::string_view output, const std::string& docTitle) {
    std::vector<int> lines;
    std::size_t p = 0;
    for (;;) {
        std::size_t e = FindNoCase(output, kErrorWord, p);
        if (e == std::string_view::npos)
            break;
        p = e + 1;
        std::size_t lo = e >= kLookBack ? e - kLookBack : 0;
        std::string_view window = output.substr(lo, e - lo);
        std::size_t q = window.find('(');
        if (q == std::string_view::npos)
            continue;
        q += lo;
        std::size_t lineStart = q;
        while (lineStart > 0 && !IsLineBreak(output[lineStart - 1]))
            --lineStart;
        if (q - lineStart > kOutputLineLimit)
            continue; // the file part lies beyond what one output line holds
        std::string file(output.substr(lineStart, q - lineStart));
        if (!file.empty() && file.back() == ' ')
            file.pop_back();
        if (!EqualsNoCase(file, docTitle))
            continue;
        std::size_t r = window.find(')');
        if (r == std::string_view::npos || r + lo <= q)
            continue;
        r += lo;
        int n = ParseDecimal(output.substr(q + 1, r - q - 1));
        if (n >= 1)
            lines.push_back(n - 1);
    }
    return lines;
}

std::optional<ErrorLineRef> SplitErrorLine(std::string_view selection) {
    if (selection.size() > kClickSelectionLimit)
        return std::nullopt;
    std::size_t open = selection.find('(');
    if (open == std::string_view::npos)
        return std::nullopt;
    auto at = [&](std::size_t i) { return i < selection.size() ? selection[i] : '\0'; };
    for (std::size_t r = selection.find(')', open + 1); r != std::string_view::npos; r = selection.find(')', r + 1)) {
        bool spaced = at(r + 2) == ':' && at(r + 4) == 'e';
        bool direct = at(r + 1) == ':' && at(r + 3) == 'e';
        if (!spaced && !direct)
            continue;
        ErrorLineRef ref;
        ref.file = std::string(selection.substr(0, open));
        if (!ref.file.empty() && ref.file.back() == ' ')
            ref.file.pop_back();
        ref.line = ParseDecimal(selection.substr(open + 1, r - open - 1));
        if (ref.line < 1)
            return std::nullopt; // no line to go to
        return ref;
    }
    return std::nullopt;
}

} // namespace vantor
