/*
 * Checks how a chosen print font is adjusted before printing, what the default print font is, and
 * which record each font kind edits.
 */
#include "custom/font_rules.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantor;

// Heights are negative character heights. -12 shrinks to -11 and -10 to -9, but -9 and -8 stay.
// Weight 700 drops to 600, while 400, 600 and 800 are kept.
TEST(PrintFont, ChosenValuesBecomeWhatIsPrinted) {
    struct Case {
        int height, weight;
        int wantHeight, wantWeight;
    } cases[] = {
        {-12, 700, -11, 600}, // bold at 9 points
        {-12, 400, -11, 400}, {-10, 700, -9, 600}, {-9, 400, -9, 400}, {-8, 600, -8, 600}, {-40, 800, -39, 800},
    };
    for (const Case& c : cases) {
        FontImage f;
        f.height = c.height;
        f.weight = c.weight;
        AdjustPrintFont(f);
        EXPECT_EQ(f.height, c.wantHeight) << c.height << "/" << c.weight;
        EXPECT_EQ(f.weight, c.wantWeight) << c.height << "/" << c.weight;
    }
}

TEST(PrintFont, StartsAsCourierNewTenPointsSemibold) {
    FontImage f = DefaultPrintFont();
    EXPECT_EQ(std::string(f.faceName), "Courier New");
    EXPECT_EQ(f.height, -10);
    EXPECT_EQ(f.weight, 600);
}

TEST(FontKinds, EachCommandEditsItsOwnRecord) {
    Settings s;
    // Addresses are compared, so returning an equal copy would fail.
    EXPECT_EQ(&FontRecord(s, FontKind::Edit), &s.fontEdit);
    EXPECT_EQ(&FontRecord(s, FontKind::Line), &s.fontLine);
    EXPECT_EQ(&FontRecord(s, FontKind::Tree), &s.fontTree);
    EXPECT_EQ(&FontRecord(s, FontKind::Print), &PrintFont());
    // 0 and 5 lie just outside the accepted kinds.
    EXPECT_FALSE(IsFontKind(0));
    EXPECT_TRUE(IsFontKind(4));
    EXPECT_FALSE(IsFontKind(5));
}
