/*
 * Finds the declarations in MASM source text without assembling it and, separately, the places
 * where a word is used. ScanDeclarations cuts the text into physical lines, drops comments, joins
 * continued lines and hands each statement to a DeclarationScanner, which appends symbols to a
 * single FileDeclarations. The scanner remembers the open procedure, macro and structures from one
 * statement to the next, so statements must reach it in source order. Symbols name their parent by
 * its index in the symbol list, and line numbers count from 0. FindWordUses shares none of this
 * state: it walks the raw text once with its own handling of strings and comments.
 */
#include "code_intelligence/asm_declarations.h"

#include <algorithm>
#include <cstring>

namespace vantor {
namespace {

// Limits the lines added to a first one, so a statement covers up to 65 physical lines. Whatever
// follows is read as a new statement.
constexpr int kMaxJoinedLines = 64; // a runaway continuation stops here
constexpr std::size_t kMaxDeclarationText = 400;

// Folds ASCII letters only, whatever the locale; other bytes come back unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsNameStart(char c) {
    return IsNameChar(c) && !(c >= '0' && c <= '9');
}

// Equal to a lower-case keyword in any case.
bool Is(std::string_view word, const char *keyword) {
    // Only word is folded, so a keyword written with a capital here would never match.
    std::size_t n = std::strlen(keyword);
    if (word.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (Lower(word[i]) != keyword[i])
            return false;
    return true;
}

// The list must end in nullptr, which is what stops the loop.
bool IsOneOf(std::string_view word, const char *const *list) {
    for (; *list; ++list)
        if (Is(word, *list))
            return true;
    return false;
}

const char *const kDataDirectives[] = {"db",    "dw",     "dd",    "dq",     "df",    "dt",    "byte",   "sbyte",
                                       "word",  "sword",  "dword", "sdword", "fword", "qword", "sqword", "tbyte",
                                       "real4", "real8",  "real10", "oword", "xmmword", "ymmword", "ptr", nullptr};
const char *const kProcAttributes[] = {"near",   "far",     "near16", "near32",  "far16",  "far32",
                                       "c",      "stdcall", "syscall", "pascal", "fortran", "basic",
                                       "fastcall", "public", "private", "export", nullptr};
// Each of these opens a block that ENDM closes, so the scanner counts them together with MACRO.
// Without a word here, the ENDM of such a block inside a macro would end the macro too early.
const char *const kRepeatBlocks[] = {"rept", "repeat", "irp", "irpc", "for", "forc", "while", nullptr};
const char *const kTextMacroDirectives[] = {"textequ", "catstr", "substr", "sizestr", "instr", nullptr};
// Second words that make a line something other than a data definition of a user type.
const char *const kNotAType[] = {"equ",   "proc",  "endp",    "proto",  "struct", "struc",  "union",
                                 "ends",  "macro", "typedef", "label",  "segment", "group", "textequ",
                                 "catstr", "substr", "sizestr", "instr", "record", "endm",  nullptr};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Blanks squeezed to one space.
std::string Squeeze(std::string_view s) {
    std::string out;
    out.reserve(std::min(s.size(), kMaxDeclarationText));
    bool blank = false;
    for (char c : Trim(s)) {
        // A pending blank and the character after it are added in one round, so the result can
        // reach 401 characters, one more than the limit.
        if (out.size() >= kMaxDeclarationText)
            break;
        // The blank is only remembered and is written once another character follows. Blanks
        // inside quoted strings are squeezed too.
        if (IsBlank(c)) {
            blank = true;
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The code part of a line: up to a ';' that is not inside a string.
std::string_view CodePart(std::string_view line) {
    // Holds the quote character that opened the string, so the other kind may stand inside it. A
    // doubled quote closes and reopens the string, which leaves a ';' after it still protected.
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            return line.substr(0, i);
        }
    }
    return line;
}

// Splits at commas that stand outside <...>, (...) and strings.
std::vector<std::string> SplitList(std::string_view s) {
    std::vector<std::string> parts;
    int depth = 0;
    char quote = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        // A made-up comma one past the end flushes the last item, even when a bracket is still
        // open there. "<1,2>, 3" gives "<1,2>" and "3"; empty items are dropped.
        char c = i < s.size() ? s[i] : ',';
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '<' || c == '(' || c == '[' || c == '{')
            ++depth;
        else if ((c == '>' || c == ')' || c == ']' || c == '}') && depth > 0)
            --depth;
        else if (c == ',' && (depth == 0 || i == s.size())) {
            std::string part = Squeeze(s.substr(start, i - start));
            if (!part.empty())
                parts.push_back(std::move(part));
            start = i + 1;
        }
    }
    return parts;
}

// A small cursor over one logical line.
struct Cursor {
    // Only a view: the text must outlive the cursor and every word taken from it.
    std::string_view s;
    std::size_t i = 0;

