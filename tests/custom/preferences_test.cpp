/*
 * Checks the text and number helpers behind the preferences without opening a window. Tables pair
 * inputs with expected results, and the value streamed after a check names the row that failed.
 * The list helpers have to agree with one another: a list's texts, the index found for a value and
 * the scroll speed table all count positions from zero. The path helpers turn a field into a
 * browse start name, the chosen file into a field text, and a field into the stored text.
 */
#include "custom/preferences.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(PreferencesLists, OfferTheirValuesInOrder) {
    struct Case {
        PrefList list;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {PrefList::TabWidth, 30, "001", "030"},
        {PrefList::ScrollSpeed, 30, "001", "300"},
        {PrefList::LineWidth, 16, "035", "050"},
        {PrefList::WheelNum, 21, "001", "044"},
    };
    for (const Case& c : cases) {
        const auto& texts = PrefListTexts(c.list);
        ASSERT_EQ(texts.size(), c.count);
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.back(), c.last);
    }
    // Up to here a wheel value is its index plus one; the next entry, index 20, jumps to 044.
    EXPECT_EQ(PrefListTexts(PrefList::WheelNum)[19], "020");
    const char* speeds = "001,002,004,006,008,010,015,020,025,030,035,040,045,050,055,060,065,070,075,080,085,090,"
                         "095,100,110,120,150,200,250,300,";
    std::string joined;
    for (const auto& t : PrefListTexts(PrefList::ScrollSpeed))
        joined += t + ",";
    EXPECT_EQ(joined, speeds);
    // The loop below uses one index for both lists, so their lengths are pinned first. Position 23
    // must mean 100 in the texts and in the table alike.
    ASSERT_EQ(ScrollSpeedTable().size(), 30u);
    for (std::size_t i = 0; i < ScrollSpeedTable().size(); ++i)
        EXPECT_EQ(ParsePrefListText(PrefListTexts(PrefList::ScrollSpeed)[i]), ScrollSpeedTable()[i]);
}

TEST(PreferencesLists, FindTheCurrentSettingExactly) {
    struct Case {
        PrefList list;
        std::uint32_t value;
        int index;
    };
    // The search is exact and does not round: 100 is found at 23, while 105, which falls between
    // 100 and 110, gives -1. Line widths start at 35, so 37 is index 2.
    const Case cases[] = {
        {PrefList::TabWidth, 3, 2},     {PrefList::TabWidth, 30, 29},    {PrefList::TabWidth, 0, -1},
        {PrefList::TabWidth, 31, -1},   {PrefList::ScrollSpeed, 100, 23}, {PrefList::ScrollSpeed, 105, -1},
        {PrefList::LineWidth, 37, 2},   {PrefList::LineWidth, 34, -1},   {PrefList::WheelNum, 10, 9},
        {PrefList::WheelNum, 44, 20},   {PrefList::WheelNum, 21, -1},    {PrefList::WheelNum, 1044, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefListIndexOf(c.list, c.value), c.index) << c.value;
}

TEST(PreferencesLists, TextsAndNumbers) {
    EXPECT_EQ(PrefListText(3), "003");
    EXPECT_EQ(PrefListText(44), "044");
    EXPECT_EQ(PrefListText(300), "300");
    EXPECT_EQ(PrefListText(1234), "1234");
    EXPECT_EQ(ParsePrefListText("010"), 10u);
    EXPECT_EQ(ParsePrefListText("300"), 300u);
    EXPECT_EQ(ParsePrefListText(""), 0u);
}

TEST(PreferencesLists, ScrollSpeedLabelIsFirstValueNotSmaller) {
    struct Case {
        std::uint32_t speed;
        const char* label;
    };
    // A speed between two entries takes the next higher one, so 105 reads 110. Past the last
    // entry, 300, the number itself is shown.
    const Case cases[] = {{0, "001"},   {1, "001"},   {3, "004"},   {100, "100"},
                          {105, "110"}, {300, "300"}, {301, "301"}, {1000, "1000"}};
    for (const Case& c : cases)
        EXPECT_EQ(ScrollSpeedLabel(c.speed), c.label) << c.speed;
}

TEST(PreferencesPaths, ShortTextsAreStoredEmpty) {
    struct Case {
        const char* field;
        const char* stored;
    };
    // Three characters or fewer are stored as empty text: "C:\" is dropped and "C:\a" is kept.
    const Case cases[] = {
        {"", ""}, {"C:", ""}, {"C:\\", ""}, {"C:\\a", "C:\\a"}, {"C:\\masm32\\", "C:\\masm32\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathToStore(c.field), c.stored) << c.field;
    EXPECT_EQ(PathToStore(std::string(300, 'x')).size(), kPathFieldMax);
}

TEST(PreferencesPaths, BrowseStartsWithPatternAndKeepsTheFolder) {
    struct Case {
        int row;
        const char* field;
        const char* start;
        const char* chosen;
        const char* result;
    };
    // In the folder rows the pattern follows the folder and the chosen file's name is cut off
    // after the last backslash. Row 7 holds a file, so its text passes unchanged both ways.
    const Case cases[] = {
        {3, "C:\\masm32\\include\\", "C:\\masm32\\include\\*.*", "C:\\Lib\\windows.inc", "C:\\Lib\\"},
        {0, "", "*.*", "D:\\Vantor\\Vantor.exe", "D:\\Vantor\\"},
        {6, "C:\\x\\", "C:\\x\\*.*", "C:\\a\\b\\c.txt", "C:\\a\\b\\"},
        {7, "C:\\help\\win32.hlp", "C:\\help\\win32.hlp", "E:\\Help\\Win32.hlp", "E:\\Help\\Win32.hlp"},
        {1, "", "*.*", "nofolder.txt", "nofolder.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BrowseStartName(c.row, c.field), c.start) << c.row;
        EXPECT_EQ(BrowseResult(c.row, c.chosen), c.result) << c.row;
    }
}

TEST(PreferencesNumbers, NumberFieldsYieldZeroForNonNumbers) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // Blanks around a number are accepted, but a trailing letter spoils it. 4294967295 is the
    // largest 32-bit value; one more yields 0 instead of wrapping round.
    const Case cases[] = {{"3", 3},    {"10", 10},   {" 12 ", 12}, {"", 0},
                          {"abc", 0},  {"12a", 0},   {"-4", 0},    {"4294967295", 4294967295u},
                          {"4294967296", 0}, {"99999999999999999999", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberField(c.text), c.value) << c.text;
}

} // namespace
} // namespace vantor
