#include "text_tools/key_translator.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(KeyTranslatorNames, ByCodeAndForTheSpecialRowsByScanWord) {
    struct Case {
        std::uint32_t code, scanWord;
        const char* name;
    };
    const Case cases[] = {
        {8, 0x0E, "BS"},      {9, 0x0F, "HT"},        {10, 0, "LF"},      {13, 0x1C, "CR"},  {32, 0x39, "SP"},
        {33, 0x149, "PUP"},   {34, 0x151, "PDN"},     {35, 0x14F, "END"}, {36, 0x147, "HOM"}, {37, 0x14B, "LLT"},
        {38, 0x148, "LUP"},   {39, 0x14D, "LRT"},     {40, 0x150, "LDN"}, {45, 0x152, "INS"}, {46, 0x153, "DDEL"},
        {144, 0x145, "N/L "}, {144, 0x45, ""},        {145, 0x46, "S/L "}, {145, 0, ""},      {19, 0x45, "P/B "},
        {19, 0x145, ""},      {65, 0x1E, ""},         {0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyName(c.code, c.scanWord), c.name) << c.code << " " << c.scanWord;
    EXPECT_EQ(ShownKeyName("DDEL"), "DEL");
    EXPECT_EQ(ShownKeyName("LUP"), "LUP");
}

TEST(KeyTranslatorNames, OnlyKeypadGreyEnterAndSpecialScanWordsAreNamed) {
    struct Case {
        std::uint32_t scanWord;
        bool named;
    };
    const Case cases[] = {{0x46, true},   {0x47, true},   {0x52, true},   {0x53, false}, {0x146, false},
                          {0x147, true},  {0x153, true},  {0x154, false}, {0x1C, true},  {0x11C, true},
                          {0x145, true},  {0x45, true},   {0x1E, false},  {0x39, false}, {0x0E, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ScanWordIsNamed(c.scanWord), c.named) << std::hex << c.scanWord;
}

TEST(KeyTranslatorCodes, WithoutLeadingZeros) {
    EXPECT_EQ(DecimalText(65), "65");
    EXPECT_EQ(HexText(65), "41");
    EXPECT_EQ(HexText(38), "26");
    EXPECT_EQ(HexText(13), "D");
    EXPECT_EQ(HexText(255), "FF");
    EXPECT_EQ(DecimalText(0), "0");
}

TEST(KeyTranslatorValues, EntriesInBothBases) {
    struct Case {
        const char* text;
        int base;
        std::uint32_t scanWord;
        bool accepted;
        const char *dec, *hex, *key;
    };
    const Case cases[] = {
        {"41", 16, 0, true, "65", "41", "A"},
        {"0D", 16, 0, true, "13", "0D", "CR"},
        {"0d", 16, 0, true, "13", "0D", "CR"},
        {"D", 16, 0, true, "13", "0D", "CR"},
        {"FF", 16, 0, true, "255", "FF", "\xFF"},
        {"G", 16, 0, false, "", "", ""},
        {"4G", 16, 0, false, "", "", ""},
        {"2D", 16, 0, true, "45", "2D", "-"},   // minus, not Insert
        {"2E", 16, 0, true, "46", "2E", "."},   // full stop, not Delete
        {"21", 16, 0, true, "33", "21", "!"},   // a character, not Page Up
        {"20", 16, 0, true, "32", "20", "SP"},
        {"90", 16, 0x145, true, "144", "90", "N/L "},
        {"90", 16, 0x45, true, "144", "90", "\x90"},
        {"19", 10, 0x45, true, "19", "13", "P/B "},
        {"65", 10, 0, true, "65", "41", "A"},
        {"8", 10, 0, true, "8", "08", "BS"},
        {"255", 10, 0, true, "255", "FF", "\xFF"},
        {"300", 10, 0, false, "", "", ""},
        {"256", 10, 0, false, "", "", ""},
        {"1A", 10, 0, false, "", "", ""},
        {"99999999999", 10, 0, false, "", "", ""},
    };
    for (const Case& c : cases) {
        ValueEntry e = EnterValue(c.text, c.base, c.scanWord);
        EXPECT_FALSE(e.blank) << c.text;
        ASSERT_EQ(e.accepted, c.accepted) << c.text;
        if (!c.accepted)
            continue;
        EXPECT_EQ(e.dec, c.dec) << c.text;
        EXPECT_EQ(e.hex, c.hex) << c.text;
        EXPECT_EQ(e.key, c.key) << c.text;
    }
    ValueEntry blank = EnterValue("", 16, 0);
    EXPECT_TRUE(blank.blank);
    EXPECT_FALSE(blank.accepted);
}

TEST(KeyTranslatorAlt, CollectsKeypadDigits) {
    AltEntry alt;
    for (std::uint32_t vk : {0x60u, 0x61u, 0x63u, 0x69u})
        EXPECT_TRUE(alt.AddKeypadKey(vk));
    EXPECT_FALSE(alt.AddKeypadKey(0x30)); // the digit row is not the keypad
    EXPECT_FALSE(alt.AddKeypadKey(0x6A));
    EXPECT_EQ(alt.code, "60616369");
    EXPECT_EQ(alt.unicode, "0139");
    alt.Reset();
    EXPECT_EQ(alt.code, "");
    EXPECT_EQ(alt.unicode, "");
}

} // namespace
} // namespace vantor