    void SkipBlanks() {
        while (i < s.size() && IsBlank(s[i]))
            ++i;
    }
    bool AtEnd() {
        SkipBlanks();
        return i >= s.size();
    }
    char Peek() {
        SkipBlanks();
        return i < s.size() ? s[i] : '\0';
    }
    // A name, or a directive such as ".code"; empty when none stands here.
    std::string_view Word() {
        SkipBlanks();
        std::size_t start = i;
        if (i < s.size() && (IsNameStart(s[i]) || s[i] == '.'))
            ++i;
        while (i < s.size() && IsNameChar(s[i]))
            ++i;
        return s.substr(start, i - start);
    }
    // Puts i back exactly where it was, before any blanks. Peek and AtEnd do move past blanks,
    // which matters to callers that look at s[i] directly afterwards.
    std::string_view PeekWord() {
        std::size_t keep = i;
        std::string_view w = Word();
        i = keep;
        return w;
    }
    std::string_view Rest() {
        SkipBlanks();
        return s.substr(i);
    }
};

// The text of an EQU <Name> alias, or empty.
std::string AliasOf(std::string_view value) {
    value = Trim(value);
    // Three characters are the least that can hold a name: '<', one letter, '>'. "<POINT>" gives
    // "POINT", while "<dword ptr [x]>" gives nothing, because a blank or bracket is no part of a
    // name.
    if (value.size() < 3 || value.front() != '<' || value.back() != '>')
        return {};
    std::string_view inner = Trim(value.substr(1, value.size() - 2));
    if (inner.empty() || !IsNameStart(inner.front()))
        return {};
    for (char c : inner)
        if (!IsNameChar(c))
            return {};
    return std::string(inner);
}

std::string_view NameBeforeColon(std::string_view item) {
    item = Trim(item);
    std::size_t end = 0;
    // Stops at the first character that cannot be in a name, not just at a colon, so
    // "buf[64]:BYTE" gives "buf".
    while (end < item.size() && IsNameChar(item[end]))
        ++end;
    return item.substr(0, end);
}

// Turns logical lines into symbols. Statement sorts a line by its first word, then by its second;
// the members at the end carry what is still open over to the next line.
class DeclarationScanner {
public:
    explicit DeclarationScanner(FileDeclarations &out) : out_(out) {}

