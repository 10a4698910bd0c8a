#include "search/file_search.h"

#include <algorithm>
#include <cstring>

namespace vantor {

namespace {

constexpr std::size_t kBinaryProbe = 8192;
constexpr std::size_t kShownBefore = 60; // of a long line, this much before the match is shown
constexpr std::size_t kShownMax = 240;
constexpr int kMaxDepth = 64;            // folder depth; deeper trees are links going round

inline unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

bool EqualNoCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Fold(static_cast<unsigned char>(x)) == Fold(static_cast<unsigned char>(y));
           });
}

bool LessNoCase(const std::string &a, const std::string &b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Fold(static_cast<unsigned char>(x)) < Fold(static_cast<unsigned char>(y));
    });
}

// The line of a match as the results pane shows it.
void ShowLine(std::string_view line, std::size_t column, std::size_t length, SearchHit &hit) {
    std::size_t begin = 0;
    while (begin < line.size() && begin < column && (line[begin] == ' ' || line[begin] == '\t'))
        ++begin;
    if (column > begin + kShownBefore)
        begin = column - kShownBefore;
    std::size_t end = std::min(line.size(), begin + kShownMax);
    end = std::max(end, std::min(line.size(), column + std::min(length, kShownMax)));
    hit.text.assign(line.substr(begin, end - begin));
    for (char &c : hit.text)
        if (c == '\t' || c == '\0')
            c = ' ';
    hit.shownStart = column - begin;
    hit.shownLength = std::min(length, hit.text.size() - hit.shownStart);
}

} // namespace

void PushHistory(std::vector<std::string> &list, const std::string &item) {
    if (item.empty())
        return;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const std::string &o) { return EqualNoCase(o, item); }),
               list.end());
    list.insert(list.begin(), item);
    if (list.size() > kHistoryLength)
        list.resize(kHistoryLength);
}

