// One search of a text, literal or by regular expression, with the options the find
// dialogs offer; used by Find in Files and by the single-document dialogs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/regex.h"
#include "search/replace_pass.h"

namespace vantor {

struct SearchQuery {
    std::string text;
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
};

struct MatchSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

class TextMatcher {
public:
    // False with a message when the expression is not valid (or the text is empty).
    bool Prepare(const SearchQuery &query, std::string *error);
    const SearchQuery &Query() const { return query_; }

    // The leftmost match in [from, end) of text; groups (regular expressions) holds the
    // group positions afterwards. budget as Regex::Search.
    Regex::Status Next(std::string_view text, std::size_t from, std::size_t end, MatchSpan &match,
                       std::vector<long> *groups = nullptr, std::uint64_t budget = 0,
                       const std::atomic<bool> *cancel = nullptr) const;

    // What replaces a match: the template with $ groups expanded, or the text as given.
    std::string Replacement(std::string_view with, std::string_view text, const std::vector<long> &groups) const;

private:
    bool Verify(std::string_view text, std::size_t at) const;
    std::size_t FindLiteral(std::string_view text, std::size_t from, std::size_t end) const;

    SearchQuery query_;
    Regex regex_;
    std::string needle_; // folded to lower case unless the case must match
    std::size_t skip_[256] = {};
};

// Regular expressions in the single-document find and replace, with the ranges of the
// edit control's extended find.
class DocumentRegex {
public:
    // Steps one search may take before it gives up (a few per byte is usual).
    static constexpr std::uint64_t kBudget = 100000000;

    // Compiles when the pattern or the options changed. False with a message when invalid.
    bool Prepare(const std::string &pattern, bool matchCase, bool wholeWord, std::string *error);
    // Forward: the leftmost match in [min, max] (max -1: to the end). Backward: the last
    // match in [max, min] that starts before min (max -1: from 0). start -1 when none.
    MatchSpan Find(std::string_view text, long min, long max, bool down, bool &found);
    // The replacement template with the groups of the match at [start, end).
    std::string Expand(std::string_view text, long start, long end, const std::string &with) const;
    // The last search went over its budget.
    bool TooComplex() const { return tooComplex_; }

private:
    TextMatcher matcher_;
    std::string pattern_;
    bool matchCase_ = false, wholeWord_ = false, ready_ = false, tooComplex_ = false;
};

// Every match of [from, end) with its replacement, in order and not overlapping; an empty
// match moves the search on by one byte. False when a regular expression ran over its
// budget (edits then holds what was found before).
bool CollectReplacements(const TextMatcher &matcher, std::string_view text, std::size_t from, std::size_t end,
                         std::string_view with, std::vector<Replacement> &edits, std::uint64_t budget = 0);

} // namespace vantor