    void Statement(std::string_view line, int lineNo) {
        line_ = line;
        lineNo_ = lineNo;
        Cursor c{line};
        std::string_view first = c.Word();
        if (first.empty())
            return;

        // This test comes before all others, so nothing inside a macro or repeat block is recorded
        // as a declaration. The block's own depth is already 1 here, and the ENDM that brings it
        // to 0 ends the skipping.
        if (macroDepth_ > 0) {
            // A macro body is a template: only its nesting matters.
            std::string_view second = c.PeekWord();
            if (Is(first, "endm"))
                Leave();
            else if (IsOneOf(first, kRepeatBlocks) || Is(second, "macro"))
                ++macroDepth_;
            return;
        }

        // Peek moves the cursor past blanks, so the place right after the first word is kept for
        // the second reading below.
        std::size_t afterFirst = c.i;
        char next = c.Peek();
        if (next == ':' && first.front() != '.') {
            // "@@" is the anonymous label and can be repeated, so it gets no symbol. Other labels
            // become children of the open procedure, or have parent -1 outside one. The rest of
            // the line is not looked at.
            if (first != "@@" && structs_.empty())
                Add(first, SymbolKind::Label, ColumnOf(first), proc_);
            return;
        }
        // Lines that begin with a keyword must be settled before the second word is read;
        // otherwise "include" or "local" would be taken for the name being declared. Dot
        // directives such as ".code" declare nothing.
        if (FirstWordStatement(first, c) || first.front() == '.')
            return;
        c.i = afterFirst;
        // '=' may be used again for the same name, and each assignment adds its own symbol.
        if (next == '=') {
            c.i = line.find('=', afterFirst) + 1;
            Add(first, SymbolKind::Constant, ColumnOf(first), -1);
            return;
        }
        std::string_view second = c.Word();
        if (second.empty())
            return;
        NamedStatement(first, second, c);
    }

private:
    // Works by pointer distance, so word must be a view into line_. Joined lines keep the blanks
    // before their first word, so a name that begins the statement keeps its real column.
    int ColumnOf(std::string_view word) const { return static_cast<int>(word.data() - line_.data()); }

    // Returns an index rather than a pointer, because a later push_back may move the symbols;
    // indexes stay valid as the list only grows.
    int Add(std::string_view name, SymbolKind kind, int column, int parent) {
        Symbol s;
        s.name = std::string(name);
        s.kind = kind;
        s.line = lineNo_;
        s.column = column;
        s.parent = parent;
        s.text = Squeeze(line_);
        out_.symbols.push_back(std::move(s));
        return static_cast<int>(out_.symbols.size() - 1);
    }

    void Leave() {
        // macro_ is -1 for a repeat block outside any macro, so its ENDM ends the skipping without
        // touching a symbol.
        if (--macroDepth_ == 0 && macro_ >= 0) {
            out_.symbols[static_cast<std::size_t>(macro_)].endLine = lineNo_;
            macro_ = -1;
        }
    }

    int StructParent() const { return structs_.empty() ? -1 : structs_.back(); }

    // Statements that a keyword begins.
    bool FirstWordStatement(std::string_view first, Cursor &c) {
        if (Is(first, "include")) {
            std::string_view path = Trim(c.Rest());
            if (path.size() >= 2 && ((path.front() == '<' && path.back() == '>') ||
                                     (path.front() == '"' && path.back() == '"') ||
                                     (path.front() == '\'' && path.back() == '\'')))
                path = Trim(path.substr(1, path.size() - 2));
            if (!path.empty())
                out_.includes.push_back({std::string(path), lineNo_});
            return true;
        }
        if (Is(first, "externdef") || Is(first, "extern") || Is(first, "extrn")) {
            for (const std::string &item : SplitList(c.Rest())) {
                Cursor ic{item};
                std::string_view name = ic.Word();
                // Steps over one language or distance word: in "extern C foo:PROC" the name is
                // "foo" and the type "PROC".
                if (IsOneOf(name, kProcAttributes))
                    name = ic.Word();
                if (!name.empty()) {
                    // name points into the split-off copy of the item, not into line_, so the
                    // column is that of the directive. Every name in one list therefore shares it.
                    int at = Add(name, SymbolKind::Extern, ColumnOf(first), -1);
                    std::string_view rest = ic.Rest();
                    std::size_t colon = rest.find(':');
                    if (colon != std::string_view::npos)
                        out_.symbols[static_cast<std::size_t>(at)].type = Squeeze(rest.substr(colon + 1));
                }
            }
            return true;
        }
        if (Is(first, "local")) {
            if (proc_ < 0)
                return true; // LOCAL in a macro body names macro locals, handled above
            for (const std::string &item : SplitList(c.Rest())) {
                std::string_view name = NameBeforeColon(item);
                if (name.empty())
                    continue;
                int at = Add(name, SymbolKind::Local, ColumnOf(first), proc_);
                std::size_t colon = item.find(':');
                if (colon != std::string::npos)
                    out_.symbols[static_cast<std::size_t>(at)].type = Squeeze(std::string_view(item).substr(colon + 1));
                // Replaces the whole statement that Add stored with this one item, so each local
                // of a list shows its own text.
                out_.symbols[static_cast<std::size_t>(at)].text = Squeeze(item);
            }
            return true;
        }
        if (Is(first, "ends")) {
            PopStruct();
            return true;
        }
        // Pushing the outer index a second time gives the block's ENDS something to pop. Without
        // it, that ENDS would close the outer structure and later fields would lose their parent.
        if (Is(first, "struct") || Is(first, "struc") || Is(first, "union")) {
            // A nameless block nested in a structure: its fields belong to the outer one.
            if (!structs_.empty())
                structs_.push_back(structs_.back());
            return true;
        }
        if (Is(first, "comment"))
            return true; // handled before
        // Reached only outside a macro; it starts the same skipping as a macro body, but with no
        // symbol to close.
        if (IsOneOf(first, kRepeatBlocks)) {
            ++macroDepth_;
            return true;
        }
        return false;
    }

