#include "documents/hex_dump.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vantor;

namespace {

std::vector<std::uint8_t> Bytes(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(i * 37 + 5); // every kind: controls, letters, high bytes
    return v;
}

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

} // namespace

TEST(HexDump, SeventeenBytesExactText) {
    std::vector<std::uint8_t> b = {'H', 'e', 'l', 'l', 'o', 0, 1, 0x7F, 0x80, 0xFF, ' ', '~', 0x1F, 'A', 'B', 'C', 'z'};
    EXPECT_EQ(FormatHexDump(b), "00000000  4865 6C6C 6F00 017F 80FF 207E 1F41 4243  Hello..\x7F.. ~.ABC\r\n"
                                "00000010  7A                                       z               \r\n"
                                "\r\n\r\n");
}

TEST(HexDump, LayoutAndRoundTripBySize) {
    struct Case {
        std::size_t count, lines, lastLineBytes;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {16, 1, 16}, {17, 2, 1}, {33, 3, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::uint8_t> bytes = Bytes(c.count);
        std::string text = FormatHexDump(bytes);
        ASSERT_GE(text.size(), 4u);
        EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
        std::vector<std::string> lines = Lines(text.substr(0, text.size() - 4));
        ASSERT_EQ(lines.size(), c.lines);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string &line = lines[i];
            EXPECT_EQ(line.size(), 67u) << "character column padded to 16";
            std::ostringstream offset;
            offset << std::hex << std::uppercase;
            offset.width(8);
            offset.fill('0');
            offset << i * 16;
            EXPECT_EQ(line.substr(0, 10), offset.str() + "  ");
            std::size_t n = i + 1 == lines.size() ? c.lastLineBytes : 16;
            char shown = static_cast<char>(bytes[i * 16]);
            EXPECT_EQ(line[51], (bytes[i * 16] >= 0x20 && bytes[i * 16] <= 0x7F) ? shown : '.');
            EXPECT_EQ(line.substr(49, 2), "  ");
            // Pairs occupy 2 digits each and a space after every second byte, none after the last.
            std::size_t pairsWidth = n * 2 + (n - 1) / 2;
            EXPECT_NE(line[10 + pairsWidth - 1], ' ');
            EXPECT_EQ(line.find_first_not_of(' ', 10 + pairsWidth), 51u) << "characters begin at column 51";
        }
        EXPECT_EQ(ParseHexDump(text), bytes) << "round trip unchanged";
    }
}

TEST(HexDump, EditsThatChangeTheByteCount) {
    struct Case {
        const char *name;
        std::size_t count;
        std::size_t line; // line whose first pair is removed
        bool shorter;     // the parse must notice a change of count
    };
    const Case cases[] = {
        {"pair removed from the single line", 16, 0, true},
        {"pair removed from a full middle line", 33, 1, true},
        {"pair removed from the short last line", 17, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = Bytes(c.count);
        std::string text = FormatHexDump(bytes);
        text.erase(c.line * 69 + 10, 2);
        EXPECT_NE(ParseHexDump(text).size(), c.count);
    }
}

TEST(HexDump, APairRemovedEarlyLosesOnlyThatByte) {
    std::vector<std::uint8_t> bytes = Bytes(4096);
    std::string text = FormatHexDump(bytes);
    text.erase(10, 2); // the first pair of the first line
    std::vector<std::uint8_t> parsed = ParseHexDump(text);
    ASSERT_EQ(parsed.size(), bytes.size() - 1);
    EXPECT_TRUE(std::equal(parsed.begin(), parsed.end(), bytes.begin() + 1));
}

TEST(HexDump, CountQuestionGivesBothCountsAndTheLoss) {
    EXPECT_EQ(HexCountQuestion(457216, 457215),
              "The file had 457,216 bytes when it was opened; the hex view now holds 457,215 bytes.\r\n"
              "Saving would lose 1 byte of the file.\r\nDo you want to save it all the same?");
    EXPECT_EQ(HexCountQuestion(16, 17).find("lose"), std::string::npos);
}

TEST(HexDump, ChangedDigitsAndCharacterColumn) {
    std::vector<std::uint8_t> bytes = Bytes(20);
    std::string text = FormatHexDump(bytes);
    text[10] = 'a'; // lower-case digits are read as well
    text[11] = 'b';
    text[51] = '#'; // the character column is never read
    text[69 + 51] = 'Q';
    std::vector<std::uint8_t> parsed = ParseHexDump(text);
    ASSERT_EQ(parsed.size(), bytes.size());
    EXPECT_EQ(parsed[0], 0xAB);
    EXPECT_TRUE(std::equal(parsed.begin() + 1, parsed.end(), bytes.begin() + 1));
}

TEST(HexDump, DecimalOffsets) {
    std::string text = FormatHexDump(Bytes(33), 10);
    EXPECT_EQ(text.substr(69 * 2, 8), "00000032");
}
