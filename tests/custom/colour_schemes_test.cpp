#include "custom/colour_schemes.h"

#include <gtest/gtest.h>

#include <set>

#include "project/ini_text.h"

namespace vantor {
namespace {

// Every entry of every block has exactly one key, so a saved scheme carries all colours.
TEST(ColourSchemes, KeysCoverEveryEntryOnce) {
    std::set<std::pair<int, int>> seen;
    std::set<std::string> names;
    for (const SchemeKey& k : SchemeKeys()) {
        EXPECT_TRUE(seen.insert({static_cast<int>(k.block), k.index}).second) << k.section << "/" << k.key;
        EXPECT_TRUE(names.insert(std::string(k.section) + "/" + k.key).second) << k.section << "/" << k.key;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMiscColors + kSyntaxColors + kChromeColors));
}

TEST(ColourSchemes, ColourTextRoundTripsStyleBits) {
    struct Case {
        std::uint32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0x000000, "#000000"},
        {0x0000FF, "#FF0000"},           // COLORREF keeps red in the low byte
        {0x20000FF, "#FF0000 italic"},   // the default comment colour
        {0x4000000, "#000000 bold"},     // keyword group 2
        {0x6123456, "#563412 bold italic"},
        {0x91ABCDEF, "#EFCDAB flags 91"}, // bits the control ignores are kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSchemeColour(c.value), c.text);
        std::uint32_t back = 0;
        ASSERT_TRUE(ParseSchemeColour(c.text, &back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }
    std::uint32_t v = 0;
    EXPECT_TRUE(ParseSchemeColour("#ff0000  ITALIC ", &v));
    EXPECT_EQ(v, 0x20000FFu);
    for (const char* bad : {"", "FF0000", "#FF00", "#FF00001", "#GG0000", "#FF0000 underline", "#FF0000 flags",
                            "#FF0000 flags 123"}) {
        std::uint32_t untouched = 7;
        EXPECT_FALSE(ParseSchemeColour(bad, &untouched)) << bad;
        EXPECT_EQ(untouched, 7u) << bad;
    }
}

TEST(ColourSchemes, FileRoundTripKeepsEveryColour) {
    SchemeColours c;
    for (int i = 0; i < kMiscColors; ++i)
        c.misc[i] = 0x01000000u * (i % 8) + 0x010203u * i;
    for (int i = 0; i < kSyntaxColors; ++i)
        c.syntax[i] = 0x04000000u | (0x0A0B0Cu * i);
    for (int i = 0; i < kChromeColors; ++i)
        c.chrome[i] = 0x050403u * (i + 1);
    std::string text = WriteSchemeText(c);
    EXPECT_EQ(IniRead(text, "Editor", "Comments"), FormatSchemeColour(c.misc[16]));
    EXPECT_EQ(IniRead(text, "Keyword Groups", "Group 14"), FormatSchemeColour(c.syntax[13]));
    EXPECT_EQ(IniRead(text, "Build Window", "Background"), FormatSchemeColour(c.chrome[kChromeBuildBack]));

    SchemeColours back = BuiltInScheme(1);
    EXPECT_EQ(ReadSchemeText(text, back), static_cast<int>(SchemeKeys().size()));
    EXPECT_TRUE(back == c);
    for (int i = 0; i < kBuiltInSchemes; ++i) {
        SchemeColours again;
        ReadSchemeText(WriteSchemeText(BuiltInScheme(i)), again);
        EXPECT_TRUE(again == BuiltInScheme(i)) << BuiltInSchemeName(i);
    }
}

// A hand-edited or older file: missing keys and bad values keep the colours already there.
TEST(ColourSchemes, MissingAndBadKeysKeepTheBase) {
    const std::string text = "[editor]\r\nbackground = #102030\r\nText=blue\r\n"
                             "[Tabs]\r\nModified Text=#00FF00 bold\r\n";
    SchemeColours c;
    EXPECT_EQ(ReadSchemeText(text, c), 2);
    SchemeColours want;
    want.misc[0] = 0x302010;
    want.chrome[kChromeTabModified] = 0x0400FF00;
    EXPECT_TRUE(c == want);
    EXPECT_EQ(ReadSchemeText("", c), 0);
}

TEST(ColourSchemes, BuiltInsKeepClassicStyles) {
    EXPECT_TRUE(BuiltInScheme(0) == SchemeColours{});
    for (int i = 1; i < kBuiltInSchemes; ++i) {
        SchemeColours c = BuiltInScheme(i);
        EXPECT_FALSE(c == SchemeColours{}) << BuiltInSchemeName(i);
        EXPECT_EQ(c.misc[16] & 0xFF000000u, kDefaultMiscColors[16] & 0xFF000000u) << BuiltInSchemeName(i);
        EXPECT_EQ(c.syntax[1] & 0xFF000000u, kDefaultSyntaxColors[1] & 0xFF000000u) << BuiltInSchemeName(i);
    }
    EXPECT_EQ(FindBuiltInScheme("dark"), 1);
    EXPECT_EQ(FindBuiltInScheme("Classic"), 0);
    EXPECT_EQ(FindBuiltInScheme("Darker"), -1);
}

TEST(ColourSchemes, ContrastRatioMatchesKnownValues) {
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x777777, 0x777777), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0xFFFFFF, 0x767676), 4.54, 0.01);   // the usual 4.5:1 grey
    EXPECT_NEAR(ContrastRatio(0x0000FF, 0xFFFFFF), 4.0, 0.01);    // pure red on white
    EXPECT_NEAR(ContrastRatio(0x20000FF, 0xFFFFFF), 4.0, 0.01);   // style bits ignored
    EXPECT_LT(ContrastRatio(0xFF0000, 0x000000), ContrastRatio(0x0000FF, 0x000000)); // blue in the high byte, darkest
}

// Every role of the dark and light schemes is legible.
TEST(ColourSchemes, DarkAndLightTextIsLegible) {
    for (int i = 1; i < kBuiltInSchemes; ++i) {
        std::vector<TextOnBack> roles = TextRoles(BuiltInScheme(i));
        EXPECT_GE(roles.size(), 40u);
        for (const TextOnBack& r : roles)
            EXPECT_GE(ContrastRatio(r.text, r.back), 4.5) << BuiltInSchemeName(i) << ": " << r.role;
    }
}

TEST(ColourSchemes, FileNames) {
    EXPECT_EQ(SchemeFileName("Night"), "Night.ini");
    EXPECT_EQ(SchemeFileName("  Solar 2 "), "Solar 2.ini");
    for (const char* bad : {"", "   ", "a\\b", "a/b", "c:x", "what?", "end.", "x\ty"})
        EXPECT_EQ(SchemeFileName(bad), "") << bad;
    EXPECT_EQ(SchemeNameFromFile("Night.INI"), "Night");
    EXPECT_EQ(SchemeNameFromFile("Night.txt"), "");
    EXPECT_EQ(SchemeNameFromFile(".ini"), "");
}

} // namespace
} // namespace vantor