    void PopStruct() {
        if (structs_.empty())
            return; // a segment's ENDS
        int top = structs_.back();
        structs_.pop_back();
        // While the same index is still below, only a nameless inner block has ended. With POINT
        // at index 7 and a UNION inside, the stack is 7, 7: the first ENDS leaves 7 and sets
        // nothing, the second empties it and sets endLine.
        if (top >= 0 && (structs_.empty() || structs_.back() != top))
            out_.symbols[static_cast<std::size_t>(top)].endLine = lineNo_;
    }

    void NamedStatement(std::string_view name, std::string_view second, Cursor &c) {
        const int column = ColumnOf(name);
        if (Is(second, "proc")) {
            if (!structs_.empty())
                return;
            // From here until ENDP, labels and locals take this procedure as their parent.
            proc_ = Add(name, SymbolKind::Procedure, column, -1);
            ProcParameters(c, true);
            return;
        }
        if (Is(second, "endp")) {
            if (proc_ >= 0)
                out_.symbols[static_cast<std::size_t>(proc_)].endLine = lineNo_;
            proc_ = -1;
            return;
        }
        if (Is(second, "proto")) {
            Add(name, SymbolKind::Prototype, column, -1);
            ProcParameters(c, false);
            return;
        }
        if (Is(second, "equ") || IsOneOf(second, kTextMacroDirectives)) {
            int at = Add(name, SymbolKind::Constant, column, -1);
            // "pt EQU <POINT>" gets the type "POINT"; "n EQU 5" gets an empty one.
            out_.symbols[static_cast<std::size_t>(at)].type = AliasOf(c.Rest());
            return;
        }
        if (Is(second, "struct") || Is(second, "struc") || Is(second, "union")) {
            SymbolKind kind = Is(second, "union") ? SymbolKind::Union : SymbolKind::Structure;
            // The parent is read before the push, so a named structure inside another belongs to
            // the outer one.
            int at = Add(name, kind, column, StructParent());
            structs_.push_back(at);
            return;
        }
        if (Is(second, "ends")) {
            PopStruct();
            return;
        }
        if (Is(second, "macro")) {
            macro_ = Add(name, SymbolKind::Macro, column, -1);
            out_.symbols[static_cast<std::size_t>(macro_)].params = SplitList(c.Rest());
            // Set to 1 rather than raised, as this line is reached only when no macro or repeat
            // block is open.
            macroDepth_ = 1;
            return;
        }
        if (Is(second, "typedef")) {
            int at = Add(name, SymbolKind::Typedef, column, -1);
            out_.symbols[static_cast<std::size_t>(at)].type = Squeeze(c.Rest());
            return;
        }
        if (Is(second, "label")) {
            int at = Add(name, SymbolKind::Label, column, proc_);
            out_.symbols[static_cast<std::size_t>(at)].type = std::string(c.Word());
            return;
        }
        if (Is(second, "record")) {
            Add(name, SymbolKind::Typedef, column, -1);
            return;
        }
        const bool inStruct = !structs_.empty();
        if (IsOneOf(second, kDataDirectives)) {
            // "mov byte ptr [x], 0" is an instruction, not data named mov.
            if (Is(second, "ptr") || Is(c.PeekWord(), "ptr"))
                return;
            int at = Add(name, inStruct ? SymbolKind::Field : SymbolKind::Data, column, StructParent());
            out_.symbols[static_cast<std::size_t>(at)].type = std::string(second);
            return;
        }
        if (IsOneOf(second, kNotAType) || second.front() == '.')
            return;
        // name TYPE <...> / {...} / ? / n DUP (...): an instance of a structure or type.
        std::size_t keep = c.i;
        char next = c.Peek();
        bool instance = next == '<' || next == '{' || next == '?';
        // A count before DUP may carry a radix suffix, so all name characters are skipped: in "pts
        // POINT 10h dup (<>)" the word after "10h" is "dup". "mov eax, 5" fails, since a comma
        // follows the second word.
        if (!instance && next >= '0' && next <= '9') {
            while (c.i < c.s.size() && IsNameChar(c.s[c.i]))
                ++c.i;
            instance = Is(c.Word(), "dup");
        }
        c.i = keep;
        if (!instance)
            return;
        int at = Add(name, inStruct ? SymbolKind::Field : SymbolKind::Data, column, StructParent());
        out_.symbols[static_cast<std::size_t>(at)].type = std::string(second);
    }

