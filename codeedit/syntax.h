// The syntax scanner: an assembly line is styled on its own (comments and strings end
// with the line), so only the painted lines are scanned.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace codeedit {

// Roles of the styled runs; ColorIndexOf gives each its entry of the colour block.
enum class Role : std::uint8_t {
    Text,     // plain text (entry 7)
    Comment,  // ';' to the end of the line (16)
    String,   // the characters between quotes (17)
    Quote,    // the quote characters themselves (18)
    Comma,    // (19)
    Math,     // + - * / (20)
    Decision, // == != < > <= >= && || ! (21)
    Operator, // other punctuation: [ ] ( ) : = & | and the like (22)
    Label,    // a name and its colon(s) as the first thing on a line (23)
    ApiName,  // the name after invoke (24)
    ApiCall,  // the name after call (25)
    Keyword,  // a word of a keyword group; the colour is the group's
};

int ColorIndexOf(Role role); // -1 for Keyword

// Style bits in the high byte of a colour entry.
constexpr std::uint32_t kStyleItalic = 0x02000000;
constexpr std::uint32_t kStyleBold = 0x04000000;
constexpr std::uint32_t ColorOf(std::uint32_t entry) { return entry & 0x00FFFFFF; }

struct StyleRun {
    std::uint32_t start;
    std::uint32_t length;
    Role role;
    std::uint8_t group; // keyword group 1-based for Keyword, else 0
};

// Keyword groups: whole words, matched without regard to case.
class KeywordTable {
public:
    static constexpr int kMaxGroups = 32;
    static constexpr std::size_t kMaxWordLength = 47;

    KeywordTable();
    ~KeywordTable();
    // Adds a group from a comma-separated list; a list equal to a known group's list only
    // recolours that group. Returns the group number (1-based), 0 when the table is full.
    // A word already in an earlier group stays there.
    int SetGroup(std::uint32_t colour, std::string_view commaList);
    void Clear();
    int GroupOf(std::string_view word) const; // 0 when no group holds it
    std::uint32_t GroupColour(int group) const;
    int GroupCount() const { return static_cast<int>(groups_.size()); }

private:
    struct Group {
        std::string list;
        std::uint32_t colour;
    };
    struct Slot {
        std::uint64_t hash;
        std::uint32_t offset; // into words_
        std::uint8_t length;
        std::uint8_t group;
    };
    std::uint64_t Hash(const char* s, std::size_t n) const;
    void Insert(std::string_view lowerWord, int group);
    void Rehash(std::size_t slots);

    std::vector<Group> groups_;
    std::vector<Slot> slots_;
    std::string words_; // lower-case words, back to back
    std::size_t used_ = 0;
};

// The groups every control of the process colours with.
KeywordTable& SharedKeywords();

// Styled runs of one line (no CR in it), in order, covering the whole line.
void ScanLine(std::string_view line, const KeywordTable& keywords, std::vector<StyleRun>& runs);

} // namespace codeedit
