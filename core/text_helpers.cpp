#include "core/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace vantor {

std::string FormatNumber(std::uint32_t value, int width, int radix, bool group, bool pad) {
    if (radix < 2 || radix > 36)
        radix = 10;
    std::string digits;
    int sinceComma = 0;
    do {
        if (group && radix == 10 && sinceComma == 3) {
            digits.push_back(',');
            sinceComma = 0;
        }
        unsigned d = value % static_cast<unsigned>(radix);
        digits.push_back(static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10));
        value /= static_cast<unsigned>(radix);
        ++sinceComma;
    } while (value != 0);
    std::reverse(digits.begin(), digits.end());
    if (pad && width > 0 && digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::size_t FormatNumber(std::uint32_t value, char* buffer, std::size_t bufferSize, int width, int radix, bool group,
                         bool pad, bool terminate) {
    if (buffer == nullptr || bufferSize == 0)
        return 0;
    std::string text = FormatNumber(value, width, radix, group, pad);
    std::size_t room = terminate ? bufferSize - 1 : bufferSize;
    std::size_t n = std::min(text.size(), room);
    std::memcpy(buffer, text.data(), n);
    if (terminate)
        buffer[n] = '\0';
    return n;
}

static unsigned DigitValue(unsigned char c) {
    if (c > 96)
        return c - 87u;
    if (c > 64)
        return c - 55u;
    return c ^ 0x30u;
}

std::uint32_t ParseNumber(char* text, int radix) {
    if (text == nullptr)
        return 0;
    std::size_t len = std::strlen(text);
    std::uint32_t sum = 0, weight = 1;
    for (std::size_t i = len; i-- > 0;) {
        unsigned d = DigitValue(static_cast<unsigned char>(text[i]));
        text[i] = static_cast<char>(d);
        sum += d * weight;
        weight *= static_cast<std::uint32_t>(radix);
    }
    return sum;
}

std::uint32_t ParseNumber(const std::string& text, int radix) {
    std::string copy = text;
    return ParseNumber(copy.data(), radix);
}

void FillChars(char* buffer, std::size_t count, char ch, bool terminate) {
    if (buffer == nullptr || count == 0)
        return;
    std::memset(buffer, static_cast<unsigned char>(ch), count);
    if (terminate)
        buffer[count - 1] = '\0';
}

void StripExtension(std::string& path) {
    std::size_t dot = path.rfind('.');
    if (dot != std::string::npos)
        path.resize(dot);
}

void StripFileName(std::string& path) {
    std::size_t slash = path.rfind('\\');
    if (slash != std::string::npos)
        path.resize(slash + 1);
}

void FoldLower(char* text, std::size_t count) {
    for (std::size_t i = 0; text != nullptr && i < count && text[i] != '\0'; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] + 32);
}

void FoldLower(std::string& text, std::size_t count) {
    std::size_t n = std::min(count, text.size());
    for (std::size_t i = 0; i < n; ++i)
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] + 32);
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

} // namespace vantor