    // The attributes, USES list and parameters after PROC or PROTO.
    void ProcParameters(Cursor &c, bool isProc) {
        const int owner = static_cast<int>(out_.symbols.size() - 1);
        Symbol &s = out_.symbols.back();
        for (;;) {
            // Skips a <...> group among the attributes; without a closing '>' the rest of the line
            // is given up.
            if (c.Peek() == '<') {
                std::size_t close = c.s.find('>', c.i);
                c.i = close == std::string_view::npos ? c.s.size() : close + 1;
                continue;
            }
            std::size_t keep = c.i;
            std::string_view w = c.Word();
            // "c:DWORD" is a parameter named c, "C :DWORD" the C calling convention.
            if (!w.empty() && IsOneOf(w, kProcAttributes) && !(c.i < c.s.size() && c.s[c.i] == ':'))
                continue;
            c.i = keep;
            break;
        }
        if (isProc && Is(c.PeekWord(), "uses")) {
            c.Word();
            for (;;) {
                std::size_t keep = c.i;
                std::string_view reg = c.Word();
                // The register list has no end mark of its own. It stops at a comma, at the end,
                // or at a word with a colon, which is the first parameter and is handed back:
                // "uses ebx esi a:DWORD" gives two registers.
                if (reg.empty() || c.Peek() == ':') {
                    c.i = keep;
                    break;
                }
                s.uses.emplace_back(reg);
            }
        }
        if (c.Peek() == ',')
            ++c.i;
        s.params = SplitList(c.Rest());
        // A prototype keeps its parameters only as text in params; symbols of their own are for
        // procedures.
        if (!isProc)
            return;
        for (const std::string &p : s.params) {
            std::string_view name = NameBeforeColon(p);
            if (name.empty())
                continue;
            Symbol param;
            param.name = std::string(name);
            param.kind = SymbolKind::Parameter;
            param.line = lineNo_;
            param.column = ColumnOf(out_.symbols[static_cast<std::size_t>(owner)].name);
            param.parent = owner;
            param.text = p;
            std::size_t colon = p.find(':');
            if (colon != std::string::npos)
                param.type = Squeeze(std::string_view(p).substr(colon + 1));
            out_.symbols.push_back(std::move(param));
        }
    }

