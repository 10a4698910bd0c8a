#include "setup/path_rewrite.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vantor {
namespace {

constexpr std::size_t npos = std::string::npos;

// The editor's own files: they live under the root folder, not in the MASM32 package.
const char *const kLocalNames[] = {"Windows.inc", "DSPMACRO.asm", "debug.inc", "debug.lib"};
const char *const kSystemNames[] = {"windows",  "user32",   "kernel32", "comctl32", "comdlg32", "gdi32",
                                    "advapi32", "shell32",  "tapi32",   "ole32",    "winmm",    "winspool",
                                    "version",  "imagehlp", "wsock32",  "oleaut32", "resource"};
const char *const kRootRelativeFolders[] = {"\\Programs\\", "\\Projects\\", "\\Addins\\"};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNoCase(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool MatchesAt(const std::string &text, std::size_t at, const std::string &needle) {
    if (at > text.size() || text.size() - at < needle.size())
        return false;
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (Lower(text[at + i]) != Lower(needle[i]))
            return false;
    return true;
}

// First occurrence starting in [from, to) that ends at or before to.
std::size_t Find(const std::string &text, const std::string &needle, std::size_t from, std::size_t to) {
    to = std::min(to, text.size());
    if (needle.size() > to)
        return npos;
    for (std::size_t i = from; i + needle.size() <= to; ++i)
        if (MatchesAt(text, i, needle))
            return i;
    return npos;
}

// Last occurrence that starts at or after from and ends at or before to.
std::size_t FindBack(const std::string &text, const std::string &needle, std::size_t from, std::size_t to) {
    to = std::min(to, text.size());
    if (needle.size() > to || to - needle.size() < from)
        return npos;
    for (std::size_t i = to - needle.size() + 1; i-- > from;)
        if (MatchesAt(text, i, needle))
            return i;
    return npos;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '$' || c == '?' || c == '#';
}

std::size_t LineStart(const std::string &text, std::size_t at) {
    while (at > 0 && !IsLineEnd(text[at - 1]))
        --at;
    return at;
}

std::size_t LineEnd(const std::string &text, std::size_t at) {
    while (at < text.size() && !IsLineEnd(text[at]))
        ++at;
    return at;
}

// Where a statement's own text ends: before a comment or the line end.
std::size_t StatementEnd(const std::string &text, std::size_t from) {
    std::size_t end = LineEnd(text, from);
    std::size_t comment = text.find(';', from);
    return comment < end ? comment : end;
}

// Whole-word occurrence of keyword at or after from.
std::size_t FindWord(const std::string &text, const std::string &keyword, std::size_t from) {
    for (std::size_t at = Find(text, keyword, from, text.size()); at != npos;
         at = Find(text, keyword, at + 1, text.size())) {
        bool startOk = at == 0 || !IsWordChar(text[at - 1]);
        std::size_t after = at + keyword.size();
        bool endOk = after >= text.size() || !IsWordChar(text[after]);
        if (startOk && endOk)
            return at;
    }
    return npos;
}

bool HasBlank(const std::string &s) {
    return s.find_first_of(" \t") != npos;
}

// The end of a file name that follows a folder part: a blank, a closing bracket or quote,
// a comment or the line end.
std::size_t FileNameEnd(const std::string &text, std::size_t from) {
    std::size_t end = StatementEnd(text, from);
    for (std::size_t i = from; i < end; ++i)
        if (IsBlank(text[i]) || text[i] == '>' || text[i] == '"')
            return i;
    return end;
}

// One kind of statement: its keyword, the folder part that marks a path in it, and the
// folder that a path given to it ends with.
struct StatementForm {
    std::string keyword;
    std::string folderPart; // "\include\" or "\lib\"
    std::string folderName; // "include\" or "lib\"
};

class SourceRewriter {
public:
    SourceRewriter(std::string &area, const StatementForm &form, const SetupFolders &folders)
        : a_(area), form_(form), folders_(folders) {}

    void RemovePass() {
        std::size_t pos = 0;
        for (;;) {
            std::size_t t = Find(a_, form_.folderPart, pos, a_.size());
            if (t == npos)
                return;
            // The keyword must stand on the same line, before the path: a path in a
            // comment line is no statement.
            std::size_t k = Find(a_, form_.keyword, LineStart(a_, t), t);
            if (k == npos) {
                pos = t + form_.folderPart.size();
                continue;
            }
            // The folder part that goes with the file name is the statement's last one; an
            // earlier one belongs to the old folder itself.
            t = FindBack(a_, form_.folderPart, t, StatementEnd(a_, t));
            pos = ReplacePath(k + form_.keyword.size(), t, false);
        }
    }

    void AddPass() {
        std::size_t pos = 0;
        for (;;) {
            std::size_t k = FindWord(a_, form_.keyword, pos);
            if (k == npos)
                return;
            std::size_t after = k + form_.keyword.size();
            if (after >= a_.size() || !IsBlank(a_[after])) {
                pos = after;
                continue;
            }
            std::size_t end = StatementEnd(a_, after);
            std::size_t marked = a_.find_first_of(":\\", after);
            if (marked != npos && marked < end) {
                // Already has a path: only one in the folder part's form is updated.
                std::size_t t = FindBack(a_, form_.folderPart, after, end);
                pos = t == npos ? end : ReplacePath(after, t, true);
                continue;
            }
            pos = GivePath(after, end);
        }
    }

private:
    bool IsLocal(std::size_t t) const {
        std::size_t end = LineEnd(a_, t);
        for (const char *name : kLocalNames)
            if (Find(a_, name, t, end) != npos)
                return true;
        return false;
    }

    // The statement's path runs from after the keyword's blanks (and an opening bracket or
    // quote) up to and including the backslash at t. Returns where scanning goes on.
    std::size_t ReplacePath(std::size_t afterKeyword, std::size_t t, bool addOption) {
        std::size_t p = afterKeyword;
        while (p < t && IsBlank(a_[p]))
            ++p;
        char open = a_[p];
        bool quoted = open == '<' || open == '"';
        std::size_t pathStart = quoted ? p + 1 : p;
        std::size_t partEnd = t + form_.folderPart.size();
        if (pathStart > t || (!quoted && p == afterKeyword))
            return partEnd; // "include<" without a path, or no blank after the keyword
        if (IsLocal(t))
            return PutPath(pathStart, t + 1, folders_.root, quoted, t + 1);
        if (addOption)
            return PutPath(pathStart, t + 1, folders_.masm, quoted, t + 1);
        // Remove the system path: the statement keeps only its file name.
        std::size_t cut = quoted ? p : pathStart - 1;
        std::string keep = quoted ? std::string(1, open) : std::string(" ");
        a_.replace(cut, partEnd - cut, keep);
        return cut + keep.size();
    }

    // Replaces [from, to) by folder; the rest from restStart (folder part and file name)
    // stays. A folder with blanks in an unquoted statement gets angle brackets round the
    // whole file name so the tools read it as one.
    std::size_t PutPath(std::size_t from, std::size_t to, const std::string &folder, bool quoted,
                        std::size_t restStart) {
        if (!quoted && HasBlank(folder)) {
            std::size_t nameEnd = FileNameEnd(a_, restStart);
            std::string rest = a_.substr(restStart, nameEnd - restStart);
            std::string text = "<" + folder + rest + ">";
            a_.replace(from, nameEnd - from, text);
            return from + text.size();
        }
        a_.replace(from, to - from, folder);
        return from + folder.size() + form_.folderPart.size() - 1;
    }

    // A statement without a path: system and library names get M, the editor's own
    // windows and debug files get R, anything else stays as it is.
    std::size_t GivePath(std::size_t afterKeyword, std::size_t end) {
        std::size_t p = afterKeyword;
        while (p < end && IsBlank(a_[p]))
            ++p;
        if (p >= end)
            return end;
        bool quoted = a_[p] == '<' || a_[p] == '"';
        std::size_t nameStart = quoted ? p + 1 : p;
        std::size_t dot = a_.find('.', nameStart);
        if (dot == npos || dot >= end || dot + 1 >= end)
            return end;
        std::string base = a_.substr(nameStart, dot - nameStart);
        bool library = Lower(a_[dot + 1]) == 'l';
        bool system = false;
        for (const char *name : kSystemNames)
            system = system || SameNoCase(base, name);
        bool local =
            !quoted && base.size() >= 4 &&
            ((Lower(base[0]) == 'w' && Lower(base[3]) == 'd') || (Lower(base[0]) == 'd' && Lower(base[3]) == 'u'));
        if (!library && !system && !local)
            return end;
        const std::string &folder = local ? folders_.root : folders_.masm;
        std::string prefix = folder + form_.folderName;
        if (!quoted && HasBlank(prefix)) {
            std::size_t nameEnd = FileNameEnd(a_, nameStart);
            std::string text = "<" + prefix + a_.substr(nameStart, nameEnd - nameStart) + ">";
            a_.replace(nameStart, nameEnd - nameStart, text);
            return nameStart + text.size();
        }
        a_.insert(nameStart, prefix);
        return StatementEnd(a_, nameStart);
    }

    std::string &a_;
    const StatementForm &form_;
    const SetupFolders &folders_;
};

// Statements count only before the data and code: the area ends at the first ".data",
// or without one at the first ".code".
std::size_t StatementAreaEnd(const std::string &text) {
    std::size_t end = Find(text, ".data", 0, text.size());
    if (end == npos)
        end = Find(text, ".code", 0, text.size());
    return end == npos ? text.size() : end;
}

// --- pointer files ---

// A token of a command line: quoted (the quotes are not part of its content) or up to a blank.
struct Token {
    std::size_t start = npos, end = npos; // [start, end) in the text, quotes included
    std::string content;
};

Token TokenAt(const std::string &text, std::size_t at, std::size_t lineEnd) {
    Token token;
    token.start = at;
    if (at < lineEnd && text[at] == '"') {
        std::size_t close = text.find('"', at + 1);
        if (close == npos || close >= lineEnd)
            close = lineEnd;
        token.content = text.substr(at + 1, close - at - 1);
        token.end = std::min(close + 1, lineEnd);
        return token;
    }
    std::size_t end = at;
    while (end < lineEnd && !IsBlank(text[end]))
        ++end;
    token.content = text.substr(at, end - at);
    token.end = end;
    return token;
}

// Quotes a command-line argument that holds a blank, as the build composes them.
std::string CommandArg(const std::string &text) {
    return HasBlank(text) ? "\"" + text + "\"" : text;
}

// The value of "KEY=" at a line start: [valueStart, lineEnd).
bool FindKey(const std::string &text, const std::string &key, std::size_t *valueStart, std::size_t *lineEnd) {
    for (std::size_t at = Find(text, key, 0, text.size()); at != npos; at = Find(text, key, at + 1, text.size())) {
        std::size_t ls = LineStart(text, at);
        bool onlyBlanks = true;
        for (std::size_t i = ls; i < at; ++i)
            onlyBlanks = onlyBlanks && IsBlank(text[i]);
        if (!onlyBlanks)
            continue;
        *valueStart = at + key.size();
        *lineEnd = LineEnd(text, at);
        return true;
    }
    return false;
}

// Replaces the path before the last occurrence of name in the token's content by M.
// Returns the change in length.
long ReplaceTokenPath(std::string &text, const Token &token, const std::string &name, const std::string &masm) {
    std::size_t at = FindBack(token.content, name, 0, token.content.size());
    if (at == npos)
        return 0;
    std::string replacement = CommandArg(masm + token.content.substr(at));
    text.replace(token.start, token.end - token.start, replacement);
    return static_cast<long>(replacement.size()) - static_cast<long>(token.end - token.start);
}

enum class SavedKey { Resource, Assemble, Link };

// One saved-build command. False when it has no MASM32 tool path, which ends the
// work on this pointer file.
bool RewriteSavedCommand(std::string &text, SavedKey which, const std::string &masm) {
    static const char *const kKeys[] = {"R1=", "A1=", "L1="};
    std::size_t vs = 0, ve = 0;
    if (!FindKey(text, kKeys[static_cast<int>(which)], &vs, &ve))
        return true; // a missing key is skipped
    Token tool = TokenAt(text, vs, ve);
    std::size_t bin = FindBack(tool.content, "\\Bin\\", 0, tool.content.size());
    if (bin == npos)
        return false;
    std::string newTool = CommandArg(masm + tool.content.substr(bin + 1));
    text.replace(tool.start, tool.end - tool.start, newTool);
    ve = ve - (tool.end - tool.start) + newTool.size();
    std::size_t toolEnd = tool.start + newTool.size();

    if (which == SavedKey::Link) {
        std::size_t lp = Find(text, "/LIBPATH:", toolEnd, ve);
        if (lp != npos) {
            ReplaceTokenPath(text, TokenAt(text, lp + 9, ve), "Lib", masm);
        } else if (Find(text, "Lib ", toolEnd, ve) == npos && Find(text, "Lib\"", toolEnd, ve) == npos) {
            std::size_t win = Find(text, ":WINDOWS", toolEnd, ve);
            if (win != npos) {
                std::string path = "/LIBPATH:" + CommandArg(masm + "Lib");
                std::size_t at = win + 8;
                if (at < ve && text[at] == ' ')
                    text.insert(at + 1, path + " ");
                else
                    text.insert(at, " " + path);
            }
        }
        return true;
    }
    std::size_t inc = Find(text, " /I ", toolEnd, ve);
    if (inc != npos) {
        ReplaceTokenPath(text, TokenAt(text, inc + 4, ve), "Include", masm);
    } else if (Find(text, "Include", toolEnd, ve) == npos) {
        std::string path = " /I " + CommandArg(masm + "Include");
        if (which == SavedKey::Resource) {
            if (MatchesAt(newTool, newTool.size() - (newTool.back() == '"' ? 4 : 3), "\\rc"))
                text.insert(toolEnd, path);
        } else {
            std::size_t cp = Find(text, "/Cp", toolEnd, ve);
            if (cp != npos && (cp + 3 == ve || IsBlank(text[cp + 3])))
                text.insert(cp + 3, path);
        }
    }
    return true;
}

// The header line's folder: its old root (drive and folders up to the root-relative
// folder) becomes R when the project's folder is one of the editor's.
void RewriteHeaderRoot(std::string &text, const std::string &fileName, const FolderNameList &names,
                       const std::string &root) {
    std::size_t headerEnd = LineEnd(text, 0);
    // The latest of the root-relative folders marks the end of the old root, so an old
    // root that itself holds such a name is taken whole.
    std::size_t t = npos;
    for (const char *folder : kRootRelativeFolders) {
        std::size_t at = FindBack(text, folder, 0, headerEnd);
        if (at != npos && (t == npos || at > t))
            t = at;
    }
    if (t == npos)
        return;
    std::string project = fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    if (project.empty() || names.count(project) == 0)
        return;
    std::size_t start = text.find('\\');
    if (start >= 2 && text[start - 1] == ':' && std::isalpha(static_cast<unsigned char>(text[start - 2])))
        start -= 2;
    text.replace(start, t + 1 - start, root);
}

// Quotes a path for a batch file when cmd would otherwise split or reinterpret it;
// a percent sign is doubled so it is not taken for a variable.
std::string BatchArg(const std::string &path) {
    std::string escaped;
    for (char c : path) {
        escaped += c;
        if (c == '%')
            escaped += '%';
    }
    if (path.find_first_of(" \t&|<>^(),;=%") == npos)
        return escaped;
    return "\"" + escaped + "\"";
}

} // namespace

bool NoCaseLess::operator()(const std::string &a, const std::string &b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

SourceKind SourceKindOf(const std::string &fileName) {
    if (fileName.empty() || fileName[0] == '.')
        return SourceKind::None;
    std::size_t dot = fileName.rfind('.');
    if (dot == npos)
        return SourceKind::None;
    std::string ext = fileName.substr(dot + 1, 3);
    for (char &c : ext)
        c = Lower(c);
    if (ext.compare(0, 2, "rc") == 0)
        return SourceKind::Resource;
    if (ext == "asm" || ext == "inc" || ext.compare(0, 2, "qa") == 0)
        return SourceKind::Assembler;
    return SourceKind::None;
}

std::string RewriteSourceText(const std::string &text, SourceKind kind, PathOption option,
                              const SetupFolders &folders) {
    std::size_t areaEnd = StatementAreaEnd(text);
    std::string area = text.substr(0, areaEnd);
    const StatementForm forms[] = {
        {kind == SourceKind::Resource ? "#include" : "include", "\\include\\", "include\\"},
        {"includelib", "\\lib\\", "lib\\"},
    };
    for (const StatementForm &form : forms) {
        SourceRewriter rewriter(area, form, folders);
        if (option == PathOption::Remove)
            rewriter.RemovePass();
        else
            rewriter.AddPass();
    }
    return area + text.substr(areaEnd);
}

std::string RewritePointerText(const std::string &text, const std::string &fileName, const FolderNameList &names,
                               const SetupFolders &folders) {
    std::string out = text;
    RewriteHeaderRoot(out, fileName, names, folders.root);
    for (SavedKey key : {SavedKey::Resource, SavedKey::Assemble, SavedKey::Link})
        if (!RewriteSavedCommand(out, key, folders.masm))
            break;
    return out;
}

std::string RebuildBatchText(const std::string &rootWithoutDrive, const std::string &masmFolder) {
    const std::string root = rootWithoutDrive.empty() ? "\\" : "\\" + rootWithoutDrive + "\\";
    const std::string &m = masmFolder;
    std::string include = BatchArg(m + "Include");
    std::vector<std::string> lines = {
        "CD " + BatchArg(root + "Programs\\Vantor\\"),
        BatchArg(m + "BIN\\rc") + " /I " + include + " Vantor.rc",
        BatchArg(m + "BIN\\ml") + " /c /coff /Cp /I " + include +
            " Vantor.asm MRUFiles.asm Treeview.asm Listview.asm MenuMaint.asm",
        BatchArg(m + "BIN\\link") + " /SUBSYSTEM:WINDOWS /LIBPATH:" + BatchArg(m + "Lib") +
            " Vantor.obj MRUFiles.obj Treeview.obj Listview.obj MenuMaint.obj Vantor.res",
        "CD " + BatchArg(root),
    };
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\r\n" : "") + lines[i];
    return out;
}

} // namespace vantor
