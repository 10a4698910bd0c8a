/*
 * Builds the new text by copying the untouched stretches between replacements and each new text in
 * turn, into a buffer reserved beforehand for the largest possible result.
 */
#include "search/replace_pass.h"

namespace vantor {

ReplacedText ApplyReplacements(std::string_view text, long base, const std::vector<Replacement> &list) {
    ReplacedText out;
    const long size = static_cast<long>(text.size());
    std::size_t grow = 0;
    for (const Replacement &r : list)
        grow += r.text.size();
    out.text.reserve(text.size() + grow);
    long at = 0; // next character of text not yet copied
    for (const Replacement &r : list) {
        const long start = r.start - base, end = r.end - base;
        // One test against at catches both a start before the span and an overlap. With base 100,
        // [105, 108) is applied and [106, 110) skipped, since 6 is below 8.
        if (start < at || end < start || end > size) {
            ++out.skipped;
            continue;
        }
        out.text.append(text.data() + at, static_cast<std::size_t>(start - at));
        out.text += r.text;
        at = end;
        ++out.applied;
    }
    out.text.append(text.data() + at, static_cast<std::size_t>(size - at));
    return out;
}

SpanOf ReplacementSpan(const std::vector<Replacement> &list) {
    if (list.empty())
        return {};
    return SpanOf{list.front().start, list.back().end};
}

} // namespace vantor