    FileDeclarations &out_;
    std::string_view line_;
    // Index of the open procedure, or -1 outside PROC and ENDP.
    int lineNo_ = 0;
    int proc_ = -1;
    // Index of the macro whose body is being skipped, or -1, also within a repeat block that
    // stands alone.
    int macro_ = -1;
    int macroDepth_ = 0;
    // Open structures as symbol indexes, innermost last. The same index twice in a row stands for
    // a nameless block.
    std::vector<int> structs_;
};

// Splits text into physical lines; CR LF, LF and CR all end one.
class LineReader {
public:
    explicit LineReader(std::string_view text) : t_(text) {}
    bool Next(std::string_view &line) {
        // Empty text still gives one empty line, and so does the place after a final line break:
        // "a\n" reads as "a" and "".
        if (at_ > t_.size() || (at_ == t_.size() && ended_))
            return false;
        std::size_t end = at_;
        while (end < t_.size() && t_[end] != '\r' && t_[end] != '\n')
            ++end;
        line = t_.substr(at_, end - at_);
        // Steps onto the LF so that the pair counts as one break; otherwise line numbers would run
        // ahead in CR LF text.
        if (end < t_.size() && t_[end] == '\r' && end + 1 < t_.size() && t_[end + 1] == '\n')
            ++end;
        ended_ = end >= t_.size();
        at_ = end + 1;
        ++number_;
        return true;
    }
    // The index from 0 of the line last returned; valid only after Next has succeeded.
    int Number() const { return number_ - 1; }

private:
    std::string_view t_;
    std::size_t at_ = 0;
    int number_ = 0;
    bool ended_ = false;
};

// The delimiter of a COMMENT directive at the start of code, or 0.
char CommentDelimiter(std::string_view code, std::size_t *after) {
    Cursor c{code};
    if (!Is(c.Word(), "comment"))
        return 0;
    char d = c.Peek();
    // Without a delimiter this is no block, and after is left unset. The line then reaches the
    // scanner, which ignores it.
    if (!d)
        return 0;
    *after = c.i + 1;
    return d;
}

} // namespace

const char *SymbolKindName(SymbolKind kind) {
    switch (kind) {
    case SymbolKind::Procedure: return "proc";
    case SymbolKind::Prototype: return "proto";
    case SymbolKind::Constant: return "equ";
    case SymbolKind::Structure: return "struct";
    case SymbolKind::Union: return "union";
    case SymbolKind::Field: return "field";
    case SymbolKind::Macro: return "macro";
    case SymbolKind::Typedef: return "typedef";
    case SymbolKind::Data: return "data";
    case SymbolKind::Label: return "label";
    case SymbolKind::Extern: return "extern";
    case SymbolKind::Local: return "local";
    case SymbolKind::Parameter: return "param";
    }
    // Reached only by a value that matches no case.
    return "";
}

// Agrees with LowerName: two names are the same here exactly when their lowered forms are equal.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::string LowerName(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        c = Lower(c);
    return out;
}

