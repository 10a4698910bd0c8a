#include "codeedit/words.h"

namespace codeedit {

bool IsWordChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '@' ||
           u == '$' || u == '?' || u >= 0x80;
}

CharClass ClassOf(char c) {
    if (c == '\r' || c == '\n')
        return CharClass::LineBreak;
    if (c == ' ' || c == '\t')
        return CharClass::Space;
    return IsWordChar(c) ? CharClass::Word : CharClass::Punctuation;
}

TextRange WordAt(const Document& doc, Pos pos) {
    Pos len = doc.Length();
    if (pos < 0)
        pos = 0;
    if (pos > len)
        pos = len;
    // At a line end or the text's end the run to the left is meant.
    if (pos > 0 && (pos == len || doc.CharAt(pos) == '\r') && doc.CharAt(pos - 1) != '\r')
        --pos;
    if (pos >= len)
        return {len, len};
    CharClass cls = ClassOf(doc.CharAt(pos));
    if (cls == CharClass::LineBreak)
        return {pos, pos + 1};
    Pos start = pos, end = pos + 1;
    while (start > 0 && ClassOf(doc.CharAt(start - 1)) == cls)
        --start;
    while (end < len && ClassOf(doc.CharAt(end)) == cls)
        ++end;
    return {start, end};
}

Pos NextWordStart(const Document& doc, Pos pos) {
    Pos len = doc.Length();
    if (pos < 0)
        pos = 0;
    if (pos >= len)
        return len;
    CharClass cls = ClassOf(doc.CharAt(pos));
    if (cls == CharClass::LineBreak)
        return pos + 1;
    if (cls != CharClass::Space)
        while (pos < len && ClassOf(doc.CharAt(pos)) == cls)
            ++pos;
    while (pos < len && ClassOf(doc.CharAt(pos)) == CharClass::Space)
        ++pos;
    return pos;
}

Pos PreviousWordStart(const Document& doc, Pos pos) {
    Pos len = doc.Length();
    if (pos > len)
        pos = len;
    if (pos <= 0)
        return 0;
    while (pos > 0 && ClassOf(doc.CharAt(pos - 1)) == CharClass::Space)
        --pos;
    if (pos == 0)
        return 0;
    CharClass cls = ClassOf(doc.CharAt(pos - 1));
    if (cls == CharClass::LineBreak)
        return pos - 1;
    while (pos > 0 && ClassOf(doc.CharAt(pos - 1)) == cls)
        --pos;
    return pos;
}

} // namespace codeedit
