// Building a text with many replacements in one pass, so that a Replace All or a
// whole-document rewrite becomes a single edit (and a single undo step) of the control.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Replace the characters [start, end) by text. Positions are those of the original text.
struct Replacement {
    long start = 0;
    long end = 0;
    std::string text;
};

struct ReplacedText {
    std::string text; // the new text of the span handed in
    int applied = 0;  // replacements made
    int skipped = 0;  // out of order, overlapping or outside the span
};

// text is the span of the document that starts at position base. Replacements must be in
// ascending order and must not overlap; any that does not fit is skipped, not guessed at.
ReplacedText ApplyReplacements(std::string_view text, long base, const std::vector<Replacement> &list);

// The smallest span that holds every replacement of an ascending list: [first start, last end).
// Empty list: {0, 0}.
struct SpanOf {
    long start = 0;
    long end = 0;
};
SpanOf ReplacementSpan(const std::vector<Replacement> &list);

} // namespace vantor
