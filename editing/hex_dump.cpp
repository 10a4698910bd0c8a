#include "editing/hex_dump.h"

#include "app/text_helpers.h"

namespace vantor {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Digit value as the dump has always been read: no validation, so a stray
// character yields some byte rather than an error.
unsigned DigitValue(unsigned char ch) {
    if (ch > 0x60)
        return ch - 87u;
    if (ch > 0x40)
        return ch - 55u;
    return ch - 0x30u;
}

// Skips the characters column, the line break and the next offset.
constexpr std::size_t kLineSkip = 29;

} // namespace

std::string FormatHexDump(const std::uint8_t *bytes, std::size_t count, int offsetRadix) {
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
    std::vector<std::uint8_t> out;
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) -> char { return i < n ? text[i] : '\0'; };
    std::size_t p = kHexDigitsColumn;
    std::size_t c = 0;
    while (p <= n) {
        if (c >= 40) {
            c = 0;
            p += kLineSkip;
            continue;
        }
        char ch = at(p);
        if (ch == ' ' && at(p + 1) == ' ') {
            if (c < 38)
                break;
            c = 0;
            p += kLineSkip;
            continue;
        }
        if (ch == '\n' || ch == '\r' || ch == ' ') {
            ++p;
            ++c;
            continue;
        }
        if (p >= n)
            break; // the terminator is not a digit
        unsigned high = DigitValue(static_cast<unsigned char>(ch));
        unsigned low = DigitValue(static_cast<unsigned char>(at(p + 1)));
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
        p += 2;
        c += 2;
    }
    return out;
}

} // namespace vantor
