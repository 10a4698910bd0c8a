// Regular expressions in ECMAScript syntax over bytes, matched by a thread-list
// machine (each text byte is read once per search and each program step is taken at
// most once per byte), so neither the pattern nor the text can make it recurse deeply
// or backtrack without end. Back-references and look-arounds are refused at compile.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// Letters, digits, '_', '@', '$', '?' and bytes above 127: the edit control's words.
inline bool IsEditorWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
           c == '$' || c == '?' || c >= 128;
}

class Regex {
public:
    // Longest pattern and largest compiled program accepted; counted repeats expand.
    static constexpr std::size_t kMaxPattern = 2000;
    static constexpr std::size_t kMaxProgram = 20000;
    static constexpr int kMaxRepeat = 1000;
    static constexpr int kMaxNesting = 100;

    enum class Status { Found, NotFound, TooComplex };

    // False, with a message naming the place, when the pattern is not valid or too large.
    // wholeWord: the match may neither follow nor precede one of the editor's word
    // characters (IsEditorWordByte).
    bool Compile(std::string_view pattern, bool ignoreCase, std::string *error, bool wholeWord = false);
    bool Compiled() const { return !program_.empty(); }
    int GroupCount() const { return groups_; }
    bool CanMatchEmpty() const { return canMatchEmpty_; }

    // Leftmost match that starts at or after from and ends at or before end (the whole of
    // text stays the context of ^, $ and \b). groups gets 2 * (GroupCount() + 1)
    // positions, -1 for a group that took no part; with wantGroups false only the
    // whole match is recorded. budget counts thread steps; 0 means no limit, and a search
    // that would pass it stops with TooComplex. A set cancel flag ends it the same way
    // (it is looked at every 64 KB).
    Status Search(std::string_view text, std::size_t from, std::size_t end, std::vector<long> &groups,
                  bool wantGroups = true, std::uint64_t budget = 0, const std::atomic<bool> *cancel = nullptr) const;

    // ^ and $ match at line ends; a line ends at LF, CR LF or a lone CR.
    static bool IsLineStart(std::string_view text, std::size_t pos);
    static bool IsLineEnd(std::string_view text, std::size_t pos);

    enum class Op : std::uint8_t { Byte, Class, Any, Split, Jump, Save, LineStart, LineEnd, WordEdge, NotWordEdge,
                                 NoWordBefore, NoWordAfter, Match };
    struct Inst {
        Op op = Op::Match;
        std::uint8_t byte = 0;
        int x = 0; // Class: class index; Split/Jump: target; Save: slot
        int y = 0; // Split: second (lower priority) target
    };

private:
    friend class RegexCompiler;
    std::vector<Inst> program_;
    std::vector<std::array<bool, 256>> classes_;
    int groups_ = 0;
    bool canMatchEmpty_ = false;
    bool firstBytes_[256] = {};
    int firstCount_ = 0;
    std::size_t waiting_ = 0;
    // The bytes every match starts with (lower case when prefixFold_), to jump to candidates.
    std::string prefix_;
    bool prefixFold_ = false;
    bool lineAnchored_ = false; // begins with ^: matches start only at line starts
    // Without assertions, the threads a step reaches from each pc are always the same:
    // listed once here (pc's entries from closureStart_[pc] to closureStart_[pc + 1]).
    bool fixedClosures_ = false;
    std::vector<int> closureStart_, closureList_;
    std::size_t FindPrefix(std::string_view text, std::size_t pos, std::size_t end) const;
    void ComputeFixedClosures();
};

// Expands $1..$99, $&, $`, $' and $$ of an ECMAScript replacement template for one match
// of text; a $n naming no group, or an unset one, gives nothing ($n with no such group
// stays as written, as ECMAScript does).
std::string ExpandReplacement(std::string_view tmpl, std::string_view text, const std::vector<long> &groups);

} // namespace vantor
