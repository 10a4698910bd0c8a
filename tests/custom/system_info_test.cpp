/*
 * Checks how numeric system facts become display texts with the help of a code file. A fact is
 * first formatted as a code, the code is searched in the file's text as a whole word, and the
 * description is cut from fixed columns of the line found. Composing joins these steps for all
 * fields and falls back to the bare code when the file lacks it or was not read. The last test
 * runs the same path over the file in the data folder, so a shifted column there shows up here.
 */
#include "custom/system_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vantor {
namespace {

// A small file in the shipped layout, with CR LF line ends.
const std::string kLangCodes = "[OS]\r\n"
                               "050102    Windows XP\r\n"
                               "060102    Windows 7\r\n"
                               "[Platform]\r\n"
                               "01 Windows 95, 98 and Me\r\n"
                               "02 Windows NT family\r\n"
                               "[Build]\r\n"
                               "2600  Windows XP\r\n"
                               "[Language]\r\n"
                               "0x0409       English             United States\r\n"
                               "0x0407       German              Germany\r\n"
                               "[Code page]\r\n"
                               "4370         not a code page\r\n"
                               "437          OEM United States and a long tail\r\n"
                               "1252         ANSI Latin I\r\n"
                               "[Character set]\r\n"
                               "000 ANSI_CHARSET\r\n"
                               "204 RUSSIAN_CHARSET\r\n";

TEST(SystemInfoCodes, AreFormattedAsTheFileHoldsThem) {
    // Major, minor and platform take two digits apiece: 5, 1, 2 gives 05 01 02, and 10, 0, 2 gives
    // 10 00 02.
    EXPECT_EQ(OsCode(5, 1, 2), "050102");
    EXPECT_EQ(OsCode(10, 0, 2), "100002");
    EXPECT_EQ(OsCode(4, 90, 1), "049001");
    EXPECT_EQ(PlatformCode(2), "02");
    EXPECT_EQ(BuildCode(2600, 2), "2600");
    // The low word, 0x08AE, is 2222.
    EXPECT_EQ(BuildCode(0x040A08AE, 1), "2222"); // 9x keeps the version in the high word
    // 65536 + 7601 = 73137, so the high word is not masked off on this platform.
    EXPECT_EQ(BuildCode(0x00010000 + 7601, 2), "73137"); // NT keeps all 32 bits
    EXPECT_EQ(LanguageCode(1033), "0x0409");
    EXPECT_EQ(LanguageCode(0x0C0A), "0x0C0A");
    EXPECT_EQ(CodePageCode(437), "437");
    EXPECT_EQ(CharSetCode(0), "000");
    EXPECT_EQ(CharSetCode(204), "204");
}

TEST(SystemInfoLookup, FindsWholeWordsOnly) {
    struct Case {
        const char* text;
        const char* code;
        std::size_t at;
    };
    const std::size_t none = std::string::npos;
    // In the first row "4370 x" and its line end fill positions 0 to 7, so the real 437 starts at
    // 8; the 437 inside 4370 is refused because a digit follows. Letters, digits and the
    // underscore all count as part of a word, and letter case is ignored, as 0X0409 shows.
    const Case cases[] = {
        {"4370 x\r\n437 y", "437", 8}, {"437", "437", 0},           {"a437", "437", none},
        {"437_", "437", none},         {"0x0409 e", "0409", none},  {"0X0409 e", "0x0409", 0},
        {"x 02\r\n", "02", 2},         {"050102", "02", none},      {"", "02", none},
        {"12", "123", none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindWholeWord(c.text, c.code), c.at) << c.text << " / " << c.code;
}

TEST(SystemInfoLookup, DescriptionsStopAtTheLineEnd) {
    const std::string text = "0x0409       English             United States\r\nnext line";
    // The column counts from the given line start: the name begins at 13 and the country at 33.
    // Nineteen characters from 13 end before 33, and the padding blanks are trimmed.
    EXPECT_EQ(TakeDescription(text, 0, 13, 19), "English");
    EXPECT_EQ(TakeDescription(text, 0, 33, 27), "United States");
    EXPECT_EQ(TakeDescription(text, 0, 13), "English             United States");
    EXPECT_EQ(TakeDescription(text, 0, 60, 5), ""); // the column lies past the line
    // A width reaching past the end of the text is cut to what is there.
    EXPECT_EQ(TakeDescription("02 NT", 0, 3, 26), "NT");
    EXPECT_EQ(TakeDescription("02 NT", 0, 30, 26), "");
}

TEST(SystemInfoCompose, FieldsFromTheFile) {
    SystemFacts f;
    f.major = 5;
    f.minor = 1;
    f.build = 2600;
    f.platformId = 2;
    f.servicePack = "Service Pack 3";
    f.languageId = 1033;
    f.oemCodePage = 437;
    f.ansiCodePage = 1252;
    // The character set was not assigned, so the default of 0 is what the last check of this group
    // sees.
    SystemInfoTexts t = ComposeSystemInfo(f, &kLangCodes);
    EXPECT_EQ(t.os, "Windows XP");
    EXPECT_EQ(t.platform, "Windows NT family");
    EXPECT_EQ(t.build, "2600   Windows XP");
    EXPECT_EQ(t.servicePack, "Service Pack 3");
    EXPECT_EQ(t.language, "0x0409   English");
    EXPECT_EQ(t.country, "United States");
    EXPECT_EQ(t.oemCodePage, "437   OEM United States a"); // 19 characters
    EXPECT_EQ(t.ansiCodePage, "1252   ANSI Latin I");
    EXPECT_EQ(t.charSet, "ANSI_CHARSET"); // character set 0 shows no code

    f.charSet = 204;
    EXPECT_EQ(ComposeSystemInfo(f, &kLangCodes).charSet, "204   RUSSIAN_CHARSET");
}

TEST(SystemInfoCompose, MissingCodesAndAnUnreadFileShowTheCodes) {
    SystemFacts f;
    f.major = 6;
    f.minor = 3;
    f.build = 9600;
    f.platformId = 2;
    f.languageId = 0x0413;
    f.oemCodePage = 850;
    f.ansiCodePage = 1252;
    f.charSet = 77;
    SystemInfoTexts t = ComposeSystemInfo(f, &kLangCodes);
    // The file has no line for 6.3, so the field keeps the formatted code.
    EXPECT_EQ(t.os, "060302");
    EXPECT_EQ(t.build, "9600");
    EXPECT_EQ(t.language, "0x0413");
    // The country has no code of its own to fall back on, so it stays empty when the language is
    // not found.
    EXPECT_EQ(t.country, "");
    EXPECT_EQ(t.oemCodePage, "850");
    EXPECT_EQ(t.charSet, "077");

    // A null text stands for a file that was not read. Even 1252, which the sample file describes,
    // is then shown bare.
    t = ComposeSystemInfo(f, nullptr);
    EXPECT_EQ(t.os, "060302");
    EXPECT_EQ(t.platform, "02");
    EXPECT_EQ(t.ansiCodePage, "1252");
}

TEST(SystemInfoCompose, TheShippedFileKeepsItsColumns) {
    std::string source = __FILE__;
    // The data file is found relative to this source file's compiled path, so the source tree must
    // still be there when the test runs.
    std::string path = source.substr(0, source.rfind("tests/custom/")) + "data/HelpFiles/LangCode.txt";
    // Binary mode keeps the CR LF pairs, so the lookup sees the bytes as stored.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    struct Case {
        std::uint32_t major, minor, build, platform;
        std::uint16_t language;
        std::uint32_t oem, ansi;
        const char *os, *platformText, *buildText, *languageText, *country, *oemText, *ansiText;
    };
    // The third row has platform 1, so its build comes from the low word of 0x040A08AE, which is
    // 2222.
    const Case cases[] = {
        {5, 1, 2600, 2, 0x0409, 437, 1252, "Windows XP", "Windows NT family", "2600   Windows XP", "0x0409   English",
         "United States", "437   OEM United States", "1252   ANSI Latin I"},
        {6, 1, 7601, 2, 0x0407, 850, 1252, "Windows 7 / Server 2008 R2", "Windows NT family", "7601   Windows 7 SP1",
         "0x0407   German", "Germany", "850   OEM Multilingual", "1252   ANSI Latin I"},
        {4, 10, 0x040A08AE, 1, 0x0C0A, 850, 1252, "Windows 98", "Windows 95, 98 and Me", "2222   Windows 98 SE",
         "0x0C0A   Spanish", "Spain (Modern Sort)", "850   OEM Multilingual", "1252   ANSI Latin I"},
        {10, 0, 22621, 2, 0x0409, 437, 1252, "Windows 10 / Windows 11", "Windows NT family", "22621   Windows 11 22H2",
         "0x0409   English", "United States", "437   OEM United States", "1252   ANSI Latin I"},
        {6, 2, 9200, 2, 0x0411, 932, 932, "Windows 8 / Server 2012", "Windows NT family", "9200   Windows 8",
         "0x0411   Japanese", "Japan", "932   Japanese Shift-JIS", "932   Japanese Shift-JIS"},
    };
    for (const Case& c : cases) {
        // Fresh facts for each row leave the character set at its default, which is why one
        // expected text serves them all.
        SystemFacts f;
        f.major = c.major;
        f.minor = c.minor;
        f.build = c.build;
        f.platformId = c.platform;
        f.languageId = c.language;
        f.oemCodePage = c.oem;
        f.ansiCodePage = c.ansi;
        SystemInfoTexts t = ComposeSystemInfo(f, &text);
        EXPECT_EQ(t.os, c.os);
        EXPECT_EQ(t.platform, c.platformText);
        EXPECT_EQ(t.build, c.buildText);
        EXPECT_EQ(t.language, c.languageText);
        EXPECT_EQ(t.country, c.country);
        EXPECT_EQ(t.oemCodePage, c.oemText);
        EXPECT_EQ(t.ansiCodePage, c.ansiText);
        EXPECT_EQ(t.charSet, "ANSI_CHARSET");
    }
}

} // namespace
} // namespace vantor
