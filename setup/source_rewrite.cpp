// Setup's rewriting of include, includelib and #include statements in sources. The text is
// read line by line as the tools read it: only a statement whose keyword opens a line of
// code is touched, never a comment, a COMMENT block or a string.
#include <cctype>
#include <cstddef>
#include <string>

#include "setup/path_rewrite.h"

namespace vantor {
namespace {

constexpr std::size_t npos = std::string::npos;

// The editor's own files: they live under the root folder, not in the MASM32 package.
const char *const kLocalNames[] = {"windows.inc", "dspmacro.asm", "debug.inc", "debug.lib"};
const char *const kSystemNames[] = {"windows",  "user32",   "kernel32", "comctl32", "comdlg32", "gdi32",
                                    "advapi32", "shell32",  "tapi32",   "ole32",    "winmm",    "winspool",
                                    "version",  "imagehlp", "wsock32",  "oleaut32", "resource"};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string s) {
    for (char &c : s)
        c = Lower(c);
    return s;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Last occurrence of needle (lower case) in text, any case.
std::size_t FindLastNoCase(const std::string &text, const std::string &needle) {
    if (needle.size() > text.size())
        return npos;
    for (std::size_t i = text.size() - needle.size() + 1; i-- > 0;) {
        bool same = true;
        for (std::size_t j = 0; same && j < needle.size(); ++j)
            same = Lower(text[i + j]) == needle[j];
        if (same)
            return i;
    }
    return npos;
}

struct Line {
    std::size_t start = 0; // first character
    std::size_t end = 0;   // before the line end
    std::size_t code = 0;  // first character that is code, or end when the line has none
};

// Splits the text into lines and finds where each line's code starts, skipping what lies in a
// COMMENT block (assembler) or a /* */ block (resource script).
class LineReader {
public:
    LineReader(const std::string &text, SourceKind kind) : text_(text), kind_(kind) {}

    bool Next(Line *line) {
        if (done_)
            return false;
        line->start = pos_;
        std::size_t end = pos_;
        while (end < text_.size() && !IsLineEnd(text_[end]))
            ++end;
        line->end = end;
        line->code = kind_ == SourceKind::Resource ? ResourceCode(pos_, end) : AssemblerCode(pos_, end);
        if (end >= text_.size()) {
            done_ = true;
            return true;
        }
        // One line end: CR LF, LF or a lone CR.
        if (text_[end] == '\r')
            ++end;
        if (end < text_.size() && text_[end] == '\n' && (end == line->end || text_[end - 1] == '\r'))
            ++end;
        pos_ = end;
        return true;
    }

private:
    std::size_t SkipBlanks(std::size_t at, std::size_t end) const {
        while (at < end && IsBlank(text_[at]))
            ++at;
        return at;
    }

    std::size_t AssemblerCode(std::size_t start, std::size_t end) {
        if (commentDelimiter_) {
            std::size_t close = text_.find(commentDelimiter_, start);
            if (close < end)
                commentDelimiter_ = 0; // the rest of the closing line belongs to the comment too
            return end;
        }
        std::size_t code = SkipBlanks(start, end);
        if (code >= end || text_[code] == ';')
            return end;
        // COMMENT x ... x: the first non-blank after the word is the delimiter.
        static const std::string kComment = "comment";
        if (end - code > kComment.size() && LowerCopy(text_.substr(code, kComment.size())) == kComment &&
            IsBlank(text_[code + kComment.size()])) {
            std::size_t d = SkipBlanks(code + kComment.size(), end);
            if (d < end) {
                std::size_t close = text_.find(text_[d], d + 1);
                if (close == npos || close >= end)
                    commentDelimiter_ = text_[d];
                return end;
            }
        }
        return code;
    }

    std::size_t ResourceCode(std::size_t start, std::size_t end) {
        std::size_t at = start;
        if (inBlock_) {
            std::size_t close = text_.find("*/", start);
            if (close == npos || close + 2 > end)
                return end;
            inBlock_ = false;
            at = close + 2;
        }
        std::size_t code = SkipBlanks(at, end);
        // Follow the line to the end so that a /* opened on it is known on the next one.
        bool inString = false;
        for (std::size_t i = code; i < end; ++i) {
            char c = text_[i];
            if (inString) {
                if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '/' && i + 1 < end && text_[i + 1] == '/') {
                break;
            } else if (c == '/' && i + 1 < end && text_[i + 1] == '*') {
                std::size_t close = text_.find("*/", i + 2);
                if (close == npos || close + 2 > end) {
                    inBlock_ = true;
                    break;
                }
                i = close + 1;
            }
        }
        if (code + 1 < end && text_[code] == '/' && (text_[code + 1] == '/' || text_[code + 1] == '*'))
            return end; // a line that opens with a comment has no statement
        return code;
    }

    const std::string &text_;
    SourceKind kind_;
    std::size_t pos_ = 0;
    bool done_ = false;
    char commentDelimiter_ = 0;
    bool inBlock_ = false;
};

// The first word of a line's code, in lower case.
std::string FirstWord(const std::string &text, const Line &line) {
    std::size_t end = line.code;
    while (end < line.end && !IsBlank(text[end]) && text[end] != ';' && text[end] != '<' && text[end] != '"')
        ++end;
    return LowerCopy(text.substr(line.code, end - line.code));
}

// Statements are rewritten only before the program's data and code. The data directives end the
// area first; a source with none of them ends it at ".code".
std::size_t StatementAreaEnd(const std::string &text, SourceKind kind) {
    if (kind == SourceKind::Resource)
        return text.size();
    LineReader reader(text, kind);
    Line line;
    std::size_t code = npos;
    while (reader.Next(&line)) {
        if (line.code >= line.end)
            continue;
        std::string word = FirstWord(text, line);
        if (word == ".data" || word == ".data?" || word == ".const")
            return line.start;
        if (word == ".code" && code == npos)
            code = line.start;
    }
    return code == npos ? text.size() : code;
}

struct StatementForm {
    const char *keyword;    // lower case
    const char *folderPart; // "\include\" or "\lib\"
    const char *folderName; // "include\" or "lib\"
};

bool IsLocalName(const std::string &fileName) {
    std::string lower = LowerCopy(fileName);
    for (const char *name : kLocalNames)
        if (lower == name)
            return true;
    return false;
}

bool IsSystemBase(const std::string &fileName) {
    std::string base = LowerCopy(fileName.substr(0, fileName.find('.')));
    for (const char *name : kSystemNames)
        if (base == name)
            return true;
    return false;
}

bool IsLibraryName(const std::string &fileName) {
    std::size_t dot = fileName.rfind('.');
    return dot != npos && dot + 1 < fileName.size() && Lower(fileName[dot + 1]) == 'l';
}

// A path the tools take from a drive or a root; anything else is relative to the source.
bool IsAbsolute(const std::string &path) {
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        return true;
    return !path.empty() && (path[0] == '\\' || path[0] == '/');
}

class StatementRewriter {
public:
    StatementRewriter(PathOption option, const SetupFolders &folders, const OwnFileTest &ownFile)
        : option_(option), folders_(folders), ownFile_(ownFile) {}

    // The new file operand for content, or content itself when the statement stays.
    std::string Rewrite(const std::string &content, const StatementForm &form) const {
        std::size_t slash = content.find_last_of("\\/");
        std::string fileName = slash == npos ? content : content.substr(slash + 1);
        bool local = IsLocalName(fileName);
        if (content.find_first_of("\\/:") != npos) {
            if (!IsAbsolute(content))
                return content;
            std::size_t t = FindLastNoCase(content, form.folderPart);
            if (t == npos)
                return content; // a path of the user's own, not into a package folder
            std::string rest = content.substr(t + 1); // "include\name"
            if (local)
                return folders_.root + rest;
            if (option_ == PathOption::Add)
                return folders_.masm + rest;
            return content.substr(t + std::string(form.folderPart).size());
        }
        if (option_ == PathOption::Remove)
            return content;
        if (ownFile_ && ownFile_(content))
            return content;
        if (local)
            return folders_.root + form.folderName + content;
        if (IsLibraryName(content) || IsSystemBase(content))
            return folders_.masm + form.folderName + content;
        return content;
    }

private:
    PathOption option_;
    const SetupFolders &folders_;
    const OwnFileTest &ownFile_;
};

// Where a statement's operand ends: before a comment, outside brackets and quotes.
std::size_t OperandEnd(const std::string &text, std::size_t from, std::size_t end, SourceKind kind) {
    char close = 0;
    for (std::size_t i = from; i < end; ++i) {
        char c = text[i];
        if (close) {
            if (c == close)
                close = 0;
        } else if (c == '<') {
            close = '>';
        } else if (c == '"') {
            close = '"';
        } else if (kind == SourceKind::Assembler && c == ';') {
            end = i;
        } else if (kind == SourceKind::Resource && c == '/' && i + 1 < end && (text[i + 1] == '/' || text[i + 1] == '*')) {
            end = i;
        }
    }
    while (end > from && IsBlank(text[end - 1]))
        --end;
    return end;
}

} // namespace

std::string RewriteSourceText(const std::string &text, SourceKind kind, PathOption option, const SetupFolders &folders,
                              const OwnFileTest &ownFile) {
    const StatementForm includeForm{kind == SourceKind::Resource ? "#include" : "include", "\\include\\", "include\\"};
    const StatementForm libraryForm{"includelib", "\\lib\\", "lib\\"};
    const std::size_t areaEnd = StatementAreaEnd(text, kind);
    StatementRewriter rewriter(option, folders, ownFile);

    std::string out;
    out.reserve(text.size() + 256);
    std::size_t copied = 0;
    LineReader reader(text, kind);
    Line line;
    while (reader.Next(&line) && line.start < areaEnd) {
        if (line.code >= line.end)
            continue;
        std::string word = FirstWord(text, line);
        const StatementForm *form = word == includeForm.keyword   ? &includeForm
                                    : word == libraryForm.keyword ? &libraryForm
                                                                  : nullptr;
        std::size_t after = line.code + word.size();
        if (!form || after >= line.end || !IsBlank(text[after]))
            continue;
        std::size_t p = after;
        while (p < line.end && IsBlank(text[p]))
            ++p;
        std::size_t operandEnd = OperandEnd(text, p, line.end, kind);
        if (p >= operandEnd)
            continue;
        char open = text[p];
        bool quoted = open == '<' || open == '"';
        std::size_t contentStart = quoted ? p + 1 : p;
        std::size_t contentEnd = operandEnd;
        if (quoted) {
            std::size_t close = text.find(open == '<' ? '>' : '"', contentStart);
            contentEnd = close < operandEnd ? close : operandEnd;
        }
        std::string content = text.substr(contentStart, contentEnd - contentStart);
        if (content.empty())
            continue;
        std::string changed = rewriter.Rewrite(content, *form);
        if (changed == content)
            continue;
        // An unquoted name with a blank would be cut there by the tools: bracket it.
        std::size_t from = contentStart, to = contentEnd;
        if (!quoted && changed.find_first_of(" \t") != npos)
            changed = "<" + changed + ">";
        if (!quoted) {
            from = after; // a changed statement is written with one blank after its keyword
            changed = " " + changed;
        }
        out.append(text, copied, from - copied);
        out += changed;
        copied = to;
    }
    out.append(text, copied, npos);
    return out;
}

} // namespace vantor