std::vector<std::string> SplitMasks(std::string_view masks) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i <= masks.size()) {
        std::size_t j = masks.find_first_of(";,", i);
        if (j == std::string_view::npos)
            j = masks.size();
        std::string_view m = masks.substr(i, j - i);
        while (!m.empty() && m.front() == ' ')
            m.remove_prefix(1);
        while (!m.empty() && m.back() == ' ')
            m.remove_suffix(1);
        if (!m.empty())
            out.emplace_back(m);
        i = j + 1;
    }
    return out;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    // Iterative wildcard match: on a mismatch go back to the last star and let it take one more.
    std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size() &&
                   (mask[m] == '?' || Fold(static_cast<unsigned char>(mask[m])) == Fold(static_cast<unsigned char>(name[n])))) {
            ++m;
            ++n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

bool MatchesAnyMask(std::string_view name, const std::vector<std::string> &masks) {
    if (masks.empty())
        return true;
    for (const std::string &m : masks)
        if (MatchesMask(name, m))
            return true;
    return false;
}

bool LooksBinary(std::string_view bytes) {
    return std::memchr(bytes.data(), 0, std::min(bytes.size(), kBinaryProbe)) != nullptr;
}

std::uint64_t ContentHash(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool SearchText(const TextMatcher &matcher, std::string_view text, std::vector<SearchHit> &hits, std::size_t maxHits,
                std::uint64_t budget, const std::atomic<bool> *cancel) {
    std::size_t lineStart = 0, scanned = 0;
    int line = 0;
    MatchSpan m;
    std::size_t at = 0;
    while (hits.size() < maxHits && at <= text.size()) {
        Regex::Status status = matcher.Next(text, at, text.size(), m, nullptr, budget, cancel);
        if (status == Regex::Status::TooComplex)
            return false;
        if (status != Regex::Status::Found)
            break;
        // Count the line breaks up to the match: LF, CR LF, and a lone CR each end a line.
        for (; scanned < m.start; ++scanned) {
            char c = text[scanned];
            if (c == '\n' || (c == '\r' && (scanned + 1 >= text.size() || text[scanned + 1] != '\n'))) {
                ++line;
                lineStart = scanned + 1;
            }
        }
        std::size_t lineEnd = lineStart;
        while (lineEnd < text.size() && text[lineEnd] != '\n' && text[lineEnd] != '\r')
            ++lineEnd;
        SearchHit hit;
        hit.line = line;
        hit.column = m.start - lineStart;
        hit.offset = m.start;
        hit.length = m.end - m.start;
        for (std::size_t k = m.start; k + 1 < m.end; ++k)
            if (text[k] == '\r' && text[k + 1] == '\n')
                ++hit.lineBreaks;
        std::size_t shownLength = std::min(hit.length, lineEnd - m.start);
        ShowLine(text.substr(lineStart, lineEnd - lineStart), hit.column, shownLength, hit);
        hits.push_back(std::move(hit));
        at = m.end > m.start ? m.end : m.end + 1;
    }
    return true;
}

SearchTotals SearchFolder(const FolderQuery &query, const TextMatcher &matcher, FileSource &source,
                          const OpenTextLookup &openText, const std::atomic<bool> &stop,
                          const std::function<void(FileResult &&)> &onFile) {
    SearchTotals totals;
    const std::vector<std::string> masks = SplitMasks(query.masks);
    struct Pending {
        std::string folder;
        int depth;
    };
    // A stack, not recursion: a deep tree costs memory, not stack.
    std::vector<Pending> folders{{query.folder, 0}};
    std::vector<FolderEntry> entries;
    std::string bytes, reason;
    std::size_t hitsLeft = query.maxHits;
    while (!folders.empty()) {
        if (stop.load()) {
            totals.stopped = true;
            break;
        }
        Pending here = std::move(folders.back());
        folders.pop_back();
        entries.clear();
        reason.clear();
        if (!source.List(here.folder, entries, reason)) {
            FileResult r;
            r.path = here.folder;
            r.error = reason.empty() ? "cannot be listed" : reason;
            ++totals.unreadable;
            onFile(std::move(r));
            continue;
        }
        std::vector<std::string> files, subs;
        for (FolderEntry &e : entries) {
            if (e.name.empty() || e.name == "." || e.name == "..")
                continue;
            if (e.folder) {
                if (!EqualNoCase(e.name, query.skipFolder))
                    subs.push_back(std::move(e.name));
            } else if (MatchesAnyMask(e.name, masks))
                files.push_back(std::move(e.name));
        }
        std::sort(files.begin(), files.end(), LessNoCase);
        std::sort(subs.begin(), subs.end(), LessNoCase);
        for (const std::string &name : files) {
            if (stop.load()) {
                totals.stopped = true;
                return totals;
            }
            FileResult r;
            r.path = here.folder + name;
            const std::string *open = openText ? openText(r.path) : nullptr;
            std::string_view text;
            if (open) {
                text = *open;
                r.fromTab = true;
            } else {
                bytes.clear();
                reason.clear();
                if (!source.Read(r.path, bytes, reason)) {
                    r.error = reason.empty() ? "cannot be read" : reason;
                    ++totals.unreadable;
                    onFile(std::move(r));
                    continue;
                }
                text = bytes;
            }
            ++totals.filesSearched;
            r.size = text.size();
            if (!open && LooksBinary(text)) {
                r.binary = true;
                ++totals.binarySkipped;
                onFile(std::move(r));
                continue;
            }
            if (!SearchText(matcher, text, r.hits, hitsLeft, 0, &stop)) {
                totals.stopped = true;
                return totals;
            }
            if (r.hits.empty())
                continue;
            hitsLeft -= r.hits.size();
            if (query.hashTexts)
                r.hash = ContentHash(text);
            ++totals.filesMatched;
            totals.hits += static_cast<int>(r.hits.size());
            onFile(std::move(r));
            if (hitsLeft == 0) {
                totals.truncated = true;
                return totals;
            }
        }
        if (query.subFolders && here.depth < kMaxDepth)
            for (auto it = subs.rbegin(); it != subs.rend(); ++it) // reversed: the stack hands them out in order
                folders.push_back({here.folder + *it + query.separator, here.depth + 1});
    }
    return totals;
}

} // namespace vantor
