/*
 * Finds a query in bytes, either as literal text through a shift table or a memchr scan, or
 * through the Regex machine. Prepare must succeed first, since it builds the needle and table or
 * compiles the pattern that Next then reads. Next yields one match at a time; CollectReplacements
 * walks a range with it and pairs each match with its new text. DocumentRegex keeps a compiled
 * pattern between calls and adds searching backward and expanding a template for a known match.
 */
#include "search/text_matcher.h"

#include <algorithm>
#include <cstring>

namespace vantor {

namespace {

inline unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

} // namespace

bool TextMatcher::Prepare(const SearchQuery &query, std::string *error) {
    query_ = query;
    needle_.clear();
    if (query.text.empty()) {
        if (error)
            *error = "nothing to search for";
        return false;
    }
    if (query.regex)
        return regex_.Compile(query.text, !query.matchCase, error, query.wholeWord);
    needle_ = query.text;
    if (!query.matchCase)
        for (char &c : needle_)
            c = static_cast<char>(Fold(static_cast<unsigned char>(c)));
    // Horspool's shift table over the (folded) needle.
    const std::size_t n = needle_.size();
    for (std::size_t &s : skip_)
        s = n;
    // The last byte is left out, or its shift could be 0 and the search would stand still. For
    // "abcab", a gets 1, c gets 2 and b gets 3 from its earlier place; the other bytes keep 5.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        unsigned char c = static_cast<unsigned char>(needle_[i]);
        skip_[c] = n - 1 - i;
        if (!query.matchCase && c >= 'a' && c <= 'z')
            skip_[c - 32] = n - 1 - i;
    }
    // With both cases alike, FindLiteral can look up the raw text byte without folding it.
    if (!query.matchCase)
        for (int c = 'A'; c <= 'Z'; ++c)
            skip_[c] = skip_[c + 32];
    return true;
}

// Looks at the whole text, beyond the range searched, so a word cut by the range's edge is still
// seen as one.
bool TextMatcher::Verify(std::string_view text, std::size_t at) const {
    if (!query_.wholeWord)
        return true;
    std::size_t end = at + needle_.size();
    if (at > 0 && IsEditorWordByte(static_cast<unsigned char>(text[at - 1])))
        return false;
    return end >= text.size() || !IsEditorWordByte(static_cast<unsigned char>(text[end]));
}

std::size_t TextMatcher::FindLiteral(std::string_view text, std::size_t from, std::size_t end) const {
    const std::size_t n = needle_.size();
    const char *h = text.data();
    // The order matters: end - n would wrap round if end were below n.
    if (n == 0 || end < n || from > end - n)
        return std::string_view::npos;
    if (query_.matchCase && n >= 3) {
        // Horspool: a common first byte ('[' in operands) does not slow it down.
        const unsigned char lastByte = static_cast<unsigned char>(needle_[n - 1]);
        for (std::size_t i = from; i + n <= end;) {
            const unsigned char c = static_cast<unsigned char>(h[i + n - 1]);
            if (c == lastByte && std::memcmp(h + i, needle_.data(), n - 1) == 0)
                return i;
            i += skip_[c];
        }
        return std::string_view::npos;
    }
    if (query_.matchCase) {
        // memchr on the first byte and a compare: the C library's scan is the fast part.
        const char first = needle_[0];
        std::size_t i = from;
        const std::size_t last = end - n;
        while (i <= last) {
            // Scans only places where a whole needle still fits, so the compare stays below end.
            const void *p = std::memchr(h + i, first, last - i + 1);
            if (!p)
                return std::string_view::npos;
            i = static_cast<std::size_t>(static_cast<const char *>(p) - h);
            if (std::memcmp(h + i, needle_.data(), n) == 0)
                return i;
            ++i;
        }
        return std::string_view::npos;
    }
    const unsigned char lastByte = static_cast<unsigned char>(needle_[n - 1]);
    for (std::size_t i = from; i + n <= end;) {
        unsigned char c = Fold(static_cast<unsigned char>(h[i + n - 1]));
        if (c == lastByte) {
            std::size_t k = 0;
            while (k + 1 < n && Fold(static_cast<unsigned char>(h[i + k])) == static_cast<unsigned char>(needle_[k]))
                ++k;
            if (k + 1 >= n)
                return i;
        }
        i += skip_[static_cast<unsigned char>(h[i + n - 1])];
    }
    return std::string_view::npos;
}

