#include "codeedit/search.h"

#include "codeedit/words.h"

namespace codeedit {

namespace {
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool MatchAt(const Document& doc, Pos at, std::string_view what, bool matchCase) {
    for (std::size_t i = 0; i < what.size(); ++i) {
        char c = doc.CharAt(at + static_cast<Pos>(i));
        if (matchCase ? c != what[i] : Fold(c) != Fold(what[i]))
            return false;
    }
    return true;
}

bool WholeWordAt(const Document& doc, Pos at, Pos end) {
    return (at == 0 || !IsWordChar(doc.CharAt(at - 1))) && (end >= doc.Length() || !IsWordChar(doc.CharAt(end)));
}
} // namespace

FindResult FindText(const Document& doc, std::string_view what, Pos from, Pos to, unsigned flags) {
    FindResult none;
    Pos len = doc.Length();
    Pos n = static_cast<Pos>(what.size());
    if (n == 0)
        return none;
    bool matchCase = (flags & kFindMatchCase) != 0;
    bool whole = (flags & kFindWholeWord) != 0;
    if (from < 0)
        from = 0;
    if (from > len)
        from = len;
    if (flags & kFindDown) {
        if (to < 0 || to > len)
            to = len;
        for (Pos at = from; at + n <= to; ++at)
            if (MatchAt(doc, at, what, matchCase) && (!whole || WholeWordAt(doc, at, at + n)))
                return {at, at + n};
    } else {
        if (to < 0)
            to = 0;
        for (Pos at = from - n; at >= to; --at)
            if (MatchAt(doc, at, what, matchCase) && (!whole || WholeWordAt(doc, at, at + n)))
                return {at, at + n};
    }
    return none;
}

} // namespace codeedit
