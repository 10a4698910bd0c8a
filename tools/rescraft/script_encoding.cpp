/*
 * Recognizes the encoding of a script's bytes and converts between those bytes and UTF-16 text.
 * Detection looks for a byte-order mark first and otherwise asks whether the bytes pass as UTF-8.
 * Decoding and the validity check share one strict UTF-8 reader, so bytes that detection reports
 * as Utf8 also decode. Encoding writes the mark that decoding drops, provided the same encoding
 * value is passed to both. No state is kept between calls.
 */
#include "tools/rescraft/script_encoding.h"

namespace vantor::rescraft {

namespace {

bool Starts(const std::string &bytes, const char *mark, std::size_t n) {
    return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0;
}

// Length of the UTF-8 sequence that starts with lead, 0 when lead cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    // Left over are 80 to BF, which are continuation bytes, C0 and C1, which could only start
    // overlong forms, and F5 upward, which would pass 10FFFF.
    return 0;
}

// Decodes one UTF-8 character at i; false when it is malformed, overlong or a surrogate.
bool NextCodePoint(const std::string &bytes, std::size_t &i, char32_t &cp) {
    // The caller guarantees that i is inside bytes. On success i moves past the character; on
    // failure it stays put, though cp may hold a partial value.
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    int n = SequenceLength(lead);
    if (n == 0 || i + n > bytes.size())
        return false;
    // Strips the length bits from the lead; each continuation byte then adds six bits. E2 82 AC
    // gives 2, then 0x82, then 0x20AC.
    cp = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (int k = 1; k < n; ++k) {
        unsigned char c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Two-byte forms need no lower bound, since a lead of C2 already gives at least 0x80. E0 80 80
    // is overlong, ED A0 80 gives the surrogate D800 and F4 90 80 80 gives 0x110000, so all three
    // are refused.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    i += n;
    return true;
}

void AppendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

bool IsValidUtf8(const std::string &bytes) {
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();)
        if (!NextCodePoint(bytes, i, cp))
            return false;
    return true;
}

ScriptEncoding DetectScriptEncoding(const std::string &bytes) {
    if (Starts(bytes, "\xEF\xBB\xBF", 3))
        return ScriptEncoding::Utf8Bom;
    if (Starts(bytes, "\xFF\xFE", 2))
        return ScriptEncoding::Utf16Le;
    if (Starts(bytes, "\xFE\xFF", 2))
        return ScriptEncoding::Utf16Be;
    // Pure ASCII and empty input end as Ansi; the validity check runs only when some byte is 0x80
    // or more.
    bool beyondAscii = false;
    for (unsigned char c : bytes)
        beyondAscii = beyondAscii || c >= 0x80;
    return beyondAscii && IsValidUtf8(bytes) ? ScriptEncoding::Utf8 : ScriptEncoding::Ansi;
}

const char *ScriptEncodingName(ScriptEncoding encoding) {
    switch (encoding) {
    case ScriptEncoding::Ansi:
        return "ANSI";
    case ScriptEncoding::Utf8:
        return "UTF-8";
    case ScriptEncoding::Utf8Bom:
        return "UTF-8 with BOM";
    case ScriptEncoding::Utf16Le:
        return "UTF-16 LE";
    case ScriptEncoding::Utf16Be:
        return "UTF-16 BE";
    }
    return "";
}

bool DecodeScript(const std::string &bytes, ScriptEncoding encoding, std::u16string &text) {
    text.clear();
    switch (encoding) {
    case ScriptEncoding::Utf16Le:
    case ScriptEncoding::Utf16Be: {
        // Only the mark of the requested byte order is skipped; without it, decoding starts at the
        // first byte.
        std::size_t from = Starts(bytes, encoding == ScriptEncoding::Utf16Le ? "\xFF\xFE" : "\xFE\xFF", 2) ? 2 : 0;
        if ((bytes.size() - from) % 2 != 0)
            return false;
        text.reserve((bytes.size() - from) / 2);
        for (std::size_t i = from; i < bytes.size(); i += 2) {
            unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            text += static_cast<char16_t>(encoding == ScriptEncoding::Utf16Le ? a | (b << 8) : (a << 8) | b);
        }
        return true;
    }
    case ScriptEncoding::Utf8:
    case ScriptEncoding::Utf8Bom: {
        std::size_t i = Starts(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0;
        char32_t cp = 0;
        while (i < bytes.size()) {
            // On failure text keeps the characters decoded so far, so the caller must go by the
            // result.
            if (!NextCodePoint(bytes, i, cp))
                return false;
            if (cp >= 0x10000) {
                // Beyond FFFF a surrogate pair is needed: 1F600 leaves F600, whose top ten bits
                // give D83D and low ten DE00.
                text += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                text += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
            } else {
                text += static_cast<char16_t>(cp);
            }
        }
        return true;
    }
    case ScriptEncoding::Ansi:
        break;
    }
    return false;
}

std::string EncodeScript(const std::u16string &text, ScriptEncoding encoding) {
    std::string out;
    switch (encoding) {
    case ScriptEncoding::Utf16Le:
    case ScriptEncoding::Utf16Be: {
        const bool le = encoding == ScriptEncoding::Utf16Le;
        out = le ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t u : text) {
            char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            out += le ? lo : hi;
            out += le ? hi : lo;
        }
        return out;
    }
    case ScriptEncoding::Utf8Bom:
        out = "\xEF\xBB\xBF";
        [[fallthrough]];
    case ScriptEncoding::Utf8:
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t cp = text[i];
            // Joins a pair again: D83D DE00 gives 10000 + F400 + 200 = 1F600. The length test
            // keeps a high surrogate at the end from reading past the text.
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                // The low surrogate is used up, so the loop must not visit it again.
                ++i;
            }
            AppendUtf8(out, cp);
        }
        return out;
    case ScriptEncoding::Ansi:
        break;
    }
    return out;
}

} // namespace vantor::rescraft
