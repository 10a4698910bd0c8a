#include "printing/print_keywords.h"

#include <new>
#include <string>

#include "custom/keyword_groups.h"

namespace vantor {
namespace {

constexpr std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
    return r | (g << 8) | (b << 16);
}

unsigned char FoldUpper(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

} // namespace

// Group 1's value carries a style bit of the edit control and is used as stored.
const std::uint32_t kPrintGroupColours[kPrintKeywordGroups] = {
    Rgb(128, 64, 64), 0x4000000u,       Rgb(0, 128, 255), Rgb(64, 64, 64), Rgb(0, 255, 255), Rgb(192, 0, 192),
    Rgb(64, 0, 64),   Rgb(82, 217, 17), Rgb(0, 0, 255),   Rgb(0, 34, 0),   Rgb(87, 87, 172), Rgb(213, 69, 0),
};

PrintKeywordTable::PrintKeywordTable() {
    Clear();
}

void PrintKeywordTable::Clear() {
    block_.assign(kPrintKeywordBlockStep, 0);
    next_ = kPrintKeywordFirstEntry;
}

void PrintKeywordTable::Release() {
    std::vector<std::uint8_t>().swap(block_);
    next_ = kPrintKeywordFirstEntry;
}

std::uint32_t PrintKeywordTable::Read32(std::size_t offset) const {
    if (offset + 4 > block_.size())
        return 0;
    return static_cast<std::uint32_t>(block_[offset]) | static_cast<std::uint32_t>(block_[offset + 1]) << 8 |
           static_cast<std::uint32_t>(block_[offset + 2]) << 16 | static_cast<std::uint32_t>(block_[offset + 3]) << 24;
}

void PrintKeywordTable::Write32(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        block_.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

// Grows in whole steps until at least `needed` bytes are free; false when the block may not
// or cannot grow that far (it then stays as it was).
bool PrintKeywordTable::Grow(std::size_t needed) {
    std::size_t size = block_.size();
    while (size - next_ < needed) {
        if (growLimit < kPrintKeywordBlockStep || size > growLimit - kPrintKeywordBlockStep ||
            size > SIZE_MAX - kPrintKeywordBlockStep)
            return false;
        size += kPrintKeywordBlockStep;
    }
    try {
        block_.resize(size, 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

void PrintKeywordTable::AddWord(std::uint32_t colour, std::string_view word) {
    std::string stored;
    std::uint32_t sign = 0;
    for (char c : word) {
        if (c == '-')
            sign = 1;
        else if (c == '+')
            sign = 2;
        else
            stored.push_back(static_cast<char>(FoldUpper(c)));
    }
    if (stored.empty() || stored.size() > UINT32_MAX - kPrintKeywordEntryHeader - 1)
        return;
    if (block_.size() < kPrintKeywordFirstEntry)
        Clear(); // released earlier
    const std::size_t entrySize = kPrintKeywordEntryHeader + stored.size() + 1;
    // The usual rule grows when fewer than 256 bytes are left; a word longer than that needs more.
    std::size_t wanted = entrySize > kPrintKeywordMinFree ? entrySize : kPrintKeywordMinFree;
    if (block_.size() - next_ < wanted && !Grow(wanted) && block_.size() - next_ < entrySize)
        return; // no room and no more to be had: the word is left out rather than written past the block
    if (next_ + entrySize > UINT32_MAX)
        return; // offsets are 32 bits
    const std::size_t o = next_;
    const std::size_t head = FoldUpper(stored[0]) * 4u;
    Write32(o, static_cast<std::uint32_t>(stored.size()));
    Write32(o + 4, static_cast<std::uint32_t>(o));
    Write32(o + 8, Read32(head));
    Write32(o + 12, static_cast<std::uint32_t>(o + entrySize));
    Write32(o + 16, colour);
    Write32(o + 20, sign);
    for (std::size_t i = 0; i < stored.size(); ++i)
        block_[o + kPrintKeywordEntryHeader + i] = static_cast<std::uint8_t>(stored[i]);
    block_[o + kPrintKeywordEntryHeader + stored.size()] = 0;
    Write32(head, static_cast<std::uint32_t>(o));
    next_ = o + entrySize;
}

void PrintKeywordTable::AddPrintKeywords(std::uint32_t colour, std::string_view list) {
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view word = list.substr(0, comma);
        if (!word.empty())
            AddWord(colour, word);
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
}

bool PrintKeywordTable::Find(std::string_view run, std::uint32_t &colour) const {
    if (run.empty())
        return false;
    std::size_t o = Read32(FoldUpper(run[0]) * 4u);
    // Offsets only ever point forward into written entries; the bound also stops a damaged chain.
    for (std::size_t steps = 0; o >= kPrintKeywordFirstEntry && o < next_ && steps < next_; ++steps) {
        std::size_t length = Read32(o);
        if (length == run.size()) {
            bool same = true;
            // The first character chose the chain; the rest is compared from the last one down.
            for (std::size_t i = length; i-- > 1;) {
                if (block_[o + kPrintKeywordEntryHeader + i] != FoldUpper(run[i])) {
                    same = false;
                    break;
                }
            }
            if (same) {
                colour = Read32(o + 16);
                return true;
            }
        }
        o = Read32(o + 8);
    }
    return false;
}

PrintKeywordTable &PrintKeywords() {
    static PrintKeywordTable table;
    return table;
}

void BuildPrintKeywordTable() {
    PrintKeywordTable &table = PrintKeywords();
    table.Clear();
    for (int g = 0; g < kPrintKeywordGroups; ++g)
        table.AddPrintKeywords(kPrintGroupColours[g], kKeywordGroups[static_cast<std::size_t>(g)]);
}

} // namespace vantor
