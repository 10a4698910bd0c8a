#include "codeedit/syntax.h"

#include <cstring>

namespace codeedit {

namespace {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Characters of a scanned word: identifiers plus '.' and '#' so that ".if", ".data?" and
// "#include" are words.
struct CharTable {
    bool word[256] = {};
    CharTable() {
        for (int c = 0; c < 256; ++c)
            word[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '@' || c == '$' || c == '?' || c == '.' || c == '#' || c >= 0x80;
    }
};
const CharTable kChars;

inline bool IsScanWordChar(char c) { return kChars.word[static_cast<unsigned char>(c)]; }

class RunBuilder {
public:
    explicit RunBuilder(std::vector<StyleRun>& runs) : runs_(runs) { runs_.clear(); }
    void Add(std::size_t start, std::size_t length, Role role, std::uint8_t group = 0) {
        if (length == 0)
            return;
        if (!runs_.empty()) {
            StyleRun& last = runs_.back();
            if (last.role == role && last.group == group && last.start + last.length == start) {
                last.length += static_cast<std::uint32_t>(length);
                return;
            }
        }
        runs_.push_back(StyleRun{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), role, group});
    }

private:
    std::vector<StyleRun>& runs_;
};

bool Equals(std::string_view a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != b[i])
            return false;
    return true;
}

} // namespace

int ColorIndexOf(Role role) {
    switch (role) {
    case Role::Text: return 7;
    case Role::Comment: return 16;
    case Role::String: return 17;
    case Role::Quote: return 18;
    case Role::Comma: return 19;
    case Role::Math: return 20;
    case Role::Decision: return 21;
    case Role::Operator: return 22;
    case Role::Label: return 23;
    case Role::ApiName: return 24;
    case Role::ApiCall: return 25;
    case Role::Keyword: return -1;
    }
    return 7;
}

KeywordTable::KeywordTable() { Rehash(256); }
KeywordTable::~KeywordTable() = default;

std::uint64_t KeywordTable::Hash(const char* s, std::size_t n) const {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(Lower(s[i]))) * 1099511628211ull;
    return h | 1; // never 0, which marks an empty slot
}

void KeywordTable::Rehash(std::size_t slots) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(slots, Slot{0, 0, 0, 0});
    used_ = 0;
    for (const Slot& s : old) {
        if (s.hash == 0)
            continue;
        std::size_t i = s.hash & (slots_.size() - 1);
        while (slots_[i].hash != 0)
            i = (i + 1) & (slots_.size() - 1);
        slots_[i] = s;
        ++used_;
    }
}

void KeywordTable::Insert(std::string_view word, int group) {
    if (word.empty() || word.size() > kMaxWordLength || GroupOf(word) != 0)
        return;
    if ((used_ + 1) * 2 > slots_.size())
        Rehash(slots_.size() * 2);
    std::uint64_t h = Hash(word.data(), word.size());
    std::size_t i = h & (slots_.size() - 1);
    while (slots_[i].hash != 0)
        i = (i + 1) & (slots_.size() - 1);
    slots_[i] = Slot{h, static_cast<std::uint32_t>(words_.size()), static_cast<std::uint8_t>(word.size()),
                     static_cast<std::uint8_t>(group)};
    for (char c : word)
        words_.push_back(Lower(c));
    ++used_;
}

int KeywordTable::SetGroup(std::uint32_t colour, std::string_view commaList) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        if (groups_[g].list == commaList) {
            groups_[g].colour = colour;
            return static_cast<int>(g) + 1;
        }
    }
    if (groups_.size() >= static_cast<std::size_t>(kMaxGroups))
        return 0;
    groups_.push_back(Group{std::string(commaList), colour});
    int group = static_cast<int>(groups_.size());
    std::size_t start = 0;
    while (start <= commaList.size()) {
        std::size_t comma = commaList.find(',', start);
        if (comma == std::string_view::npos)
            comma = commaList.size();
        std::string_view w = commaList.substr(start, comma - start);
        while (!w.empty() && (w.front() == ' ' || w.front() == '\t' || w.front() == '\r' || w.front() == '\n'))
            w.remove_prefix(1);
        while (!w.empty() && (w.back() == ' ' || w.back() == '\t' || w.back() == '\r' || w.back() == '\n'))
            w.remove_suffix(1);
        Insert(w, group);
        start = comma + 1;
    }
    return group;
}

