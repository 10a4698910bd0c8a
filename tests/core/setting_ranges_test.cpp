/*
 * Checks that numbers, rectangles and fonts outside their limits do not get into the settings.
 * Stored numbers go through LoadSettings from an in-memory store and fall back to a default, while
 * typed ones go through ReadEnteredNumber and are refused with a message. One table of ranges
 * drives both paths, so the two must agree on the limits. Geometry and fonts are spoiled directly
 * in a Settings object and then repaired by CheckLoadedSettings.
 */
#include "core/setting_ranges.h"

#include <gtest/gtest.h>

#include "tests/support/memory_settings_store.h"

using namespace vantor;
using namespace vantor::test;

namespace {

struct Row {
    const char *name;
    // A pointer to member, so one row can both read the loaded field and name the setting to
    // ReadEnteredNumber.
    std::uint32_t Settings::*member;
    std::uint32_t low, high, fallback;
};
// One row per number: the stored name, the range, the default it falls back to.
const Row kRows[] = {
    {"Set Tab Width", &Settings::tabWidth, 1, 30, 3},
    {"Set Scroll Speed", &Settings::scrollSpeed, 1, 300, 100},
    {"Set Wheel Num", &Settings::wheelNum, 1, 44, 10},
    {"Set Line Width", &Settings::lineWidth, 0, 200, 37},
    {"Set Space Num", &Settings::spaceNum, 0, 255, 3},
    {"Set Shift To", &Settings::shiftTo, 0, 1024, 10},
};

Settings LoadWith(const char *name, std::uint32_t value) {
    MemorySettingsStore store;
    store.PutString("[Default Root Dir]", "C:\\Vantor\\");
    store.PutDword(name, value);
    Settings s;
    LoadSettings(s, store, "C:\\Program\\");
    return s;
}

} // namespace

TEST(SettingRanges, StoredNumbersOutsideTheirRangeFallBack) {
    for (const Row &r : kRows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.low, LoadWith(r.name, r.low).*r.member);
        EXPECT_EQ(r.high, LoadWith(r.name, r.high).*r.member);
        // A value past the limit goes to the default and is not clamped: a tab width of 31 loads
        // as 3, not 30.
        EXPECT_EQ(r.fallback, LoadWith(r.name, r.high + 1).*r.member);
        EXPECT_EQ(r.fallback, LoadWith(r.name, 2147483647u).*r.member);
        // With a lower limit of 0 there is no smaller unsigned value; subtracting 1 would wrap
        // round to the largest one.
        if (r.low > 0) {
            EXPECT_EQ(r.fallback, LoadWith(r.name, r.low - 1).*r.member);
        }
    }
}

TEST(SettingRanges, EnteredNumbersAreRefusedWithTheRange) {
    for (const Row &r : kRows) {
        SCOPED_TRACE(r.name);
        std::uint32_t value = 12345;
        std::string problem;
        EXPECT_TRUE(ReadEnteredNumber(r.member, std::to_string(r.high), value, problem));
        EXPECT_EQ(r.high, value);
        // Blanks around the number are accepted.
        EXPECT_TRUE(ReadEnteredNumber(r.member, " " + std::to_string(r.low) + " ", value, problem));
        EXPECT_EQ(r.low, value);
        for (const std::string &bad : {std::to_string(r.high + 1), std::string("2147483647"),
                                       std::string("99999999999999999999"), std::string("-1"), std::string("1x"),
                                       std::string("")}) {
            // 77 is a marker: a refused entry must leave the caller's value as it was. The bad
            // entries include one too large for 64 bits, a sign, trailing letters and empty text.
            value = 77;
            problem.clear();
            EXPECT_FALSE(ReadEnteredNumber(r.member, bad, value, problem)) << bad;
            EXPECT_EQ(77u, value) << bad;
            EXPECT_NE(std::string::npos,
                      problem.find("from " + std::to_string(r.low) + " to " + std::to_string(r.high)))
                << problem;
        }
    }
}

TEST(SettingRanges, ImpossibleGeometryAndFontsFallBack) {
    const Settings defaults;
    struct Case {
        const char *what;
        void (*spoil)(Settings &);
        bool (*fellBack)(const Settings &, const Settings &);
    };
    const Case cases[] = {
        {"splitter right of its left edge", [](Settings &s) { s.splitV = {300, 0, 100, 400}; },
         [](const Settings &s, const Settings &d) { return s.splitV.left == d.splitV.left; }},
        {"splitter far off", [](Settings &s) { s.splitH = {0, 2000000000, 143, 2000000002}; },
         [](const Settings &s, const Settings &d) { return s.splitH.top == d.splitH.top; }},
        {"window of huge size", [](Settings &s) { s.posWindow = {0, 0, 900000, 500}; },
         [](const Settings &s, const Settings &d) { return s.posWindow.width == d.posWindow.width; }},
        {"font of huge height", [](Settings &s) { s.fontEdit.height = -2147483647; },
         [](const Settings &s, const Settings &d) { return s.fontEdit.height == d.fontEdit.height; }},
        {"font of impossible weight", [](Settings &s) { s.fontTree.weight = 99999; },
         [](const Settings &s, const Settings &d) { return s.fontTree.weight == d.fontTree.weight; }},
    };
    for (const Case &c : cases) {
        Settings s;
        c.spoil(s);
        // The result counts repaired items, so a rectangle counts once although it holds four
        // numbers.
        EXPECT_EQ(1, CheckLoadedSettings(s)) << c.what;
        EXPECT_TRUE(c.fellBack(s, defaults)) << c.what;
    }
    Settings fine;
    fine.splitV = {200, 0, 202, 600};
    // A negative font height is valid in itself; only its size is limited.
    fine.fontEdit.height = -40;
    EXPECT_EQ(0, CheckLoadedSettings(fine));
    EXPECT_EQ(200, fine.splitV.left);
}

TEST(SettingRanges, StoredWindowBeyondAnyScreenIsCentred) {
    WindowPos far{2000000000, 10, 800, 600};
    WindowPos pos = InitialWindowPos(true, far, 1280, 1024);
    // The stored width of 800 is dropped along with the position: centring uses 725, giving 277,
    // where 800 would give 240.
    EXPECT_EQ((1280 - 725) / 2, pos.left);
    WindowPos normal{40, 30, 800, 600};
    EXPECT_EQ(40, InitialWindowPos(true, normal, 1280, 1024).left);
}
