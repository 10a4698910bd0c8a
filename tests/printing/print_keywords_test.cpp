#include "printing/print_keywords.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

std::string StoredChars(const PrintKeywordTable &t, std::size_t o) {
    std::string s;
    for (std::size_t i = o + kPrintKeywordEntryHeader; t.Block().at(i); ++i)
        s.push_back(static_cast<char>(t.Block()[i]));
    return s;
}

TEST(PrintKeywords, EntriesFollowTheBlockLayout) {
    PrintKeywordTable t;
    EXPECT_EQ(t.Block().size(), kPrintKeywordBlockStep);
    t.AddPrintKeywords(0x112233, "mov,,Mo-x,m+q");
    // Three entries chained under 'M', newest first; the empty word is skipped.
    const std::size_t first = kPrintKeywordFirstEntry;
    const std::size_t second = first + 3 + 25;
    const std::size_t third = second + 3 + 25; // '-' is not stored
    EXPECT_EQ(t.Read32('M' * 4), third);
    EXPECT_EQ(t.Read32('m' * 4), 0u); // lower case folds into the upper-case chain
    struct Expect {
        std::size_t o;
        std::uint32_t length, next, flag;
        const char *chars;
    };
    const Expect expects[] = {
        {first, 3, 0, 0, "MOV"},
        {second, 3, static_cast<std::uint32_t>(first), 1, "MOX"},
        {third, 2, static_cast<std::uint32_t>(second), 2, "MQ"},
    };
    for (const Expect &e : expects) {
        SCOPED_TRACE(e.chars);
        EXPECT_EQ(t.Read32(e.o), e.length);
        EXPECT_EQ(t.Read32(e.o + 4), e.o);
        EXPECT_EQ(t.Read32(e.o + 8), e.next);
        EXPECT_EQ(t.Read32(e.o + 12), e.o + e.length + 25);
        EXPECT_EQ(t.Read32(e.o + 16), 0x112233u);
        EXPECT_EQ(t.Read32(e.o + 20), e.flag);
        EXPECT_EQ(StoredChars(t, e.o), e.chars);
    }
    EXPECT_EQ(t.NextFree(), third + 2 + 25);
}

TEST(PrintKeywords, LookupsOfTheEditorsGroups) {
    BuildPrintKeywordTable();
    const PrintKeywordTable &t = PrintKeywords();
    struct Case {
        const char *run;
        bool found;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"mov", true, kPrintGroupColours[8]},
        {"MOV", true, kPrintGroupColours[8]},
        {"Mov", true, kPrintGroupColours[8]},
        {"eax", true, kPrintGroupColours[0]},
        {"xmm", false, 0}, // "xmm0" is five characters: lengths differ
        {"invoke", true, 0x4000000u},
        {"msgbox", true, kPrintGroupColours[11]},
        {"if", false, 0}, // ".if" is stored but never matches a letter run
        {"real", false, 0},
        {"movx", false, 0},
        {"extra", false, 0}, // groups 13 and 14 are not printed in colour
        {"fild", true, kPrintGroupColours[9]},
        {"title", true, kPrintGroupColours[10]},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.run);
        std::uint32_t colour = 0xDEAD;
        EXPECT_EQ(t.Find(c.run, colour), c.found);
        if (c.found) {
            EXPECT_EQ(colour, c.colour);
        }
    }
}

TEST(PrintKeywords, GrowsInStepsAndNeverWritesPastTheBlock) {
    PrintKeywordTable t;
    std::string list;
    for (int i = 0; i < 3000; ++i)
        list += "w" + std::string(static_cast<std::size_t>(i % 7 + 1), 'a' + i % 26) + ",";
    t.AddPrintKeywords(7, list);
    EXPECT_GT(t.Block().size(), kPrintKeywordBlockStep);
    EXPECT_EQ(t.Block().size() % kPrintKeywordBlockStep, 0u);
    EXPECT_GE(t.Block().size() - t.NextFree(), 0u);
    EXPECT_LE(t.NextFree(), t.Block().size());
    std::uint32_t colour = 0;
    EXPECT_TRUE(t.Find("wbb", colour)); // i = 1
    EXPECT_EQ(colour, 7u);

    // A word longer than the usual 256 free bytes still gets the room it needs.
    PrintKeywordTable longWord;
    longWord.AddPrintKeywords(1, std::string(32760, 'q'));
    EXPECT_LE(longWord.NextFree(), longWord.Block().size());
    EXPECT_TRUE(longWord.Find(std::string(32760, 'Q'), colour));

    // When the block may not grow, words that do not fit are left out and the rest stays usable.
    PrintKeywordTable capped;
    capped.growLimit = kPrintKeywordBlockStep;
    capped.AddPrintKeywords(2, "first,");
    capped.AddPrintKeywords(3, std::string(32000, 'z') + ",");
    capped.AddPrintKeywords(4, "second," + std::string(300, 'y'));
    EXPECT_EQ(capped.Block().size(), kPrintKeywordBlockStep);
    EXPECT_LE(capped.NextFree(), capped.Block().size());
    EXPECT_TRUE(capped.Find("first", colour));
    EXPECT_FALSE(capped.Find(std::string(32000, 'z'), colour));

    PrintKeywordTable none;
    none.growLimit = 0;
    none.AddPrintKeywords(6, std::string(40000, 'n'));
    EXPECT_EQ(none.Block().size(), kPrintKeywordBlockStep);
    EXPECT_EQ(none.NextFree(), kPrintKeywordFirstEntry);

    // Released at shutdown; a later word starts a fresh block.
    capped.Release();
    EXPECT_FALSE(capped.Find("first", colour));
    capped.AddPrintKeywords(5, "again");
    EXPECT_TRUE(capped.Find("again", colour));
    EXPECT_EQ(colour, 5u);
}

} // namespace
} // namespace vantor
