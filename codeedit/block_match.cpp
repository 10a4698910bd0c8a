#include "codeedit/block_match.h"

#include <cctype>
#include <string>

namespace codeedit {
namespace {

enum class Block { None, Proc, Macro, Struct, If, While, Repeat };

struct LineBlock {
    Block kind = Block::None;
    bool opens = false;
};

bool Same(const std::string& word, const char* name) {
    std::size_t i = 0;
    for (; name[i]; ++i)
        if (i >= word.size() || std::toupper(static_cast<unsigned char>(word[i])) != name[i])
            return false;
    return i == word.size();
}

bool IsNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '@' || c == '$' || c == '?' || c == '.' || u >= 0x80;
}

// The first two words of a line, before any comment.
void FirstWords(const std::string& text, std::string& first, std::string& second) {
    first.clear();
    second.clear();
    std::size_t i = 0;
    for (std::string* word : {&first, &second}) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i < text.size() && text[i] == ':') // a label's colon before the directive
            ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        while (i < text.size() && IsNameChar(text[i]))
            word->push_back(text[i++]);
        if (word->empty())
            return;
    }
}

LineBlock Classify(const std::string& text) {
    std::string a, b;
    FirstWords(text, a, b);
    if (Same(a, ".IF"))
        return {Block::If, true};
    if (Same(a, ".ENDIF"))
        return {Block::If, false};
    if (Same(a, ".WHILE"))
        return {Block::While, true};
    if (Same(a, ".ENDW"))
        return {Block::While, false};
    if (Same(a, ".REPEAT"))
        return {Block::Repeat, true};
    if (Same(a, ".UNTIL") || Same(a, ".UNTILCXZ"))
        return {Block::Repeat, false};
    if (Same(a, "ENDM"))
        return {Block::Macro, false};
    // Repeat blocks of the macro language end with ENDM too.
    if (Same(a, "REPT") || Same(a, "REPEAT") || Same(a, "IRP") || Same(a, "IRPC") || Same(a, "FOR") ||
        Same(a, "FORC") || Same(a, "WHILE"))
        return {Block::Macro, true};
    if (Same(b, "PROC"))
        return {Block::Proc, true};
    if (Same(b, "ENDP"))
        return {Block::Proc, false};
    if (Same(b, "MACRO"))
        return {Block::Macro, true};
    // Segments close with ENDS as structures do.
    if (Same(b, "STRUCT") || Same(b, "STRUC") || Same(b, "UNION") || Same(b, "SEGMENT"))
        return {Block::Struct, true};
    if (Same(b, "ENDS"))
        return {Block::Struct, false};
    return {};
}

bool IsOpening(char c) { return c == '(' || c == '[' || c == '<'; }
char PartnerOf(char c) {
    switch (c) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '<': return '>';
    case '>': return '<';
    default: return 0;
    }
}

// Marks the characters of a line that are code: not in a comment or a quoted string.
void CodeMask(const std::string& text, std::string& mask) {
    mask.assign(text.size(), 1);
    char quote = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (quote) {
            mask[i] = 0;
            if (ch == quote)
                quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
            mask[i] = 0;
        } else if (ch == ';') {
            for (std::size_t k = i; k < text.size(); ++k)
                mask[k] = 0;
            return;
        }
    }
}

// Looks for the partner of the bracket at `at`, line by line so comments can be skipped.
Pos FindPartner(const Document& doc, Pos at, Pos reach) {
    const char self = doc.CharAt(at), partner = PartnerOf(self);
    const bool forward = IsOpening(self);
    int depth = 0;
    Pos line = doc.LineFromPosition(at);
    std::string mask;
    for (;;) {
        const std::string text = doc.GetLineText(line);
        const Pos start = doc.LineStart(line);
        CodeMask(text, mask);
        const Pos n = static_cast<Pos>(text.size());
        Pos i = line == doc.LineFromPosition(at) ? at - start : (forward ? 0 : n - 1);
        for (; forward ? i < n : i >= 0; forward ? ++i : --i) {
            if (start + i < at - reach || start + i > at + reach)
                return -1;
            if (!mask[static_cast<std::size_t>(i)])
                continue;
            char ch = text[static_cast<std::size_t>(i)];
            if (ch == self)
                ++depth;
            else if (ch == partner && --depth == 0)
                return start + i;
        }
        line += forward ? 1 : -1;
        if (line < 0 || line >= doc.LineCount())
            return -1;
    }
}

bool IsCodeBracketAt(const Document& doc, Pos pos) {
    if (pos < 0 || pos >= doc.Length() || !PartnerOf(doc.CharAt(pos)))
        return false;
    Pos line = doc.LineFromPosition(pos);
    std::string mask;
    CodeMask(doc.GetLineText(line), mask);
    return mask[static_cast<std::size_t>(pos - doc.LineStart(line))] != 0;
}

} // namespace

BracePair MatchBrace(const Document& doc, Pos caret, Pos reach) {
    for (Pos at : {caret - 1, caret}) {
        if (!IsCodeBracketAt(doc, at))
            continue;
        Pos other = FindPartner(doc, at, reach);
        if (other < 0)
            continue;
        return IsOpening(doc.CharAt(at)) ? BracePair{at, other} : BracePair{other, at};
    }
    return {};
}

Pos MatchBlock(const Document& doc, Pos line) {
    if (line < 0 || line >= doc.LineCount())
        return -1;
    const LineBlock self = Classify(doc.GetLineText(line));
    if (self.kind == Block::None)
        return -1;
    const int step = self.opens ? 1 : -1;
    int depth = 0;
    for (Pos l = line; l >= 0 && l < doc.LineCount(); l += step) {
        LineBlock b = l == line ? self : Classify(doc.GetLineText(l));
        if (b.kind != self.kind)
            continue;
        depth += b.opens == self.opens ? 1 : -1;
        if (depth == 0)
            return l;
    }
    return -1;
}

} // namespace codeedit
