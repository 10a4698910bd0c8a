// Finding text in a document, with the flags and ranges of a rich edit control's
// extended find.
#pragma once
#include <string_view>

#include "codeedit/document.h"

namespace codeedit {

enum FindFlags : unsigned {
    kFindDown = 1,      // forward from `from`; else backward from `from`
    kFindWholeWord = 2, // the match is neither preceded nor followed by a word character
    kFindMatchCase = 4, // else ASCII letters match either case
};

struct FindResult {
    Pos start = -1; // -1: not found
    Pos end = -1;
};

// Forward: the match lies in [from, to] (to -1 means the end of the text).
// Backward: the match lies in [to, from] and the one nearest `from` is taken (to -1 means 0).
FindResult FindText(const Document& doc, std::string_view what, Pos from, Pos to, unsigned flags);

} // namespace codeedit