void KeywordTable::Clear() {
    groups_.clear();
    words_.clear();
    slots_.clear();
    Rehash(256);
}

int KeywordTable::GroupOf(std::string_view word) const {
    if (word.empty() || word.size() > kMaxWordLength || slots_.empty())
        return 0;
    std::uint64_t h = Hash(word.data(), word.size());
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.hash == 0)
            return 0;
        if (s.hash == h && s.length == word.size()) {
            const char* w = words_.data() + s.offset;
            std::size_t k = 0;
            while (k < word.size() && Lower(word[k]) == w[k])
                ++k;
            if (k == word.size())
                return s.group;
        }
    }
}

std::uint32_t KeywordTable::GroupColour(int group) const {
    return (group >= 1 && group <= GroupCount()) ? groups_[static_cast<std::size_t>(group) - 1].colour : 0;
}

KeywordTable& SharedKeywords() {
    static KeywordTable table;
    return table;
}

void ScanLine(std::string_view line, const KeywordTable& keywords, std::vector<StyleRun>& runs) {
    RunBuilder out(runs);
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    out.Add(0, i, Role::Text);
    // A label: the first word of the line followed at once by one or two colons.
    if (i < n && IsScanWordChar(line[i])) {
        std::size_t j = i;
        while (j < n && IsScanWordChar(line[j]))
            ++j;
        if (j < n && line[j] == ':') {
            std::size_t k = j + 1;
            if (k < n && line[k] == ':')
                ++k;
            out.Add(i, k - i, Role::Label);
            i = k;
        }
    }
    Role pendingApi = Role::Text; // ApiName or ApiCall for the word after invoke or call
    while (i < n) {
        char c = line[i];
        std::size_t start = i;
        if (c == ' ' || c == '\t') {
            while (i < n && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            out.Add(start, i - start, Role::Text);
            continue;
        }
        if (IsScanWordChar(c)) {
            while (i < n && IsScanWordChar(line[i]))
                ++i;
            std::string_view word = line.substr(start, i - start);
            int group = keywords.GroupOf(word);
            if (group != 0)
                out.Add(start, i - start, Role::Keyword, static_cast<std::uint8_t>(group));
            else
                out.Add(start, i - start, pendingApi);
            pendingApi = Role::Text;
            if (Equals(word, "invoke"))
                pendingApi = Role::ApiName;
            else if (Equals(word, "call"))
                pendingApi = Role::ApiCall;
            continue;
        }
        pendingApi = Role::Text;
        switch (c) {
        case ';':
            out.Add(i, n - i, Role::Comment);
            return;
        case '\'':
        case '"': {
            out.Add(i, 1, Role::Quote);
            std::size_t close = line.find(c, i + 1);
            if (close == std::string_view::npos) {
                out.Add(i + 1, n - i - 1, Role::String);
                return;
            }
            out.Add(i + 1, close - i - 1, Role::String);
            out.Add(close, 1, Role::Quote);
            i = close + 1;
            continue;
        }
        case ',':
            out.Add(i++, 1, Role::Comma);
            continue;
        case '+':
        case '-':
        case '*':
        case '/':
            out.Add(i++, 1, Role::Math);
            continue;
        case '=':
        case '!':
        case '<':
        case '>':
        case '&':
        case '|': {
            char next = i + 1 < n ? line[i + 1] : '\0';
            bool pair = (next == '=' && c != '&' && c != '|') || (c == '&' && next == '&') || (c == '|' && next == '|');
            if (pair) {
                out.Add(i, 2, Role::Decision);
                i += 2;
            } else {
                out.Add(i++, 1, (c == '!' || c == '<' || c == '>') ? Role::Decision : Role::Operator);
            }
            continue;
        }
        default:
            out.Add(i++, 1, Role::Operator);
            continue;
        }
    }
}

} // namespace codeedit
