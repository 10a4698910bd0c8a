/*
 * Turns bytes into the fixed-width text of the hex view and reads edited text back into bytes.
 * FormatHexDump places each line by the column constants of the header, and ParseHexDump depends
 * on that same layout, so a change of columns has to suit both. Nothing is kept between calls:
 * HexCountQuestion gets both byte counts from its caller.
 */
#include "documents/hex_dump.h"

#include "core/text_helpers.h"

namespace vantor {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Digit value as the dump has always been read: no validation, so a stray
// character yields some byte rather than an error.
unsigned DigitValue(unsigned char ch) {
    // Tested from the highest range down: 'a' is 97, less 87 gives 10; 'A' is 65, less 55 gives 10
    // as well.
    if (ch > 0x60)
        return ch - 87u;
    if (ch > 0x40)
        return ch - 55u;
    return ch - 0x30u;
}

} // namespace

std::string FormatHexDump(const std::uint8_t *bytes, std::size_t count, int offsetRadix) {
    // 51 + 16 + 2 = 69 characters for every line, a short last one included. The buffer starts as
    // spaces, so gaps and padding are never written: 20 bytes take 2 lines, 138 characters.
    constexpr std::size_t kLineLength = kHexCharsColumn + kHexBytesPerLine + 2;
    std::size_t lines = (count + kHexBytesPerLine - 1) / kHexBytesPerLine;
    std::string out(lines * kLineLength, ' ');
    char *line = &out[0];
    for (std::size_t start = 0; start < count; start += kHexBytesPerLine, line += kLineLength) {
        if (offsetRadix == 16) {
            std::uint32_t offset = static_cast<std::uint32_t>(start);
            for (int i = 7; i >= 0; --i, offset >>= 4)
                line[i] = kHexDigits[offset & 15];
        } else {
            std::string offset = FormatNumber(static_cast<std::uint32_t>(start), 8, offsetRadix, false, true);
            offset.copy(line, 8);
        }
        std::size_t n = count - start < kHexBytesPerLine ? count - start : kHexBytesPerLine;
        // Eight groups of five columns fill 10 to 49; the last group's space and the blank column
        // 50 form the two spaces that end the pairs for ParseHexDump.
        char *digit = line + kHexDigitsColumn;
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t b = bytes[start + i];
            *digit++ = kHexDigits[b >> 4];
            *digit++ = kHexDigits[b & 15];
            if (i % 2 == 1)
                ++digit; // the space after every second byte (already there)
            line[kHexCharsColumn + i] = (b >= 0x20 && b <= 0x7F) ? static_cast<char>(b) : '.';
        }
        line[kLineLength - 2] = '\r';
        line[kLineLength - 1] = '\n';
    }
    out += "\r\n\r\n";
    return out;
}

std::string FormatHexDump(const std::vector<std::uint8_t> &bytes, int offsetRadix) {
    return FormatHexDump(bytes.data(), bytes.size(), offsetRadix);
}

std::vector<std::uint8_t> ParseHexDump(const std::string &text) {
    // Each line is read on its own: a line that lost or gained a pair changes only
    // its own bytes, never the end of the data.
    std::vector<std::uint8_t> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end - start > kHexDigitsColumn) {
            // The search runs through the whole text, so a match past this line's end belongs to a
            // later line and is cut back to end.
            std::size_t stop = text.find("  ", start + kHexDigitsColumn);
            if (stop == std::string::npos || stop > end)
                stop = end;
            int pending = -1;
            for (std::size_t p = start + kHexDigitsColumn; p < stop; ++p) {
                unsigned char ch = static_cast<unsigned char>(text[p]);
                if (ch == ' ')
                    continue;
                if (pending < 0) {
                    pending = static_cast<int>(DigitValue(ch));
                } else {
                    // A stray digit may exceed 15; the cast keeps the low 8 bits, so G0 gives 16 *
                    // 16 + 0 = 256, stored as 0.
                    out.push_back(static_cast<std::uint8_t>(static_cast<unsigned>(pending) * 16 + DigitValue(ch)));
                    pending = -1;
                }
            }
        }
        // CR LF leaves an empty line between its two characters, which the length test above
        // skips.
        start = end + 1;
    }
    return out;
}

std::string HexCountQuestion(std::size_t opened, std::size_t now) {
    auto number = [](std::size_t n) {
        std::string digits = std::to_string(n), grouped;
        // A comma goes where a multiple of three digits remains: 1234567 becomes 1,234,567.
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i && (digits.size() - i) % 3 == 0)
                grouped += ',';
            grouped += digits[i];
        }
        return grouped;
    };
    std::string text = "The file had " + number(opened) + " bytes when it was opened; the hex view now holds " +
                       number(now) + " bytes.";
    if (now < opened)
        text += "\r\nSaving would lose " + number(opened - now) + (opened - now == 1 ? " byte" : " bytes") +
                " of the file.";
    return text + "\r\nDo you want to save it all the same?";
}

} // namespace vantor
