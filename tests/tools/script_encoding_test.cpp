#include "tools/rescraft/script_encoding.h"

#include <gtest/gtest.h>

using namespace vantor::rescraft;

namespace {

std::string Utf16Le(const std::string &ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

} // namespace

TEST(ScriptEncoding, DetectedFromTheBytes) {
    struct Case {
        const char *name;
        std::string bytes;
        ScriptEncoding expected;
    };
    const Case cases[] = {
        {"UTF-16 LE as Visual Studio writes it", Utf16Le("#include \"resource.h\"\r\n"), ScriptEncoding::Utf16Le},
        {"UTF-16 BE", std::string("\xFE\xFF\0#\0i", 6), ScriptEncoding::Utf16Be},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" "1 ICON \"a.ico\"\r\n", ScriptEncoding::Utf8Bom},
        {"UTF-8 without BOM", "CAPTION \"Gr\xC3\xBC\xC3\x9F" "e\"\r\n", ScriptEncoding::Utf8},
        {"plain ASCII", "IDD_MAIN DIALOG 0, 0, 100, 50\r\n", ScriptEncoding::Ansi},
        {"ANSI with a Latin-1 letter", "CAPTION \"Gr\xFC\xDF" "e\"\r\n", ScriptEncoding::Ansi},
        {"broken UTF-8 is ANSI", "\xC3(\r\n", ScriptEncoding::Ansi},
        {"overlong UTF-8 is ANSI", "\xC0\xAF", ScriptEncoding::Ansi},
        {"empty", "", ScriptEncoding::Ansi},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.expected, DetectScriptEncoding(c.bytes)) << c.name;
}

TEST(ScriptEncoding, EveryUnicodeEncodingRoundTripsByteForByte) {
    const std::u16string text = u"STRINGTABLE\r\nBEGIN\r\n  1, \"Gr\u00FC\u00DFe \u20AC \U0001F600\"\r\nEND\r\n";
    for (ScriptEncoding e : {ScriptEncoding::Utf8, ScriptEncoding::Utf8Bom, ScriptEncoding::Utf16Le,
                             ScriptEncoding::Utf16Be}) {
        SCOPED_TRACE(ScriptEncodingName(e));
        std::string bytes = EncodeScript(text, e);
        EXPECT_EQ(e, DetectScriptEncoding(bytes));
        std::u16string back;
        ASSERT_TRUE(DecodeScript(bytes, e, back));
        EXPECT_EQ(text, back);
        EXPECT_EQ(bytes, EncodeScript(back, e));
    }
    // A NUL inside the text is kept, not the end of it.
    std::u16string withNul(u"a\0b", 3);
    std::u16string back;
    ASSERT_TRUE(DecodeScript(EncodeScript(withNul, ScriptEncoding::Utf16Le), ScriptEncoding::Utf16Le, back));
    EXPECT_EQ(3u, back.size());
}

TEST(ScriptEncoding, BytesThatAreNotWholeAreRefused) {
    std::u16string text;
    EXPECT_FALSE(DecodeScript(std::string("\xFF\xFE" "a", 3), ScriptEncoding::Utf16Le, text));
    EXPECT_FALSE(DecodeScript("\xEF\xBB\xBF\xE2\x82", ScriptEncoding::Utf8Bom, text));
    EXPECT_FALSE(DecodeScript("\xED\xA0\x80", ScriptEncoding::Utf8, text)) << "a surrogate written as UTF-8";
}
