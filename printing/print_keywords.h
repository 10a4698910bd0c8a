// The keyword table that colour printing looks words up in: one growing block of bytes,
// 256 chain heads (one per folded first character) and the entries behind them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantor {

// Byte layout of the block. Heads: one 32-bit offset per first character (a-z folded to
// A-Z), 0 for an empty chain. Entry at offset o: length, o, next in chain, o + length + 25,
// colour, sign flag (1 '-', 2 '+'), then the folded characters and a terminator.
inline constexpr std::size_t kPrintKeywordHeads = 256;
inline constexpr std::size_t kPrintKeywordFirstEntry = kPrintKeywordHeads * 4;
inline constexpr std::size_t kPrintKeywordEntryHeader = 24;
inline constexpr std::size_t kPrintKeywordBlockStep = 32768;
inline constexpr std::size_t kPrintKeywordMinFree = 256;

class PrintKeywordTable {
public:
    PrintKeywordTable();
    // Every word of a comma-separated list, with that colour; empty words are skipped.
    // A word that does not fit once the block cannot grow is left out.
    void AddPrintKeywords(std::uint32_t colour, std::string_view list);
    // The colour of a letter run, if an entry matches it (case ignored).
    bool Find(std::string_view run, std::uint32_t &colour) const;
    void Clear();
    // Frees the block (the main window does at destruction); the next word starts a new one.
    void Release();

    const std::vector<std::uint8_t> &Block() const { return block_; }
    std::size_t NextFree() const { return next_; }
    std::uint32_t Read32(std::size_t offset) const;

    // Growing is a step that can fail; tests make it fail to see that nothing is written past the block.
    std::size_t growLimit = SIZE_MAX; // bytes the block may reach

private:
    bool Grow(std::size_t needed);
    void Write32(std::size_t offset, std::uint32_t value);
    void AddWord(std::uint32_t colour, std::string_view word);

    std::vector<std::uint8_t> block_;
    std::size_t next_ = kPrintKeywordFirstEntry;
};

// The table the print command uses, built at start-up.
PrintKeywordTable &PrintKeywords();

// The twelve groups printing colours, with their fixed print colours.
inline constexpr int kPrintKeywordGroups = 12;
extern const std::uint32_t kPrintGroupColours[kPrintKeywordGroups];
// Fills PrintKeywords() from the editor's first twelve keyword groups.
void BuildPrintKeywordTable();

} // namespace vantor