// match is set only on Found. budget and cancel act on regex searches alone; a literal search runs
// to its end.
Regex::Status TextMatcher::Next(std::string_view text, std::size_t from, std::size_t end, MatchSpan &match,
                                std::vector<long> *groups, std::uint64_t budget,
                                const std::atomic<bool> *cancel) const {
    if (end > text.size())
        end = text.size();
    if (query_.regex) {
        std::vector<long> local;
        std::vector<long> &g = groups ? *groups : local;
        Regex::Status status = regex_.Search(text, from, end, g, groups != nullptr, budget, cancel);
        if (status == Regex::Status::Found)
            match = MatchSpan{static_cast<std::size_t>(g[0]), static_cast<std::size_t>(g[1])};
        return status;
    }
    for (std::size_t at = from;;) {
        std::size_t found = FindLiteral(text, at, end);
        if (found == std::string_view::npos)
            return Regex::Status::NotFound;
        if (Verify(text, found)) {
            match = MatchSpan{found, found + needle_.size()};
            if (groups)
                *groups = {static_cast<long>(match.start), static_cast<long>(match.end)};
            return Regex::Status::Found;
        }
        // One byte on, not past the rejected place's end, since an accepted match may overlap it.
        at = found + 1;
    }
}

std::string TextMatcher::Replacement(std::string_view with, std::string_view text,
                                     const std::vector<long> &groups) const {
    if (!query_.regex)
        return std::string(with);
    return ExpandReplacement(with, text, groups);
}

// Appends to edits in ascending order without overlap, as ApplyReplacements needs. On false, edits
// keeps the matches found before the search gave up.
bool CollectReplacements(const TextMatcher &matcher, std::string_view text, std::size_t from, std::size_t end,
                         std::string_view with, std::vector<Replacement> &edits, std::uint64_t budget) {
    std::vector<long> groups;
    MatchSpan m;
    std::size_t at = from;
    while (at <= end) {
        Regex::Status status = matcher.Next(text, at, end, m, &groups, budget);
        if (status == Regex::Status::TooComplex)
            return false;
        if (status != Regex::Status::Found)
            break;
        edits.push_back(Replacement{static_cast<long>(m.start), static_cast<long>(m.end), matcher.Replacement(with, text, groups)});
        // An empty match moves on one byte, or the loop would find it for ever. x* on "ab" gives
        // empty matches at 0, 1 and 2; then at is 3 and the loop ends.
        at = m.end > m.start ? m.end : m.end + 1;
    }
    return true;
}

bool DocumentRegex::Prepare(const std::string &pattern, bool matchCase, bool wholeWord, std::string *error) {
    // A pattern that failed is compiled again, so its message is set each time.
    if (ready_ && pattern == pattern_ && matchCase == matchCase_ && wholeWord == wholeWord_)
        return true;
    pattern_ = pattern;
    matchCase_ = matchCase;
    wholeWord_ = wholeWord;
    ready_ = matcher_.Prepare({pattern, matchCase, wholeWord, true}, error);
    return ready_;
}

// Going down, the range is min to max, a negative max meaning the text's end. Backward, min is the
// upper end and max the lower, and the range is read forward while the last match is kept: with
// two-byte matches at 3, 10 and 20, min 15 and max -1 give the one at 10.
MatchSpan DocumentRegex::Find(std::string_view text, long min, long max, bool down, bool &found) {
    found = false;
    tooComplex_ = false;
    MatchSpan best;
    if (!ready_)
        return best;
    const long length = static_cast<long>(text.size());
    std::size_t from, end;
    if (down) {
        from = static_cast<std::size_t>(std::max(0L, min));
        end = static_cast<std::size_t>(max < 0 || max > length ? length : max);
    } else {
        from = static_cast<std::size_t>(max < 0 ? 0 : std::min(max, length));
        end = static_cast<std::size_t>(std::max(0L, std::min(min, length)));
    }
    if (from > end)
        return best;
    MatchSpan m;
    for (std::size_t at = from; at <= end;) {
        Regex::Status status = matcher_.Next(text, at, end, m, nullptr, kBudget);
        if (status == Regex::Status::TooComplex) {
            tooComplex_ = true;
            // An earlier match may not be the last one before min, so it is not returned.
            found = false;
            return MatchSpan{};
        }
        if (status != Regex::Status::Found)
            break;
        if (down) {
            found = true;
            return m;
        }
        if (m.start >= end && end > from) // backward: a match must start before min
            break;
        best = m;
        found = true;
        at = m.end > m.start ? m.end : m.end + 1;
    }
    return best;
}

std::string DocumentRegex::Expand(std::string_view text, long start, long end, const std::string &with) const {
    std::vector<long> groups;
    MatchSpan m;
    // The match is searched again within its own span to get its groups, with the full text as
    // context. The sign tests come first because a negative long would become a huge size_t; if no
    // match begins at start, the template comes back unexpanded.
    if (!ready_ || start < 0 || end < start ||
        matcher_.Next(text, static_cast<std::size_t>(start), static_cast<std::size_t>(end), m, &groups, kBudget) !=
            Regex::Status::Found ||
        m.start != static_cast<std::size_t>(start))
        return with;
    return matcher_.Replacement(with, text, groups);
}

} // namespace vantor
