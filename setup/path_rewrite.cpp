#include "setup/path_rewrite.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vantor {
namespace {

constexpr std::size_t npos = std::string::npos;

const char *const kRootRelativeFolders[] = {"\\Programs\\", "\\Projects\\", "\\Addins\\"};

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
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


bool HasBlank(const std::string &s) {
    return s.find_first_of(" \t") != npos;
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