FileDeclarations ScanDeclarations(std::string_view text) {
    FileDeclarations out;
    DeclarationScanner scanner(out);
    LineReader reader(text);
    std::string_view line;
    std::string joined;
    char commentEnd = 0;
    while (reader.Next(line)) {
        // Text after the closing delimiter on its line still belongs to the comment, so the whole
        // line is skipped.
        if (commentEnd) {
            if (line.find(commentEnd) != std::string_view::npos)
                commentEnd = 0;
            continue;
        }
        const int first = reader.Number();
        std::string_view code = CodePart(line);
        std::size_t after = 0;
        // The search starts behind the opening delimiter, or that one would be found as its own
        // end. It runs over the full line, not just the code part, because a ';' inside the block
        // is plain text.
        if (char d = CommentDelimiter(code, &after)) {
            // The block ends on the line that holds the delimiter again.
            if (line.find(d, static_cast<std::size_t>(code.data() - line.data()) + after) == std::string_view::npos)
                commentEnd = d;
            continue;
        }
        std::string_view trimmed = Trim(code);
        if (trimmed.empty())
            continue;
        // A trailing comma continues a statement just as a backslash does, which lets parameter
        // lists run over several lines. Trailing blanks and comments are already gone, so
        // "a:DWORD, ; first" continues too.
        const bool continues = trimmed.back() == '\\' || trimmed.back() == ',';
        if (!continues) {
            scanner.Statement(code, first);
            continue;
        }
        // Starts at the line's beginning to keep columns right, and ends at the continuation mark
        // so that back() finds it.
        joined.assign(code.data(), trimmed.data() + trimmed.size() - code.data());
        for (int n = 0; n < kMaxJoinedLines; ++n) {
            // The backslash is only a mark and is blanked; a comma stays, as it separates list
            // items.
            if (joined.back() == '\\')
                joined.back() = ' ';
            std::string_view more;
            if (!reader.Next(more))
                break;
            std::string_view moreCode = Trim(CodePart(more));
            joined += ' ';
            joined.append(moreCode.data(), moreCode.size());
            // A blank or comment-only line ends the statement and is used up by it.
            if (moreCode.empty() || (moreCode.back() != '\\' && moreCode.back() != ','))
                break;
        }
        // Reported under the first physical line, even for names that stand on a later one.
        scanner.Statement(joined, first);
    }
    return out;
}

// Finds whole words in any case, outside strings and comments, and appends them to out without
// clearing it. Unlike the scanner it also looks inside macro bodies.
void FindWordUses(std::string_view text, std::string_view name, std::vector<WordUse> &out) {
    if (name.empty())
        return;
    const char lead = Lower(name.front());
    int line = 0;
    std::size_t lineStart = 0;
    char quote = 0;
    char commentEnd = 0;
    bool lineFirstWord = true; // no word seen yet on this line
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        char c = text[i];
        // Line breaks are handled before comments and strings, so that line and lineStart stay
        // right inside a COMMENT block. An unclosed string ends here, while commentEnd lasts
        // across lines.
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n')
                ++i;
            ++i;
            ++line;
            lineStart = i;
            quote = 0;
            lineFirstWord = true;
            continue;
        }
        if (commentEnd) {
            if (c == commentEnd)
                commentEnd = 0; // the rest of that line is still the comment's
            if (!commentEnd) {
                while (i < n && text[i] != '\r' && text[i] != '\n')
                    ++i;
            } else {
                ++i;
            }
            continue;
        }
        if (quote) {
            if (c == quote)
                quote = 0;
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            ++i;
            continue;
        }
        if (c == ';') {
            while (i < n && text[i] != '\r' && text[i] != '\n')
                ++i;
            continue;
        }
        if (!IsNameChar(c)) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < n && IsNameChar(text[i]))
            ++i;
        std::string_view word = text.substr(start, i - start);
        // COMMENT opens a block only as the first word of a line and with a delimiter on that same
        // line. Otherwise it is an ordinary word and may itself be a match.
        if (lineFirstWord && Is(word, "comment")) {
            std::size_t j = i;
            while (j < n && IsBlank(text[j]))
                ++j;
            if (j < n && text[j] != '\r' && text[j] != '\n') {
                commentEnd = text[j];
                i = j + 1;
                lineFirstWord = false;
                continue;
            }
        }
        lineFirstWord = false;
        // Comparing the first letter is a cheap way to turn down other words before the full
        // comparison.
        if (Lower(word.front()) == lead && SameName(word, name))
            out.push_back({line, static_cast<int>(start - lineStart)});
    }
}

} // namespace vantor
